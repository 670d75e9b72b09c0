// The bell's tone, the same wherever it sounds (the window, the web page): a square wave of this
// pitch and length. The terminal has a bell of its own.
#pragma once

namespace molvekan {

inline constexpr int kBellFrequencyHz = 800;
inline constexpr int kBellDurationMs = 200;

}  // namespace molvekan
