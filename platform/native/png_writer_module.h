// The snapshots' PNG encoder through the PNG writer module (snapshot_png.h), which is loaded only
// now, so that no run without snapshots loads libpng.
#pragma once

#include "platform/native/snapshot_files.h"

namespace molvekan {

// Throws std::runtime_error saying why when the module or the libpng it needs cannot be loaded.
PngEncoder loadPngEncoder();

}  // namespace molvekan
