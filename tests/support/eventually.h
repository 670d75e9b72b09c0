// Waiting in tests for what another process does: a check repeated every few milliseconds until
// it holds or a deadline passes. The deadline is generous, so that a busy machine only makes a
// test slower, never fail; only a fault makes it run out.
#pragma once

#include <chrono>
#include <functional>

namespace molvekan::testing {

inline constexpr std::chrono::milliseconds kGenerousDeadline = std::chrono::seconds(30);

// The check's last result: true as soon as it holds.
bool eventually(const std::function<bool()>& check, std::chrono::milliseconds limit = kGenerousDeadline);

}  // namespace molvekan::testing
