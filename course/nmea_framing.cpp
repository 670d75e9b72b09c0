/*
 * Runs a state machine one byte at a time. Its flags and text outlive the call, so a sentence cut
 * across two slices is joined. Both public methods close a piece through finish, which adds at
 * most one and then clears the state.
 */
#include "course/nmea_framing.h"

namespace molvekan {
namespace {

// The characters of a sentence before its CR LF.
constexpr std::size_t kLongestBody = kLongestSentence - 2;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<FramedPiece> NmeaFraming::take(std::string_view bytes) {
    std::vector<FramedPiece> pieces;
    for (const char c : bytes) step(c, pieces);
    return pieces;
}

std::vector<FramedPiece> NmeaFraming::endOfRecord() {
    std::vector<FramedPiece> pieces;
    finish(pieces);
    return pieces;
}

void NmeaFraming::step(char c, std::vector<FramedPiece>& pieces) {
    if (isLineEnd(c)) {
        // For CR LF the CR closes the piece; the LF then finds the state clear and adds nothing.
        finish(pieces);
    } else if (c == '$' || c == '!') {
        finish(pieces);
        inSentence_ = true;
        text_.assign(1, c);
    } else if (!inSentence_) {
        noise_ = noise_ || !isBlank(c);
    } else if (text_.size() < kLongestBody) {
        text_ += c;
    } else {
        // The text stops at 80 characters, so input without line ends cannot grow it further.
        tooLong_ = true;
    }
}

void NmeaFraming::finish(std::vector<FramedPiece>& pieces) {
    if (inSentence_ && tooLong_) {
        pieces.push_back({FramedPiece::Kind::TooLong, ""});
    } else if (inSentence_) {
        pieces.push_back({FramedPiece::Kind::Sentence, text_});
    } else if (noise_) {
        pieces.push_back({FramedPiece::Kind::Unreadable, ""});
    }
    inSentence_ = tooLong_ = noise_ = false;
    text_.clear();
}

}  // namespace molvekan
