// Where the 640x480 picture stands in a space of width x height screen pixels (a window, or the
// page's room for it in device pixels). Whole screen pixels per picture pixel wherever that fills
// most of the space: the largest whole factor that fits, when the picture then takes at least
// three quarters of both the width and the height. Otherwise the picture fills the space at a
// fractional scale, as large as its 4:3 shape allows. ScaleRule::Whole keeps the largest whole
// factor that fits whatever it leaves. A space too small for the picture at one screen pixel per
// picture pixel gets the largest picture that fits under either rule. Centred; an odd pixel of
// border goes to the right or to the bottom.
#pragma once

#include <optional>
#include <string_view>

namespace molvekan {

enum class ScaleRule { Fit, Whole };

// The rule a setting names, "fit" or "whole"; nothing for any other name.
std::optional<ScaleRule> scaleRuleNamed(std::string_view name);

struct PicturePlacement {
    int x = 0;  // the picture's top left corner in the space, in screen pixels
    int y = 0;
    int width = 0;
    int height = 0;
    // The whole number of screen pixels per picture pixel, or 0 when the scale is fractional.
    int wholeScale() const;
};

// The window as it first opens in a usable desktop area of width x height, placed in that area:
// the picture at the largest whole factor that fits, or, in an area smaller than the picture, the
// largest picture of its shape that fits, so that none of it lies off the screen.
PicturePlacement openingPlacement(int width, int height);

PicturePlacement placePicture(int width, int height, ScaleRule rule);

}  // namespace molvekan
