#include "platform/native/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/posix/write_all.h"

namespace molvekan {
namespace {

// Tries with fresh names when a name happens to be taken already.
constexpr int kNameAttempts = 16;

[[noreturn]] void fail(const char* what) {
    const int error = errno;
    throw FileReplacementError(std::string(what) + ": " + std::strerror(error));
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The fresh file beside the target; its name is remembered so that it can be removed again.
class FreshFile {
public:
    explicit FreshFile(const std::string& target) {
        std::random_device entropy;
        for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
            char suffix[24];
            std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(entropy()));
            name_ = target + suffix;
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) fail("cannot create a file in its folder");
    }
    FreshFile(const FreshFile&) = delete;
    FreshFile& operator=(const FreshFile&) = delete;
    ~FreshFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(name_.c_str());
    }

    void fill(std::string_view contents, Durability durability) {
        if (!writeAll(fd_, contents)) fail("cannot write the file");
        if (durability == Durability::ToDisk && ::fsync(fd_) != 0) fail("cannot write the file");
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) fail("cannot write the file");
    }

    void renameTo(const std::string& target) {
        if (::rename(name_.c_str(), target.c_str()) != 0) fail("cannot rename the file into place");
        renamed_ = true;
    }

private:
    std::string name_;
    int fd_ = -1;
    bool renamed_ = false;
};

// The rename itself reaches the disk only with its folder; the file is in place either way.
void flushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void replaceFile(const std::string& path, std::string_view contents, Durability durability) {
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        throw FileReplacementError("the path names something other than a regular file");
    }
    FreshFile fresh(path);
    fresh.fill(contents, durability);
    fresh.renameTo(path);
    if (durability == Durability::ToDisk) flushFolder(folderOf(path));
}

}  // namespace molvekan
