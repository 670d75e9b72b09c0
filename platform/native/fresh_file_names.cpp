#include "platform/native/fresh_file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

namespace molvekan {
namespace {

constexpr std::string_view kTag = ".molvekan-";
// The longest file name that the common file systems take.
constexpr std::size_t kMostNameBytes = 255;
// The leading dot, the tag and the widest process id.
constexpr std::size_t kAddedBytes = 1 + kTag.size() + 10;
// What a shortened name ends in: "~" and the digest's 16 hexadecimal digits.
constexpr std::size_t kDigestBytes = 17;

// FNV-1a: enough to keep apart two long names that begin alike.
std::uint64_t digestOf(std::string_view text) {
    std::uint64_t digest = 14695981039346656037ULL;
    for (const unsigned char c : text) {
        digest ^= c;
        digest *= 1099511628211ULL;
    }
    return digest;
}

// What every fresh name of the target begins with: ".marks.gpx.molvekan-".
std::string stemOf(const std::string& targetName) {
    std::string stem(1, '.');
    if (targetName.size() + kAddedBytes <= kMostNameBytes) {
        stem += targetName;
    } else {
        char digest[kDigestBytes + 1];
        std::snprintf(digest, sizeof digest, "~%016llx", static_cast<unsigned long long>(digestOf(targetName)));
        stem.append(targetName, 0, kMostNameBytes - kAddedBytes - kDigestBytes).append(digest);
    }
    return stem.append(kTag);
}

// The writer's process id in a fresh name of that stem; nothing for any other name.
std::optional<pid_t> writerOf(std::string_view name, std::string_view stem) {
    if (!name.starts_with(stem)) return std::nullopt;
    name.remove_prefix(stem.size());
    if (name.empty() || name.size() > 10 || name.front() == '0') return std::nullopt;
    long long id = 0;
    for (const char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    if (id > INT_MAX) return std::nullopt;
    return static_cast<pid_t>(id);
}

// The file's writer is gone: its lock can be taken, and the name still stands for the file whose
// lock was taken (a writer with the same process id may have put a file of its own there).
bool removeIfLeft(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened {};
    struct stat named {};
    const bool left = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
                      ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && opened.st_dev == named.st_dev &&
                      opened.st_ino == named.st_ino;
    const bool removed = left && ::unlinkat(folder, name, 0) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

std::string freshFileName(const std::string& targetName, pid_t writer) {
    return stemOf(targetName) + std::to_string(writer);
}

void removeLeftFreshFiles(const std::string& folder, const std::string& targetName) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) return;
    const std::string stem = stemOf(targetName);
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(entries)) {
        const std::optional<pid_t> writer = writerOf(entry->d_name, stem);
        if (writer && *writer != self) removeIfLeft(::dirfd(entries), entry->d_name);
    }
    ::closedir(entries);
}

bool holdFreshFile(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace molvekan
