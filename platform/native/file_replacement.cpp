#include "platform/native/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/native/fresh_file_names.h"
#include "platform/native/path_parts.h"
#include "platform/posix/blocked_signals.h"
#include "platform/posix/write_all.h"

namespace molvekan {
namespace {

[[noreturn]] void fail(const char* what) {
    const int error = errno;
    throw FileReplacementError(std::string(what) + ": " + std::strerror(error));
}

// Every signal held back while a fresh file of the batch has a name of its own, so that a signal
// ending the run takes effect only once the names are gone (renamed or removed) and cannot leave
// one behind. Taken at the first name; let go when the batch's fresh files are gone.
using SignalHold = std::optional<BlockedSignals>;

// The fresh file beside one target. Where the file system has them it is an unnamed file
// (O_TMPFILE), which nothing can see and which vanishes with the process however it ends; it gets
// its name only to be renamed over the target at once. Elsewhere it has its name from the start.
// Its lock, held on a descriptor of its own from its creation until its name is gone, tells other
// writers that it is at work (fresh_file_names.h).
class FreshFile {
public:
    FreshFile(const std::string& target, SignalHold& hold)
        : target_(target), path_(folderOf(target) + "/" + freshFileName(nameOf(target), ::getpid())), hold_(hold) {
        fd_ = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            createNamed();
        } else {
            holdLock();
        }
    }
    FreshFile(const FreshFile&) = delete;
    FreshFile& operator=(const FreshFile&) = delete;
    ~FreshFile() {
        if (fd_ >= 0) ::close(fd_);
        if (named_) ::unlink(path_.c_str());
        if (lock_ >= 0) ::close(lock_);
    }

    // The permissions of the file it replaces, and its owner and group where this process may
    // give them. Set-user-ID and set-group-ID bits are not carried over to what the program wrote.
    void takeOverFrom(const struct stat& replaced) {
        if (::fchown(fd_, replaced.st_uid, replaced.st_gid) != 0) {
            [[maybe_unused]] const int groupOnly = ::fchown(fd_, static_cast<uid_t>(-1), replaced.st_gid);
        }
        if (::fchmod(fd_, replaced.st_mode & 0777) != 0) fail("cannot give the file the permissions it replaces");
    }

    void fill(std::string_view contents) {
        if (!writeAll(fd_, contents)) fail("cannot write the file");
    }

    // The contents start on their way to the disk, so that the files of a batch travel together
    // and each later flush finds less to wait for.
    void startWriting() { ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE); }

    void flushToDisk() {
        if (::fsync(fd_) != 0) fail("cannot write the file");
    }

    void renameOverTarget() {
        if (!named_) linkUnnamed();
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) fail("cannot write the file");
        if (::rename(path_.c_str(), target_.c_str()) != 0) fail("cannot rename the file into place");
        named_ = false;
        ::close(lock_);
        lock_ = -1;
    }

private:
    // The name is this writer's alone: a file that has it already was left by an earlier process
    // with the same id, and goes.
    template <typename Naming>
    bool takeName(Naming naming) {
        if (!hold_) hold_.emplace();
        named_ = naming();
        if (named_ || errno != EEXIST) return named_;
        ::unlink(path_.c_str());
        named_ = naming();
        return named_;
    }

    // The lock on a descriptor of its own, so that closing the file to see its last write's error
    // lets go of nothing before the rename.
    void holdLock() {
        lock_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        if (lock_ < 0 || !holdFreshFile(lock_)) fail("cannot hold the file while it is written");
    }

    // A named file is unlocked for a moment after its creation, in which another writer of the
    // target may take it for a left one and remove it; then it is made again.
    void createNamed() {
        for (int attempt = 0; attempt < 3 && !named_; ++attempt) {
            const bool created = takeName([this] {
                fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
                return fd_ >= 0;
            });
            if (!created) fail("cannot create a file in its folder");
            holdLock();
            if (!stillNamed()) dropRemoved();
        }
        if (!named_) fail("cannot create a file in its folder");
    }

    bool stillNamed() const {
        struct stat opened {};
        struct stat named {};
        return ::fstat(fd_, &opened) == 0 && ::lstat(path_.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
               opened.st_ino == named.st_ino;
    }

    void dropRemoved() {
        ::close(fd_);
        ::close(lock_);
        fd_ = lock_ = -1;
        named_ = false;
    }

    // A name for the unnamed file: straight from its descriptor where the process may (it needs
    // the right to search every folder), else through its entry in /proc.
    void linkUnnamed() {
        const std::string procEntry = "/proc/self/fd/" + std::to_string(fd_);
        const bool linked = takeName([this, &procEntry] {
            return ::linkat(fd_, "", AT_FDCWD, path_.c_str(), AT_EMPTY_PATH) == 0 ||
                   ::linkat(AT_FDCWD, procEntry.c_str(), AT_FDCWD, path_.c_str(), AT_SYMLINK_FOLLOW) == 0;
        });
        if (!linked) fail("cannot put the file in its folder");
    }

    std::string target_;
    std::string path_;  // the fresh file's name, once it has one
    SignalHold& hold_;
    int fd_ = -1;
    int lock_ = -1;
    bool named_ = false;
};

