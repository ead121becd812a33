// The questions the terminal is asked once, and what its replies (set aside by
// the key parser) say it can show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/PagePicture.h"

namespace kelvoran {

// The setting KELVORAN_GRAPHICS: how the graphics page is shown in a
// terminal. Auto asks the terminal; the others force a way.
enum class GraphicsSetting { Auto, Sixel, Kitty, Iterm, Symbols };

// The setting a value of KELVORAN_GRAPHICS names (unset or empty is Auto);
// none for an unknown value.
std::optional<GraphicsSetting> graphicsSetting(const char* value);

// What the terminal said it can do.
struct TerminalAbilities {
  bool sixel = false;     // the primary device attributes list 4
  bool kitty = false;     // the kitty graphics query was answered OK
  CellSize cell;          // the cell's size in pixels, where reported
  ImageLimit sixelLimit;  // the largest sixel image, where reported
};

// The questions the terminal is asked once about images, and its replies.
// The primary device attributes go last: every terminal answers them, and
// answers in order, so their reply closes the others. The kitty graphics
// query follows only where the attributes name a VT220 or later, which reads
// an application program command as one; an older one shows it as text.
class TerminalQuery {
 public:
  // The bytes that ask first: the size of a cell in pixels (CSI 16 t) and the
  // primary device attributes (CSI c).
  static std::string questions();

  // The bytes that ask next once the first answers are in, fenced by the
  // device attributes again: a kitty graphics query of one pixel, and where
  // the terminal shows sixel the largest sixel image it shows (XTSMGRAPHICS);
  // empty when there is nothing more to ask.
  std::string followUp();

  // Takes one complete control sequence read from the terminal; true when it
  // was a reply to the questions.
  bool take(std::string_view sequence);

  // True once the device attributes arrived: nothing more is to come.
  bool answered() const { return answered_; }
  const TerminalAbilities& abilities() const { return abilities_; }

 private:
  TerminalAbilities abilities_;
  int level_ = 0;  // the attributes' first number: 62 and up for a VT220 or later
  bool answered_ = false;
  bool followedUp_ = false;
};

// True inside tmux or screen (TMUX, STY, or such a TERM), where images do not
// reach the terminal without passthrough.
bool insideMultiplexer();

// The protocol the page is shown with, or none for symbols: a forced one, or
// what the terminal answered (kitty first, then iTerm2 by its own variables,
// then sixel); symbols inside a multiplexer unless forced.
std::optional<PixelProtocol> choosePixels(GraphicsSetting setting,
                                          const TerminalAbilities& abilities, bool multiplexer,
                                          bool iterm);

// True when the environment names iTerm2 (TERM_PROGRAM or LC_TERMINAL).
bool itermTerminal();

}  // namespace kelvoran
