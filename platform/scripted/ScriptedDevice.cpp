// The scripted device: keys from a list, beeps counted, the screens kept.
#include "ScriptedDevice.h"

#include "screen/TypedText.h"

namespace kelvoran {

ScriptedDevice::ScriptedDevice(const Screens& screens, std::vector<Key> keys, bool interactive)
    : screens_(screens), keys_(std::move(keys)), interactive_(interactive) {}

Key ScriptedDevice::waitKey() {
  if (onWait) onWait(screens_, next_);
  if (next_ >= keys_.size()) {
    throw ProgramEnd{ProgramEnd::Reason::ScriptEnded, 1, "the script has no more keys"};
  }
  return keys_[next_++];
}

void ScriptedDevice::beep() {
  ++beeps_;
  if (onBeep) onBeep(screens_, next_);
}

void ScriptedDevice::feed(const std::vector<Key>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

std::vector<Key> typed(std::string_view utf8Text) {
  return typedKeys(utf8Text);
}

std::vector<Key> keys(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace kelvoran
