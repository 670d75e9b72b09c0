/*
 * Opens an audio device when the bell rings and closes it after the tone has ended. The audio
 * thread fills buffers from the wave, counts the silent ones that follow and posts one event; the
 * program answers that event with a call that closes the device. The wave, the count and the
 * announced flag are shared by both threads, so the program touches them only under the device's
 * lock while the device is open.
 */
#include "platform/window/window_tone.h"

#include "platform/window/quiet_standard_error.h"

namespace molvekan {
namespace {

constexpr int kSampleRate = 48000;
constexpr Uint16 kBufferSamples = 512;
// Buffers of silence to hand over after the tone before it counts as played out: the device
// still holds the tone's end while the first of them is being made.
constexpr int kTrailingSilentBuffers = 2;

}  // namespace

WindowTone::WindowTone(Uint32 finishedEvent) : finishedEvent_(finishedEvent), wave_(kSampleRate) {}

WindowTone::~WindowTone() { close(); }

void WindowTone::ring() {
    if (device_ == 0 && !open()) return;
    SDL_LockAudioDevice(device_);
    wave_.start();
    silentBuffers_ = 0;
    announced_ = false;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void WindowTone::finished() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    // Ringing again after the event was posted has cleared the flag, so that older event leaves
    // the device open for the new tone.
    const bool over = announced_;
    SDL_UnlockAudioDevice(device_);
    if (over) close();
}

bool WindowTone::open() {
    // One failure is remembered, so later bells do not try the device again.
    if (unavailable_) return false;
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        unavailable_ = true;
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &WindowTone::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unavailable_ = true;
        return false;
    }
    return true;
}

void WindowTone::close() {
    if (device_ == 0) return;
    const QuietStandardError quiet;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// In SDL's audio thread, under the device's lock.
void SDLCALL WindowTone::fill(void* tone, Uint8* stream, int length) {
    auto& self = *static_cast<WindowTone*>(tone);
    // Read before filling, so the buffer in which the tone ends does not count as silent. The next
    // one makes the count 1, the one after makes it 2 and posts the event.
    const bool wasSounding = self.wave_.sounding();
    self.wave_.fill(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t));
    if (wasSounding || self.announced_) return;
    if (++self.silentBuffers_ < kTrailingSilentBuffers) return;
    self.announced_ = true;
    SDL_Event event{};
    event.type = self.finishedEvent_;
    SDL_PushEvent(&event);
}

}  // namespace molvekan
