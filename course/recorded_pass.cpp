/*
 * Carries a pass from its placed marks to the entries as Singles, and from those to the texts of a
 * record. The line's settings pass through that path unchanged; lineNumbers and lineFromNumbers
 * turn them into five numbers and back, and must agree on the order of the slots.
 */
#include "course/recorded_pass.h"

#include "course/entered_number.h"

namespace molvekan {

RecordedPass recordedPass(const CourseMarks& marks) {
    const StoredPosition& start = marks.marks[0].position;
    return {{static_cast<float>(start.latitude.degrees), static_cast<float>(start.latitude.minutes),
             static_cast<float>(start.longitude.degrees), static_cast<float>(start.longitude.minutes)},
            static_cast<float>(marks.course),
            static_cast<float>(marks.legLength),
            marks.startLine ? std::optional<StartLineSettings>(marks.startLine->settings) : std::nullopt};
}

std::array<double, 5> lineNumbers(const std::optional<StartLineSettings>& line) {
    if (!line) return {};
    // 20 boats of 4.2 m at factor 1.5 give {20, 4.2, 1.5, 0, bias}; a given 126 m gives {0, 0, 0,
    // 126, bias}.
    if (const auto* fleet = std::get_if<FleetLine>(&line->length))
        return {static_cast<double>(fleet->boats), fleet->boatLength, fleet->factor, 0, line->bias};
    return {0, 0, 0, std::get<double>(line->length), line->bias};
}

std::optional<StartLineSettings> lineFromNumbers(const std::array<double, 5>& numbers) {
    StartLineSettings line;
    line.bias = numbers[4];
    if (numbers[0] != 0) {
        // Only whole boats; the int it becomes must hold the number before it is checked.
        const double boats = numbers[0];
        // Written as a negated range so that NaN fails too. 20.5 becomes 20, differs and is
        // refused.
        if (!(boats >= 1 && boats <= 1e6) || static_cast<int>(boats) != boats) return std::nullopt;
        line.length = FleetLine{static_cast<int>(boats), numbers[1], numbers[2]};
    } else if (numbers[3] != 0) {
        line.length = numbers[3];
    } else {
        // A bias alone describes no line.
        return std::nullopt;
    }
    // The bound of 1e6 above only guards the conversion to int; the settings' own limits are
    // applied here.
    if (!withinRanges(line)) return std::nullopt;
    return line;
}

PassRecord passRecord(const RecordedPass& pass) {
    PassRecord record;
    for (std::size_t i = 0; i < pass.start.size(); ++i) record.start[i] = singleText(pass.start[i]);
    record.course = singleText(pass.course);
    record.legLength = singleText(pass.legLength);
    record.line = pass.line;
    return record;
}

}  // namespace molvekan
