/*
 * Makes known fixes, wraps them in NMEA sentences and feeds these out from a thread or through
 * gpsfake, then checks a recorded start against a mean. scatteredFixes gives the good fixes,
 * nmeaLog the sentences, CyclicFeed or GpsFake serves them, and geocentricMean gives the mean that
 * expectStartAt can compare with. Each feed owns what it started, a thread with its descriptor or
 * a process group, and ends it in its destructor.
 */
#include "tests/support/gps_feeds.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <regex>
#include <sstream>

#include "tests/support/eventually.h"
#include "tests/support/handed_on_files.h"
#include "tests/support/program_runner.h"

namespace molvekan::testing {
namespace {

// The checksum is the XOR of the bytes between $ and *, as two hex digits. The cast to unsigned
// char keeps a byte above 0x7F from being sign-extended past those two digits.
std::string checksummed(const std::string& body) {
    unsigned sum = 0;
    for (const char c : body) sum ^= static_cast<unsigned char>(c);
    char text[8];
    std::snprintf(text, sizeof text, "*%02X\r\n", sum);
    return "$" + body + text;
}

// "5401.0234,N" and "01000.1000,E" with seven decimals of minutes, so that the log loses nothing
// that matters.
std::string nmeaAngle(double value, int degreeDigits, char positive, char negative) {
    // The sign goes into the letter, so only the magnitude is split: -54.5 with two degree digits
    // gives "5430.0000000,S". The width of ten keeps the leading zero of minutes below 10.
    const double magnitude = std::fabs(value);
    const double degrees = std::floor(magnitude);
    char text[48];
    std::snprintf(text, sizeof text, "%0*d%010.7f,%c", degreeDigits, static_cast<int>(degrees),
                  (magnitude - degrees) * 60, value < 0 ? negative : positive);
    return text;
}

std::string position(const LoggedFix& fix) {
    return nmeaAngle(fix.latitude, 2, 'N', 'S') + "," + nmeaAngle(fix.longitude, 3, 'E', 'W');
}

// A ten-thousandth of a minute, in degrees.
constexpr double kEntryStepDegrees = 0.0001 / 60;
// What the Singles of the entries may lose of it.
constexpr double kSingleDegrees = 1e-7;

// The start's four entries as the marks file's record of the pass holds them.
std::array<std::string, 4> recordedEntries(const std::string& gpx) {
    std::array<std::string, 4> entries;
    const char* names[] = {"latitudeDegrees", "latitudeMinutes", "longitudeDegrees", "longitudeMinutes"};
    for (std::size_t i = 0; i < 4; ++i) {
        std::smatch m;
        const std::regex value(std::string(names[i]) + "=\"([^\"]*)\"");
        EXPECT_TRUE(std::regex_search(gpx, m, value)) << names[i] << " in " << gpx;
        if (!m.empty()) entries[i] = m[1];
    }
    return entries;
}

// Both parts carry the sign, so they simply add: -54 and -30 give -54.5. Whole degrees stay exact
// in stof, and minutes below 60 are off by at most 1.9e-6, or 3.2e-8 of a degree, within
// kSingleDegrees.
double axis(const std::string& degrees, const std::string& minutes) {
    return std::stof(degrees) + static_cast<double>(std::stof(minutes)) / 60;
}

}  // namespace

void expectStartAt(const std::string& gpx, const LoggedFix& mean) {
    const std::array<std::string, 4> entries = recordedEntries(gpx);
    static const std::regex degrees("-?\\d+");
    static const std::regex minutes("-?\\d+(\\.\\d{1,4})?");
    for (const std::size_t i : {0u, 2u}) EXPECT_TRUE(std::regex_match(entries[i], degrees)) << entries[i];
    for (const std::size_t i : {1u, 3u}) EXPECT_TRUE(std::regex_match(entries[i], minutes)) << entries[i];
    for (const std::size_t i : {0u, 2u}) {
        const bool south = entries[i].starts_with('-');
        // Negative degrees want negative minutes or a bare "0"; others want no minus. A start just
        // south of the equator must therefore read "-0" with "-5.5", as "0" with "-5.5" is
        // refused.
        EXPECT_TRUE(south ? entries[i + 1].starts_with('-') || entries[i + 1] == "0" : !entries[i + 1].starts_with('-'))
            << entries[i] << " " << entries[i + 1];
    }
    if (entries[0].empty() || entries[2].empty()) return;
    EXPECT_NEAR(axis(entries[0], entries[1]), mean.latitude, kEntryStepDegrees / 2 + kSingleDegrees);
    double east = axis(entries[2], entries[3]) - mean.longitude;
    // Takes out whole turns, so that the two sides of the 180° meridian count as close: a
    // difference of 359.9999999 becomes -0.0000001.
    east -= 360 * std::round(east / 360);
    EXPECT_NEAR(east, 0, kEntryStepDegrees / 2 + kSingleDegrees);
}

// Eight lines for each fix, of which only the last two state it; the six before them are for a
// reader to pass over.
std::vector<std::string> nmeaLog(const std::vector<LoggedFix>& fixes) {
    std::vector<std::string> log;
    int second = 0;
    for (const LoggedFix& fix : fixes) {
        char time[16];
        std::snprintf(time, sizeof time, "12%02d%02d.00", second / 60 % 60, second % 60);
        ++second;
        char voidTime[16];
        std::snprintf(voidTime, sizeof voidTime, "12%02d%02d.00", second / 60 % 60, second % 60);
        ++second;
        log.push_back("\x01\x7f noise from a loose plug \xff\r\n");
        log.push_back(checksummed(std::string("GPRMC,") + voidTime + ",V,,,,,,,140625,,,N"));
        log.push_back(checksummed(std::string("GPGGA,") + voidTime + ",,,,,0,00,99.9,,M,,M,,"));
        std::string bad =
            checksummed("GNRMC," + std::string(time) + ",A," + position({10, 20}) + ",0.0,0.0,140625,,,A");
        // Counting back over CR LF, this is the checksum's last digit: *4A becomes *40 and *40
        // becomes *41, so it is wrong whatever it was. A reader that skipped the check would take
        // in 10° N 20° E.
        bad[bad.size() - 3] = bad[bad.size() - 3] == '0' ? '1' : '0';
        log.push_back(bad);
        log.push_back(checksummed("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00"));
        // The checksum holds; only the length is wrong: 1 + 96 + 5 = 102 bytes with the $, the
        // checksum and CR LF.
        log.push_back(checksummed("GPTXT," + std::string(90, 'X')));
        log.push_back(checksummed("GNRMC," + std::string(time) + ",A," + position(fix) + ",0.0,0.0,140625,,,A"));
        log.push_back(checksummed("GNGGA," + std::string(time) + "," + position(fix) + ",1,08,0.9,1.0,M,40.0,M,,"));
    }
    return log;
}

std::vector<LoggedFix> scatteredFixes(const LoggedFix& around, int count) {
    std::vector<std::array<std::string, 4>> ways;
    for (int i = 0; i < count; ++i) {
        // Azimuth and distance in metres come from the index, so every run gives the same fixes:
        // the first five lie 0.5, 2.5, 4.5, 1.5 and 3.5 m away at 0, 137, 274, 51 and 188 degrees.
        ways.push_back({exactText(around.latitude), exactText(around.longitude), std::to_string(i * 137 % 360),
                        std::to_string(0.5 + i * 7 % 5)});
    }
    std::vector<LoggedFix> fixes;
    for (const SolvedPoint& point : geodSolveDirect(ways)) fixes.push_back({point.latitude, point.longitude});
    return fixes;
}

namespace {

// The socket is closed again at once, so the answer holds only for that moment and the port is
// left for the caller to bind.
bool bindsOn(int port, int socketType) {
    const int fd = ::socket(AF_INET, socketType | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

}  // namespace

// A port drawn at random, not the system's next one: tests that run side by side, each asking the
// system for a port a moment apart, can be handed the same one.
int freePort(int socketType) {
    static std::mt19937 draw{std::random_device{}()};
    std::uniform_int_distribution<int> ports(20000, 60000);
    for (int tries = 0; tries < 1000; ++tries) {
        const int port = ports(draw);
        if (bindsOn(port, socketType) && bindsOn(port, socketType == SOCK_DGRAM ? SOCK_STREAM : SOCK_DGRAM))
            return port;
    }
    ADD_FAILURE() << "no free port";
    return 0;
}

// Averages x, y and z instead of the angles, so that fixes on both sides of the 180° meridian
// work: 179.9 and -179.9 average to 180, not 0. At least one fix is needed, since the sums are
// divided by the count.
LoggedFix geocentricMean(const std::vector<LoggedFix>& fixes) {
    std::string input;
    for (const LoggedFix& fix : fixes) input += exactText(fix.latitude) + " " + exactText(fix.longitude) + " 0\n";
    const ToolRun forward = runTool({"CartConvert", "-p", "9"}, input);
    EXPECT_EQ(forward.exitStatus, 0) << forward.standardError;
    std::stringstream points(forward.standardOutput);
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (double x = 0, y = 0, z = 0; points >> x >> y >> z; ++count) {
        sum[0] += x;
        sum[1] += y;
        sum[2] += z;
    }
    EXPECT_EQ(count, static_cast<int>(fixes.size()));
    const ToolRun back =
        runTool({"CartConvert", "-r", "-p", "9"},
                exactText(sum[0] / count) + " " + exactText(sum[1] / count) + " " + exactText(sum[2] / count) + "\n");
    EXPECT_EQ(back.exitStatus, 0) << back.standardError;
    std::stringstream answer(back.standardOutput);
    LoggedFix mean;
    answer >> mean.latitude >> mean.longitude;
    return mean;
}

CyclicFeed::CyclicFeed(std::vector<std::string> sentences, const std::filesystem::path& device) {
    // The device has to exist, as nothing here creates it. O_NOCTTY keeps a terminal device from
    // becoming the test's controlling terminal. The descriptor passes to the thread, whose run
    // closes it; the port 0 tells run to use write.
    const int fd = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << device;
    thread_ = std::thread(&CyclicFeed::run, this, std::move(sentences), fd, 0);
}

CyclicFeed::CyclicFeed(std::vector<std::string> sentences, int udpPort) {
    thread_ = std::thread(&CyclicFeed::run, this, std::move(sentences), ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0),
                          udpPort);
}

CyclicFeed::~CyclicFeed() {
    // The thread works on this object's stop_, so it has to be joined before the members go; run
    // looks at the flag before each sentence.
    stop_ = true;
    thread_.join();
}

void CyclicFeed::run(std::vector<std::string> sentences, int fd, int udpPort) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(udpPort));
    while (!stop_) {
        for (const std::string& sentence : sentences) {
            if (stop_) break;
            // What sendto returns is ignored, so datagrams sent before anyone listens do not end
            // the feed; a failed write to a device does.
            if (udpPort != 0) {
                ::sendto(fd, sentence.data(), sentence.size(), 0, reinterpret_cast<sockaddr*>(&address),
                         sizeof address);
            } else if (::write(fd, sentence.data(), sentence.size()) < 0) {
                stop_ = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ::close(fd);
}

namespace {

// A client connection to the gpsd on the port, or -1.
int gpsdClient(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

// Whether the gpsd on the port reports a fix to a watching client within the limit: gpsfake adds
// its device only after gpsd listens, and an add that races gpsd's own start is lost without a word.
bool reportsFixes(int port, std::chrono::milliseconds limit) {
    const int fd = gpsdClient(port);
    if (fd < 0) return false;
    const std::string watch = "?WATCH={\"enable\":true,\"json\":true}\n";
    // Kept across reads, since the class may arrive split between two of them.
    std::string heard;
    const bool reported = ::write(fd, watch.data(), watch.size()) == static_cast<ssize_t>(watch.size()) &&
                          eventually(
                              [&] {
                                  pollfd ready{fd, POLLIN, 0};
                                  char buffer[4096];
                                  // The short poll hands control back to eventually, which can
                                  // then keep its deadline; a bare read would block while gpsd is
                                  // silent.
                                  if (::poll(&ready, 1, 10) <= 0) return false;
                                  const ssize_t n = ::read(fd, buffer, sizeof buffer);
                                  if (n > 0) heard.append(buffer, static_cast<std::size_t>(n));
                                  return heard.find("\"class\":\"TPV\"") != std::string::npos;
                              },
                              limit);
    ::close(fd);
    return reported;
}

}  // namespace

GpsFake::GpsFake(const std::filesystem::path& log, int port) {
    // A gpsfake whose gpsd never got its device is started again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        start(log, port);
        if (reportsFixes(port, std::chrono::seconds(5))) return;
        end();
    }
    ADD_FAILURE() << "gpsfake's gpsd on port " << port << " reports no fix";
}

void GpsFake::start(const std::filesystem::path& log, int port) {
    // setsid in the child makes this pid the number of a new process group as well, so that end
    // can signal gpsfake and its gpsd together through -group_.
    group_ = ::fork();
    if (group_ == 0) {
        ::setsid();
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        const std::string portText = std::to_string(port);
        // -c: the time between sentences; -n: gpsd starts reading without waiting for a client.
        ::execlp("gpsfake", "gpsfake", "-q", "-n", "-c", "0.01", "-P", portText.c_str(), log.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Its gpsd listens once the port takes a connection; a connection that only looks is no client.
    const bool listening = eventually([port] {
        const int fd = gpsdClient(port);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    });
    EXPECT_TRUE(listening) << "gpsfake's gpsd does not listen on port " << port;
    // A gpsd of another test on the same port would have taken the connection: this one then failed.
    EXPECT_EQ(::waitpid(group_, nullptr, WNOHANG), 0) << "gpsfake ended: port " << port << " was taken";
}

// Can be called twice: group_ is -1 once the group is ended, so the destructor does nothing after
// an early end, and the constructor can start again after a failed attempt. The last SIGKILL goes
// out even when gpsfake ended in time, for group members that outlived it.
void GpsFake::end() {
    if (group_ < 0) return;
    // gpsfake passes SIGTERM on to its gpsd and waits for it; what still runs after a while is killed.
    ::kill(-group_, SIGTERM);
    const bool ended =
        eventually([this] { return ::waitpid(group_, nullptr, WNOHANG) == group_; }, std::chrono::seconds(5));
    if (!ended) {
        ::kill(-group_, SIGKILL);
        ::waitpid(group_, nullptr, 0);
    }
    ::kill(-group_, SIGKILL);
    group_ = -1;
}

}  // namespace molvekan::testing
