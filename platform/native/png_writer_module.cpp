/*
 * Loads the PNG writer at once and returns a callable that keeps its entry, so that a missing
 * module is reported before any snapshot is encoded. Each call fills a fresh EncodedPng, whose
 * whyNot text becomes a std::runtime_error on this side of the module.
 */
#include "platform/native/png_writer_module.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/native/program_module.h"
#include "platform/native/snapshot_png.h"

namespace molvekan {
namespace {

using EncodeEntry = void (*)(const Surface*, EncodedPng*);

}  // namespace

PngEncoder loadPngEncoder() {
    const std::optional<std::string> module = findProgramModule(kPngWriterModuleFile);
    if (!module)
        throw std::runtime_error(std::string("snapshots: the PNG writer ") + kPngWriterModuleFile +
                                 " is not installed beside the program");
    std::string whyNot;
    const auto entry = reinterpret_cast<EncodeEntry>(loadModuleEntry(*module, kPngWriterEntry, whyNot));
    if (entry == nullptr) throw std::runtime_error("snapshots: the PNG writer cannot be loaded: " + whyNot);
    // The captured entry stays valid because loadModuleEntry leaves the module open.
    return [entry](const Surface& surface) {
        EncodedPng encoded;
        entry(&surface, &encoded);
        if (!encoded.whyNot.empty()) throw std::runtime_error(encoded.whyNot);
        return std::move(encoded.bytes);
    };
}

}  // namespace molvekan
