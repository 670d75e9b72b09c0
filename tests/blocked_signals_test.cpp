// Blocked signals: a signal sent meanwhile waits, and takes effect once the object goes; the mask
// is put back as it was, other signals blocked before staying blocked; what it puts back can be
// changed; and a thread started meanwhile begins with the signals blocked, and keeps them so.
#include "platform/posix/blocked_signals.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/interrupting_signal.h"

namespace molvekan::testing {
namespace {

sigset_t only(int signal) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    return set;
}

sigset_t callingThreadsMask() {
    sigset_t mask;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return mask;
}

bool sameSignals(const sigset_t& a, const sigset_t& b) {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&a, signal) != sigismember(&b, signal)) return false;
    }
    return true;
}

bool pending(int signal) {
    sigset_t set;
    sigpending(&set);
    return sigismember(&set, signal) == 1;
}

// Signals that must wait while everything is blocked: the ones that end a run, resizes, children.
const std::vector<int> kBlockable = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGWINCH, SIGCHLD, SIGPIPE};

TEST(BlockedSignalsTest, ASignalSentMeanwhileWaitsAndTakesEffectWhenItGoes) {
    const CountedSignal caught(SIGUSR1);
    {
        const BlockedSignals blocked(only(SIGUSR1));
        ::raise(SIGUSR1);
        EXPECT_EQ(caught.count(), 0);
        EXPECT_TRUE(pending(SIGUSR1));
    }
    EXPECT_EQ(caught.count(), 1);
    EXPECT_FALSE(pending(SIGUSR1));
}

TEST(BlockedSignalsTest, OnlyTheSignalsNamedWait) {
    const CountedSignal named(SIGUSR1);
    const CountedSignal other(SIGUSR2);
    const BlockedSignals blocked(only(SIGUSR1));
    ::raise(SIGUSR2);
    EXPECT_EQ(other.count(), 1);
    EXPECT_EQ(named.count(), 0);
    EXPECT_FALSE(pending(SIGUSR1));
}

TEST(BlockedSignalsTest, EverySignalThatCanBeBlockedWaitsWithoutANamedSet) {
    const BlockedSignals blocked;
    const sigset_t mask = callingThreadsMask();
    for (const int signal : kBlockable) EXPECT_EQ(sigismember(&mask, signal), 1) << strsignal(signal);
}

TEST(BlockedSignalsTest, TheMaskIsPutBackAsItWas) {
    const BlockedSignals alreadyBlocked(only(SIGUSR2));
    const sigset_t before = callingThreadsMask();
    {
        const BlockedSignals outer(only(SIGUSR1));
        const sigset_t withOuter = callingThreadsMask();
        { const BlockedSignals everything; }
        EXPECT_TRUE(sameSignals(callingThreadsMask(), withOuter)) << "the inner one puts back the outer's";
    }
    EXPECT_TRUE(sameSignals(callingThreadsMask(), before)) << "SIGUSR2 stays blocked, and nothing more is";
    EXPECT_EQ(sigismember(&before, SIGUSR2), 1);
}

TEST(BlockedSignalsTest, WhatIsPutBackCanBeChanged) {
    const sigset_t found = callingThreadsMask();
    {
        BlockedSignals blocked(only(SIGUSR1));
        sigaddset(&blocked.before(), SIGUSR1);
    }
    const sigset_t after = callingThreadsMask();
    EXPECT_EQ(sigismember(&after, SIGUSR1), 1) << "it stays blocked";
    ::pthread_sigmask(SIG_SETMASK, &found, nullptr);
}

// The thread waits to read its mask until the object has gone; a signal sent to the process
// meanwhile cannot go to it, and waits for the thread that started it.
TEST(BlockedSignalsTest, AThreadStartedMeanwhileBeginsWithThemBlockedAndKeepsThem) {
    const CountedSignal caught(SIGUSR1);
    const sigset_t found = callingThreadsMask();
    std::mutex lock;
    std::condition_variable woken;
    bool go = false;
    sigset_t threadsMask{};
    std::thread started;
    {
        const BlockedSignals blocked;
        started = std::thread([&] {
            std::unique_lock<std::mutex> held(lock);
            woken.wait(held, [&] { return go; });
            threadsMask = callingThreadsMask();
        });
        ::kill(::getpid(), SIGUSR1);
        EXPECT_EQ(caught.count(), 0);
    }
    EXPECT_EQ(caught.count(), 1) << "taken by the starting thread once it has them back";
    {
        const std::lock_guard<std::mutex> held(lock);
        go = true;
    }
    woken.notify_one();
    started.join();
    for (const int signal : kBlockable) EXPECT_EQ(sigismember(&threadsMask, signal), 1) << strsignal(signal);
    EXPECT_TRUE(sameSignals(callingThreadsMask(), found));
}

}  // namespace
}  // namespace molvekan::testing
