// Step three of a frame's journey to the terminal: the frame's cells become
// the bytes that change what the terminal shows into them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/TerminalCodes.h"
#include "platform/terminal/TerminalFrame.h"

namespace kelvoran {

// Turns each frame the device presents into the bytes that bring the
// terminal from the frame before to it, in the manner of a small editor's
// screen buffer: it keeps the cells last presented and sends only the cells
// that changed, moves the cursor only where the next cell is not already
// under it, changes attributes only where they differ and keeps them from one
// frame to the next; then it places and shows or hides the cursor. The
// attributes are reset only when the terminal is given back.
class FrameRenderer {
 public:
  explicit FrameRenderer(TerminalCodes codes);

  // The bytes that show a frame. The first frame, and one of another size,
  // starts from a cleared screen.
  std::string render(const TerminalFrame& frame);

  // The bytes that give the terminal back as it was: attributes and colours
  // reset, the cursor visible in the terminal's own shape.
  std::string release();

  // Forgets what the terminal shows (someone else drew on it), so that the
  // next frame is drawn whole.
  void forget();

  // The terminal's cursor was moved behind the renderer's back (an image was
  // drawn at it): the next move goes by absolute position.
  void loseCursor() { cursor_.reset(); }

  const TerminalCodes& codes() const { return codes_; }

 private:
  // The attributes the terminal writes with.
  struct Pen {
    short fg = -1;
    short bg = -1;
    bool bold = false;
    bool blink = false;
    bool lineDrawing = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  static Pen penOf(const TerminalCell& cell);
  // The blank a frame's screen is cleared in: its commonest blank where the
  // terminal erases in colour and the frame covers it whole, else the
  // terminal's own.
  TerminalCell clearingBlank(const TerminalFrame& frame) const;

  std::size_t cellIndex(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }
  // True when a run ending at `end` reaches the terminal's last column, so
  // that erasing to the end of the line erases just the run.
  bool toLineEnd(int end) const { return end == columns_ && columns_ == terminalColumns_; }
  void put(std::string& out, int row, int column, const TerminalCell& cell);
  // The end of the run of blanks like the cell at a column that is cheaper
  // erased than written, or the column itself when none is.
  int erasableRun(const TerminalFrame& frame, int row, int column, bool drawAll) const;
  void erase(std::string& out, int row, int column, int end, const TerminalCell& blank);
  void moveTo(std::string& out, int row, int column);
  // Writes again the cells between the cursor and a later column of its row,
  // a move of its own; false, with nothing written, when they cannot be
  // written with the pen as it is or take more than `limit` bytes.
  bool rewrite(std::string& out, int row, int toColumn, std::size_t limit) const;
  // Appends a character in the locale's encoding.
  void appendCharacter(std::string& out, wchar_t ch) const;
  void usePen(std::string& out, const Pen& want);
  void resetPen(std::string& out);
  void placeCursor(std::string& out, const TerminalFrame& frame);

  // Where the terminal's cursor stands.
  struct Place {
    int row = 0;
    int column = 0;
    friend bool operator==(const Place&, const Place&) = default;
  };
  // How the terminal shows its cursor.
  enum class Visibility { Unknown, Hidden, Normal, VeryVisible };

  TerminalCodes codes_;
  int rows_ = 0;  // the size of the area shown; 0 when it is not known
  int columns_ = 0;
  int terminalRows_ = 0;  // the size of the terminal it is shown in
  int terminalColumns_ = 0;
  std::vector<TerminalCell> shown_;
  std::optional<Pen> pen_;       // unknown at first and after forget()
  std::optional<Place> cursor_;  // unknown at first, after forget() and after a wrap
  Visibility visibility_ = Visibility::Unknown;
  std::optional<int> shape_;  // the DECSCUSR shape set; none for the terminal's own
};

}  // namespace kelvoran
