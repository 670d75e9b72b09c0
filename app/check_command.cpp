// The native check: the marks file read back and its course laid again by the calculator, the mark
// found, and each position it lies at (typed, or each mean of the GPS's fixes) checked against it.
#include "app/check_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <variant>

#include "app/marks_file_entries.h"
#include "calculator/course_relay.h"
#include "course/mark_check.h"
#include "course/typed_position.h"
#include "course/variation.h"
#include "numbers/runtime_errors.h"
#include "platform/native/gps_receiver.h"
#include "platform/native/system_platform.h"
#include "platform/posix/write_all.h"
#include "platform/printable_text.h"

namespace molvekan {
namespace {

// The fixes did not come, or standard output did not take the line.
constexpr int kNotChecked = 1;

int failure(const std::string& line, int status) {
    std::fputs(("molvekan: check: " + line + "\n").c_str(), stderr);
    return status;
}

// The marks of the file's pass, as it laid them; the line for standard error when there are none.
std::optional<CourseMarks> laidMarks(const std::string& marksFile, std::string& problem) {
    const auto entries = marksFileEntries(marksFile);
    if (const auto* why = std::get_if<std::string>(&entries)) {
        problem = *why;
        return std::nullopt;
    }
    const PassEntries& pass = std::get<PassEntries>(entries);
    const std::string cannot = printableForMessage(marksFile) + ": its course cannot be laid: ";
    try {
        CourseMarks laid = relayCourse(pass, pass.course, pass.legLength).laid;
        if (laid.placed()) return laid;
        problem = cannot + beyondPoleText(laid);
    } catch (const RunTimeFault& fault) {
        problem = cannot + reportLine(fault.error, fault.where);
    }
    return std::nullopt;
}

// What every line of the check shares: the marks, the one asked for, the tolerance, the variation.
struct CheckBasis {
    std::vector<CheckedMark> marks;
    std::optional<std::size_t> named;
    double tolerance = kDefaultTolerance;
    std::optional<double> variation;
};

// True when the line went out.
bool printCheck(const CheckBasis& basis, const GpsFix& at, std::string measured) {
    const std::size_t mark = basis.named ? *basis.named : nearestMark(basis.marks, at);
    const MarkCheck check{&basis.marks[mark], at, basis.tolerance, basis.variation, std::move(measured)};
    if (writeAll(STDOUT_FILENO, markCheckLine(check) + "\n")) return true;
    failure(std::string("the line could not be written to standard output: ") + std::strerror(errno), kNotChecked);
    return false;
}

// A line for each mean of the fixes, the first alone with --once; ends when the fixes do not come.
int checkFromGps(const CheckRequest& request, const CheckBasis& basis) {
    GpsReceiver receiver(*gpsSettingsOf(request.settings));
    for (;;) {
        FixMean mean;
        try {
            GpsStatusLine status(false);
            mean = receiver.nextMean(status);
        } catch (const GpsFailure& fault) {
            return failure(fault.what(), kNotChecked);
        }
        if (!printCheck(basis, mean.position, fixesText(mean))) return kNotChecked;
        if (request.once) return 0;
    }
}

}  // namespace

int runCheck(const CheckRequest& request) {
    prepareStandardStreams();
    CheckBasis basis;
    if (const auto& variation = request.settings[Setting::Variation]) basis.variation = parseVariation(*variation);
    if (request.tolerance) {
        const auto tolerance = parseTolerance(*request.tolerance);
        if (!tolerance) {
            return failure(
                "--tolerance must be metres such as 20 or 2.5, not \"" + printableForMessage(*request.tolerance) + "\"",
                kUsageErrorStatus);
        }
        basis.tolerance = *tolerance;
    }
    std::optional<GpsFix> typed;
    if (request.at) {
        const PositionReading reading = readTypedPosition(*request.at);
        if (!reading.position) {
            return failure("--at \"" + printableForMessage(*request.at) + "\" " + reading.problem, kUsageErrorStatus);
        }
        typed = reading.position;
    }
    std::string problem;
    const auto marks = laidMarks(request.marksFile, problem);
    if (!marks) return failure(problem, kUsageErrorStatus);
    basis.marks = checkableMarks(*marks);
    if (request.mark) {
        basis.named = markNamed(basis.marks, *request.mark);
        if (!basis.named) {
            return failure(printableForMessage(request.marksFile) + " has no mark \"" +
                               printableForMessage(*request.mark) + "\" (it has START, MARK1, MARK2, MARK3" +
                               (basis.marks.size() > 4 ? " and PIN)" : ")"),
                           kUsageErrorStatus);
        }
    }
    if (typed) return printCheck(basis, *typed, "") ? 0 : kNotChecked;
    return checkFromGps(request, basis);
}

}  // namespace molvekan
