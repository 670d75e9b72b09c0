// Any line converts without a crash; an accepted number is finite and never a negative zero, and
// only a refusal carries a message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "numbers/number_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const molvekan::NumberConversion outcome = molvekan::convertNumber(line);
    if (outcome.accepted) {
        if (!std::isfinite(outcome.value)) std::abort();
        if (outcome.value == 0 && std::signbit(outcome.value)) std::abort();
        if (outcome.message != molvekan::RefusalMessage::None) std::abort();
    } else if (outcome.value != 0) {
        std::abort();
    }
    return 0;
}
