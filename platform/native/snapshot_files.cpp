#include "platform/native/snapshot_files.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/snapshot_text.h"

namespace molvekan {
namespace {

std::string numbered(const std::string& prefix, int number, const char* extension) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return prefix + digits + extension;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void writeSnapshotPng(const std::string& path, const Surface& surface) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write snapshot " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot start the PNG writer");
    }
    std::vector<png_byte> row(kSurfaceWidth * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write snapshot " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, kSurfaceWidth, kSurfaceHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kSurfaceHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            const Rgb& rgb = kPalette[surface.at(x, y) & 0x0F];
            row[static_cast<std::size_t>(x * 3)] = rgb.red;
            row[static_cast<std::size_t>(x * 3 + 1)] = rgb.green;
            row[static_cast<std::size_t>(x * 3 + 2)] = rgb.blue;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

SnapshotSeries::SnapshotSeries(std::optional<std::string> prefix, const Font& font)
    : prefix_(std::move(prefix)), recognizer_(font) {}

void SnapshotSeries::take(const Surface& surface) {
    if (!prefix_) return;
    ++taken_;
    writeSnapshotPng(numbered(*prefix_, taken_, ".png"), surface);
    std::ofstream text(numbered(*prefix_, taken_, ".txt"), std::ios::binary);
    text << snapshotText(surface, recognizer_);
    if (!text) throw std::runtime_error("cannot write snapshot " + numbered(*prefix_, taken_, ".txt"));
}

}  // namespace molvekan
