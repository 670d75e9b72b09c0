/*
 * Keeps a copy of the picture in console pixels and brings the window's surface into line with it.
 * An update first takes the differing cells into the copy, then draws just those through the
 * scaling, or everything when the surface has a new size, and sends the result to the screen while
 * the window is shown. Showing, exposing and resizing all end in sending the whole surface.
 * Drawing needs a scaling made for the surface's present size, so each path fetches the surface
 * through the one method that checks this.
 */
#include "platform/window/window_picture.h"

#include <algorithm>

#include "platform/window/window_destruction.h"
#include "platform/window/window_unavailable.h"

namespace molvekan {
namespace {

// The format the pixels are drawn in, before SDL converts them to the surface's own.
constexpr Uint32 kDrawnFormat = SDL_PIXELFORMAT_XRGB8888;

PicturePlacement openingPlace() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return PicturePlacement{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kSurfaceWidth, kSurfaceHeight};
    // The placement is reckoned from the size alone, so it is relative to the corner of the usable
    // area. With a panel 30 pixels high at the top, usable.y is 30 and a place at y 50 becomes 80
    // on the desktop.
    PicturePlacement place = openingPlacement(usable.w, usable.h);
    place.x += usable.x;
    place.y += usable.y;
    return place;
}

PixelRect pixelsOf(const CellBlock& block) { return PixelRect{block.x(), block.y(), block.width(), block.height()}; }

}  // namespace

WindowPicture::WindowPicture(const Palette& palette, ScaleRule scaleRule) : scaleRule_(scaleRule) {
    const PicturePlacement place = openingPlace();
    window_.reset(SDL_CreateWindow("molvekan", place.x, place.y, place.width, place.height,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
    if (!window_) throwWindowUnavailable("cannot open a window");
    // On a screen smaller than the picture the window opens below the picture's size, and the
    // smaller of the two keeps the minimum from exceeding the opening size.
    SDL_SetWindowMinimumSize(window_.get(), std::min(place.width, kSurfaceWidth),
                             std::min(place.height, kSurfaceHeight));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // One byte for each colour, red highest: red 170, green 85, blue 0 gives 0xAA5500.
        colours_[i] = Uint32{palette[i].red} << 16 | Uint32{palette[i].green} << 8 | palette[i].blue;
    }
    bool drawnWhole = false;
    // With no scaling yet, this first call draws the whole frame. It also finds a missing surface
    // while the constructor can still report it.
    if (currentSurface(drawnWhole) == nullptr) throwWindowUnavailable("cannot draw into the window");
    watchForDestruction();
}

void WindowPicture::show() {
    if (visible_) return;
    SDL_ShowWindow(window_.get());
    SDL_RaiseWindow(window_.get());
    visible_ = true;
    // Updates made while hidden were drawn but not sent, so the whole surface goes out now.
    exposed();
}

void WindowPicture::hide() {
    SDL_HideWindow(window_.get());
    visible_ = false;
}

void WindowPicture::update(const Surface& picture, std::span<const CellBlock> blocks) {
    changedParts_.clear();
    for (const CellBlock& block : blocks) {
        // All blocks are taken in before the surface is fetched, because fetching it may draw the
        // whole frame from the copy.
        if (take(picture, block)) changedParts_.push_back(pixelsOf(block));
    }
    if (changedParts_.empty()) return;
    bool drawnWhole = false;
    SDL_Surface* surface = currentSurface(drawnWhole);
    // A frame just drawn whole holds the changes already, so drawing the parts again would be
    // wasted.
    if (surface == nullptr || drawnWhole) {
        sendWhole(surface);
        return;
    }
    sent_.clear();
    for (const PixelRect& part : changedParts_) {
        const PixelRect drawn = draw(surface, part);
        if (!drawn.empty()) sent_.push_back(SDL_Rect{drawn.x, drawn.y, drawn.width, drawn.height});
    }
    if (visible_ && !sent_.empty()) {
        SDL_UpdateWindowSurfaceRects(window_.get(), sent_.data(), static_cast<int>(sent_.size()));
    }
}

void WindowPicture::exposed() {
    bool drawnWhole = false;
    sendWhole(currentSurface(drawnWhole));
}

void WindowPicture::resized() {
    // Without a scaling the next fetch draws everything anew, even if the surface's size turns out
    // the same.
    scaling_.reset();
    exposed();
}

bool WindowPicture::destroyedBy(const SDL_Event& event) const { return destroys(event, window_.get()); }

SDL_Surface* WindowPicture::currentSurface(bool& drawnWhole) {
    // Fetched afresh each time and not stored, since SDL invalidates the surface when the window
    // is resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    drawnWhole = surface != nullptr && (!scaling_ || surface->w != drawnWidth_ || surface->h != drawnHeight_);
    if (drawnWhole) drawWhole(surface);
    return surface;
}

void WindowPicture::sendWhole(SDL_Surface* surface) {
    if (visible_ && surface != nullptr) SDL_UpdateWindowSurface(window_.get());
}

void WindowPicture::drawWhole(SDL_Surface* surface) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    // Must be set before the draw below, which uses it unchecked.
    scaling_.emplace(placePicture(surface->w, surface->h, scaleRule_));
    drawnWidth_ = surface->w;
    drawnHeight_ = surface->h;
    draw(surface, PixelRect{0, 0, kSurfaceWidth, kSurfaceHeight});
}

PixelRect WindowPicture::draw(SDL_Surface* surface, const PixelRect& part) {
    const PixelRect area = scaling_->onScreen(part);
    if (area.empty()) return area;
    drawn_.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    scaling_->paint(picture_, colours_, area, drawn_.data());
    // The byte address of the area's top left pixel: at x 10, y 2, with a pitch of 2560 and 4
    // bytes a pixel, 2 * 2560 + 10 * 4 = 5160 bytes in.
    auto* target = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(area.y) * surface->pitch +
                   static_cast<std::ptrdiff_t>(area.x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(area.width, area.height, kDrawnFormat, drawn_.data(), area.width * 4, surface->format->format,
                      target, surface->pitch);
    return area;
}

bool WindowPicture::take(const Surface& picture, const CellBlock& block) {
    bool changed = false;
    for (int y = block.y(); y < block.y() + block.height(); ++y) {
        const auto from = picture.pixels.begin() + y * kSurfaceWidth + block.x();
        const auto to = picture_.pixels.begin() + y * kSurfaceWidth + block.x();
        // Compared row by row, so one differing row is enough to report the block as changed.
        if (std::equal(from, from + block.width(), to)) continue;
        std::copy(from, from + block.width(), to);
        changed = true;
    }
    return changed;
}

}  // namespace molvekan
