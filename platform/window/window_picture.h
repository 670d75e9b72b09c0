// The window itself and what it shows: titled "molvekan", resizable, never smaller than the
// picture, first sized by the largest whole factor that fits the usable desktop area. The picture
// goes through the palette into a streaming texture and is drawn where the scale rule places it
// (picture_placement.h), centred on black; it is sent to the screen only when it changed, or when
// the window needs it drawn again (exposed, resized, maximised, its renderer reset).
#pragma once

#include <SDL.h>

#include <array>
#include <memory>

#include "platform/picture_placement.h"
#include "platform/surface.h"

namespace molvekan {

class WindowPicture {
public:
    // The window opens hidden. Throws WindowUnavailable.
    WindowPicture(const Palette& palette, ScaleRule scaleRule);

    void show();
    void hide();
    // Shows this picture of colour indices, if it differs from the one shown.
    void update(const Surface& picture);
    // Draws the picture again as it is.
    void redraw();
    // After the renderer lost its textures: makes the texture anew and draws.
    void renew();

private:
    struct Destroy {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };

    void createTexture();
    void upload();

    std::unique_ptr<SDL_Window, Destroy> window_;
    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    std::unique_ptr<SDL_Texture, Destroy> texture_;
    ScaleRule scaleRule_;
    std::array<Uint32, 16> colours_{};  // the palette in the texture's pixel format
    Surface picture_;                   // what the texture holds
    bool visible_ = false;
};

}  // namespace molvekan
