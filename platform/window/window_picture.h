// The window itself and what it shows: titled "molvekan", resizable, first sized by the largest
// whole factor that fits the usable desktop area (scaled down to fit a screen smaller than the
// picture) and never made smaller than that. The picture goes through the palette into the
// window's own surface, scaled where the scale rule places it (picture_placement.h, scaled as
// picture_scaling.h says), centred on black. Only the pixels of the cells that changed are drawn
// and sent to the screen; the whole frame is drawn when the window's size changes, and sent again
// whole when the window is exposed. The surface keeps what was drawn into it between the two,
// which a renderer's back buffer does not.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/changed_blocks.h"
#include "platform/picture_placement.h"
#include "platform/surface.h"
#include "platform/window/picture_scaling.h"

namespace molvekan {

class WindowPicture {
public:
    // The window opens hidden. Throws WindowUnavailable.
    WindowPicture(const Palette& palette, ScaleRule scaleRule);

    void show();
    void hide();
    // Shows the cells of `blocks` as `picture` has them, where they differ from what is shown.
    void update(const Surface& picture, std::span<const CellBlock> blocks);
    // Sends the whole frame to the screen again (exposed, shown, restored).
    void exposed();
    // Draws the whole frame anew at the window's new size and sends it.
    void resized();
    // True when the event says that another program destroyed the window.
    bool destroyedBy(const SDL_Event& event) const;

private:
    struct Destroy {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };

    // The window's surface, drawn whole first (and drawnWhole then true) when its size is not the
    // one drawn at; null when SDL has none.
    SDL_Surface* currentSurface(bool& drawnWhole);
    // The whole surface to the screen, when the window is shown.
    void sendWhole(SDL_Surface* surface);
    void drawWhole(SDL_Surface* surface);
    // Draws the picture's pixels `part` into the surface; the screen pixels drawn.
    PixelRect draw(SDL_Surface* surface, const PixelRect& part);
    // Takes the block's pixels from `picture`; false when they are those shown already.
    bool take(const Surface& picture, const CellBlock& block);

    std::unique_ptr<SDL_Window, Destroy> window_;
    ScaleRule scaleRule_;
    std::array<std::uint32_t, 16> colours_{};  // the palette as XRGB8888, converted to the surface's format
    Surface picture_;                          // what the surface shows
    std::optional<PictureScaling> scaling_;    // for the surface's size, once drawn whole
    int drawnWidth_ = 0;                       // the size of the surface drawn whole
    int drawnHeight_ = 0;
    std::vector<std::uint32_t> drawn_;     // the pixels of one rectangle before conversion
    std::vector<PixelRect> changedParts_;  // the picture's pixels that one update changes
    std::vector<SDL_Rect> sent_;           // the screen's rectangles they are drawn in
    bool visible_ = false;
};

}  // namespace molvekan
