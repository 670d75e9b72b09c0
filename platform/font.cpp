#include "platform/font.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace molvekan {
namespace {

constexpr std::uint32_t kPsf2Magic = 0x864AB572;
constexpr std::size_t kPsf2HeaderSize = 32;
constexpr std::uint32_t kPsf2HasUnicodeTable = 0x01;
constexpr std::size_t kPsf1HeaderSize = 4;
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1HasSequences = 0x04;
constexpr std::size_t kMostPsf2Glyphs = 65536;

std::uint32_t readLe32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
           static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// The code page 437 byte (1..255) each Unicode character stands for, sorted for a binary search:
// the font's table is read once, entry by entry, and each entry is looked up here.
using CharacterByte = std::pair<char32_t, std::uint8_t>;

const std::vector<CharacterByte>& bytesByCharacter() {
    static const std::vector<CharacterByte> table = [] {
        std::vector<CharacterByte> t;
        for (std::size_t byte = 1; byte < 256; ++byte) {
            t.emplace_back(kCp437ToUnicode[byte], static_cast<std::uint8_t>(byte));
        }
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

std::optional<std::uint8_t> byteOfCharacter(char32_t character) {
    const auto& table = bytesByCharacter();
    const auto found = std::lower_bound(table.begin(), table.end(), CharacterByte{character, 0});
    if (found == table.end() || found->first != character) return std::nullopt;
    return found->second;
}

// What a PSF file holds once its header is read: where the glyphs are and which glyph each code
// page 437 byte is drawn with.
struct PsfLayout {
    std::size_t glyphOffset = 0;
    std::size_t glyphCount = 0;
    std::size_t bytesPerGlyph = 0;
    std::size_t height = 0;
    std::size_t width = 0;
    bool hasTable = false;
    // Without a table the font is in code page 437 order.
    std::array<std::optional<std::size_t>, 256> glyphOfByte{};

    // The first glyph that names a character is the one its byte is drawn with.
    void name(std::size_t glyph, char32_t character) {
        const auto byte = byteOfCharacter(character);
        if (byte && !glyphOfByte[*byte]) glyphOfByte[*byte] = glyph;
    }
};

void readPsf1Table(const std::vector<std::uint8_t>& d, std::size_t at, PsfLayout& layout) {
    std::size_t glyph = 0;
    bool inSequence = false;
    for (; at + 1 < d.size() && glyph < layout.glyphCount; at += 2) {
        const char32_t value = static_cast<char32_t>(d[at] | d[at + 1] << 8);
        if (value == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (value == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence) {
            layout.name(glyph, value);
        }
    }
}

void readPsf2Table(const std::vector<std::uint8_t>& d, std::size_t at, PsfLayout& layout) {
    const std::string_view text(reinterpret_cast<const char*>(d.data()), d.size());
    std::size_t glyph = 0;
    bool inSequence = false;
    while (at < d.size() && glyph < layout.glyphCount) {
        if (d[at] == 0xFF) {
            ++glyph;
            inSequence = false;
            ++at;
        } else if (d[at] == 0xFE) {
            inSequence = true;
            ++at;
        } else if (const auto cp = decodeUtf8(text, at); cp && !inSequence) {
            layout.name(glyph, *cp);
        }
    }
}

void requireEightBySixteen(const PsfLayout& layout) {
    if (layout.width != 8 || layout.height != 16 || layout.bytesPerGlyph != 16) {
        throw FontError("the font is not 8x16");
    }
}

// Where the table starts: after the glyph data, which must lie wholly within the file. The sizes
// are checked one at a time, so that no sum can overflow.
std::size_t endOfGlyphs(const std::vector<std::uint8_t>& d, const PsfLayout& layout, const char* format) {
    const std::size_t glyphBytes = layout.glyphCount * layout.bytesPerGlyph;
    if (layout.glyphOffset > d.size() || glyphBytes > d.size() - layout.glyphOffset) {
        throw FontError(std::string("the ") + format + " font is cut short");
    }
    return layout.glyphOffset + glyphBytes;
}

PsfLayout readPsf1(const std::vector<std::uint8_t>& d) {
    PsfLayout layout;
    const std::uint8_t mode = d[2];
    layout.glyphOffset = kPsf1HeaderSize;
    layout.glyphCount = (mode & kPsf1Has512) ? 512 : 256;
    layout.bytesPerGlyph = d[3];
    layout.height = d[3];
    layout.width = 8;
    requireEightBySixteen(layout);
    const std::size_t tableAt = endOfGlyphs(d, layout, "PSF1");
    layout.hasTable = (mode & (kPsf1HasTable | kPsf1HasSequences)) != 0;
    if (layout.hasTable) readPsf1Table(d, tableAt, layout);
    return layout;
}

PsfLayout readPsf2(const std::vector<std::uint8_t>& d) {
    if (d.size() < kPsf2HeaderSize) throw FontError("the PSF2 header is cut short");
    PsfLayout layout;
    layout.glyphOffset = readLe32(d, 8);
    const std::uint32_t flags = readLe32(d, 12);
    layout.glyphCount = readLe32(d, 16);
    layout.bytesPerGlyph = readLe32(d, 20);
    layout.height = readLe32(d, 24);
    layout.width = readLe32(d, 28);
    if (layout.glyphCount == 0) throw FontError("the PSF2 font has no glyphs");
    if (layout.glyphCount > kMostPsf2Glyphs) throw FontError("the PSF2 font claims more than 65536 glyphs");
    if (layout.glyphOffset < kPsf2HeaderSize) throw FontError("the PSF2 glyph data overlaps its header");
    requireEightBySixteen(layout);
    const std::size_t tableAt = endOfGlyphs(d, layout, "PSF2");
    layout.hasTable = (flags & kPsf2HasUnicodeTable) != 0;
    if (layout.hasTable) readPsf2Table(d, tableAt, layout);
    return layout;
}

std::optional<std::size_t> glyphFor(const PsfLayout& layout, std::size_t byte) {
    if (layout.hasTable) return layout.glyphOfByte[byte];
    return byte < layout.glyphCount ? std::optional(byte) : std::nullopt;
}

// The bytes as hexadecimal numbers, runs of neighbours as ranges: "0x41, 0x80-0xFF".
std::string byteRanges(const std::vector<std::size_t>& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t last = i;
        while (last + 1 < bytes.size() && bytes[last + 1] == bytes[last] + 1) ++last;
        char range[16];
        if (last == i) {
            std::snprintf(range, sizeof range, "0x%02zX", bytes[i]);
        } else {
            std::snprintf(range, sizeof range, "0x%02zX-0x%02zX", bytes[i], bytes[last]);
        }
        text += (text.empty() ? "" : ", ") + std::string(range);
        i = last + 1;
    }
    return text;
}

// Every byte the console can write needs its glyph: a font without some would show those
// characters as nothing at all. Byte 0 is the blank it always is; no Unicode table names it.
void requireEveryByte(const PsfLayout& layout) {
    std::vector<std::size_t> missing;
    for (std::size_t byte = 1; byte < 256; ++byte) {
        if (!glyphFor(layout, byte)) missing.push_back(byte);
    }
    if (missing.empty()) return;
    throw FontError("no glyph for " + std::to_string(missing.size()) + " of the 255 code page 437 characters: byte" +
                    (missing.size() == 1 ? " " : "s ") + byteRanges(missing));
}

}  // namespace

Font parsePsfFont(const std::vector<std::uint8_t>& d) {
    PsfLayout layout;
    if (d.size() >= kPsf1HeaderSize && d[0] == 0x36 && d[1] == 0x04) {
        layout = readPsf1(d);
    } else if (d.size() >= 4 && readLe32(d, 0) == kPsf2Magic) {
        layout = readPsf2(d);
    } else {
        throw FontError("not a PSF font");
    }
    requireEveryByte(layout);
    Font font;
    for (std::size_t byte = 1; byte < 256; ++byte) {
        if (const auto g = glyphFor(layout, byte)) {
            const std::size_t at = layout.glyphOffset + *g * layout.bytesPerGlyph;
            for (std::size_t row = 0; row < 16; ++row) font.glyphs[byte][row] = d[at + row];
        }
    }
    return font;
}

}  // namespace molvekan
