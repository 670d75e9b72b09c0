// Drives line input with arbitrary keys: it must never crash, never hold more than 255 bytes,
// and never leave the text cursor off the grid or waiting in column 81.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/console.h"
#include "console/line_editor.h"
#include "tests/support/fake_platform.h"

namespace {

using molvekan::ExtendedKey;
using molvekan::Key;

constexpr ExtendedKey kNamed[] = {
    ExtendedKey::Up,  ExtendedKey::Down,   ExtendedKey::Left,     ExtendedKey::Right,  ExtendedKey::Home,
    ExtendedKey::End, ExtendedKey::PageUp, ExtendedKey::PageDown, ExtendedKey::Insert, ExtendedKey::Delete,
    ExtendedKey::F1,  ExtendedKey::F12,    ExtendedKey::Tab,      ExtendedKey::Letter, ExtendedKey::Ctrl2,
};

std::vector<Key> keysFrom(const std::uint8_t* data, std::size_t size) {
    std::vector<Key> keys;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b == 3) continue;  // a break ends the run; leave it to the unit tests
        if (b >= 0xF0 && i + 1 < size) {
            const std::size_t which = static_cast<std::size_t>(b - 0xF0) % std::size(kNamed);
            keys.push_back(Key::named(kNamed[which], static_cast<std::uint8_t>(data[++i] & 7)));
        } else if (b != 0) {
            keys.push_back(Key::character(b));
        }
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    molvekan::testing::FakePlatform platform;
    molvekan::Console console(platform);
    console.setGraphicsMode();
    console.locate(1 + data[0] % 30, 1 + data[1] % 80);
    platform.type(keysFrom(data + 2, size - 2));
    try {
        for (;;) {
            const std::string text = console.readText();
            const auto& s = console.screen();
            if (text.size() > 255 || s.row < 1 || s.row > 30 || s.column < 1 || s.column > 80) std::abort();
        }
    } catch (const molvekan::ProgramEnd&) {
        // the keys ran out
    }
    return 0;
}
