// The scripted headless device the tests run the program on.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Device.h"

namespace kelvoran {

// A headless device for tests: it feeds a fixed list of keys and counts the
// beeps. When the program waits for a key the list no longer has, the run ends
// with ProgramEnd::Reason::ScriptEnded, which a test tells apart from a
// normal end.
class ScriptedDevice : public Device {
 public:
  ScriptedDevice(const Screens& screens, std::vector<Key> keys, bool interactive = true);

  Key waitKey() override;
  void beep() override;
  bool interactive() const override { return interactive_; }
  void present() override {
    if (onPresent) onPresent(screens_);
  }
  void finish(const ProgramEnd& end) override { finished_ = end; }

  // Appends more keys to the script.
  void feed(const std::vector<Key>& keys);

  int beeps() const { return beeps_; }
  std::size_t keysUsed() const { return next_; }
  std::size_t keysLeft() const { return keys_.size() - next_; }
  const ProgramEnd& finished() const { return finished_; }
  const Screens& screens() const { return screens_; }

  // Called with the screens each time the program waits for a key, before the
  // key is taken (for tests that look at an intermediate screen).
  std::function<void(const Screens&, std::size_t keyIndex)> onWait;
  // Called with the screens each time the program presents them without
  // waiting for a key.
  std::function<void(const Screens&)> onPresent;
  // Called at each beep with the index of the next key.
  std::function<void(const Screens&, std::size_t keyIndex)> onBeep;

 private:
  const Screens& screens_;
  std::vector<Key> keys_;
  std::size_t next_ = 0;
  int beeps_ = 0;
  bool interactive_;
  ProgramEnd finished_{};
};

// The keys that typing a UTF-8 text gives, by the one rule every keyboard
// follows (characterKey): each character as its code page 437 key (characters
// outside it as KeyCode::Other), '\n' and '\r' as Enter, '\t' Tab, '\b' and
// '\x7f' Backspace, '\x1b' Escape, '\x03' Break.
std::vector<Key> typed(std::string_view utf8Text);

// Joins key lists: keys(typed("1\n"), {Key{KeyCode::Left}}, typed("x")).
std::vector<Key> keys(std::initializer_list<std::vector<Key>> parts);

}  // namespace kelvoran
