// The title screen, shown once as the program starts.
#include "app/Program.h"

#include "app/DoubleBox.h"
#include "screen/LineEditor.h"

namespace kelvoran {

void showTitleScreen(Session& session) {
  TextScreen& s = session.text();
  s.setColors(1, 3);
  s.clearScreen();
  s.setColors(15, 1);
  s.printAt(2, 1,
            "                                    ZEMBRATIC                                   ");
  s.printAt(6, 21, "         SCHMITT TRIGGER OP-AMP          ");
  s.printAt(7, 21, "                                         ");

  s.setColors(14, 9);
  drawDoubleBox(s, 5, 20, 8, 62);
  drawDoubleBox(s, 11, 20, 20, 62);

  s.setColors(0, 0);
  // The shadows, one row down and two columns right of each box.
  for (int row = 6; row <= 8; ++row) s.printAt(row, 63, "  ");
  s.printAt(9, 22, "                                           ");
  for (int row = 12; row <= 20; ++row) s.printAt(row, 63, "  ");
  s.printAt(21, 22, "                                           ");

  s.setColors(15, 1);
  s.printAt(12, 21, "       This program computes the values  ");
  s.printAt(13, 21, " of the components required to build a   ");
  s.printAt(14, 21, " schmitt trigger using an op-amp as the  ");
  s.printAt(15, 21, " active device. This design uses a dual  ");
  s.printAt(16, 21, " supply rail and selects a bipolar or    ");
  s.printAt(17, 21, " bifet op-amp. The user selects at what  ");
  s.printAt(18, 21, " voltage point on the input signal to    ");
  s.printAt(19, 21, " triger the output.                      ");

  s.printAt(25, 1,
            "                            Press <ENTER> to continue.                          ");
  s.moveCursor(25, 55);
  readLine(s, session.keyboard, "");
}

}  // namespace kelvoran
