#include "calculator/program_flow.h"

#include <array>
#include <string>

#include "calculator/course_handover.h"
#include "calculator/form_screen.h"
#include "calculator/geometry.h"
#include "console/console.h"
#include "course/course_port.h"
#include "numbers/single_arithmetic.h"

namespace molvekan {
namespace {

// Everything the program holds; set again on every pass.
struct ProgramState {
    MarkTable marks{};
    CourseInput input{};
    std::string confirmation;
    std::string closingAnswer;
};

// An entry of the form: the prompt at (row, column), the echo through its template at the same
// place, which covers the prompt; typing starts two columns right of it, on the placeholder.
// The value it sets is a member of the start mark or of the course input.
template <class Holder>
struct EntryField {
    int row;
    int column;
    const char* echoTemplate;
    Single Holder::*value;
};

// The start mark's four entries come first, then the course and the first leg's length.
constexpr std::array<EntryField<MarkPosition>, 4> kStartFields{{
    {23, 44, "  ##", &MarkPosition::latitudeDegrees},
    {23, 50, "  ##.##", &MarkPosition::latitudeMinutes},
    {23, 62, "  ###", &MarkPosition::longitudeDegrees},
    {23, 69, "  ##.##", &MarkPosition::longitudeMinutes},
}};

constexpr std::array<EntryField<CourseInput>, 2> kCourseFields{{
    {25, 44, "  ###", &CourseInput::course},
    {27, 46, "  #.##", &CourseInput::legLength},
}};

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

// Each entry typed by the user, or by the program first where `typed` holds it.
template <class Holder, std::size_t N>
void takeEntries(Console& console, Holder& holder, const std::array<EntryField<Holder>, N>& fields,
                 const std::optional<std::array<std::string, N>>& typed = std::nullopt) {
    for (std::size_t i = 0; i < N; ++i) {
        const EntryField<Holder>& field = fields[i];
        console.setColor(1);
        console.locate(field.row, field.column);
        if (typed) console.typeAhead((*typed)[i] + "\r");
        holder.*field.value = console.readNumber();
        console.setColor(15);
        console.locate(field.row, field.column);
        console.writeNumber(field.echoTemplate, holder.*field.value);
    }
}

// Asks whether all entries are right; true for the answer "j" or "J".
bool askForConfirmation(Console& console, ProgramState& state) {
    console.setColor(14);
    console.locate(30, 10);
    console.writeText("Sind alle Angaben ok [j/J + ENTER]");
    console.locate(30, 50);
    state.confirmation = console.readText();
    return state.confirmation == "j" || state.confirmation == "J";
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
        console.clearScreen();
        console.setGraphicsMode();
        drawForm(console);
        state = ProgramState{};
        takeEntries(console, state.marks[0], kStartFields, typedStart);
        takeEntries(console, state.input, kCourseFields);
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
