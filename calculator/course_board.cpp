/*
 * Works out the turn clockwise in exact decimals, folds it to the shorter side, and only then
 * rounds its size to a double for the board, so that each threshold is tested on exact values.
 */
#include "calculator/course_board.h"

namespace molvekan {
namespace {

constexpr int kFullTurn = 360;

// The card's minus sign in place of the hyphen.
std::string lengthText(const ExactDecimal& length) {
    const std::string plain = plainText(length);
    return plain.front() == '-' ? "\u2212" + plain.substr(1) : plain;
}

LengthSign lengthSign(const ExactDecimal& oldLength, const ExactDecimal& newLength) {
    const int order = compare(newLength, oldLength);
    if (order == 0) return LengthSign::None;
    return order > 0 ? LengthSign::Longer : LengthSign::Shorter;
}

}  // namespace

CourseBoard courseBoard(const ExactDecimal& oldCourse, const ExactDecimal& newCourse, const ExactDecimal& oldLength,
                        const ExactDecimal& newLength) {
    const ExactDecimal halfTurn = exactInteger(kFullTurn / 2);
    const ExactDecimal smallestTurn = exactDecimal(false, "5", -1);
    // Clockwise, 0 up to 360; beyond half a turn the shorter way is to port.
    const ExactDecimal clockwise = floorRemainder(difference(newCourse, oldCourse), kFullTurn);
    // Strictly greater, so a turn of exactly 180 stays to starboard. From 10 to 350 the clockwise
    // turn is 340, which becomes 20 to port.
    const bool toPort = compare(clockwise, halfTurn) > 0;
    const ExactDecimal size = toPort ? difference(exactInteger(kFullTurn), clockwise) : clockwise;
    CourseBoard board;
    board.turnDegrees = nearestDouble(size);
    board.bothWaysEqual = compare(size, halfTurn) == 0;
    // Under 0.5° the turn keeps the sign the board starts with, though turnDegrees still holds the
    // small size.
    if (compare(size, smallestTurn) >= 0) board.turn = toPort ? TurnSign::Port : TurnSign::Starboard;
    board.length = lengthSign(oldLength, newLength);
    board.oldLength = lengthText(oldLength);
    board.newLength = lengthText(newLength);
    return board;
}

}  // namespace molvekan
