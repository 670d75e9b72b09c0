// The picture of a snapshot as a PNG file's bytes: 640x480 in the palette's exact colours, stored
// as a 4-bit palette image (the surface's 16 colour numbers are the image's own palette indices),
// each row unfiltered for speed, as snapshots are taken at every prompt. With libpng under it, this
// encoder is a module of its own (molvekan-png-writer.so, entered through
// molvekan_encode_snapshot_png), which the program loads only when snapshots are asked for
// (png_writer_module.h); the tests and benchmarks link it directly.
#pragma once

#include <string>

#include "platform/surface.h"

namespace molvekan {

// Throws std::runtime_error when libpng fails.
std::string encodeSnapshotPng(const Surface& surface);

// What the module's entry hands back: the PNG's bytes, or (whyNot not empty) why there are none.
struct EncodedPng {
    std::string bytes;
    std::string whyNot;
};

// The module's file name and the name of its entry, as the loader looks them up.
inline constexpr const char* kPngWriterModuleFile = "molvekan-png-writer.so";
inline constexpr const char* kPngWriterEntry = "molvekan_encode_snapshot_png";

}  // namespace molvekan
