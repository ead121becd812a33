#include "app/Program.h"

#include <exception>
#include <memory>
#include <new>

#include "app/DesignAhead.h"
#include "design/TriggerDesign.h"
#include "entry/ParameterForm.h"
#include "present/DesignCheckPanel.h"
#include "present/ResultsPanel.h"
#include "present/Schematics.h"
#include "screen/TextFunctions.h"

namespace kelvoran {

namespace {

// The form, the design and its result page for one trigger type. While the
// form is filled in the display gets ready for pages like it; while its last
// entry is typed the design that entry gives is worked out ahead.
void showDesign(Session& session, DesignAhead::Step design, DesignAhead::Step drawSchematic) {
  session.keyboard.prepareWhileReading(
      [&session, drawSchematic] { preparePageLike(session, drawSchematic); });
  // Shared with the work handed to the keyboard, which may outlive the pass.
  auto ahead = std::make_shared<DesignAhead>(design, drawSchematic);
  enterParameters(session, [&session, ahead](const DesignRecord& likely) {
    session.keyboard.prepareWhileReading(
        [&session, ahead, likely] { ahead->workOut(session, likely); });
  });
  // Work not yet done when the Enter came would only delay the design.
  session.keyboard.prepareWhileReading(nullptr);
  design(session);
  const bool drawnAhead = ahead->takeInto(session);
  if (session.record.menuFlag == "TRUE") return;
  if (!drawnAhead) {
    drawSchematic(session);
    showDesignCheck(session);
    drawResultsPanel(session);
  }
  awaitMenuFromResults(session);
}

}  // namespace

bool runPass(Session& session) {
  DesignRecord& record = session.record;
  record.reset();
  session.valuesRead.reset();
  std::string entry = showMainMenu(session);
  record.selection = numericValue(entry);
  if (record.selection == 1) {
    showDesign(session, designInverting, drawInvertingSchematic);
  } else if (record.selection == 2) {
    showDesign(session, designNoninverting, drawNoninvertingSchematic);
  } else if (record.selection == 3) {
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
