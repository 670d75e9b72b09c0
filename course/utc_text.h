// A moment in UTC as the program's documents write it: the GPX metadata's ISO 8601 form
// ("2025-06-14T09:30:12Z") and the card's ("2025-06-14 09:30:12 UTC").
#pragma once

#include <chrono>
#include <string>

namespace molvekan {

std::string isoUtc(std::chrono::sys_seconds time);
std::string readableUtc(std::chrono::sys_seconds time);

}  // namespace molvekan
