/*
 * Looks at latitude and longitude separately and makes a note only for an axis whose entry
 * readsOtherwise picks out. What differs between the axes lies in the two Axis constants, so the
 * other functions serve both. The note states the position as computed; advice is added for
 * opposite signs on whole degrees.
 */
#include "course/start_entry_note.h"

#include <cmath>
#include <cstdio>

#include "course/entered_number.h"
#include "course/position_text.h"

namespace molvekan {
namespace {

struct Axis {
    int degreeDigits;
    char positive;
    char negative;
    std::string (*text)(const DegreesMinutes&);
};

constexpr Axis kLatitude{2, 'N', 'S', latitudeText};
constexpr Axis kLongitude{3, 'E', 'W', longitudeText};

bool whole(double value) { return std::floor(value) == value; }

// A -0 typed for the degrees counts as negative: the minutes are added to it all the same.
bool oppositeSigns(const DegreesMinutes& entry) {
    // signbit tells -0 from 0, which a comparison with 0 cannot. Degrees of +0 with negative
    // minutes do not count as opposite: there is no side for the minutes to contradict.
    return (std::signbit(entry.degrees) && entry.minutes > 0) || (entry.degrees > 0 && entry.minutes < 0);
}

bool readsOtherwise(const DegreesMinutes& entry) {
    return !whole(entry.degrees) || entry.minutes < 0 || entry.minutes >= 60 || oppositeSigns(entry);
}

// The position the degrees name with the minutes on their side: "071° 19' W" for −71 and +19.
std::string meantPosition(const DegreesMinutes& entry, const Axis& axis) {
    const std::string minutes = enteredNumber(std::fabs(entry.minutes));
    char text[64];
    // The width comes from the axis, so 71 degrees of longitude become "071". Minutes below 10 get
    // their zero by hand, as their decimals vary: 5.5 becomes "05.5".
    std::snprintf(text, sizeof text, "%0*.0f\u00B0 %s%s' %c", axis.degreeDigits, std::fabs(entry.degrees),
                  std::fabs(entry.minutes) < 10 ? "0" : "", minutes.c_str(),
                  std::signbit(entry.degrees) ? axis.negative : axis.positive);
    return text;
}

StartEntryNote noteFor(const DegreesMinutes& entry, const Axis& axis) {
    StartEntryNote note{"Start als " + enteredNumber(entry.degrees) + "\u00B0 " + signedEnteredNumber(entry.minutes) +
                            "' = " + axis.text(entry) + " gerechnet",
                        std::nullopt};
    // Degrees must be whole because meantPosition prints them without decimals.
    if (oppositeSigns(entry) && whole(entry.degrees)) {
        // Turning the minutes' sign puts them on the degrees' side: 54 and -10 lead to the advice
        // 54 and 10.
        note.advice = "f\u00FCr " + meantPosition(entry, axis) + " " + enteredNumber(entry.degrees) + " und " +
                      enteredNumber(-entry.minutes) + " eingeben";
    }
    return note;
}

}  // namespace

std::vector<StartEntryNote> startEntryNotes(const StoredPosition& start) {
    std::vector<StartEntryNote> notes;
    if (readsOtherwise(start.latitude)) notes.push_back(noteFor(start.latitude, kLatitude));
    if (readsOtherwise(start.longitude)) notes.push_back(noteFor(start.longitude, kLongitude));
    return notes;
}

}  // namespace molvekan
