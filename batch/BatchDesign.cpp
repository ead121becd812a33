// kelvoran-design's run: the form's reading and checks without the form, then
// the design, the check and the result page as the program makes them.
#include "batch/BatchDesign.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "entry/ParameterChecks.h"
#include "model/OpAmpProfile.h"
#include "present/ResultPage.h"
#include "present/ResultsPanel.h"
#include "screen/Cp437.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

namespace {

// The keyboard of a run without a user: the results panel's prompt gets its
// Enter at once, after the page as it shows then has been taken.
class EnterAtOnce : public Keyboard {
 public:
  explicit EnterAtOnce(std::function<void()> onWait) : onWait_(std::move(onWait)) {}
  Key waitKey() override {
    onWait_();
    return Key{KeyCode::Enter};
  }
  void beep() override {}
  bool interactive() const override { return false; }

 private:
  std::function<void()> onWait_;
};

// The page's text rows as the printing rules leave them, to print the
// results panel's rows as text.
class RecordedRows : public TextGrid {
 public:
  RecordedRows() : TextGrid(GraphicsPage::rowCount, GraphicsPage::rowCount - 1) {
    rows_.assign(GraphicsPage::rowCount, std::string(columns, ' '));
  }
  void putCell(int row, int column, std::uint8_t ch) override {
    rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
        static_cast<char>(ch);
  }
  // A row as UTF-8 without its trailing blanks.
  std::string row(int row) const {
    std::string text = rows_[static_cast<std::size_t>(row - 1)];
    text.erase(text.find_last_not_of(' ') + 1);
    return cp437ToUtf8(text);
  }

 protected:
  void scrollWindow() override {
    rows_.erase(rows_.begin());
    rows_.insert(rows_.begin() + windowRows() - 1, std::string(columns, ' '));
  }

 private:
  std::vector<std::string> rows_;
};

// Puts a given figure in place of the op-amp's own, naming it.
void adjust(double& figure, std::optional<double> given, const char* name,
            std::vector<std::string>& names) {
  if (!given) return;
  figure = *given;
  names.push_back(name);
}

EnteredDesign refusedWith(std::string reason, int entry = -1) {
  EnteredDesign entered;
  entered.refusal = std::move(reason);
  entered.refusedEntry = entry;
  return entered;
}

}  // namespace

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

EnteredDesign enterBatchParameters(const BatchOptions& options) {
  DesignRecord record;
  record.selection = options.kind->menuChoice;

  record.freq = toSingle(*options.freq);
  if (auto failure = checkFrequency(record.freq)) return refusedWith(trimmed(failure->message), 0);
  // The wave's time axis shows two periods as a single. The form takes a
  // frequency whose two periods none holds: its refusal goes first, with the
  // entry of the form's own refusal, if any.
  std::string tooLong;
  if (!std::isfinite(toSingle(2 / static_cast<double>(record.freq)))) {
    char freq[32];
    std::snprintf(freq, sizeof freq, "%g", static_cast<double>(record.freq));
    tooLong = std::string("the period of ") + freq + " Hz is too long for any figure to show";
  }
  const auto refused = [&](const CheckFailure& failure, int entry) {
    return refusedWith(tooLong.empty() ? trimmed(failure.message) : tooLong, entry);
  };
  const OpAmpProfile& opAmp = chooseOpAmp(record.freq);
  record.ic1 = opAmp.ic1;
  lookupSwingLimit(record, opAmp.swingTable);

  record.vin = toSingle(*options.vin);
  if (auto failure = checkInputSignal(record.vin, opAmp)) return refused(*failure, 1);
  const float vccMin = supplyMinimum(opAmp, record.vin);

  record.vcc = toSingle(*options.vcc);
  if (auto failure = checkSupply(record.vcc, opAmp, vccMin)) return refused(*failure, 2);
  record.trig = toSingle(*options.trig);
  if (auto failure = checkTriggerPoint(record.trig, record.vin)) return refused(*failure, 3);
  if (!tooLong.empty()) return refusedWith(tooLong);
  if (options.tolerance) record.tolerance = toSingle(*options.tolerance);

  EnteredDesign entered;
  entered.record = record;
  entered.vccMin = vccMin;
  return entered;
}

CheckAdjustments adjustmentsFrom(const BatchOptions& options) {
  CheckAdjustments adjustments;
  adjustments.openLoopGain = options.gain;
  adjustments.gainBandwidth = options.gbw;
  adjustments.slewRate = options.slew;
  adjustments.outputResistance = options.rout;
  adjustments.inputOffset = options.offset;
  adjustments.sourceOhms = options.sourceOhms.value_or(0);
  return adjustments;
}

std::vector<std::string> adjustDynamics(OpAmpDynamics& dynamics,
                                        const CheckAdjustments& adjustments) {
  std::vector<std::string> given;
  adjust(dynamics.openLoopGain, adjustments.openLoopGain, "openLoopGain", given);
  adjust(dynamics.gainBandwidth, adjustments.gainBandwidth, "gainBandwidth", given);
  adjust(dynamics.slewRate, adjustments.slewRate, "slewRate", given);
  adjust(dynamics.outputResistance, adjustments.outputResistance, "outputResistance", given);
  adjust(dynamics.inputOffset, adjustments.inputOffset, "inputOffset", given);
  return given;
}

BatchResult runBatchDesign(const TriggerKind& kind, const DesignRecord& entered, Drive& drive,
                           const CheckAdjustments& adjustments) {
  BatchResult result;
  result.kind = &kind;
  auto screens = std::make_unique<Screens>();
  EnterAtOnce keyboard([&] {
    result.page = renderPage(screens->page);
    result.side = screens->side;
  });
  Session session{entered, *screens, keyboard, drive};
  const std::optional<DesignResult> shown = showResult(session, kind, [&](CheckInput& input) {
    result.dynamicsGiven = adjustDynamics(input.dynamics, adjustments);
    input.sourceOhms = adjustments.sourceOhms;
  });
  static_cast<DesignResult&>(result) = *shown;

  RecordedRows rows;
  printResults(rows, kind.pageTitle, result.record);
  std::string title = rows.row(1);
  title.erase(0, title.find_first_not_of(' '));
  result.resultRows.push_back(title);
  for (int row = 19; row <= 26; ++row) result.resultRows.push_back(rows.row(row));
  return result;
}

}  // namespace kelvoran
