// Where the NMEA 0183 sentences of a run go, as the user names it: "udp:HOST:PORT" (one datagram
// per sentence; an IPv6 address in brackets, "udp:[::1]:10110"), a character device such as a
// serial line (platform/posix/serial_output), a named pipe, or else a file, put in place whole.
// A folder is no target. Nothing here goes through a shell, and no send waits for long.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/native/host_and_port.h"

namespace molvekan {

// The host and port of a "udp:" target; nothing when the text is no such target.
std::optional<HostAndPort> udpTarget(std::string_view target);

// What is wrong with the text as a target, for the setting's check (a "udp:" target without a
// host or a port of 1 to 65535, a folder); nothing when it may be one.
std::optional<std::string> nmeaTargetProblem(std::string_view target);

// The target is a file, which the sentences are put in place in whole (with the other files of
// the pass, file_replacement.h), not a device, a pipe or UDP.
bool nmeaTargetIsFile(const std::string& target);

// Sends the sentences; the reason in one line when they did not all go, nothing when they did.
// bitsPerSecond is the serial line's rate.
std::optional<std::string> sendNmea(const std::string& target, std::string_view sentences, long bitsPerSecond);

}  // namespace molvekan
