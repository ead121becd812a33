#include "present/ResultsPanel.h"

namespace kelvoran {

void showResultsPanel(Session&) {}

}  // namespace kelvoran
