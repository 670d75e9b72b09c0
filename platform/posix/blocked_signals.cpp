/*
 * Blocks signals by saving the thread's mask and restoring it later.
 */
#include "platform/posix/blocked_signals.h"

#include <pthread.h>

namespace molvekan {
namespace {

sigset_t everySignal() {
    sigset_t all;
    sigfillset(&all);
    return all;
}

}  // namespace

BlockedSignals::BlockedSignals(const sigset_t& signals) { ::pthread_sigmask(SIG_BLOCK, &signals, &before_); }

BlockedSignals::BlockedSignals() : BlockedSignals(everySignal()) {}

// Setting the whole mask, not unblocking, keeps signals blocked that were blocked before.
BlockedSignals::~BlockedSignals() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace molvekan
