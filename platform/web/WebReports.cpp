// The site's reports module: kelvoran-design's report, picture and deck code
// for the page, built apart from the program (no ASYNCIFY: nothing here
// waits) and loaded by the page only once a result or a link needs it, so
// that the program starts as fast as it would without it. It makes the text
// and the files of a design from the form's entries (WebResults.cpp), and
// reads a design's link in kelvoran-design's number syntax.
#include <emscripten.h>

#include <cmath>
#include <optional>
#include <string>

#include "batch/BatchDesign.h"
#include "batch/BatchOptions.h"
#include "batch/BatchReport.h"
#include "batch/LoopSvg.h"
#include "batch/SpiceNetlist.h"
#include "batch/WaveSvg.h"
#include "platform/web/WebDrive.h"
#include "screen/TextFunctions.h"

namespace {

// Hands the page a design: the five values the form read (the tolerance null
// for an empty entry) and what is made of them.
EM_JS(void, tellReports,
      (double freq, double vin, double vcc, double trig, double tolerance, const char* text,
       const char* json, const char* loop, const char* wave, const char* deck),
      {
        Module.reports = {
          values : {freq, vin, vcc, trig, tolerance : Number.isNaN(tolerance) ? null : tolerance},
          text : UTF8ToString(text),
          json : UTF8ToString(json),
          loop : UTF8ToString(loop),
          wave : UTF8ToString(wave),
          deck : UTF8ToString(deck),
        };
      });

}  // namespace

// Designs the form's entries again as kelvoran-design does, on the value
// files the page fetched; Module.reports holds the result, or null when the
// entries make no design (a value file that fails).
extern "C" EMSCRIPTEN_KEEPALIVE void makeReports(const char* kindName, const char* freq,
                                                 const char* vin, const char* vcc, const char* trig,
                                                 const char* tolerance) {
  using namespace kelvoran;
  EM_ASM({ Module.reports = null; });
  const TriggerKind* kind = triggerKindNamed(kindName);
  if (!kind) return;
  BatchOptions options;
  options.kind = kind;
  options.freq = numericValue(freq);
  options.vin = numericValue(vin);
  options.vcc = numericValue(vcc);
  options.trig = numericValue(trig);
  if (*tolerance != '\0') options.tolerance = numericValue(tolerance);
  const EnteredDesign entered = enterBatchParameters(options);
  if (!entered.record) return;
  try {
    WebDrive drive(true);
    const BatchResult result = runBatchDesign(*kind, *entered.record, drive);
    const std::string report = textReport(result);
    const std::string json = jsonReport(result, entered.vccMin);
    const std::string loop = loopSvg(kind->name, result.input, result.check);
    const std::string wave =
        waveSvg(kind->name, result.input, result.check,
                idealWave(result.input, result.check, result.record.freq), false);
    const std::string deck = spiceNetlist(result);
    tellReports(*options.freq, *options.vin, *options.vcc, *options.trig,
                options.tolerance ? *options.tolerance : NAN, report.c_str(), json.c_str(),
                loop.c_str(), wave.c_str(), deck.c_str());
  } catch (...) {
    // The program itself stops on a value file that fails; the page keeps
    // what it showed.
  }
}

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
  kelvoran::BatchOptions options;
  options.freq = freq;
  options.vin = vin;
  options.vcc = vcc;
  options.trig = trig;
  return kelvoran::enterBatchParameters(options).refusedEntry;
}

// The number the form reads from a typed entry.
extern "C" EMSCRIPTEN_KEEPALIVE double formNumber(const char* text) {
  return kelvoran::numericValue(text);
}
