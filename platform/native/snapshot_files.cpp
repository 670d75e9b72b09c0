#include "platform/native/snapshot_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/native/file_replacement.h"
#include "platform/printable_text.h"
#include "platform/snapshot_text.h"

namespace molvekan {
namespace {

std::string numbered(const std::string& prefix, int number, const char* extension) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return prefix + digits + extension;
}

// The file in place whole, or an error naming the snapshot and what kept it from being written.
void writeSnapshotFile(const std::string& path, std::string_view contents) {
    try {
        // A snapshot is for the readers of the run, not for the disk after a power cut: whole by
        // its rename, without the wait for the disk that would cost more than the rest of a prompt.
        replaceFile(path, contents, Durability::InPlaceOnly);
    } catch (const FileReplacementError& failure) {
        throw std::runtime_error("snapshot " + printableForMessage(path) + ": " + failure.what());
    }
}

// The folder and every folder above it that is missing; the reason when it cannot be made.
std::optional<std::string> madeWithItsParents(const std::string& folder) {
    for (std::size_t end = folder.find('/', 1); end != std::string::npos; end = folder.find('/', end + 1))
        ::mkdir(folder.substr(0, end).c_str(), 0777);
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return std::strerror(errno);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
    return std::nullopt;
}

void makeFolderOf(const std::string& prefix) {
    std::string folder = prefix.substr(0, prefix.find_last_of('/') + 1);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || folder == "/") return;
    if (const auto whyNot = madeWithItsParents(folder))
        throw std::runtime_error("snapshot folder " + printableForMessage(folder) + ": cannot make it: " + *whyNot);
}

}  // namespace

SnapshotSeries::SnapshotSeries(std::optional<std::string> prefix, const Font& font, PngEncoder encodePng)
    : prefix_(std::move(prefix)), encodePng_(std::move(encodePng)) {
    if (!prefix_) return;
    if (!encodePng_) throw std::invalid_argument("snapshots need a PNG encoder");
    makeFolderOf(*prefix_);
    recognizer_.emplace(font);
}

void SnapshotSeries::take(const Surface& surface) {
    if (!prefix_) return;
    ++taken_;
    const std::string picture = numbered(*prefix_, taken_, ".png");
    std::string png;
    try {
        png = encodePng_(surface);
    } catch (const std::runtime_error& failure) {
        throw std::runtime_error("snapshot " + printableForMessage(picture) + ": " + failure.what());
    }
    writeSnapshotFile(picture, png);
    writeSnapshotFile(numbered(*prefix_, taken_, ".txt"), snapshotText(surface, *recognizer_));
}

}  // namespace molvekan
