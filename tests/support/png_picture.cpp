/*
 * Reads an 8-bit RGB PNG row by row with libpng's lower-level interface. On an error libpng jumps
 * back to the setjmp, which then skips the reading; success and failure meet at the same clean-up,
 * and a flag tells them apart.
 */
#include "tests/support/png_picture.h"

#include <png.h>

#include <cstdio>

namespace molvekan::testing {

std::optional<RgbPicture> readRgbPng(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    // Declared before setjmp, so that libpng's jump back on an error ends no object's lifetime.
    RgbPicture read;
    // Volatile, because an ordinary local changed after setjmp has no certain value after the jump
    // back.
    volatile bool complete = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
            read.width = static_cast<int>(png_get_image_width(png, info));
            read.height = static_cast<int>(png_get_image_height(png, info));
            read.rgb.resize(static_cast<std::size_t>(read.width * read.height * 3));
            for (int y = 0; y < read.height; ++y) {
                // Row y starts at byte y * width * 3: at a width of 640, row 2 starts at 3840.
                png_read_row(png, &read.rgb[static_cast<std::size_t>(y * read.width * 3)], nullptr);
            }
            complete = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    if (!complete) return std::nullopt;
    return read;
}

}  // namespace molvekan::testing
