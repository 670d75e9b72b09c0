#include "platform/native/snapshot_files.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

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

// libpng reports its failures through an error handler, which must not return.
[[noreturn]] void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onPngWarning(png_structp, png_const_charp) {}

void appendToString(png_structp png, png_bytep bytes, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), length);
}
void flushNothing(png_structp) {}

void fillRow(std::vector<png_byte>& row, const Surface& surface, int y) {
    for (int x = 0; x < kSurfaceWidth; ++x) {
        const Rgb& rgb = kPalette[surface.at(x, y) & 0x0F];
        row[static_cast<std::size_t>(x * 3)] = rgb.red;
        row[static_cast<std::size_t>(x * 3 + 1)] = rgb.green;
        row[static_cast<std::size_t>(x * 3 + 2)] = rgb.blue;
    }
}

// The PNG file's bytes, made in memory, so that the file is written in one piece or not at all.
std::string encodePng(const Surface& surface) {
    std::string encoded;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot start the PNG writer");
    }
    std::vector<png_byte> row(kSurfaceWidth * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("the PNG writer failed");
    }
    png_set_write_fn(png, &encoded, appendToString, flushNothing);
    png_set_IHDR(png, info, kSurfaceWidth, kSurfaceHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kSurfaceHeight; ++y) {
        fillRow(row, surface, y);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return encoded;
}

// The file in place whole, or an error naming the snapshot and what kept it from being written.
void writeSnapshotFile(const std::string& path, std::string_view contents) {
    try {
        replaceFile(path, contents);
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

void writeSnapshotPng(const std::string& path, const Surface& surface) { writeSnapshotFile(path, encodePng(surface)); }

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
