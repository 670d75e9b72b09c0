/*
 * Compares the values used in the calculation with the text the form shows for them, and writes a
 * German sentence for a value whose echo names a different number.
 */
#include "course/entry_echo_note.h"

#include <cstdlib>

#include "course/entered_number.h"

namespace molvekan {
namespace {

// Both texts are short decimals, so two that name different numbers read as different doubles.
bool readsOtherwise(double value, const std::string& echo) {
    if (echo.empty()) return false;
    // Has to be tested before the number is read, since strtod finds no number in "%10.00" and
    // would return 0.
    if (echo.front() == '%') return true;
    // The value goes through its shortest text first: 0.1 held as a float widens to
    // 0.10000000149..., which would differ from an echo of "0.1" though both name the same number.
    return std::strtod(echo.c_str(), nullptr) != std::strtod(singleText(static_cast<float>(value)).c_str(), nullptr);
}

void addNote(std::vector<std::string>& notes, const char* name, double value, const char* unit,
             const std::string& echo) {
    if (!readsOtherwise(value, echo)) return;
    notes.push_back(std::string(name) + " als " + enteredNumber(value) + unit + " gerechnet; das Formular zeigt " +
                    echo);
}

}  // namespace

std::vector<std::string> entryEchoNotes(const CourseMarks& marks) {
    std::vector<std::string> notes;
    addNote(notes, "Kurs", marks.course, "\u00B0", marks.courseEcho);
    addNote(notes, "L\u00E4nge", marks.legLength, " sm", marks.legLengthEcho);
    return notes;
}

}  // namespace molvekan
