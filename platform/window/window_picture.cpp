#include "platform/window/window_picture.h"

#include "platform/picture_placement.h"
#include "platform/window/window_unavailable.h"

namespace molvekan {
namespace {

constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_RGB888;

int openingScale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return fittingScale(usable.w, usable.h);
}

}  // namespace

WindowPicture::WindowPicture(const Palette& palette, ScaleRule scaleRule) : scaleRule_(scaleRule) {
    const int scale = openingScale();
    window_.reset(SDL_CreateWindow("molvekan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kSurfaceWidth * scale,
                                   kSurfaceHeight * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
    if (!window_) throwWindowUnavailable("cannot open a window");
    SDL_SetWindowMinimumSize(window_.get(), kSurfaceWidth, kSurfaceHeight);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) throwWindowUnavailable("cannot draw into the window");
    SDL_PixelFormat* format = SDL_AllocFormat(kTextureFormat);
    if (format == nullptr) throwWindowUnavailable("cannot draw into the window");
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colours_[i] = SDL_MapRGB(format, palette[i].red, palette[i].green, palette[i].blue);
    }
    SDL_FreeFormat(format);
    createTexture();
    if (!texture_) throwWindowUnavailable("cannot draw into the window");
    upload();
}

void WindowPicture::show() {
    if (visible_) return;
    SDL_ShowWindow(window_.get());
    SDL_RaiseWindow(window_.get());
    visible_ = true;
    redraw();
}

void WindowPicture::hide() {
    SDL_HideWindow(window_.get());
    visible_ = false;
}

void WindowPicture::update(const Surface& picture) {
    if (picture.pixels == picture_.pixels) return;
    picture_.pixels = picture.pixels;
    upload();
    redraw();
}

void WindowPicture::redraw() {
    if (!visible_ || !texture_) return;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    // A fractional scale is drawn nearest-neighbour (SDL's default), each picture pixel on whole
    // screen pixels.
    const PicturePlacement placement = placePicture(width, height, scaleRule_);
    const SDL_Rect target{placement.x, placement.y, placement.width, placement.height};
    SDL_Renderer* renderer = renderer_.get();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture_.get(), nullptr, &target);
    SDL_RenderPresent(renderer);
}

void WindowPicture::renew() {
    texture_.reset();
    createTexture();
    upload();
    redraw();
}

void WindowPicture::createTexture() {
    texture_.reset(
        SDL_CreateTexture(renderer_.get(), kTextureFormat, SDL_TEXTUREACCESS_STREAMING, kSurfaceWidth, kSurfaceHeight));
}

void WindowPicture::upload() {
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture_ || SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < kSurfaceHeight; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < kSurfaceWidth; ++x) row[x] = colours_[picture_.at(x, y) & 0x0F];
    }
    SDL_UnlockTexture(texture_.get());
}

}  // namespace molvekan
