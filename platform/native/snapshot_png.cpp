#include "platform/native/snapshot_png.h"

#include <png.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace molvekan {
namespace {

// libpng reports its failures through an error handler, which must not return.
[[noreturn]] void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onPngWarning(png_structp, png_const_charp) {}

void appendToString(png_structp png, png_bytep bytes, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), length);
}
void flushNothing(png_structp) {}

// Two pixels a byte, the left one in the high half.
void packRow(std::vector<png_byte>& row, const Surface& surface, int y) {
    const std::uint8_t* pixels = &surface.pixels[static_cast<std::size_t>(y * kSurfaceWidth)];
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<png_byte>(((pixels[2 * i] & 0x0F) << 4) | (pixels[2 * i + 1] & 0x0F));
}

std::array<png_color, kPalette.size()> pngPalette() {
    std::array<png_color, kPalette.size()> colours{};
    for (std::size_t i = 0; i < kPalette.size(); ++i)
        colours[i] = {kPalette[i].red, kPalette[i].green, kPalette[i].blue};
    return colours;
}

void describeImage(png_structp png, png_infop info) {
    png_set_IHDR(png, info, kSurfaceWidth, kSurfaceHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const auto palette = pngPalette();
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // Rows of a few long runs of one colour: no filter makes them smaller, and trying the
    // filters would cost more time than all the rest. Level 3 takes half the time of the
    // default level for a file a quarter larger (about 0.6 ms and 6 KB for a finished form).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
}

}  // namespace

std::string encodeSnapshotPng(const Surface& surface) {
    std::string encoded;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot start the PNG writer");
    }
    std::vector<png_byte> row(kSurfaceWidth / 2);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("the PNG writer failed");
    }
    png_set_write_fn(png, &encoded, appendToString, flushNothing);
    describeImage(png, info);
    png_write_info(png, info);
    for (int y = 0; y < kSurfaceHeight; ++y) {
        packRow(row, surface, y);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return encoded;
}

}  // namespace molvekan
