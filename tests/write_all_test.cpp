// Whole writes: every byte reaches a reader that takes a few bytes at a time, in order, through
// short writes, writes interrupted by signals and a descriptor that is non-blocking; an end that
// takes nothing is a failure that says why; and with a deadline the writing gives up at it on a
// reader that never drains, what went out being the start of the bytes.
#include "platform/posix/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/eventually.h"
#include "tests/support/interrupting_signal.h"
#include "tests/support/param_name.h"
#include "tests/support/pipe_ends.h"

namespace molvekan::testing {
namespace {

using namespace std::chrono_literals;

// Bytes that show where each one belongs: a piece that went twice or not at all changes them.
std::string numberedBytes(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < count; ++i) bytes += std::to_string(i) + ',';
    bytes.resize(count);
    return bytes;
}

// A reader thread that takes a few bytes at a time, with a pause after each read, until the
// writer closes the pipe.
class SlowReader {
public:
    SlowReader(int fd, std::size_t piece)
        : reading_([this, fd, piece] {
              char buffer[64];
              for (;;) {
                  const ssize_t got = ::read(fd, buffer, std::min(piece, sizeof buffer));
                  if (got < 0 && errno == EINTR) continue;
                  if (got <= 0) return;
                  read_.append(buffer, static_cast<std::size_t>(got));
                  std::this_thread::sleep_for(20us);
              }
          }) {}
    ~SlowReader() {
        if (reading_.joinable()) reading_.join();
    }
    SlowReader(const SlowReader&) = delete;
    SlowReader& operator=(const SlowReader&) = delete;

    // Everything read, once the writer has closed the pipe.
    std::string all() {
        reading_.join();
        return read_;
    }

private:
    std::string read_;
    std::thread reading_;
};

struct SlowPipeCase {
    const char* name;
    bool nonBlocking;
    bool interrupted;                                   // signals come to the writing thread every millisecond
    std::optional<std::chrono::milliseconds> deadline;  // writeAllBefore with it, or else writeAll
};

class WriteAllSlowPipeTest : public ::testing::TestWithParam<SlowPipeCase> {};

TEST_P(WriteAllSlowPipeTest, EveryByteArrivesInOrder) {
    const SlowPipeCase& c = GetParam();
    const CountedSignal interruption(SIGUSR1);
    PipeEnds pipe;
    pipe.shrinkTo(4096);  // the writer waits for the reader after a page
    if (c.nonBlocking) pipe.makeWriterNonBlocking();
    const std::string bytes = numberedBytes(20000);
    SlowReader reader(pipe.reader(), 7);
    bool whole = false;
    {
        std::optional<RepeatedSignal> signals;
        if (c.interrupted) signals.emplace(::pthread_self(), SIGUSR1, 1ms);
        whole = c.deadline ? writeAllBefore(pipe.writer(), bytes, Deadline(static_cast<int>(c.deadline->count())))
                           : writeAll(pipe.writer(), bytes);
    }
    pipe.closeWriter();
    EXPECT_TRUE(whole) << std::strerror(errno);
    EXPECT_EQ(reader.all(), bytes);
    if (c.interrupted) {
        EXPECT_GT(interruption.count(), 0) << "signals came while it wrote";
    }
}

INSTANTIATE_TEST_SUITE_P(Pipes, WriteAllSlowPipeTest,
                         ::testing::Values(SlowPipeCase{"Blocking", false, false, std::nullopt},
                                           SlowPipeCase{"BlockingInterrupted", false, true, std::nullopt},
                                           SlowPipeCase{"NonBlocking", true, false, std::nullopt},
                                           SlowPipeCase{"NonBlockingInterrupted", true, true, std::nullopt},
                                           SlowPipeCase{"NonBlockingInterruptedBeforeADeadline", true, true,
                                                        kGenerousDeadline}),
                         ParamName{});

struct FailingEndCase {
    const char* name;
    std::function<int(PipeEnds&)> open;  // the descriptor to write to: the pipe's writer, or one to close
    int error;
};

class WriteAllFailingEndTest : public ::testing::TestWithParam<FailingEndCase> {};

TEST_P(WriteAllFailingEndTest, IsAFailureThatSaysWhy) {
    std::signal(SIGPIPE, SIG_IGN);  // a reader gone is an error, not the end of the test
    PipeEnds pipe;
    const int pipesWriter = pipe.writer();
    const int fd = GetParam().open(pipe);
    errno = 0;
    EXPECT_FALSE(writeAll(fd, numberedBytes(100)));
    EXPECT_EQ(errno, GetParam().error) << std::strerror(errno);
    if (fd != pipesWriter) ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WriteAllFailingEndTest,
    ::testing::Values(FailingEndCase{"ReaderGone",
                                     [](PipeEnds& pipe) {
                                         pipe.closeReader();
                                         return pipe.writer();
                                     },
                                     EPIPE},
                      FailingEndCase{"ClosedDescriptor",
                                     [](PipeEnds& pipe) {
                                         const int fd = pipe.writer();
                                         pipe.closeWriter();
                                         return fd;
                                     },
                                     EBADF},
                      FailingEndCase{"FullDisk", [](PipeEnds&) { return ::open("/dev/full", O_WRONLY); }, ENOSPC}),
    ParamName{});

// A reader that holds its end open and never reads: the pipe fills, and the writing gives up at
// the deadline, not before it, with ETIMEDOUT; what went into the pipe is the start of the bytes.
class WriteAllBeforeTest : public ::testing::TestWithParam<bool> {};

TEST_P(WriteAllBeforeTest, GivesUpAtTheDeadlineOnAReaderThatNeverDrains) {
    const CountedSignal interruption(SIGUSR1);
    PipeEnds pipe;
    pipe.shrinkTo(4096);
    pipe.makeWriterNonBlocking();
    const std::string bytes = numberedBytes(100000);
    const auto start = std::chrono::steady_clock::now();
    bool whole = true;
    int error = 0;
    {
        std::optional<RepeatedSignal> signals;
        if (GetParam()) signals.emplace(::pthread_self(), SIGUSR1, 1ms);
        whole = writeAllBefore(pipe.writer(), bytes, Deadline(100));
        error = errno;
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_FALSE(whole);
    EXPECT_EQ(error, ETIMEDOUT) << std::strerror(error);
    pipe.closeWriter();
    const std::string arrived = readToEnd(pipe.reader());
    EXPECT_FALSE(arrived.empty());
    EXPECT_LT(arrived.size(), bytes.size());
    EXPECT_EQ(arrived, bytes.substr(0, arrived.size()));
    if (GetParam()) {
        EXPECT_GT(interruption.count(), 0) << "signals came while it waited";
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, WriteAllBeforeTest, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Interrupted" : "Undisturbed"; });

}  // namespace
}  // namespace molvekan::testing
