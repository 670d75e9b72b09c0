// The console key that Alt with a letter or a top-row key gives, spelled out field by field, so
// that the key tests state what they expect without going through Key::altWith, which the key
// sources themselves call.
#pragma once

#include <cstdint>

#include "platform/key.h"

namespace molvekan::testing {

constexpr Key altKey(ExtendedKey key, char byte) {
    return Key{Key::Kind::Named, static_cast<std::uint8_t>(byte), key, modifier::kAlt};
}

}  // namespace molvekan::testing
