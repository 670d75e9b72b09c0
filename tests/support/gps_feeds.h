// Fixes for the program to take in, as a receiver, a boat's network or gpsd gives them: NMEA logs
// that the tests write, with noise, void fixes, bad checksums, sentences too long and sentences
// without a fix among the good ones; a feed that writes such a log again and again to a serial
// line or a UDP port until it is stopped (so that any run of fixes the program takes is the whole
// set, in some turn); free ports of 127.0.0.1; gpsfake serving a log through its own gpsd; and the
// mean of the good fixes as GeographicLib's CartConvert finds it, on the ellipsoid.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace molvekan::testing {

struct LoggedFix {
    double latitude = 0;
    double longitude = 0;
};

// The sentences of a log, each with its CR LF: for each good fix an RMC and a GGA of its own
// second, and before each a line of noise, a void RMC and GGA, an RMC with a bad checksum, a GSV
// and a sentence over 82 characters.
std::vector<std::string> nmeaLog(const std::vector<LoggedFix>& fixes);
// The good fixes of a log of this many, scattered up to a few metres around the point.
std::vector<LoggedFix> scatteredFixes(const LoggedFix& around, int count);

// A port of 127.0.0.1 that was free a moment ago: SOCK_DGRAM or SOCK_STREAM.
int freePort(int socketType);

// The mean of the fixes through earth-centred coordinates and back, by CartConvert.
LoggedFix geocentricMean(const std::vector<LoggedFix>& fixes);

// The start the marks file (a GPX text) records, as the program typed it from fixes whose mean is
// `mean`: whole degrees and minutes with at most four decimals, of one sign, that come to the mean
// within half a ten-thousandth of a minute (and what a Single keeps of that).
void expectStartAt(const std::string& gpx, const LoggedFix& mean);

// Writes the sentences one after another, a few milliseconds apart, from its own thread, again
// and again until it goes: to a file or device, or (one datagram each) to a UDP port.
class CyclicFeed {
public:
    CyclicFeed(std::vector<std::string> sentences, const std::filesystem::path& device);
    CyclicFeed(std::vector<std::string> sentences, int udpPort);
    ~CyclicFeed();
    CyclicFeed(const CyclicFeed&) = delete;
    CyclicFeed& operator=(const CyclicFeed&) = delete;

private:
    void run(std::vector<std::string> sentences, int fd, int udpPort);

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// gpsfake with its gpsd on the port, serving the log again and again, in a process group of its
// own that is ended, all of it, at the end, or earlier to close gpsd.
class GpsFake {
public:
    GpsFake(const std::filesystem::path& log, int port);
    ~GpsFake() { end(); }
    void end();
    GpsFake(const GpsFake&) = delete;
    GpsFake& operator=(const GpsFake&) = delete;

private:
    void start(const std::filesystem::path& log, int port);
    pid_t group_ = -1;
};

}  // namespace molvekan::testing
