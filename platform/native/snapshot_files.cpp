#include "platform/native/snapshot_files.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/native/output_file.h"
#include "platform/printable_text.h"
#include "platform/snapshot_text.h"

namespace molvekan {
namespace {

constexpr const char* kKind = "snapshot";

std::string numbered(const std::string& prefix, int number, const char* extension) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return prefix + digits + extension;
}

// libpng reports a failed write (a full disk) through its error handler, which must not return.
// The reason is kept for the message; volatile, since it is read after the jump back.
struct PngFailure {
    volatile int error = 0;
};

[[noreturn]] void onPngError(png_structp png, png_const_charp) {
    static_cast<PngFailure*>(png_get_error_ptr(png))->error = errno != 0 ? errno : EIO;
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void fillRow(std::vector<png_byte>& row, const Surface& surface, int y) {
    for (int x = 0; x < kSurfaceWidth; ++x) {
        const Rgb& rgb = kPalette[surface.at(x, y) & 0x0F];
        row[static_cast<std::size_t>(x * 3)] = rgb.red;
        row[static_cast<std::size_t>(x * 3 + 1)] = rgb.green;
        row[static_cast<std::size_t>(x * 3 + 2)] = rgb.blue;
    }
}

// Encodes into the open file; false (with failure.error set) when libpng gave up.
bool encodePng(std::FILE* file, const Surface& surface, PngFailure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        failure.error = ENOMEM;
        return false;
    }
    std::vector<png_byte> row(kSurfaceWidth * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kSurfaceWidth, kSurfaceHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kSurfaceHeight; ++y) {
        fillRow(row, surface, y);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void makeFolderOf(const std::string& prefix) {
    const std::filesystem::path folder = std::filesystem::path(prefix).parent_path();
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot create the snapshot folder " + printableForMessage(folder.string()) + " (" +
                                 error.message() + ")");
    }
}

}  // namespace

void writeSnapshotPng(const std::string& path, const Surface& surface) {
    OutputFile file(kKind, path);
    PngFailure failure;
    if (!encodePng(file.stream(), surface, failure)) file.fail(failure.error);
    file.close();
}

SnapshotSeries::SnapshotSeries(std::optional<std::string> prefix, const Font& font)
    : prefix_(std::move(prefix)), recognizer_(font) {
    if (prefix_) makeFolderOf(*prefix_);
}

void SnapshotSeries::take(const Surface& surface) {
    if (!prefix_) return;
    ++taken_;
    writeSnapshotPng(numbered(*prefix_, taken_, ".png"), surface);
    OutputFile text(kKind, numbered(*prefix_, taken_, ".txt"));
    text.write(snapshotText(surface, recognizer_));
    text.close();
}

}  // namespace molvekan
