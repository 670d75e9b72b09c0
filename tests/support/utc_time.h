// The current time as a GPX document gives its time of writing ("2025-06-14T09:30:12Z"), so that a
// test can bracket the time a run wrote with two readings and compare them as text.
#pragma once

#include <string>

namespace molvekan::testing {

std::string utcNow();

}  // namespace molvekan::testing
