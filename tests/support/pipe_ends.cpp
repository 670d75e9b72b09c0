/*
 * Owns the two descriptors of a pipe, and reads a descriptor until nothing more comes.
 */
#include "tests/support/pipe_ends.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "tests/support/descriptor_end.h"

namespace molvekan::testing {

PipeEnds::PipeEnds() {
    int ends[2];
    // Close-on-exec keeps the ends out of programs started by the test; a writer left open in one
    // would keep readToEnd waiting.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    reader_ = ends[0];
    writer_ = ends[1];
}

PipeEnds::~PipeEnds() {
    closeReader();
    closeWriter();
}

void PipeEnds::closeReader() { closeEnd(reader_); }

void PipeEnds::closeWriter() { closeEnd(writer_); }

void PipeEnds::makeWriterNonBlocking() const {
    // F_SETFL replaces the status flags as a whole, so the present ones are read first and kept.
    if (::fcntl(writer_, F_SETFL, ::fcntl(writer_, F_GETFL) | O_NONBLOCK) != 0) throw std::runtime_error("fcntl");
}

void PipeEnds::shrinkTo(int bytes) const {
    if (::fcntl(writer_, F_SETPIPE_SZ, bytes) < 0) throw std::runtime_error("F_SETPIPE_SZ");
}

std::string readToEnd(int fd) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // An error other than EINTR ends the reading as the end of the file does, with the text so
        // far.
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace molvekan::testing
