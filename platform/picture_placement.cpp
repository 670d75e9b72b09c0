#include "platform/picture_placement.h"

#include <algorithm>

#include "platform/surface.h"

namespace molvekan {
namespace {

// The picture's 4:3 shape: a width that is a multiple of 4 gives a height without a remainder.
constexpr int kShapeWidth = 4;
constexpr int kShapeHeight = 3;

int wholeFactorThatFits(int width, int height) { return std::min(width / kSurfaceWidth, height / kSurfaceHeight); }

// At least three quarters of the length there is.
bool takesMost(int length, int available) { return 4 * length >= 3 * available; }

// The largest picture of the picture's shape in width x height.
PicturePlacement fractionalSize(int width, int height) {
    const int shapes = std::max(1, std::min(width / kShapeWidth, height / kShapeHeight));
    return PicturePlacement{0, 0, shapes * kShapeWidth, shapes * kShapeHeight};
}

}  // namespace

std::optional<ScaleRule> scaleRuleNamed(std::string_view name) {
    if (name == "fit") return ScaleRule::Fit;
    if (name == "whole") return ScaleRule::Whole;
    return std::nullopt;
}

int PicturePlacement::wholeScale() const { return width % kSurfaceWidth == 0 ? width / kSurfaceWidth : 0; }

PicturePlacement placePicture(int width, int height, ScaleRule rule) {
    const int whole = wholeFactorThatFits(width, height);
    PicturePlacement placement{0, 0, kSurfaceWidth * whole, kSurfaceHeight * whole};
    const bool wholeFills = takesMost(placement.width, width) && takesMost(placement.height, height);
    if (whole == 0 || (rule == ScaleRule::Fit && !wholeFills)) placement = fractionalSize(width, height);
    // Halving towards zero leaves an odd pixel of border on the right or at the bottom.
    placement.x = (width - placement.width) / 2;
    placement.y = (height - placement.height) / 2;
    return placement;
}

PicturePlacement openingPlacement(int width, int height) { return placePicture(width, height, ScaleRule::Whole); }

}  // namespace molvekan
