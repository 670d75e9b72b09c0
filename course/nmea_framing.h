// Bytes from a GPS receiver cut into NMEA 0183 sentences. A sentence runs from "$" (or "!") to its
// line end (CR LF, LF or CR) and has at most 82 characters, "$" and CR LF counted. A sentence
// longer than that is one piece too long; a "$" inside a sentence starts the next one, and the one
// it cut short goes on as it is (its checksum then fails). What stands outside sentences (noise, a
// line that does not start with "$") is one unreadable piece per stretch; blanks and empty lines
// are nothing. The bytes may come in any slices.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace molvekan {

inline constexpr std::size_t kLongestSentence = 82;

struct FramedPiece {
    enum class Kind { Sentence, TooLong, Unreadable };
    Kind kind = Kind::Unreadable;
    std::string text;  // a sentence from its "$" up to its line end; empty for the others
};

class NmeaFraming {
public:
    // The pieces these bytes complete.
    std::vector<FramedPiece> take(std::string_view bytes);
    // The end of a datagram: it ends the sentence it holds, as a line end would.
    std::vector<FramedPiece> endOfRecord();

private:
    void step(char c, std::vector<FramedPiece>& pieces);
    void finish(std::vector<FramedPiece>& pieces);

    bool inSentence_ = false;
    bool tooLong_ = false;
    bool noise_ = false;
    std::string text_;
};

}  // namespace molvekan
