// The result's text and files for the page, made by kelvoran-design's own
// report, picture and deck code from the entries the form accepted; and the
// reading of a design's link, in kelvoran-design's number syntax.
#include "platform/web/WebResults.h"

#include <emscripten.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "batch/BatchDesign.h"
#include "batch/BatchOptions.h"
#include "batch/BatchReport.h"
#include "batch/LoopSvg.h"
#include "batch/SpiceNetlist.h"
#include "batch/WaveSvg.h"
#include "entry/ParameterChecks.h"
#include "model/OpAmpProfile.h"
#include "screen/NumberFormat.h"
#include "screen/TextFunctions.h"

namespace kelvoran {

namespace {

// Hands the page one design: its type's name, the five values the form read
// (the tolerance NaN for an empty entry) and what is made of them.
EM_JS(void, tellDesign,
      (const char* kind, double freq, double vin, double vcc, double trig, double tolerance,
       const char* text, const char* json, const char* loop, const char* wave, const char* deck),
      {
        Module.kelvoran.designed({
          kind : UTF8ToString(kind),
          values : {freq, vin, vcc, trig, tolerance : Number.isNaN(tolerance) ? null : tolerance},
          text : UTF8ToString(text),
          json : UTF8ToString(json),
          loop : UTF8ToString(loop),
          wave : UTF8ToString(wave),
          deck : UTF8ToString(deck),
        });
      });

// Where the form's entries are typed (entry/ParameterForm.cpp): each field's
// row and the column its entry starts at, in the form's order.
struct EntryField {
  int row, column;
};
constexpr std::array<EntryField, 5> entryFields{{{8, 51}, {10, 57}, {12, 46}, {16, 62}, {18, 50}}};
constexpr int subtitleRow = 6, subtitleColumn = 14;

// A row of the text screen from a column to its end, without trailing blanks.
std::string rowText(const TextScreen& text, int row, int column) {
  std::string line;
  for (int c = column; c <= TextScreen::columns; ++c)
    line += static_cast<char>(text.cell(row, c).ch);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

const TriggerKind* formKind(const TextScreen& text) {
  const std::string subtitle = rowText(text, subtitleRow, subtitleColumn);
  for (const TriggerKind& kind : triggerKinds) {
    std::string_view wanted = kind.formSubtitle;
    while (!wanted.empty() && wanted.back() == ' ') wanted.remove_suffix(1);
    if (subtitle == wanted) return &kind;
  }
  return nullptr;
}

}  // namespace

void FormEntries::note(const TextScreen& text) {
  const TriggerKind* shown = formKind(text);
  if (!shown) return;
  kind = shown;
  for (std::size_t i = 0; i < entryFields.size(); ++i) {
    texts[i] = rowText(text, entryFields[i].row, entryFields[i].column);
  }
}

void tellResult(const FormEntries& entries, Drive& drive) {
  const TriggerKind* kind = entries.kind;
  if (!kind) return;
  BatchOptions options;
  options.kind = kind;
  options.freq = numericValue(entries.texts[0]);
  options.vin = numericValue(entries.texts[1]);
  options.vcc = numericValue(entries.texts[2]);
  options.trig = numericValue(entries.texts[3]);
  if (!entries.texts[4].empty()) options.tolerance = numericValue(entries.texts[4]);
  const EnteredDesign entered = enterBatchParameters(options);
  if (!entered.record) return;
  try {
    const BatchResult result = runBatchDesign(*kind, *entered.record, drive);
    const std::string report = textReport(result);
    const std::string json = jsonReport(result, entered.vccMin);
    const std::string loop = loopSvg(kind->name, result.input, result.check);
    const std::string wave =
        waveSvg(kind->name, result.input, result.check,
                idealWave(result.input, result.check, result.record.freq), false);
    const std::string deck = spiceNetlist(result);
    const std::string name(kind->name);
    tellDesign(name.c_str(), *options.freq, *options.vin, *options.vcc, *options.trig,
               options.tolerance ? *options.tolerance : NAN, report.c_str(), json.c_str(),
               loop.c_str(), wave.c_str(), deck.c_str());
  } catch (...) {
    // The program itself stops on a value file that fails; the page keeps
    // what it showed.
  }
}

}  // namespace kelvoran

// A link's value in kelvoran-design's syntax (SI prefixes included), or NaN
// where it takes none.
extern "C" EMSCRIPTEN_KEEPALIVE double linkNumber(const char* text) {
  const std::optional<double> value = kelvoran::optionNumber(text);
  return value ? *value : NAN;
}

// The menu choice that designs the trigger type of that name, or 0.
extern "C" EMSCRIPTEN_KEEPALIVE double linkMenuChoice(const char* name) {
  const kelvoran::TriggerKind* kind = kelvoran::triggerKindNamed(name);
  return kind ? kind->menuChoice : 0;
}

// Which of the four checked entries (0 frequency, 1 input signal, 2 supply,
// 3 trigger point) the form refuses first, as the form reads the values;
// -1 when it takes them all.
extern "C" EMSCRIPTEN_KEEPALIVE int linkRefusal(double freq, double vin, double vcc, double trig) {
  using namespace kelvoran;
  const float f = toSingle(freq), v = toSingle(vin), c = toSingle(vcc), t = toSingle(trig);
  if (checkFrequency(f)) return 0;
  const OpAmpProfile& opAmp = chooseOpAmp(f);
  if (checkInputSignal(v, opAmp)) return 1;
  if (checkSupply(c, opAmp, supplyMinimum(opAmp, v))) return 2;
  if (checkTriggerPoint(t, v)) return 3;
  return -1;
}

// The number the form reads from a typed entry.
extern "C" EMSCRIPTEN_KEEPALIVE double formNumber(const char* text) {
  return kelvoran::numericValue(text);
}
