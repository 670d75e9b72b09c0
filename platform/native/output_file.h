// A file written whole or not at all: created (or emptied) on opening, and removed again unless
// every byte reached it and closing it succeeded, so that a full disk leaves no cut-short file
// behind. Each failure is one std::runtime_error naming the file and why it failed.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace molvekan {

class OutputFile {
public:
    // `kind` names the file in messages: "cannot write snapshot out/s0001.png (No space left...)".
    OutputFile(std::string kind, std::string path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    std::FILE* stream() const { return stream_; }
    void write(std::string_view bytes);
    // Flushes and closes, checking both; the file stays only when they succeed.
    void close();
    // Gives the file up for the reason `error` (an errno value): removes it and throws.
    [[noreturn]] void fail(int error);

private:
    void discard();

    std::string kind_;
    std::string path_;
    std::FILE* stream_ = nullptr;
    bool regular_ = false;  // only a regular file is removed, never a device or FIFO named so
    bool kept_ = false;
};

}  // namespace molvekan
