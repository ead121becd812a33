#include "app/Program.h"

#include "app/DoubleBox.h"
#include "entry/ProgramHeader.h"
#include "screen/LineEditor.h"

namespace kelvoran {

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
  drawDoubleBox(s, 5, 20, 7, 59);
  s.printAt(6, 21, "               MAIN MENU              ");

  s.setColors(0, 7);
  for (int row = 8; row <= 16; row += 2)
    s.printAt(row, 20, "                                        ");

  s.setColors(0, 0);
  for (int row = 6; row <= 17; ++row) s.printAt(row, 60, "  ");
  s.printAt(17, 22, "                                        ");

  s.setColors(0, 7);
  s.printAt(9, 20, "   (1) Inverting Schmitt Trigger.       ");
  s.printAt(11, 20, "   (2) Noninverting Schmitt Trigger.    ");
  s.printAt(13, 20, "   (3) End this program.                ");
  s.printAt(15, 20, "       Selection is                     ");

  s.setColors(15, 1);
  s.printAt(15, 40, "   ");
  s.moveCursor(15, 41);
  return readLine(s, session.keyboard, "");
}

void showInvalidSelection(Session& session) {
  TextScreen& s = session.text();
  s.setForeground(15);
  s.clearScreen();
  session.keyboard.beep();
  s.printAt(11, 15, "You must select 1, 2, or 3 from the MAIN MENU");
  s.moveCursor(13, 18);
  readLine(s, session.keyboard, "Press <ENTER> to return to the MAIN MENU.");
}

}  // namespace kelvoran
