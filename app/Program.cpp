// The main loop: one pass per menu choice, and how the program ends.
#include "app/Program.h"

#include <exception>
#include <new>

#include "entry/ParameterForm.h"
#include "present/ResultPage.h"
#include "present/TriggerKinds.h"
#include "screen/TextFunctions.h"

namespace kelvoran {

bool runPass(Session& session) {
  DesignRecord& record = session.record;
  record.reset();
  session.valuesRead.reset();
  std::string entry = showMainMenu(session);
  record.selection = numericValue(entry);
  if (const TriggerKind* kind = triggerKindChosen(record.selection)) {
    enterParameters(session, kind->formSubtitle);
    showResult(session, *kind);
  } else if (record.selection == endChoice()) {
    session.text().clearScreen();
    return false;
  } else {
    showInvalidSelection(session);
  }
  return true;
}

void showFatalError(Session& session, const FatalError& error) {
  session.screens.showTextScreen();
  TextScreen& s = session.text();
  if (s.cursorColumn() != 1) s.endLine();
  s.printText(error.message + " in module KELVORAN at address " + error.location, true);
  if (!session.keyboard.interactive()) return;
  s.endLine();
  s.printText("Hit any key to return to system", false);
  session.keyboard.waitKey();
  s.endLine();
}

ProgramEnd runProgram(Screens& screens, Keyboard& keyboard, Drive& drive) {
  Session session{DesignRecord{}, screens, keyboard, drive};
  try {
    try {
      showTitleScreen(session);
      while (runPass(session)) {
      }
      return ProgramEnd::finished();
    } catch (const FatalError& error) {
      const ProgramEnd fatal =
          ProgramEnd::fatal(error.message + " in module KELVORAN at address " + error.location);
      // However the wait for a key ends (a signal, the terminal or the window
      // closed), the program ends as the fatal error.
      try {
        showFatalError(session, error);
      } catch (const ProgramEnd&) {
      }
      return fatal;
    }
  } catch (const ProgramEnd& end) {
    return end;
  } catch (const std::bad_alloc&) {
    // Nothing the program does on purpose gets here.
    return ProgramEnd::internal("out of memory");
  } catch (const std::exception& error) {
    return ProgramEnd::internal(error.what());
  }
}

}  // namespace kelvoran
