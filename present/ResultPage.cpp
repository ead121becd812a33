// The steps from the filled form to the result page.
#include "present/ResultPage.h"

#include "design/DesignCheckSearch.h"
#include "design/TriggerDesign.h"
#include "present/DesignCheckPanel.h"
#include "present/ResultsPanel.h"

namespace kelvoran {

std::optional<DesignResult> showResult(Session& session, const TriggerKind& kind) {
  designTrigger(session, kind.circuit);
  if (session.record.menuFlag == "TRUE") return std::nullopt;
  DesignResult result{session.record, checkInputFrom(session.record, kind.circuit), {}};
  kind.drawSchematic(session);
  result.check = showDesignCheck(session, kind.circuit);
  showResultsPanel(session, kind.pageTitle);
  return result;
}

}  // namespace kelvoran
