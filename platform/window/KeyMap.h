// SDL key presses as the line editor's keys.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>

#include "ports/Key.h"

namespace kelvoran {

// The key of the line editor that a key press gives, or nothing for a press
// whose character comes as text input (letters, digits, ...) or that means
// nothing here (Shift alone, Num Lock, ...). Enter, Tab and Backspace come
// only from here, never from text input, so no key is taken twice.
std::optional<Key> editingKey(const SDL_Keysym& keysym);

// Whether a key press is Alt+Enter, which the window takes for itself.
bool togglesFullScreen(const SDL_Keysym& keysym);

// Appends the keys of one text-input event: each UTF-8 character as its code
// page 437 character, or as KeyCode::Other when the code page lacks it.
void queueTextKeys(const char* utf8, std::deque<Key>& keys);

}  // namespace kelvoran
