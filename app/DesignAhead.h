// A design worked out ahead of the Enter that asks for it, while its last
// entry is typed, so that the result page shows at once.
#pragma once

#include <memory>

#include "app/Session.h"
#include "screen/Screens.h"

namespace kelvoran {

// The design of one trigger type worked out from the record as the last
// entry would leave it, on screens of its own and never shown: the computing
// notice, the value file read, the schematic, the design check and the
// results panel. The display rehearses the notice, and the page as it shows
// at its prompt, meanwhile.
class DesignAhead {
 public:
  using Step = void (*)(Session&);
  // The design step and the schematic of the trigger type.
  DesignAhead(Step design, Step drawSchematic) : design_(design), drawSchematic_(drawSchematic) {}

  // Works the design out from `likely`, reading the value file through the
  // session's drive as the pass will. A design that stops (a value file
  // missing or damaged) leaves nothing worked out: the pass reports it.
  void workOut(Session& session, const DesignRecord& likely);

  // Called once the pass's own design step has read the value file. Where
  // its record and the records it read are identical to those worked out,
  // the page and panel drawn ahead take the place of the session's, the
  // record is left as drawing them left it, and true is returned: the pass
  // shows them as its own. Else false, and the pass draws its own. Either
  // way nothing is worked out any more.
  bool takeInto(Session& session);

 private:
  Step design_;
  Step drawSchematic_;
  bool closed_ = false;
  bool ready_ = false;
  Screens notice_;                    // the text screen the design presents while it reads
  Screens drawn_;                     // the result page and panel
  Screens shown_;                     // as they show while the pass waits at their prompt
  DesignRecord searched_;             // the record once the value file was read
  DesignRecord drawnRecord_;          // the record once the page was drawn
  std::unique_ptr<RecordFile> read_;  // the records the value search read
};

}  // namespace kelvoran
