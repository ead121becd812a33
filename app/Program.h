// Program control: the title screen, the main menu and the main loop.
#pragma once

#include <string>

#include "model/FatalError.h"
#include "model/Session.h"
#include "screen/ProgramEnd.h"

namespace kelvoran {

// The title screen, shown once at the start; returns after Enter.
void showTitleScreen(Session& session);

// Draws the main menu, reads one line and returns the typed text.
std::string showMainMenu(Session& session);

// Beeps, tells the user which choices the menu has and waits for Enter.
void showInvalidSelection(Session& session);

// One pass of the main loop: reset, menu, and the steps of the choice.
// Returns false when the user chose the end.
bool runPass(Session& session);

// Shows a fatal error by the convention: the message and where it happened on
// a new line, then (when interactive) "Hit any key to return to system" and
// one key.
void showFatalError(Session& session, const FatalError& error);

// The whole program: the title screen, then the main loop until the end choice, a
// break, a fatal error or the end of input. Returns how it ended, an
// unexpected exception (out of memory, say) included.
ProgramEnd runProgram(Screens& screens, Keyboard& keyboard, Drive& drive);

}  // namespace kelvoran
