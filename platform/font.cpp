#include "platform/font.h"

#include <optional>

#include "platform/cp437.h"

namespace molvekan {
namespace {

constexpr std::uint32_t kPsf2Magic = 0x864AB572;
constexpr std::uint32_t kPsf2HasUnicodeTable = 0x01;
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1HasSequences = 0x04;

std::uint32_t readLe32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
           static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// What a PSF file holds once its header is read: where the glyphs are and which
// Unicode characters each glyph stands for.
struct PsfLayout {
    std::size_t glyphOffset = 0;
    std::size_t glyphCount = 0;
    std::size_t bytesPerGlyph = 0;
    std::size_t height = 0;
    std::size_t width = 0;
    std::vector<std::vector<char32_t>> unicode;  // per glyph; empty when the font has no table
};

void readPsf1Table(const std::vector<std::uint8_t>& d, std::size_t at, PsfLayout& layout) {
    layout.unicode.assign(layout.glyphCount, {});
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
            layout.unicode[glyph].push_back(value);
        }
    }
}

void readPsf2Table(const std::vector<std::uint8_t>& d, std::size_t at, PsfLayout& layout) {
    const std::string_view text(reinterpret_cast<const char*>(d.data()), d.size());
    layout.unicode.assign(layout.glyphCount, {});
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
            layout.unicode[glyph].push_back(*cp);
        }
    }
}

PsfLayout readPsf1(const std::vector<std::uint8_t>& d) {
    PsfLayout layout;
    const std::uint8_t mode = d[2];
    layout.glyphOffset = 4;
    layout.glyphCount = (mode & kPsf1Has512) ? 512 : 256;
    layout.bytesPerGlyph = d[3];
    layout.height = d[3];
    layout.width = 8;
    const std::size_t tableAt = layout.glyphOffset + layout.glyphCount * layout.bytesPerGlyph;
    if (d.size() < tableAt) throw FontError("the PSF1 font is cut short");
    if (mode & (kPsf1HasTable | kPsf1HasSequences)) readPsf1Table(d, tableAt, layout);
    return layout;
}

PsfLayout readPsf2(const std::vector<std::uint8_t>& d) {
    if (d.size() < 32) throw FontError("the PSF2 header is cut short");
    PsfLayout layout;
    layout.glyphOffset = readLe32(d, 8);
    const std::uint32_t flags = readLe32(d, 12);
    layout.glyphCount = readLe32(d, 16);
    layout.bytesPerGlyph = readLe32(d, 20);
    layout.height = readLe32(d, 24);
    layout.width = readLe32(d, 28);
    if (layout.glyphCount > 65536 || layout.bytesPerGlyph > 4096) throw FontError("the PSF2 header is not sane");
    const std::size_t tableAt = layout.glyphOffset + layout.glyphCount * layout.bytesPerGlyph;
    if (d.size() < tableAt) throw FontError("the PSF2 font is cut short");
    if (flags & kPsf2HasUnicodeTable) readPsf2Table(d, tableAt, layout);
    return layout;
}

// The glyph that stands for a code page 437 byte: the one whose Unicode list holds the byte's
// character; without a table the font is taken to be in code page 437 order.
std::optional<std::size_t> glyphFor(const PsfLayout& layout, std::size_t byte) {
    if (layout.unicode.empty()) return byte < layout.glyphCount ? std::optional(byte) : std::nullopt;
    const char32_t wanted = kCp437ToUnicode[byte];
    for (std::size_t g = 0; g < layout.unicode.size(); ++g) {
        for (const char32_t cp : layout.unicode[g]) {
            if (cp == wanted) return g;
        }
    }
    return std::nullopt;
}

}  // namespace

Font parsePsfFont(const std::vector<std::uint8_t>& d) {
    PsfLayout layout;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        layout = readPsf1(d);
    } else if (d.size() >= 4 && readLe32(d, 0) == kPsf2Magic) {
        layout = readPsf2(d);
    } else {
        throw FontError("not a PSF font");
    }
    if (layout.width != 8 || layout.height != 16 || layout.bytesPerGlyph != 16) {
        throw FontError("the font is not 8x16");
    }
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
