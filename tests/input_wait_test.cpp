// The plain wait for input: bytes waiting, or the writer gone, make a descriptor readable; a wait
// with nothing to read times out; signals that interrupt it do not end it.
#include "platform/posix/input_wait.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "tests/support/interrupting_signal.h"
#include "tests/support/pipe_ends.h"

namespace molvekan::testing {
namespace {

using namespace std::chrono_literals;
using Outcome = InputWait::Outcome;

TEST(PollWaitTest, BytesWaitingMakeItReadable) {
    PipeEnds pipe;
    ASSERT_EQ(::write(pipe.writer(), "k", 1), 1);
    PollWait wait;
    EXPECT_EQ(wait.waitReadable(pipe.reader(), 0), Outcome::Readable);
    EXPECT_EQ(wait.waitReadable(pipe.reader(), -1), Outcome::Readable);
}

TEST(PollWaitTest, TheWritersEndCountsAsReadable) {
    PipeEnds pipe;
    pipe.closeWriter();
    EXPECT_EQ(PollWait().waitReadable(pipe.reader(), -1), Outcome::Readable);
}

TEST(PollWaitTest, NothingToReadTimesOut) {
    PipeEnds pipe;
    PollWait wait;
    EXPECT_EQ(wait.waitReadable(pipe.reader(), 0), Outcome::TimedOut);
    EXPECT_EQ(wait.waitReadable(pipe.reader(), 20), Outcome::TimedOut);
}

TEST(PollWaitTest, SignalsThatInterruptTheWaitDoNotEndIt) {
    const CountedSignal interruption(SIGUSR1);
    PipeEnds pipe;
    Outcome outcome = Outcome::Closed;
    {
        const RepeatedSignal signals(::pthread_self(), SIGUSR1, 1ms);
        std::thread typist([&] {
            std::this_thread::sleep_for(50ms);
            (void)!::write(pipe.writer(), "k", 1);
        });
        outcome = PollWait().waitReadable(pipe.reader(), -1);
        typist.join();
    }
    EXPECT_EQ(outcome, Outcome::Readable);
    EXPECT_GT(interruption.count(), 0) << "signals came while it waited";
}

}  // namespace
}  // namespace molvekan::testing
