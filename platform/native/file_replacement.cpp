#include "platform/native/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "platform/posix/blocked_signals.h"
#include "platform/posix/write_all.h"

namespace molvekan {
namespace {

// Tries with fresh names when a name happens to be taken already.
constexpr int kNameAttempts = 16;
// The fresh file's name beside the target: short, whatever the target's name, so that it fits
// wherever the target's does.
constexpr const char* kNamePrefix = ".molvekan-";

[[noreturn]] void fail(const char* what) {
    const int error = errno;
    throw FileReplacementError(std::string(what) + ": " + std::strerror(error));
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name in the folder that nothing is likely to have: the prefix and eight random hex digits.
std::string freshName(const std::string& folder, std::random_device& entropy) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%08x", kNamePrefix, static_cast<unsigned>(entropy()));
    return folder + "/" + name;
}

// The fresh file in the target's folder. Where the file system has them it is an unnamed file
// (O_TMPFILE), which nothing can see and which vanishes with the process however it ends; it gets
// a name only to be renamed over the target at once. Elsewhere it has a name from the start.
// While it has a name of its own every signal is held back, so that a signal ending the run then
// takes effect only once the name is gone (renamed or removed) and cannot leave it behind.
class FreshFile {
public:
    explicit FreshFile(const std::string& folder) : folder_(folder) {
        fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ < 0) createNamed();
    }
    FreshFile(const FreshFile&) = delete;
    FreshFile& operator=(const FreshFile&) = delete;
    ~FreshFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }

    // The permissions of the file it replaces, and its owner and group where this process may
    // give them. Set-user-ID and set-group-ID bits are not carried over to what the program wrote.
    void takeOverFrom(const struct stat& replaced) {
        if (::fchown(fd_, replaced.st_uid, replaced.st_gid) != 0) {
            [[maybe_unused]] const int groupOnly = ::fchown(fd_, static_cast<uid_t>(-1), replaced.st_gid);
        }
        if (::fchmod(fd_, replaced.st_mode & 0777) != 0) fail("cannot give the file the permissions it replaces");
    }

    void fill(std::string_view contents, Durability durability) {
        if (!writeAll(fd_, contents)) fail("cannot write the file");
        if (durability == Durability::ToDisk && ::fsync(fd_) != 0) fail("cannot write the file");
    }

    void renameTo(const std::string& target) {
        if (!held_) {
            held_.emplace();
            linkUnnamed();
        }
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) fail("cannot write the file");
        if (::rename(name_.c_str(), target.c_str()) != 0) fail("cannot rename the file into place");
        name_.clear();
    }

private:
    void createNamed() {
        held_.emplace();
        std::random_device entropy;
        for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
            name_ = freshName(folder_, entropy);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ >= 0) return;
        name_.clear();
        fail("cannot create a file in its folder");
    }

    // A name for the unnamed file: straight from its descriptor where the process may (it needs
    // the right to search every folder), else through its entry in /proc.
    void linkUnnamed() {
        std::random_device entropy;
        const std::string procEntry = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const std::string name = freshName(folder_, entropy);
            if (::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ||
                ::linkat(AT_FDCWD, procEntry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = name;
                return;
            }
            if (errno != EEXIST) break;
        }
        fail("cannot put the file in its folder");
    }

    std::string folder_;
    int fd_ = -1;
    std::string name_;
    std::optional<BlockedSignals> held_;  // while the fresh file has a name of its own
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
    const bool replacing = ::lstat(path.c_str(), &existing) == 0;
    if (replacing && !S_ISREG(existing.st_mode)) {
        throw FileReplacementError("the path names something other than a regular file");
    }
    FreshFile fresh(folderOf(path));
    if (replacing) fresh.takeOverFrom(existing);
    fresh.fill(contents, durability);
    fresh.renameTo(path);
    if (durability == Durability::ToDisk) flushFolder(folderOf(path));
}

}  // namespace molvekan
