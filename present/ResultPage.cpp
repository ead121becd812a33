// The steps from the filled form to the result page.
#include "present/ResultPage.h"

#include "design/DesignCheckSearch.h"
#include "design/TriggerDesign.h"
#include "present/DesignCheckPanel.h"
#include "present/ResultsPanel.h"

namespace kelvoran {

std::optional<DesignResult> showResult(Session& session, const TriggerKind& kind,
                                       const CheckInputAdjusting& adjusting) {
  designTrigger(session, kind.circuit);
  if (session.record.menuFlag == "TRUE") return std::nullopt;
  // The check first: it may put the best pair in the place of the nearest
  // values, which the page then shows.
  CheckInput input = checkInputFrom(session.record, kind.circuit);
  if (adjusting) adjusting(input);
  DesignCheck check = showDesignCheck(session, input);
  DesignResult result{session.record, input, std::move(check)};
  drawSchematic(session, kind);
  showResultsPanel(session, kind.pageTitle);
  return result;
}

void drawSchematic(Session& session, const TriggerKind& kind) {
  if (session.record.menuFlag == "TRUE") return;
  replaySteps(session.page(), kind.schematic, kind.schematicParts);
}

}  // namespace kelvoran
