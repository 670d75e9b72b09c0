// A pipe that a test holds both ends of, each closed at the end unless the test closed it first;
// and what a descriptor gives until its writer closes it.
#pragma once

#include <string>

namespace molvekan::testing {

class PipeEnds {
public:
    PipeEnds();
    ~PipeEnds();
    PipeEnds(const PipeEnds&) = delete;
    PipeEnds& operator=(const PipeEnds&) = delete;

    int reader() const { return reader_; }
    int writer() const { return writer_; }
    void closeReader();
    void closeWriter();
    // Writes that find the pipe full fail with EAGAIN instead of waiting.
    void makeWriterNonBlocking() const;
    // The room for bytes no one has read yet: at least `bytes`, as little as the system gives.
    void shrinkTo(int bytes) const;

private:
    int reader_ = -1;
    int writer_ = -1;
};

// Everything read from the descriptor until its end, through interrupted reads.
std::string readToEnd(int fd);

}  // namespace molvekan::testing
