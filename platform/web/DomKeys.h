// The browser's key events as the core's keys.
#pragma once

#include <optional>
#include <string_view>

#include "ports/Key.h"

namespace kelvoran {

// The key of the line editor that a DOM key event gives, from its `key` value
// ("Enter", "ArrowLeft", "a", "é", ...) and whether Ctrl and Alt were held; nothing
// for a key that means nothing here (Shift alone, a dead key, Ctrl with a
// letter other than C). Ctrl with Alt is AltGr on many layouts: its character
// counts as typed.
std::optional<Key> domKey(std::string_view key, bool ctrl, bool alt);

}  // namespace kelvoran
