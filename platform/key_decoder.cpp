#include "key_decoder.h"

namespace molvekan {

// A first cut that knows plain bytes only; the full sequence table comes with the decoder's tests.
KeyDecoder::KeyDecoder(Newlines newlines) : newlines_(newlines) {}

void KeyDecoder::feed(std::string_view bytes) {
    pending_.append(bytes);
    decode(false);
}

std::optional<Key> KeyDecoder::next() {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::flush() { decode(true); }

void KeyDecoder::decode(bool final) {
    (void)final;
    for (const char c : pending_) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == '\n' && newlines_ == Newlines::AllAreEnter) {
            if (!afterCarriageReturn_) keys_.push_back(Key::character('\r'));
            afterCarriageReturn_ = false;
            continue;
        }
        afterCarriageReturn_ = byte == '\r';
        if (byte != 0) keys_.push_back(Key::character(byte == 127 ? 8 : byte));
    }
    pending_.clear();
}

}  // namespace molvekan
