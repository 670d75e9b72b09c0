// The six entries of the form as they are laid out on screen: the prompt at (row, column), the
// echo through its template at the same place, which covers the prompt; typing starts two columns
// right of it, on the placeholder. The start mark's four entries come first, then the course and
// the first leg's length.
#pragma once

#include <array>
#include <cstddef>

namespace molvekan {

struct EntryField {
    int row;
    int column;
    const char* echoTemplate;
};

inline constexpr std::array<EntryField, 6> kEntryFields{{
    {23, 44, "  ##"},     // start latitude, degrees
    {23, 50, "  ##.##"},  // start latitude, minutes
    {23, 62, "  ###"},    // start longitude, degrees
    {23, 69, "  ##.##"},  // start longitude, minutes
    {25, 44, "  ###"},    // course from (0) to (1), degrees
    {27, 46, "  #.##"},   // first leg, sea miles: the echo stands one column right of its placeholder
}};

inline constexpr std::size_t kCourseEntry = 4;
inline constexpr std::size_t kLegLengthEntry = 5;

}  // namespace molvekan
