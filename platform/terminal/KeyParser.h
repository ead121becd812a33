// The terminal's input bytes as keys: every escape sequence whole, pasted
// text as typed characters, replies to our queries set aside.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/TerminalKeys.h"
#include "ports/Key.h"

namespace kelvoran {

// Turns the bytes read from a terminal into keys. Bytes come with the time
// they were read, and the parser says by when it wants to be told that no
// more came (deadline()), so that an incomplete sequence is waited for and a
// lone Esc is not: the caller calls expire() then. Tests drive it with times
// of their own.
//
// A complete CSI, SS3, OSC, DCS, APC, PM or SOS sequence is one key (Other
// when it has no name), never Esc followed by text; replies to queries go to
// the reply sink; mouse and focus reports are dropped; text between the
// bracketed-paste markers arrives as typed characters.
class KeyParser {
 public:
  using Time = std::chrono::milliseconds;

  // How long a lone Esc waits for the rest of a sequence.
  static constexpr Time escapeWait{40};
  // How long a started sequence (or character) waits for its next byte,
  // enough for a slow link that splits a key.
  static constexpr Time sequenceWait{300};
  // How long a paste waits for its next byte before it is taken to have
  // ended, its end marker lost.
  static constexpr Time pasteWait{1000};
  // The longest sequence kept; the rest of a longer one is dropped.
  static constexpr std::size_t longestSequence = 65536;
  // How long a sequence that may be a reply to a query waits for each of its
  // bytes: its own wait, however slowly a terminal sends it.
  static constexpr Time replyWait{1000};

  // `utf8`: the locale's characters are UTF-8; otherwise a byte from 128 up
  // is the character the locale's one-byte set gives it, or none.
  KeyParser(TerminalKeys keys, bool utf8);

  // Takes bytes read at `now`.
  void feed(std::string_view bytes, Time now);

  // The time by which expire() must be called, while a sequence, a character
  // or a paste is incomplete.
  std::optional<Time> deadline() const;

  // Ends an incomplete sequence whose wait has passed at `now`: a lone Esc
  // is the Escape key, a cut-off sequence one unknown key.
  void expire(Time now);

  bool hasKey() const { return !keys_.empty(); }
  // True when a Break (Ctrl+C) waits among the keys not yet taken.
  bool hasBreak() const;
  // The oldest key not yet taken; hasKey() must hold.
  Key takeKey();

  // Until `until`, a query sent is awaited: a sequence that starts by then
  // may be its reply and waits replyWait for each byte, Esc alone included
  // (it is not the Escape key before then).
  void awaitReplies(Time until) { repliesUntil_ = until; }

  // Where replies to queries go (each whole, from its Esc to its end); without
  // a sink they are dropped.
  void setReplySink(std::function<void(std::string_view)> sink) { replySink_ = std::move(sink); }

 private:
  // How much of the buffer's start is one token, or 0 while it is incomplete.
  std::size_t complete(std::string_view s);
  // Takes the tokens at the buffer's start until it is empty or incomplete.
  void drain();
  // One complete sequence.
  void take(std::string_view sequence);
  // Inside a paste: one byte or character of pasted text, or the end marker.
  std::size_t takePasted(std::string_view s);

  TerminalKeys names_;
  bool utf8_;
  std::string buffer_;
  std::size_t scanned_ = 0;  // how far a string sequence was searched for its end
  bool pasting_ = false;
  bool afterPastedReturn_ = false;
  bool cutting_ = false;         // dropping the rest of a string sequence that was too long
  bool cuttingControl_ = false;  // dropping the rest of a control sequence that was too long
  bool replyHead_ = false;  // the buffer starts with a sequence begun while replies were awaited
  Time repliesUntil_{0};
  Time last_{0};  // when the last bytes came
  std::deque<Key> keys_;
  std::function<void(std::string_view)> replySink_;
};

}  // namespace kelvoran
