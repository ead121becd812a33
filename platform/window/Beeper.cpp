// The window's beep: an 800 Hz square wave through SDL audio.
#include "platform/window/Beeper.h"

#include "platform/window/QuietAlsa.h"

namespace kelvoran {

Beeper::~Beeper() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Beeper::beep() {
  if (device_ == 0 && !open()) return;
  SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(std::int16_t)));
  SDL_PauseAudioDevice(device_, 0);
}

bool Beeper::open() {
  if (unavailable_) return false;
  unavailable_ = true;
  // SDL may link ALSA or load it as its audio starts: quieted either way
  // before a device is opened.
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  quietAlsa();
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // One period of the square wave is high for its first half; a fifth of full
  // scale is loud enough without clipping.
  constexpr std::int16_t level = 6500;
  const int count = obtained.freq * toneMs / 1000;
  tone_.resize(count);
  for (int i = 0; i < count; ++i) {
    const long phase = static_cast<long>(i) * toneHz % obtained.freq;
    tone_[i] = phase < obtained.freq / 2 ? level : -level;
  }
  unavailable_ = false;
  return true;
}

}  // namespace kelvoran
