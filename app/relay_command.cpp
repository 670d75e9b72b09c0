// The native relay: the marks file read back, the course laid again by the calculator, the re-lay
// card on standard output and the new pass's outputs through the same course outputs a run uses.
#include "app/relay_command.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <variant>

#include "app/marks_file_entries.h"
#include "calculator/course_relay.h"
#include "course/relay_card.h"
#include "course/variation.h"
#include "numbers/runtime_errors.h"
#include "platform/native/course_outputs.h"
#include "platform/native/system_platform.h"
#include "platform/posix/write_all.h"
#include "platform/printable_text.h"

namespace molvekan {
namespace {

// A new mark beyond a pole, an output that did not go out, a card standard output did not take.
constexpr int kNotHandedOn = 1;

int failure(const std::string& line, int status) {
    std::fputs(("molvekan: relay: " + line + "\n").c_str(), stderr);
    return status;
}

std::string numberProblem(const char* option, const std::string& text) {
    return std::string(option) + " must be a number as the form takes it, not \"" + printableForMessage(text) +
           "\" (see molvekan relay --help)";
}

// The new marks are placed; their outputs and the card go out.
int handOn(const RelayRequest& request, const RelaidCourse& course) {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const auto& variation = request.settings[Setting::Variation];
    CourseOutputs outputs(request.settings);
    const std::string notices = outputs.handOn(course.relaid, now);
    std::string printed =
        relayCard(course.laid, course.relaid, course.board, variation ? parseVariation(*variation) : std::nullopt, now);
    if (outputs.cardToStandardOutput()) printed += "\n" + outputs.card();
    int status = notices.empty() ? 0 : kNotHandedOn;
    std::fputs(notices.c_str(), stderr);
    if (!writeAll(STDOUT_FILENO, printed)) {
        status = failure(std::string("the card could not be written to standard output: ") + std::strerror(errno),
                         kNotHandedOn);
    }
    return status;
}

// A first leg of no length, or one laid backwards, is no course to lay.
bool layable(const TypedNumber& legLength) { return legLength.value > 0; }

}  // namespace

int runRelay(const RelayRequest& request) {
    prepareStandardStreams();
    const auto course = typedNumber(request.course);
    if (!course) return failure(numberProblem("--course", request.course), kUsageErrorStatus);
    const auto length = request.legLength ? typedNumber(*request.legLength) : std::nullopt;
    if (request.legLength && !length) return failure(numberProblem("--length", *request.legLength), kUsageErrorStatus);
    if (length && !layable(*length)) {
        return failure("--length must be more than 0 sea miles, not \"" + printableForMessage(*request.legLength) +
                           "\" (see molvekan relay --help)",
                       kUsageErrorStatus);
    }
    const auto entries = marksFileEntries(request.marksFile);
    if (const auto* problem = std::get_if<std::string>(&entries)) return failure(*problem, kUsageErrorStatus);
    const PassEntries& pass = std::get<PassEntries>(entries);
    const std::string file = printableForMessage(request.marksFile);
    if (!length && !layable(pass.legLength)) {
        return failure(file + ": its first leg of " + plainText(pass.legLength.exact) +
                           " sea miles is no leg to lay again: give one with --length",
                       kUsageErrorStatus);
    }
    RelaidCourse relaid;
    try {
        relaid = relayCourse(pass, *course, length.value_or(pass.legLength));
    } catch (const RunTimeFault& fault) {
        return failure(reportLine(fault.error, fault.where), static_cast<int>(fault.error));
    }
    if (!relaid.laid.placed()) {
        return failure(file + ": its own course cannot be laid: " + beyondPoleText(relaid.laid), kUsageErrorStatus);
    }
    if (!relaid.relaid.placed()) return failure("nothing written: " + beyondPoleText(relaid.relaid), kNotHandedOn);
    return handOn(request, relaid);
}

}  // namespace molvekan
