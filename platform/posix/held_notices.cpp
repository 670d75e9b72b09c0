#include "platform/posix/held_notices.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

#include "platform/posix/write_all.h"

namespace molvekan::held_notices {
namespace {

// Set by the main code alone; a handler reads the length, and the bytes below it are complete.
std::array<char, 16384> notices;
std::atomic<std::size_t> heldBytes{0};
std::atomic<bool> written{false};
static_assert(std::atomic<std::size_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler reads them");

}  // namespace

void hold(std::string_view lines) {
    const std::size_t at = heldBytes.load();
    if (lines.size() > notices.size() - at) return;
    std::memcpy(notices.data() + at, lines.data(), lines.size());
    heldBytes.store(at + lines.size());
}

std::string_view takeHeld() {
    if (written.exchange(true)) return {};
    return {notices.data(), heldBytes.load()};
}

void writeHeld() { writeAll(STDERR_FILENO, takeHeld()); }

}  // namespace molvekan::held_notices
