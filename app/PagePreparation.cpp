// Pages drawn aside, never shown, so that the display is ready for the result
// page before the user asks for it.
#include "app/Program.h"

#include "present/ResultsPanel.h"

namespace kelvoran {

void preparePageLike(Session& session, void (*drawSchematic)(Session&)) {
  Screens sample;
  Session drawing{DesignRecord{}, sample, session.keyboard, session.drive};
  drawSchematic(drawing);
  drawResultsPanel(drawing);
  session.keyboard.preparePage(sample);
}

}  // namespace kelvoran
