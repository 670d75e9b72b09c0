// A platform for unit tests: keys from a script, every bell, present and snapshot point counted,
// standard output collected, and the real 8x16 console font so that screens can be read back.
// RecordingPort keeps the marks the program hands over.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "course/course_port.h"
#include "platform/platform.h"

namespace molvekan::testing {

// The system's console font, loaded once for all tests.
const Font& testFont();

class FakePlatform : public Platform {
public:
    FakePlatform() = default;

    // Keys the fake keyboard delivers, in order; at their end comes Key::endOfInput().
    void type(const std::vector<Key>& keys);
    // Each byte as a character key.
    void typeBytes(std::string_view bytes);
    // Keys pressed only after the next discard of type-ahead (as at the key prompt).
    void typeAfterDiscard(const std::vector<Key>& keys);

    const Font& font() const override { return testFont(); }
    void present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) override;
    Key waitKey() override;
    bool keyWaiting() override { return !keys_.empty(); }
    void discardTypeAhead() override;
    void bell() override { ++bells; }
    void pause(int) override {}
    bool inputIsKeyboard() const override { return keyboardConsole; }
    bool outputIsScreen() const override { return screenConsole; }
    void clearTextScreen() override { ++textScreenClears; }
    bool enterGraphics() override;
    void restoreTextScreen() override { ++textScreenRestores; }
    void writeStandardOutput(std::string_view text) override { standardOutput += text; }
    void snapshotPoint(const Surface& surface) override { snapshots.push_back(surface); }

    // Settings and records, open for tests to read and set.
    bool keyboardConsole = false;
    bool screenConsole = false;
    bool graphicsAvailable = true;
    int bells = 0;
    int presents = 0;
    int waits = 0;
    std::vector<Key> delivered;  // every key waitKey gave, end of input included
    int discards = 0;
    int textScreenClears = 0;
    int graphicsEntered = 0;
    int textScreenRestores = 0;
    std::string standardOutput;
    std::vector<Surface> snapshots;
    CursorOverlay lastCursor{};

private:
    std::deque<Key> keys_;
    std::deque<Key> afterDiscard_;
};

// The course outputs of a test run: every pass handed over, with how many snapshots the platform
// had taken when it came.
class RecordingPort : public CoursePort {
public:
    explicit RecordingPort(const FakePlatform& platform) : platform_(platform) {}

    void passConfirmed(const CourseMarks& marks) override { handedOver.push_back({marks, platform_.snapshots.size()}); }

    struct MarksHandOver {
        CourseMarks marks;
        std::size_t snapshotsBefore;
    };
    std::vector<MarksHandOver> handedOver;

private:
    const FakePlatform& platform_;
};

}  // namespace molvekan::testing
