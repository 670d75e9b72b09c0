// The bell in the window: the square wave through SDL audio, mixed in SDL's audio thread so that
// the program never waits for it. Audio is opened at the bell and closed again once the tone has
// been played out, so that no audio thread runs while the program waits. Where no audio device
// can be opened the bell is silent, and stays so for the rest of the run.
#pragma once

#include <SDL.h>

#include "platform/window/square_wave.h"

namespace molvekan {

class WindowTone {
public:
    // finishedEvent: the event the audio thread posts once the tone has been played out.
    explicit WindowTone(Uint32 finishedEvent);
    ~WindowTone();
    WindowTone(const WindowTone&) = delete;
    WindowTone& operator=(const WindowTone&) = delete;

    void ring();
    // On the finished event: closes audio unless the bell has rung again meanwhile.
    void finished();

private:
    static void SDLCALL fill(void* tone, Uint8* stream, int length);
    bool open();
    void close();

    Uint32 finishedEvent_;
    SDL_AudioDeviceID device_ = 0;
    bool unavailable_ = false;
    SquareWave wave_;
    int silentBuffers_ = 0;  // buffers of silence since the tone ended; the audio thread's
    bool announced_ = false;
};

}  // namespace molvekan
