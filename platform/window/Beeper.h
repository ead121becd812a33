// The window's beep.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/frame/Beep.h"

namespace kelvoran {

// The machine's short beep through SDL audio: a quarter second of an 800 Hz
// square wave. The audio device is opened at the first beep; where none can
// be opened the beep stays silent and never fails.
class Beeper {
 public:
  static constexpr int sampleRate = 22050;
  static constexpr int toneHz = beepHz;
  static constexpr int toneMs = beepMs;

  Beeper() = default;
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  // Starts the tone, cutting short one that still sounds.
  void beep();

 private:
  bool open();

  SDL_AudioDeviceID device_ = 0;
  bool unavailable_ = false;
  std::vector<std::int16_t> tone_;
};

}  // namespace kelvoran
