// The entry of the PNG writer module: no exception leaves the module, its failure is handed back
// as text.
#include <stdexcept>

#include "platform/native/snapshot_png.h"

extern "C" [[gnu::visibility("default")]] void molvekan_encode_snapshot_png(const molvekan::Surface* surface,
                                                                            molvekan::EncodedPng* encoded) {
    try {
        encoded->bytes = molvekan::encodeSnapshotPng(*surface);
    } catch (const std::exception& failure) {
        encoded->whyNot = failure.what();
    }
}
