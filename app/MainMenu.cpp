#include "app/Program.h"
#include "screen/LineEditor.h"
#include "screen/TextFunctions.h"

namespace kelvoran {

namespace {

// Prints a text at a row and column and ends the line.
void printAt(TextScreen& s, int row, int column, std::string_view text) {
  s.moveCursor(row, column);
  s.printText(text, true);
}

}  // namespace

std::string showMainMenu(Session& session) {
  session.screens.showTextScreen();
  TextScreen& s = session.text();
  s.setColors(0, 3);
  s.clearScreen();
  s.setColors(15, 1);
  printAt(s, 2, 1,
          "                         YOLT - SCHMITT TRIGGER OP-AMP                          ");
  printAt(s, 25, 1,
          "                 Make a selection from the MAIN MENU then <ENTER>.              ");

  s.setColors(14, 9);
  printAt(s, 5, 21, repeatChar(39, 205));
  printAt(s, 5, 20, repeatChar(1, 201));
  printAt(s, 5, 59, repeatChar(1, 187));
  printAt(s, 6, 20, repeatChar(1, 186));
  printAt(s, 6, 59, repeatChar(1, 186));
  printAt(s, 6, 21, "               MAIN MENU              ");
  printAt(s, 7, 21, repeatChar(39, 205));
  printAt(s, 7, 20, repeatChar(1, 200));
  printAt(s, 7, 59, repeatChar(1, 188));

  s.setColors(0, 7);
  for (int row = 8; row <= 16; row += 2)
    printAt(s, row, 20, "                                        ");

  s.setColors(0, 0);
  for (int row = 6; row <= 17; ++row) printAt(s, row, 60, "  ");
  printAt(s, 17, 22, "                                        ");

  s.setColors(0, 7);
  printAt(s, 9, 20, "   (1) Inverting Schmitt Trigger.       ");
  printAt(s, 11, 20, "   (2) Noninverting Schmitt Trigger.    ");
  printAt(s, 13, 20, "   (3) End this program.                ");
  printAt(s, 15, 20, "       Selection is                     ");

  s.setColors(15, 1);
  printAt(s, 15, 40, "   ");
  s.moveCursor(15, 41);
  return readLine(s, session.keyboard, "");
}

void showInvalidSelection(Session& session) {
  TextScreen& s = session.text();
  s.setForeground(15);
  s.clearScreen();
  session.keyboard.beep();
  printAt(s, 11, 15, "You must select 1, 2, or 3 from the MAIN MENU");
  s.moveCursor(13, 18);
  readLine(s, session.keyboard, "Press <ENTER> to return to the MAIN MENU.");
}

}  // namespace kelvoran
