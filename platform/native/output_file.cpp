/*
 * Opens the file at construction and sends failures through fail(), which closes the stream,
 * removes the file and throws. Only close() marks the file as kept, so an object destroyed before
 * that removes what it wrote. After close() the stream is null, and write() must not be called.
 */
#include "platform/native/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/printable_text.h"

namespace molvekan {

OutputFile::OutputFile(std::string kind, std::string path) : kind_(std::move(kind)), path_(std::move(path)) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) fail(errno);
    struct stat st {};
    // Settled before fdopen, so that fail() can already remove the file when fdopen gives no
    // stream.
    regular_ = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        const int error = errno;
        ::close(fd);
        fail(error);
    }
}

OutputFile::~OutputFile() {
    if (stream_ != nullptr) std::fclose(stream_);
    discard();
}

void OutputFile::write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) fail(errno);
}

void OutputFile::close() {
    std::FILE* stream = std::exchange(stream_, nullptr);
    if (std::fflush(stream) != 0) {
        // Saved because fclose may change errno.
        const int error = errno;
        std::fclose(stream);
        fail(error);
    }
    if (std::fclose(stream) != 0) fail(errno);
    kept_ = true;
}

void OutputFile::fail(int error) {
    if (stream_ != nullptr) std::fclose(std::exchange(stream_, nullptr));
    discard();
    throw std::runtime_error("cannot write " + kind_ + " " + printableForMessage(path_) + " (" +
                             std::strerror(error != 0 ? error : EIO) + ")");
}

void OutputFile::discard() {
    if (regular_ && !kept_) ::unlink(path_.c_str());
    // Makes a second call do nothing, as when the destructor follows fail(): a file made at that
    // path since then is not unlinked.
    regular_ = false;
}

}  // namespace molvekan
