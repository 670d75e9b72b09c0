// The form of a run-time error report, checked where a test cannot know the address: the
// address depends on the file and line of the call that failed.
#pragma once

#include <string_view>

namespace molvekan::testing {

// "hhhh:hhhh": four upper-case hexadecimal digits on each side of the colon.
bool isReportAddress(std::string_view text);

// "<message> in module MOLVEKAN at address hhhh:hhhh"
bool isReportLine(std::string_view text, std::string_view message);

// The report line as standard output receives it: a line break before and after it.
bool isReportOutput(std::string_view text, std::string_view message);

}  // namespace molvekan::testing
