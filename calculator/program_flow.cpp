#include "calculator/program_flow.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calculator/course_handover.h"
#include "calculator/entry_fields.h"
#include "calculator/form_screen.h"
#include "calculator/geometry.h"
#include "console/console.h"
#include "course/course_port.h"
#include "numbers/single_arithmetic.h"

namespace molvekan {
namespace {

constexpr std::string_view kConfirmationQuestion = "Sind alle Angaben ok [j/J + ENTER]";

// Everything the program holds; set again on every pass.
struct ProgramState {
    MarkTable marks{};
    CourseInput input{};
    std::string confirmation;
    std::string closingAnswer;
};

// A result cell; the rows are those of the mark lines after the confirmation's scroll.
struct ResultCell {
    int column;
    const char* numberTemplate;
    Single MarkPosition::*value;
};

constexpr std::array<ResultCell, 2> kLatitudeCells{{
    {45, " ##", &MarkPosition::latitudeDegrees},
    {50, " ###.##", &MarkPosition::latitudeMinutes},
}};

constexpr std::array<ResultCell, 2> kLongitudeCells{{
    {63, " ###", &MarkPosition::longitudeDegrees},
    {69, " ###.##", &MarkPosition::longitudeMinutes},
}};

constexpr std::array<int, 3> kResultRows{14, 16, 18};

// The value each entry sets, in the order of the form's entry fields.
Single& enteredValue(ProgramState& state, std::size_t entry) {
    MarkPosition& start = state.marks[0];
    const std::array<Single*, kEntryFields.size()> values{&start.latitudeDegrees,  &start.latitudeMinutes,
                                                          &start.longitudeDegrees, &start.longitudeMinutes,
                                                          &state.input.course,     &state.input.legLength};
    return *values[entry];
}

void writeEcho(Console& console, ProgramState& state, std::size_t entry) {
    const EntryField& field = kEntryFields[entry];
    console.setColor(15);
    console.locate(field.row, field.column);
    console.writeNumber(field.echoTemplate, enteredValue(state, entry));
}

// The picture every pass starts on: the form on an empty screen, on the unscrolled layout.
void drawFreshForm(Console& console) {
    console.clearScreen();
    console.setGraphicsMode();
    drawForm(console);
}

// The form drawn again where a scroll moved it off the rows that echoes and results are written
// to: the fresh form with the echoes of the first `entries` entries and nothing else of what the
// scrolled screen held (refusals, a wrapped line, characters typed beyond an echo).
void drawFormInPlace(Console& console, ProgramState& state, std::size_t entries) {
    drawFreshForm(console);
    for (std::size_t entry = 0; entry < entries; ++entry) writeEcho(console, state, entry);
}

// Each entry typed by the user, or the start's by the program first where `typedStart` holds them.
// An entry whose read scrolled (a refusal near the bottom, a line wrapped onto row 30) would echo
// beside the moved form; the form is drawn in place first.
void takeEntries(Console& console, ProgramState& state, const TypedStart& typedStart) {
    for (std::size_t entry = 0; entry < kEntryFields.size(); ++entry) {
        const EntryField& field = kEntryFields[entry];
        console.setColor(1);
        console.locate(field.row, field.column);
        if (typedStart && entry < typedStart->size()) console.typeAhead((*typedStart)[entry] + "\r");
        const std::uint64_t scrollsBefore = console.scrolls();
        enteredValue(state, entry) = console.readNumber();
        if (console.scrolls() != scrollsBefore) drawFormInPlace(console, state, entry);
        writeEcho(console, state, entry);
    }
}

void writeConfirmationQuestion(Console& console) {
    console.setColor(14);
    console.locate(30, 10);
    console.writeText(kConfirmationQuestion);
}

// The screen as an answer taken at the first try leaves it: the form with all six echoes, the
// question and the answer on row 30, and the one scroll of that answer's line end.
void drawConfirmedFormInPlace(Console& console, ProgramState& state) {
    drawFormInPlace(console, state, kEntryFields.size());
    writeConfirmationQuestion(console);
    console.locate(30, 50);
    console.writeText("? " + state.confirmation);
    console.newLine();
}

// Asks whether all entries are right; true for the answer "j" or "J". The answer's own line end
// on row 30 scrolls once, which the result rows allow for; refusals or a wrapped answer scroll
// more, and then the form is drawn in place before the results go to their rows.
bool askForConfirmation(Console& console, ProgramState& state) {
    writeConfirmationQuestion(console);
    console.locate(30, 50);
    const std::uint64_t scrollsBefore = console.scrolls();
    state.confirmation = console.readText();
    const bool confirmed = state.confirmation == "j" || state.confirmation == "J";
    if (confirmed && console.scrolls() - scrollsBefore > 1) drawConfirmedFormInPlace(console, state);
    return confirmed;
}

template <std::size_t N>
void writeCells(Console& console, int row, const MarkPosition& mark, const std::array<ResultCell, N>& cells) {
    for (const ResultCell& cell : cells) {
        console.locate(row, cell.column);
        console.writeNumber(cell.numberTemplate, mark.*cell.value);
    }
}

// Each mark's latitude is written before its longitude is computed.
void showMarks(Console& console, ProgramState& state) {
    const SingleArithmetic math;
    for (int leg = 1; leg <= 3; ++leg) {
        const int row = kResultRows[static_cast<std::size_t>(leg - 1)];
        const MarkPosition& mark = state.marks[static_cast<std::size_t>(leg)];
        const LegLatitudes latitudes = computeLatitude(math, state.marks, state.input, leg);
        console.setColor(15);
        writeCells(console, row, mark, kLatitudeCells);
        computeLongitude(math, state.marks, state.input, leg, latitudes);
        writeCells(console, row, mark, kLongitudeCells);
    }
}

// 50 blanks cover the confirmation; "ENDE [ENTER]" stands in columns 51 to 62.
[[noreturn]] void endAfterClosingPrompt(Console& console, ProgramState& state) {
    console.setColor(1);
    console.locate(30, 1);
    console.writeText(std::string(50, ' ') + "ENDE [ENTER]");
    console.locate(30, 75);
    state.closingAnswer = console.readText();
    console.clearScreen();
    console.endProgram();
}

[[noreturn]] void runPasses(Console& console, CoursePort& outputs, const TypedStart& typedStart) {
    ProgramState state;
    do {
        drawFreshForm(console);
        state = ProgramState{};
        takeEntries(console, state, typedStart);
    } while (!askForConfirmation(console, state));
    showMarks(console, state);
    // The marks as the table stores them, not as the form shows them.
    outputs.passConfirmed(handedOverCourse(state.marks, state.input));
    endAfterClosingPrompt(console, state);
}

}  // namespace

void runProgram(Console& console, CoursePort& outputs, const TypedStart& typedStart) {
    console.run([&] { runPasses(console, outputs, typedStart); });
}

}  // namespace molvekan
