// The design worked out ahead of its Enter, and taken when the pass's own
// reading of the value file finds what it found.
#include "app/DesignAhead.h"

#include <optional>

#include "ports/StandardLibrary.h"
#include "present/DesignCheckPanel.h"
#include "present/ResultsPanel.h"
#include "screen/ProgramEnd.h"

namespace kelvoran {

namespace {

// The keyboard of a design worked out ahead: no key comes, and what
// the design presents (the computing notice) is kept as the screens to be
// rehearsed first.
class KeepingKeyboard : public Keyboard {
 public:
  KeepingKeyboard(const Screens& screens, Screens& kept) : screens_(screens), kept_(kept) {}
  Key waitKey() override { throw ProgramEnd::breakKey(); }
  void present() override {
    kept_.text = screens_.text;
    presented_ = true;
  }
  void beep() override {}
  bool interactive() const override { return false; }
  bool presented() const { return presented_; }

 private:
  const Screens& screens_;
  Screens& kept_;
  bool presented_ = false;
};

// True when two value files hold the same records, bit for bit.
bool sameRecords(RecordFile& a, RecordFile& b) {
  if (a.recordCount() != b.recordCount() || a.hasPartialRecord() != b.hasPartialRecord())
    return false;
  auto bits = [](std::optional<double> value) {
    return value ? std::optional(bitCast<std::uint64_t>(*value)) : std::nullopt;
  };
  for (long n = 1; n <= a.recordCount(); ++n)
    if (bits(a.readRecord(n)) != bits(b.readRecord(n))) return false;
  return true;
}

}  // namespace

void DesignAhead::workOut(Session& session, const DesignRecord& likely) {
  if (closed_) return;
  ready_ = false;
  drawn_.page.close();
  drawn_.side.clear();
  drawn_.text = session.text();
  // As Enter leaves the line: the input cursor taken away, the line ended.
  drawn_.text.hideInputCursor();
  drawn_.text.endLine();
  KeepingKeyboard keeping(drawn_, notice_);
  Session ahead{likely, drawn_, keeping, session.drive};
  try {
    design_(ahead);
    if (!keeping.presented() || !ahead.valuesRead) return;
    searched_ = ahead.record;
    read_ = ahead.valuesRead->copyRead();
    if (!read_) return;  // nothing to compare the pass's reading with
    drawSchematic_(ahead);
    showDesignCheck(ahead);
    drawResultsPanel(ahead);
  } catch (const FatalError&) {
    return;  // the pass stops there too, and says why
  } catch (const ProgramEnd&) {
    return;  // a step that waits for a key is not worked out ahead
  }
  drawnRecord_ = ahead.record;
  ready_ = true;
  shown_ = drawn_;
  showMenuPromptAwaited(shown_.page);
  session.keyboard.rehearse(notice_, shown_);
}

bool DesignAhead::takeInto(Session& session) {
  closed_ = true;
  if (!ready_ || !identical(searched_, session.record) || !session.valuesRead ||
      !sameRecords(*read_, *session.valuesRead))
    return false;
  ready_ = false;
  session.screens.exchangeResult(drawn_);
  session.record = drawnRecord_;
  session.valuesRead.reset();  // the design check has searched them
  return true;
}

}  // namespace kelvoran
