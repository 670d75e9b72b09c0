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
    typedAhead_.erase(0, typedAt_);
    typedAt_ = 0;
    typedAhead_.append(keys);
}

Key Console::waitKey() {
    if (typedAt_ >= typedAhead_.size()) return platform_.waitKey();
    return Key::character(static_cast<std::uint8_t>(typedAhead_[typedAt_++]));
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
