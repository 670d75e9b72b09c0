/*
 * Sorts a target into UDP, device or pipe, folder, or plain file, and sends the sentences the
 * matching way. The kind of a path is read from the file system at each call and not remembered,
 * so sendNmea can find something else than an earlier check of the same text did.
 */
#include "platform/native/nmea_target.h"

#include <sys/stat.h>

#include <vector>

#include "platform/native/file_replacement.h"
#include "platform/native/host_and_port.h"
#include "platform/native/udp_sender.h"
#include "platform/posix/serial_output.h"

namespace molvekan {
namespace {

constexpr std::string_view kUdpPrefix = "udp:";
constexpr auto kLookupPatience = std::chrono::milliseconds(2000);
constexpr auto kLinePatience = std::chrono::milliseconds(2000);

enum class PathKind { File, Stream, Folder };

// A path that names a device or a pipe follows links to it (/dev/serial/by-id/...); anything
// else is a file for file_replacement, which leaves links and other kinds alone.
PathKind kindOf(const std::string& path) {
    struct stat st {};
    // A path that stat cannot examine, such as one that does not exist yet, counts as a file, so
    // that a new file can be named as the target.
    if (::stat(path.c_str(), &st) != 0) return PathKind::File;
    if (S_ISDIR(st.st_mode)) return PathKind::Folder;
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return PathKind::Stream;
    return PathKind::File;
}

// One sentence per datagram, as chartplotters listening on UDP take them.
std::vector<std::string_view> eachSentence(std::string_view sentences) {
    std::vector<std::string_view> each;
    while (!sentences.empty()) {
        const auto end = sentences.find('\n');
        // The line feed stays with its sentence, and text after the last one becomes a piece of
        // its own: "A\r\nB" gives "A\r\n" and "B". The pieces are views into the caller's text,
        // which must outlive them.
        const std::size_t length = end == std::string_view::npos ? sentences.size() : end + 1;
        each.push_back(sentences.substr(0, length));
        sentences.remove_prefix(length);
    }
    return each;
}

}  // namespace

std::optional<HostAndPort> udpTarget(std::string_view target) {
    if (!target.starts_with(kUdpPrefix)) return std::nullopt;
    return hostAndPort(target.substr(kUdpPrefix.size()));
}

std::optional<std::string> nmeaTargetProblem(std::string_view target) {
    if (target.starts_with(kUdpPrefix)) {
        if (udpTarget(target)) return std::nullopt;
        return std::string("must be udp:HOST:PORT with a port of 1 to 65535");
    }
    if (kindOf(std::string(target)) == PathKind::Folder) return std::string("names a folder");
    return std::nullopt;
}

bool nmeaTargetIsFile(const std::string& target) {
    return !target.starts_with(kUdpPrefix) && kindOf(target) == PathKind::File;
}

std::optional<std::string> sendNmea(const std::string& target, std::string_view sentences, long bitsPerSecond) {
    try {
        if (const auto udp = udpTarget(target)) {
            sendDatagrams(udp->host, udp->port, eachSentence(sentences), kLookupPatience);
            return std::nullopt;
        }
        switch (kindOf(target)) {
            case PathKind::Folder: return std::string("the target names a folder");
            case PathKind::Stream: sendToDevice(target, sentences, bitsPerSecond, kLinePatience); break;
            case PathKind::File: replaceFile(target, sentences); break;
        }
    } catch (const std::runtime_error& failure) {
        // Failures thrown as std::runtime_error become the returned reason; an exception of
        // another type passes on to the caller.
        return std::string(failure.what());
    }
    return std::nullopt;
}

}  // namespace molvekan
