/*
 * Runs the real program on a platform that feeds it a fixed list of editing keys and files the
 * bytes of each frame under the key that caused it. The platform's waitKey opens a record before
 * it hands out a key, and present adds to the latest record whatever is drawn until the next wait.
 * Frames before the first key make up the first frame. When the run has ended, runEdits adds the
 * model terminal's errors and the redraw differences to the result.
 */
#include "tests/support/edit_frames.h"

#include <array>
#include <cstdio>

#include "calculator/program_flow.h"
#include "console/console.h"
#include "platform/terminal/terminal_renderer.h"
#include "tests/support/fake_platform.h"
#include "tests/support/rendering_platform.h"
#include "tests/support/terminal_model.h"

namespace molvekan::testing {
namespace {

// A key and the description its frame is filed under. The descriptions hold only in the order of
// the list: adding, removing or moving a step changes the line and the cursor that later steps
// find, and Ins is a toggle, so its two steps belong together.
struct Step {
    const char* edit;
    Key key;
};

Key byte(char c) { return Key::character(static_cast<std::uint8_t>(c)); }
Key named(ExtendedKey key, std::uint8_t modifiers = modifier::kNone) { return Key::named(key, modifiers); }

// In order, each on the line the steps before left: "12 45 789" typed, then edits at its end,
// moves, edits within it, and the line cleared.
const std::array kSteps{
    Step{"a digit typed at the end", byte('1')},
    Step{"a digit typed at the end", byte('2')},
    Step{"a blank typed at the end", byte(' ')},
    Step{"a digit typed at the end", byte('4')},
    Step{"a digit typed at the end", byte('5')},
    Step{"a blank typed at the end", byte(' ')},
    Step{"a digit typed at the end", byte('7')},
    Step{"a digit typed at the end", byte('8')},
    Step{"a digit typed at the end", byte('9')},
    Step{"Backspace at the end of the line", byte('\b')},
    Step{"Left", named(ExtendedKey::Left)},
    Step{"Left", named(ExtendedKey::Left)},
    Step{"Right", named(ExtendedKey::Right)},
    Step{"Ctrl-Left: a word left", named(ExtendedKey::Left, modifier::kCtrl)},
    Step{"Ctrl-Right: a word right", named(ExtendedKey::Right, modifier::kCtrl)},
    Step{"Home", named(ExtendedKey::Home)},
    Step{"End", named(ExtendedKey::End)},
    Step{"Home", named(ExtendedKey::Home)},
    Step{"Right", named(ExtendedKey::Right)},
    Step{"a digit typed over one within the line", byte('6')},
    Step{"Del within the line", named(ExtendedKey::Delete)},
    Step{"Backspace within the line", byte('\b')},
    Step{"Ins: insert mode on", named(ExtendedKey::Insert)},
    Step{"a digit inserted within the line", byte('3')},
    Step{"Tab inserted within the line", byte('\t')},
    Step{"Ins: insert mode off", named(ExtendedKey::Insert)},
    Step{"Ctrl-End: the rest of the line cleared", named(ExtendedKey::End, modifier::kCtrl)},
    Step{"Tab at the end", byte('\t')},
    Step{"a digit typed at the end", byte('1')},
    Step{"Esc: the line cleared", byte('\x1b')},
};

// Each key's frame: what the presents between its delivery and the next key's sent.
class EditPlatform : public RenderingPlatform {
public:
    // Queues all the keys before the program starts; waitKey hands them out one at a time.
    explicit EditPlatform(ColourDepth depth) : RenderingPlatform(depth) {
        std::vector<Key> keys;
        for (const Step& step : kSteps) keys.push_back(step.key);
        type(keys);
    }
    // Tells the program that no key is waiting although the rest are queued, so that it draws
    // after each key instead of treating them as typed ahead.
    bool keyWaiting() override { return false; }
    Key waitKey() override {
        // `waits` still has its value from before this wait, so it indexes the key about to be
        // delivered. The record must be pushed before the base class call, as present uses
        // edits.back() once `waits` is no longer 0. Waits past the end of the list open no record.
        if (waits < static_cast<int>(kSteps.size()))
            run.edits.push_back(EditFrame{kSteps[static_cast<std::size_t>(waits)].edit, ""});
        return RenderingPlatform::waitKey();
    }
    void present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) override {
        // The base class goes first, so that frames.back() is the frame of this present.
        RenderingPlatform::present(surface, cursor, changed);
        if (waits == 0) {
            // Bytes are appended, since several presents may come before the next key; the picture
            // is replaced, so it is the last one shown before the first key.
            run.firstFrame += frames.back().bytes;
            run.firstPicture = surface;
        } else if (waits <= static_cast<int>(kSteps.size())) {
            run.edits.back().bytes += frames.back().bytes;
        }
    }

    EditRun run;
};

}  // namespace

EditRun runEdits(ColourDepth depth) {
    EditPlatform platform(depth);
    Console console(platform);
    RecordingPort port(platform);
    try {
        // ProgramEnd is an accepted way for the run to stop; what the platform has recorded until
        // then is kept and returned.
        runProgram(console, port);
    } catch (const ProgramEnd&) {
    }
    platform.run.modelErrors = platform.model.errors();
    platform.run.differences = platform.differences;
    return platform.run;
}

std::string escaped(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        // The range test needs the unsigned value: where char is signed, UTF-8 bytes are negative
        // and would count as control characters. They pass unchanged, while 0x07 becomes \x07 and
        // ESC followed by [K becomes \e[K.
        const auto b = static_cast<unsigned char>(c);
        if (c == '\x1b') {
            out += "\\e";
        } else if (c == '\b') {
            out += "\\b";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (b < 0x20 || b == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace molvekan::testing
