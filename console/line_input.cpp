// Line input: the "? " prompt, one edited line, the line end, the conversion, and the refusal
// with "Redo from start" where the cursor then stands, repeated until a value is accepted; the
// keys the program types itself ahead of the keyboard's.
#include "console/console.h"
#include "console/line_editor.h"
#include "numbers/number_conversion.h"
#include "numbers/text_conversion.h"

namespace molvekan {
namespace {

constexpr std::string_view kRedoFromStart = "Redo from start";

}  // namespace

std::string Console::readLine(Where where) {
    putChar('?');
    putChar(' ');
    const std::string text = LineEditor(*this).edit(where);
    newLine();
    return text;
}

// One row is passed over between the typed line and the refusal.
void Console::writeRefusal(std::string_view message) {
    newLine();
    if (!message.empty()) {
        putChars(message);
        newLine();
    }
    putChars(kRedoFromStart);
    newLine();
}

void Console::typeAhead(std::string_view keys) {
    for (const char key : keys) typedAhead_.push_back(static_cast<std::uint8_t>(key));
}

Key Console::waitKey() {
    if (typedAhead_.empty()) return platform_.waitKey();
    const std::uint8_t key = typedAhead_.front();
    typedAhead_.pop_front();
    return Key::character(key);
}

Single Console::readNumber(Where where) {
    for (;;) {
        const NumberConversion number = convertNumber(readLine(where));
        if (number.accepted) return number.value;
        writeRefusal(refusalMessageText(number.message));
    }
}

std::string Console::readText(Where where) {
    for (;;) {
        if (auto text = convertText(readLine(where))) return *text;
        writeRefusal({});
    }
}

}  // namespace molvekan
