// The terminal's input bytes as keys.
#include "platform/terminal/KeyParser.h"

#include <cwchar>

#include "screen/TypedText.h"

namespace kelvoran {

namespace {

constexpr char escape = '\033';
constexpr std::string_view pasteStart = "\033[200~";
constexpr std::string_view pasteEnd = "\033[201~";
// A control sequence longer than this is no key of any terminal.
constexpr std::size_t longestControlSequence = 256;

bool isFinal(char c) {
  return c >= 0x40 && c <= 0x7E;
}

// String sequences run up to a terminator: OSC, DCS, SOS, PM and APC.
bool startsString(char introducer) {
  return introducer == ']' || introducer == 'P' || introducer == 'X' || introducer == '^' ||
         introducer == '_';
}

}  // namespace

KeyParser::KeyParser(TerminalKeys keys, bool utf8) : names_(std::move(keys)), utf8_(utf8) {}

void KeyParser::feed(std::string_view bytes, Time now) {
  if (bytes.empty()) return;
  const bool fresh = buffer_.empty();
  buffer_.append(bytes);
  last_ = now;
  const std::size_t fed = buffer_.size();
  drain();
  // A sequence that starts now, while a query's reply is awaited, is taken
  // to be that reply.
  if (fresh || buffer_.size() < fed)
    replyHead_ = !buffer_.empty() && buffer_[0] == escape && !pasting_ && now < repliesUntil_;
}

std::optional<KeyParser::Time> KeyParser::deadline() const {
  if (buffer_.empty()) {
    if (cutting_ || cuttingControl_) return last_ + sequenceWait;
    return pasting_ ? std::optional<Time>(last_ + pasteWait) : std::nullopt;
  }
  if (replyHead_) return last_ + replyWait;
  const bool loneEscape = buffer_.size() == 1 && buffer_[0] == escape && !pasting_;
  return last_ + (loneEscape ? escapeWait : sequenceWait);
}

void KeyParser::expire(Time now) {
  std::optional<Time> due = deadline();
  if (!due || now < *due) return;
  replyHead_ = false;
  if (cuttingControl_) {
    cuttingControl_ = false;  // what follows is keys again
    if (buffer_.empty()) return;
  }
  if (buffer_.empty()) {
    cutting_ = false;
    pasting_ = false;  // a paste whose end marker never came
    return;
  }
  if (cutting_) {
    cutting_ = false;
  } else if (pasting_) {
    // The start of an end marker or of a character that never came whole.
    if (buffer_[0] != escape) keys_.push_back(Key{KeyCode::Other});
  } else if (buffer_.size() >= 2 && buffer_[0] == escape && startsString(buffer_[1])) {
    take(buffer_);
  } else if (buffer_.size() == 1 && buffer_[0] == escape) {
    keys_.push_back(Key{KeyCode::Escape});
  } else {
    keys_.push_back(Key{KeyCode::Other});
  }
  buffer_.clear();
  scanned_ = 0;
  if (pasting_ && now >= last_ + pasteWait) pasting_ = false;
}

bool KeyParser::hasBreak() const {
  for (Key key : keys_)
    if (key.code == KeyCode::Break) return true;
  return false;
}

Key KeyParser::takeKey() {
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyParser::drain() {
  std::size_t start = 0;
  while (start < buffer_.size()) {
    std::string_view rest = std::string_view(buffer_).substr(start);
    if (cutting_) {
      // The tail of an overlong string sequence, up to its terminator.
      std::size_t end = rest.find_first_of("\a\x18\x1a\033");
      if (end == std::string_view::npos) {
        start = buffer_.size();
        break;
      }
      if (rest[end] == escape && end + 1 == rest.size()) {
        start += end;  // the Esc may start the terminator
        break;
      }
      cutting_ = false;
      start += end + (rest[end] != escape ? 1 : rest[end + 1] == '\\' ? 2 : 0);
      continue;
    }
    if (cuttingControl_) {
      // The tail of an overlong control sequence, through its final byte.
      std::size_t end = 0;
      while (end < rest.size() && rest[end] >= 0x20 && rest[end] <= 0x3F) ++end;
      if (end == rest.size()) {
        start = buffer_.size();
        break;
      }
      cuttingControl_ = false;
      start += end + (isFinal(rest[end]) ? 1 : 0);
      continue;
    }
    const bool wasPasting = pasting_;
    std::size_t length = wasPasting ? takePasted(rest) : complete(rest);
    if (length == 0) break;
    if (!wasPasting && !cutting_ && !cuttingControl_) take(rest.substr(0, length));
    start += length;
    scanned_ = 0;
  }
  buffer_.erase(0, start);
}

std::size_t KeyParser::complete(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  if (lead != escape) {
    if (!utf8_ || lead < 0x80) return 1;
    const std::size_t length = utf8Length(lead);
    if (length == 0) return 1;
    for (std::size_t k = 1; k < length; ++k) {
      if (k == s.size()) return 0;
      if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return 1;  // broken: one byte alone
    }
    return length;
  }
  if (s.size() == 1) return 0;
  const char introducer = s[1];
  if (introducer == '[') {
    if (s.size() > 2 && s[2] == '[') return s.size() < 4 ? 0 : 4;  // the Linux console's F1-F5
    if (s.size() > 2 && s[2] == 'M' && !names_.bindsBareCsiM()) return s.size() < 6 ? 0 : 6;
    for (std::size_t i = 2; i < s.size(); ++i) {
      const char c = s[i];
      if (isFinal(c)) return i + 1;
      if (c < 0x20 || c > 0x3F) return i;  // cut short
      if (i >= longestControlSequence) {
        // Too long for a key: a reply, or noise, dropped whole.
        cuttingControl_ = true;
        return i;
      }
    }
    return 0;
  }
  if (introducer == 'O') {
    for (std::size_t i = 2; i < s.size(); ++i) {
      const char c = s[i];
      if (isFinal(c)) return i + 1;
      if (!((c >= '0' && c <= '9') || c == ';') || i >= longestControlSequence) return i;
    }
    return 0;
  }
  if (startsString(introducer)) {
    for (std::size_t i = std::max<std::size_t>(2, scanned_); i < s.size(); ++i) {
      const char c = s[i];
      if (c == '\a' || c == '\x18' || c == '\x1a') return i + 1;
      if (c == escape) {
        if (i + 1 == s.size()) {
          scanned_ = i;
          return 0;
        }
        return s[i + 1] == '\\' ? i + 2 : i;  // any other Esc cancels the string
      }
    }
    scanned_ = s.size();
    if (s.size() > longestSequence) {
      // Too long to be anything but noise: dropped up to its end.
      cutting_ = true;
      return s.size();
    }
    return 0;
  }
  return 1;  // Esc on its own, and the next byte is a key of its own
}

void KeyParser::take(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (lead != escape) {
    if (lead >= 0x80 && !utf8_) {
      // A character of a one-byte locale (ISO 8859-1, say), as the C library
      // reads it; in the C locale none is.
      wchar_t ch = 0;
      std::mbstate_t state{};
      const char byte = sequence[0];
      keys_.push_back(std::mbrtowc(&ch, &byte, 1, &state) == 1 ? characterKey(ch)
                                                               : Key{KeyCode::Other});
      return;
    }
    std::size_t i = 0;
    keys_.push_back(characterKey(decodeUtf8(sequence, i)));
    return;
  }
  if (sequence == pasteStart) {
    pasting_ = true;
    afterPastedReturn_ = false;
    return;
  }
  if (sequence == pasteEnd) return;  // an end without a start
  const bool mouseX10 = sequence.size() == 6 && sequence[1] == '[' && sequence[2] == 'M';
  if (sequence.size() >= 3 && (sequence[1] == '[' || sequence[1] == 'O') &&
      !isFinal(sequence.back()) && !mouseX10) {
    keys_.push_back(Key{KeyCode::Other});  // cut short by a byte that cannot be in it
    return;
  }
  TerminalKeys::Meaning meaning = names_.meaning(sequence);
  switch (meaning.kind) {
    case TerminalKeys::Kind::Key:
      keys_.push_back(meaning.key);
      break;
    case TerminalKeys::Kind::Reply:
      if (replySink_) replySink_(sequence);
      break;
    case TerminalKeys::Kind::Report:
      break;
  }
}

std::size_t KeyParser::takePasted(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  const bool afterReturn = afterPastedReturn_;
  afterPastedReturn_ = false;
  if (lead == escape) {
    if (s.size() < pasteEnd.size() && pasteEnd.substr(0, s.size()) == s) {
      afterPastedReturn_ = afterReturn;
      return 0;
    }
    if (s.substr(0, pasteEnd.size()) == pasteEnd) {
      pasting_ = false;
      return pasteEnd.size();
    }
    return 1;  // an Esc inside pasted text does nothing
  }
  if (lead == '\r' || lead == '\n') {
    // A line break pasted as CR LF is one Enter.
    if (!(lead == '\n' && afterReturn)) keys_.push_back(Key{KeyCode::Enter});
    afterPastedReturn_ = lead == '\r';
    return 1;
  }
  if (lead == '\t') {
    keys_.push_back(Key{KeyCode::Tab});
    return 1;
  }
  if (lead < 0x20 || lead == 0x7F) return 1;  // other controls in pasted text are dropped
  std::size_t length = complete(s);
  if (length == 0) {
    afterPastedReturn_ = afterReturn;
    return 0;
  }
  take(s.substr(0, length));
  return length;
}

}  // namespace kelvoran
