// The yardstick for the window's CPU time per key: the least an SDL2 program does to show a
// 640x480 picture in a 1280x960 window whenever a key is pressed. It opens the window with SDL's
// default renderer and a streaming texture of the picture's size; for each key it writes every
// pixel of the texture, copies the texture to the whole window and presents it. It waits in
// SDL's event wait and ends when its window is closed or on SIGTERM, printing the keys it drew
// for. Usage: minimal_window  (the window is titled "minimal"). Figures only, for bench/window.sh.
#include <SDL.h>

#include <cstdio>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kScale = 2;

// Every pixel written, a little different each time, as a picture that changed would be.
void fill(SDL_Texture* texture, Uint32 frame) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < kWidth; ++x) row[x] = ((static_cast<Uint32>(x ^ y) + frame) & 0x0F) * 0x00111111u;
    }
    SDL_UnlockTexture(texture);
}

void show(SDL_Renderer* renderer, SDL_Texture* texture) {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * kScale,
                                          kHeight * kScale, 0);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                                   SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                               : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    Uint32 keys = 0;
    fill(texture, keys);
    show(renderer, texture);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
        if (event.type == SDL_KEYDOWN) {
            fill(texture, ++keys);
            show(renderer, texture);
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            show(renderer, texture);
        }
    }
    std::printf("%u keys\n", keys);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
