// The main menu, one line per trigger type and the end after them, and the
// notice for a choice that is none of its numbers.
#include <string>
#include <string_view>

#include "app/DoubleBox.h"
#include "app/Program.h"
#include "entry/ProgramHeader.h"
#include "present/TriggerKinds.h"
#include "screen/LineEditor.h"

namespace kelvoran {

namespace {

// The menu's panel: 40 columns from column 20, its lines on every other row
// from row 9 (the trigger types', the end's, then the selection's) between
// the white rows from row 8.
constexpr int panelLeft = 20;
constexpr int panelWidth = 40;
constexpr int firstLineRow = 9;
constexpr int lineCount = static_cast<int>(triggerKinds.size()) + 2;
constexpr int selectionRow = firstLineRow + 2 * (lineCount - 1);

std::string choiceNumber(double choice) {
  return std::to_string(static_cast<long>(choice));
}

// "   (1) Inverting Schmitt Trigger.", filling the panel's width.
std::string menuLine(double choice, std::string_view item) {
  std::string line = "   (" + choiceNumber(choice) + ") ";
  line += item;
  line.resize(panelWidth, ' ');
  return line;
}

// "1, 2, or 3": every choice of the menu.
std::string choiceList() {
  std::string list;
  for (const TriggerKind& kind : triggerKinds) list += choiceNumber(kind.menuChoice) + ", ";
  return list + "or " + choiceNumber(endChoice());
}

}  // namespace

std::string showMainMenu(Session& session) {
  session.screens.showTextScreen();
  TextScreen& s = session.text();
  s.setColors(0, 3);
  s.clearScreen();
  s.setColors(15, 1);
  s.printAt(2, 1, programHeader);
  s.printAt(25, 1,
            "                 Make a selection from the MAIN MENU then <ENTER>.              ");

  s.setColors(14, 9);
  drawDoubleBox(s, 5, panelLeft, 7, panelLeft + panelWidth - 1);
  s.printAt(6, 21, "               MAIN MENU              ");

  s.setColors(0, 7);
  for (int row = firstLineRow - 1; row <= selectionRow + 1; row += 2)
    s.printAt(row, panelLeft, std::string(panelWidth, ' '));

  // The shadow, one row down and two columns right of the box and panel.
  s.setColors(0, 0);
  for (int row = 6; row <= selectionRow + 2; ++row) s.printAt(row, panelLeft + panelWidth, "  ");
  s.printAt(selectionRow + 2, panelLeft + 2, std::string(panelWidth, ' '));

  s.setColors(0, 7);
  int row = firstLineRow;
  for (const TriggerKind& kind : triggerKinds) {
    s.printAt(row, panelLeft, menuLine(kind.menuChoice, kind.menuItem));
    row += 2;
  }
  s.printAt(row, panelLeft, menuLine(endChoice(), "End this program."));
  s.printAt(selectionRow, panelLeft, "       Selection is                     ");

  s.setColors(15, 1);
  s.printAt(selectionRow, 40, "   ");
  s.moveCursor(selectionRow, 41);
  return readLine(s, session.keyboard, "");
}

void showInvalidSelection(Session& session) {
  TextScreen& s = session.text();
  s.setForeground(15);
  s.clearScreen();
  session.keyboard.beep();
  s.printAt(11, 15, "You must select " + choiceList() + " from the MAIN MENU");
  s.moveCursor(13, 18);
  readLine(s, session.keyboard, "Press <ENTER> to return to the MAIN MENU.");
}

}  // namespace kelvoran
