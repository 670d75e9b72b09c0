// Arbitrary bytes in arbitrary reads: the decoder never crashes, every key it gives is one the console's
// keyboard could deliver, nothing is held after flush(), where the reads are cut never changes
// the keys, and without control bytes no key is a control key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_require.h"
#include "platform/key_decoder.h"

namespace {

using molvekan::ExtendedKey;
using molvekan::Key;
using molvekan::KeyDecoder;

constexpr std::uint8_t kAllModifiers =
    molvekan::modifier::kShift | molvekan::modifier::kCtrl | molvekan::modifier::kAlt;

using molvekan::fuzzing::require;

bool isTopRowKey(std::uint8_t b) { return (b >= '0' && b <= '9') || b == '-' || b == '='; }
bool isLetter(std::uint8_t b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }

void checkKey(const Key& key) {
    require(key.kind != Key::Kind::EndOfInput);
    if (key.kind == Key::Kind::Byte) {
        require(key.byte != 0);
        require(key.extended == ExtendedKey::None && key.modifiers == 0);
        return;
    }
    require(key.extended != ExtendedKey::None && key.extended <= ExtendedKey::Break);
    require((key.modifiers & ~kAllModifiers) == 0);
    if (key.extended == ExtendedKey::Letter) {
        require(isLetter(key.byte));
    } else if (key.extended == ExtendedKey::TopRow) {
        require(isTopRowKey(key.byte));
    } else {
        require(key.byte == 0);
    }
}

void drainInto(KeyDecoder& decoder, std::vector<Key>& keys) {
    while (auto key = decoder.next()) {
        checkKey(*key);
        keys.push_back(*key);
    }
}

bool holdsControlByte(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<std::uint8_t>(c);
        return b < 32 || b == 127;
    });
}

// Read lengths of 1 to 8 bytes, from a small generator seeded by the input's first byte.
struct ReadLengths {
    std::uint32_t state;
    std::size_t next() {
        state = state * 1103515245u + 12345u;
        return 1 + (state >> 16) % 8;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t control = data[0];
    const auto source = (control & 1) ? KeyDecoder::Source::Terminal : KeyDecoder::Source::Redirected;
    const bool flushBetweenReads = (control & 2) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    KeyDecoder whole(source);
    whole.feed(bytes);
    whole.flush();
    require(!whole.holdsPartial());
    std::vector<Key> wholeKeys;
    drainInto(whole, wholeKeys);
    require(!whole.keyReady());

    KeyDecoder split(source);
    std::vector<Key> splitKeys;
    ReadLengths lengths{control};
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = std::min(lengths.next(), bytes.size() - at);
        split.feed(bytes.substr(at, length));
        at += length;
        // A flush between reads is the wait for the rest of a sequence running out.
        if (flushBetweenReads && split.holdsPartial()) {
            split.flush();
            require(!split.holdsPartial());
        }
        drainInto(split, splitKeys);
    }
    split.flush();
    require(!split.holdsPartial());
    drainInto(split, splitKeys);

    if (!flushBetweenReads) require(splitKeys == wholeKeys);
    // Control keys come only from control bytes, never from a typed character.
    if (!holdsControlByte(bytes)) {
        for (const Key& key : wholeKeys) require(key.kind != Key::Kind::Byte || key.byte >= 32);
    }
    return 0;
}