// The fresh file of one target, written; the leftovers of its writers that are gone removed first.
std::unique_ptr<FreshFile> written(const FileContents& file, SignalHold& hold) {
    struct stat existing {};
    const bool replacing = ::lstat(file.path.c_str(), &existing) == 0;
    if (replacing && !S_ISREG(existing.st_mode)) {
        throw FileReplacementError("the path names something other than a regular file");
    }
    removeLeftFreshFiles(folderOf(file.path), nameOf(file.path));
    auto fresh = std::make_unique<FreshFile>(file.path, hold);
    if (replacing) fresh->takeOverFrom(existing);
    fresh->fill(file.contents);
    return fresh;
}

// The renames reach the disk only with their folder; the files are in place either way.
void flushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A later entry for the same target.
std::optional<std::size_t> supersededBy(const std::vector<FileContents>& files, std::size_t i) {
    for (std::size_t later = files.size(); later-- > i + 1;)
        if (files[later].path == files[i].path) return later;
    return std::nullopt;
}

// Each file through the steps in turn; a file whose step fails drops out with the reason. The
// folders of the files put in place are returned, each once.
std::vector<std::string> placeAll(const std::vector<FileContents>& files, Durability durability,
                                  std::vector<std::optional<std::string>>& failures) {
    std::vector<std::string> folders;
    SignalHold hold;
    std::vector<std::unique_ptr<FreshFile>> fresh(files.size());
    const auto step = [&fresh, &failures](std::size_t i, auto&& action) {
        try {
            action();
        } catch (const FileReplacementError& failure) {
            failures[i] = failure.what();
            fresh[i].reset();
        }
    };
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!supersededBy(files, i)) step(i, [&] { fresh[i] = written(files[i], hold); });
    for (std::size_t i = 0; i < files.size() && durability == Durability::ToDisk; ++i)
        if (fresh[i]) fresh[i]->startWriting();
    for (std::size_t i = 0; i < files.size() && durability == Durability::ToDisk; ++i)
        if (fresh[i]) step(i, [&] { fresh[i]->flushToDisk(); });
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!fresh[i]) continue;
        step(i, [&] { fresh[i]->renameOverTarget(); });
        const std::string folder = folderOf(files[i].path);
        if (!failures[i] && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    fresh.clear();  // before the hold ends: a name left by a failure goes with its file
    return folders;
}

}  // namespace

std::vector<std::optional<std::string>> replaceFiles(const std::vector<FileContents>& files, Durability durability) {
    std::vector<std::optional<std::string>> failures(files.size());
    const std::vector<std::string> folders = placeAll(files, durability, failures);
    if (durability == Durability::ToDisk)
        for (const std::string& folder : folders) flushFolder(folder);
    for (std::size_t i = 0; i < files.size(); ++i)
        if (const auto later = supersededBy(files, i)) failures[i] = failures[*later];
    return failures;
}

void replaceFile(const std::string& path, std::string_view contents, Durability durability) {
    const auto failures = replaceFiles({FileContents{path, contents}}, durability);
    if (failures.front()) throw FileReplacementError(*failures.front());
}

}  // namespace molvekan
