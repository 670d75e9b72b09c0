// The NMEA sentences of real runs at each kind of target: a UDP port on 127.0.0.1 (one datagram per
// sentence), a serial line (one end of a socat pty pair, read at the other end), a file, and the
// targets that do not take them (a missing folder, a named pipe nobody reads or whose reader takes
// nothing, a host name without an address), each one line on standard error with the run otherwise
// as it is; none of them holds the run up for long.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/eventually.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/serial_pair.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

const std::string kKeys = "50\n48\n-1\n-5\n225\n1\nj\n\n";  // the Solent

// The sentences the run writes to a file.
std::string sentencesInAFile() {
    const ScratchDirectory dir;
    const ProgramRun run = runProgramHeadless(kKeys, {{"MOLVEKAN_NMEA", (dir / "marks.nmea").string()}});
    EXPECT_EQ(run.standardError, "");
    return readFile(dir / "marks.nmea").value_or("");
}

std::vector<std::string> linesOf(const std::string& sentences) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < sentences.size();) {
        const std::size_t end = sentences.find("\r\n", at);
        lines.push_back(sentences.substr(at, end + 2 - at));
        at = end + 2;
    }
    return lines;
}

// What arrives on a descriptor until the expected number of bytes is there, or nothing more comes
// for a long time.
std::string readWhatArrives(int fd, std::size_t expected) {
    std::string got;
    char buffer[512];
    while (got.size() < expected) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(kGenerousDeadline.count())) <= 0) break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

TEST(NmeaTargetTest, AFileHoldsTheWaypointsAndTheRoute) {
    const std::vector<std::string> lines = linesOf(sentencesInAFile());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "$GPWPL,5048.0000,N,00105.0000,W,START*14\r\n");
    EXPECT_EQ(lines[4], "$GPRTE,1,1,c,BAHN,START,MARK1,MARK2,MARK3*57\r\n");
}

TEST(NmeaTargetTest, AUdpPortGetsOneDatagramPerSentence) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string target = "udp:127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    const ProgramRun run = runProgramHeadless(kKeys, {{"MOLVEKAN_NMEA", target}});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
    std::vector<std::string> datagrams;
    char buffer[256];
    for (pollfd p{fd, POLLIN, 0}; ::poll(&p, 1, 2000) > 0; p.revents = 0) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        datagrams.emplace_back(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    EXPECT_EQ(datagrams, linesOf(sentencesInAFile()));
}

TEST(NmeaTargetTest, ASerialLineCarriesTheSentences) {
    const ScratchDirectory dir;
    const SerialPair pair(dir);
    ASSERT_TRUE(std::filesystem::exists(pair.line())) << "socat made no pty pair";
    const int far = ::open(pair.farEnd().c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(far, 0);
    const std::string expected = sentencesInAFile();
    const ProgramRun run =
        runProgramHeadless(kKeys, {{"MOLVEKAN_NMEA", pair.line().string()}, {"MOLVEKAN_NMEA_BAUD", "9600"}});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
    EXPECT_EQ(readWhatArrives(far, expected.size()), expected);
    ::close(far);
}

// A named pipe whose reader takes nothing, filled up first: the sentences wait for room for a
// bounded time, then are dropped.
TEST(NmeaTargetTest, APipeThatTakesNothingIsGivenUpAfterAWhile) {
    const ScratchDirectory dir;
    const std::string pipe = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int filler = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    const ProgramRun run = runProgramHeadless(kKeys, {{"MOLVEKAN_NMEA", pipe}});
    ::close(filler);
    ::close(reader);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError,
              "molvekan: MOLVEKAN_NMEA: no sentences sent: it did not take the sentences: Connection timed out\n");
}

TEST(NmeaTargetTest, TargetsThatCannotBeHadAreOneLineEach) {
    const ScratchDirectory dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const struct {
        std::string target;
        std::string line;
    } cases[] = {
        {(dir / "missing/marks.nmea").string(), "cannot create a file in its folder: No such file or directory"},
        {(dir / "pipe").string(), "nothing reads from it: No such device or address"},
        {"udp:no-such-host.invalid:10110", "no address for no-such-host.invalid"},
    };
    const ProgramRun plain = runProgramHeadless(kKeys);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const ProgramRun run = runProgramHeadless(kKeys, {{"MOLVEKAN_NMEA", c.target}});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.standardError.rfind("molvekan: MOLVEKAN_NMEA: no sentences sent: " + c.line, 0), 0u)
            << run.standardError;
        EXPECT_EQ(run.snapshotTexts, plain.snapshotTexts) << "the run is as it is without";
    }
}

}  // namespace
}  // namespace molvekan::testing
