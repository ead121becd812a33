#include "LineEditor.h"

namespace kelvoran {

// Placeholder until the line editor lands: characters and Enter only.
std::string readLine(TextGrid& grid, Keyboard& keyboard, std::string_view prompt) {
  for (char c : prompt) grid.writeChar(static_cast<std::uint8_t>(c));
  std::string line;
  for (;;) {
    Key key = keyboard.waitKey();
    if (key.code == KeyCode::Enter) break;
    if (key.code == KeyCode::Character) {
      line += static_cast<char>(key.ch);
      grid.writeChar(key.ch);
    }
  }
  grid.endLine();
  return *lineItem(line);
}

std::optional<std::string> lineItem(std::string_view line) { return std::string(line); }

}  // namespace kelvoran
