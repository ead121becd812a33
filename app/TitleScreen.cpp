#include "app/Program.h"

#include "screen/LineEditor.h"
#include "screen/TextFunctions.h"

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
  // The upper box.
  s.printAt(5, 21, repeatChar(41, 205));
  s.printAt(5, 20, repeatChar(1, 201));
  s.printAt(5, 62, repeatChar(1, 187));
  s.printAt(6, 20, repeatChar(1, 186));
  s.printAt(6, 62, repeatChar(1, 186));
  s.printAt(7, 20, repeatChar(1, 186));
  s.printAt(7, 62, repeatChar(1, 186));
  s.printAt(8, 21, repeatChar(41, 205));
  s.printAt(8, 20, repeatChar(1, 200));
  s.printAt(8, 62, repeatChar(1, 188));
  // The lower box.
  s.printAt(11, 21, repeatChar(41, 205));
  s.printAt(11, 20, repeatChar(1, 201));
  s.printAt(11, 62, repeatChar(1, 187));
  for (int row = 12; row <= 19; ++row) {
    s.printAt(row, 20, repeatChar(1, 186));
    s.printAt(row, 62, repeatChar(1, 186));
  }
  s.printAt(20, 20, repeatChar(1, 200));
  s.printAt(20, 62, repeatChar(1, 188));
  s.printAt(20, 21, repeatChar(41, 205));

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
