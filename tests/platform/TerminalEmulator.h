// A terminal type made current for TerminalCodes, and libvterm in the place
// of the user's terminal, for tests that feed it what the renderer writes.
#pragma once

#include <vterm.h>

#include <clocale>
#include <cstdio>
#include <string>

// Functions only: curses.h's macros would take names like move and clear.
#define NCURSES_NOMACROS
#include <curses.h>

#include "tests/support/VtermColor.h"

namespace kelvoran {

// A terminal type made the current one, on an ncurses screen that writes
// nowhere, in a UTF-8 locale.
class TerminalType {
 public:
  explicit TerminalType(const char* name)
      : out_(std::fopen("/dev/null", "w")), in_(std::fopen("/dev/null", "r")) {
    locale_ = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    screen_ = newterm(name, out_, in_);
  }
  ~TerminalType() {
    if (screen_) {
      endwin();
      delscreen(screen_);
    }
    std::fclose(out_);
    std::fclose(in_);
    std::setlocale(LC_CTYPE, locale_.c_str());
  }
  bool ok() const { return screen_ != nullptr; }

  // What the terminal needs once before its line-drawing set works (enacs).
  static std::string lineDrawingSetUp() {
    char* code = tigetstr("enacs");
    return code && code != reinterpret_cast<char*>(-1) ? code : "";
  }

 private:
  FILE* out_;
  FILE* in_;
  SCREEN* screen_ = nullptr;
  std::string locale_;
};

// libvterm in the place of the user's terminal.
class Emulator {
 public:
  Emulator(int terminalRows, int terminalColumns) : vt_(vterm_new(terminalRows, terminalColumns)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    static const VTermScreenCallbacks callbacks = [] {
      VTermScreenCallbacks c{};
      c.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<Emulator*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible = value->boolean;
        if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape = value->number;
        return 1;
      };
      return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }

  void feed(const std::string& bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
  }
  VTermScreenCell cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
    return c;
  }
  VTermPos cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  VTermState* state() const { return vterm_obtain_state(vt_); }

  bool cursorVisible = true;
  int cursorShape = VTERM_PROP_CURSORSHAPE_BLOCK;

 private:
  VTerm* vt_;
  VTermScreen* screen_;
};

using testing::colorIndex;

}  // namespace kelvoran
