/*
 * Carries each mark over from the one before it, with the leg table giving the turn and the share
 * of the first leg's length. A leg's latitude comes first, because its longitude step needs the
 * latitudes at both ends for their mean. Sums and products run in Extended and are rounded to
 * Single at each math.store, so moving or merging a store can change the last bits of a mark.
 */
#include "calculator/geometry.h"

#include "numbers/single_arithmetic.h"

namespace molvekan {
namespace {

constexpr Single kPi = 3.1415927f;
constexpr Single kMinutesPerDegree = 60;
constexpr Single kDegreesPerHalfTurn = 180;
constexpr Single kTwoTimesSixty = 120;

struct Leg {
    int from;
    int to;
    Single courseOffset;  // degrees added to the entered course
    Single divisor;       // the leg's length is the first leg's divided by this
};

// Leg 1 on the entered course, leg 2 turned 120 degrees to port at half length,
// leg 3 on the reciprocal course at half length.
constexpr std::array<Leg, 3> kLegs{{
    {0, 1, 0, 1},
    {1, 2, -120, 2},
    {2, 3, -180, 2},
}};

// Legs count from 1 and the table from 0, so leg must be 1, 2 or 3.
const Leg& legOf(int leg) { return kLegs[static_cast<std::size_t>(leg - 1)]; }

// The sum, times pi, divided by 180.
Single legAngle(const SingleArithmetic& math, const CourseInput& input, const Leg& leg) {
    // Widened before adding, so the sum is not rounded to Single first. It is not brought into 0
    // to 360: a course of 45 gives -75 for leg 2 and -135 for leg 3.
    const Extended sum = static_cast<Extended>(input.course) + leg.courseOffset;
    return math.store(sum * kPi / kDegreesPerHalfTurn);
}

// Splits a total of minutes into whole degrees (floor, also below zero) and the minutes left.
void splitMinutes(const SingleArithmetic& math, Single total, Single& degrees, Single& minutes) {
    // Floor keeps the minutes from going negative: a total of -90 gives -2 degrees and 30 minutes.
    degrees = math.store(math.floor(static_cast<Extended>(total) / kMinutesPerDegree));
    minutes = math.store(static_cast<Extended>(total) - static_cast<Extended>(degrees) * kMinutesPerDegree);
}

// The inverse of splitMinutes, with the same sign rule: -2 degrees and 30 minutes are -90 minutes,
// not -150.
Single inMinutes(const SingleArithmetic& math, Single degrees, Single minutes) {
    return math.store(static_cast<Extended>(degrees) * kMinutesPerDegree + minutes);
}

}  // namespace

LegLatitudes computeLatitude(const SingleArithmetic& math, MarkTable& marks, const CourseInput& input, int leg) {
    const Leg& l = legOf(leg);
    const MarkPosition& from = marks[static_cast<std::size_t>(l.from)];
    MarkPosition& to = marks[static_cast<std::size_t>(l.to)];
    const Single a = inMinutes(math, from.latitudeDegrees, from.latitudeMinutes);
    const Single theta = legAngle(math, input, l);
    // Miles north are minutes of latitude. With course 0 and a first leg of 2, leg 2 gives -0.5 *
    // 2 / 2 = -0.5, half a minute south.
    Extended north = math.cosine(theta) * input.legLength;
    if (l.divisor != 1) north = north / l.divisor;
    const Single b = math.store(north + a);
    splitMinutes(math, b, to.latitudeDegrees, to.latitudeMinutes);
    return {a, b};
}

void computeLongitude(const SingleArithmetic& math, MarkTable& marks, const CourseInput& input, int leg,
                      const LegLatitudes& latitudes) {
    const Leg& l = legOf(leg);
    const MarkPosition& from = marks[static_cast<std::size_t>(l.from)];
    MarkPosition& to = marks[static_cast<std::size_t>(l.to)];
    // Half the sum of two latitudes in minutes, divided by 60, is the mean in degrees: 3240 and
    // 3252 give 6492 / 120 = 54.1.
    const Single mean = math.store((static_cast<Extended>(latitudes.start) + latitudes.end) / kTwoTimesSixty);
    const Single c = inMinutes(math, from.longitudeDegrees, from.longitudeMinutes);
    const Single theta = legAngle(math, input, l);
    Extended meanCosine = math.cosine(static_cast<Extended>(mean) * kPi / kDegreesPerHalfTurn);
    // Doubling the divisor of the quotient below halves the leg, so the length itself stays that
    // of the first leg.
    if (l.divisor != 1) meanCosine = meanCosine * l.divisor;
    // A minute of longitude shrinks with the cosine of the latitude: one mile due east at a mean
    // latitude of 60 degrees is 1 / 0.5 = 2 minutes.
    const Single d = math.store(c + math.divide(math.sine(theta), meanCosine) * input.legLength);
    splitMinutes(math, d, to.longitudeDegrees, to.longitudeMinutes);
}

MarkTable computeMarks(const SingleArithmetic& math, const MarkPosition& start, const CourseInput& input) {
    MarkTable marks{};
    marks[0] = start;
    for (int leg = 1; leg <= 3; ++leg) {
        // Each leg reads the mark that the leg before stored, so the legs cannot be reordered.
        const LegLatitudes latitudes = computeLatitude(math, marks, input, leg);
        computeLongitude(math, marks, input, leg, latitudes);
    }
    return marks;
}

}  // namespace molvekan
