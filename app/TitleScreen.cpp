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

void showTitleScreen(Session& session) {
  TextScreen& s = session.text();
  s.setColors(1, 3);
  s.clearScreen();
  s.setColors(15, 1);
  printAt(s, 2, 1,
          "                                    ZEMBRATIC                                   ");
  printAt(s, 6, 21, "         SCHMITT TRIGGER OP-AMP          ");
  printAt(s, 7, 21, "                                         ");

  s.setColors(14, 9);
  // The upper box.
  printAt(s, 5, 21, repeatChar(41, 205));
  printAt(s, 5, 20, repeatChar(1, 201));
  printAt(s, 5, 62, repeatChar(1, 187));
  printAt(s, 6, 20, repeatChar(1, 186));
  printAt(s, 6, 62, repeatChar(1, 186));
  printAt(s, 7, 20, repeatChar(1, 186));
  printAt(s, 7, 62, repeatChar(1, 186));
  printAt(s, 8, 21, repeatChar(41, 205));
  printAt(s, 8, 20, repeatChar(1, 200));
  printAt(s, 8, 62, repeatChar(1, 188));
  // The lower box.
  printAt(s, 11, 21, repeatChar(41, 205));
  printAt(s, 11, 20, repeatChar(1, 201));
  printAt(s, 11, 62, repeatChar(1, 187));
  for (int row = 12; row <= 19; ++row) {
    printAt(s, row, 20, repeatChar(1, 186));
    printAt(s, row, 62, repeatChar(1, 186));
  }
  printAt(s, 20, 20, repeatChar(1, 200));
  printAt(s, 20, 62, repeatChar(1, 188));
  printAt(s, 20, 21, repeatChar(41, 205));

  s.setColors(0, 0);
  // The shadows, one row down and two columns right of each box.
  for (int row = 6; row <= 8; ++row) printAt(s, row, 63, "  ");
  printAt(s, 9, 22, "                                           ");
  for (int row = 12; row <= 20; ++row) printAt(s, row, 63, "  ");
  printAt(s, 21, 22, "                                           ");

  s.setColors(15, 1);
  printAt(s, 12, 21, "       This program computes the values  ");
  printAt(s, 13, 21, " of the components required to build a   ");
  printAt(s, 14, 21, " schmitt trigger using an op-amp as the  ");
  printAt(s, 15, 21, " active device. This design uses a dual  ");
  printAt(s, 16, 21, " supply rail and selects a bipolar or    ");
  printAt(s, 17, 21, " bifet op-amp. The user selects at what  ");
  printAt(s, 18, 21, " voltage point on the input signal to    ");
  printAt(s, 19, 21, " triger the output.                      ");

  printAt(s, 25, 1,
          "                            Press <ENTER> to continue.                          ");
  s.moveCursor(25, 55);
  readLine(s, session.keyboard, "");
}

}  // namespace kelvoran
