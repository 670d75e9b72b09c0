#include "platform/native/snapshot_files.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/native/file_replacement.h"
#include "platform/native/snapshot_png.h"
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

void makeFolderOf(const std::string& prefix) {
    const std::filesystem::path folder = std::filesystem::path(prefix).parent_path();
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("snapshot folder " + printableForMessage(folder.string()) +
                                 ": cannot make it: " + error.message());
    }
}

}  // namespace

void writeSnapshotPng(const std::string& path, const Surface& surface) {
    writeSnapshotFile(path, encodeSnapshotPng(surface));
}

SnapshotSeries::SnapshotSeries(std::optional<std::string> prefix, const Font& font)
    : prefix_(std::move(prefix)), recognizer_(font) {
    if (prefix_) makeFolderOf(*prefix_);
}

void SnapshotSeries::take(const Surface& surface) {
    if (!prefix_) return;
    ++taken_;
    writeSnapshotPng(numbered(*prefix_, taken_, ".png"), surface);
    writeSnapshotFile(numbered(*prefix_, taken_, ".txt"), snapshotText(surface, recognizer_));
}

}  // namespace molvekan
