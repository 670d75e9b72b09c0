/*
 * Serves a test's scripted keys from one queue and counts what the program does with its platform.
 * Keys meant for after a discard wait in a second queue until discardTypeAhead moves them over, so
 * a test can load both before the program runs.
 */
#include "tests/support/fake_platform.h"

#include <cstdlib>

#include "platform/native/font_file.h"

namespace molvekan::testing {

const Font& testFont() {
    static const Font font = findConsoleFont(std::getenv("MOLVEKAN_FONT"));
    return font;
}

void FakePlatform::type(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

void FakePlatform::typeBytes(std::string_view bytes) {
    for (const char c : bytes) keys_.push_back(Key::character(static_cast<std::uint8_t>(c)));
}

void FakePlatform::typeAfterDiscard(const std::vector<Key>& keys) {
    afterDiscard_.insert(afterDiscard_.end(), keys.begin(), keys.end());
}

void FakePlatform::present(const Surface&, const CursorOverlay& cursor, const ChangedCells&) {
    ++presents;
    lastCursor = cursor;
}

Key FakePlatform::waitKey() {
    ++waits;
    const Key key = keys_.empty() ? Key::endOfInput() : keys_.front();
    if (!keys_.empty()) keys_.pop_front();
    delivered.push_back(key);
    return key;
}

void FakePlatform::discardTypeAhead() {
    ++discards;
    // Clearing first makes the swap leave afterDiscard_ empty, so a second discard finds nothing
    // more.
    keys_.clear();
    keys_.swap(afterDiscard_);
}

bool FakePlatform::enterGraphics() {
    ++graphicsEntered;
    return graphicsAvailable;
}

}  // namespace molvekan::testing
