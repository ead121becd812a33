// The results panel's rows, their units and the prompt that waits for Enter.
#include "present/ResultsPanel.h"

#include <string_view>

#include "model/OpAmpProfile.h"
#include "screen/Colors.h"
#include "screen/Cp437.h"
#include "screen/LineEditor.h"

namespace kelvoran {

namespace {

// The scale factors, applied by multiplication in single precision.
constexpr float kilo = 0.001f;
constexpr float mega = 0.000001f;

// Prints a resistor's label and its value in ohms, K or M on one row of the
// value box; returns the value shown.
float printResistor(TextGrid& page, int row, std::string_view label, float r) {
  const ScaledResistance scaled = scaleResistance(r);
  page.printAt(row, 3, label);
  page.moveCursor(row, 10);
  page.printNumber(scaled.value);
  if (!scaled.prefix.empty()) page.printText(scaled.prefix, false);
  page.printText(ohm, true);
  return scaled.value;
}

// Prints the frequency in Hz, kHz or MHz on row 26; returns the value shown.
// MHz values start one column further right.
float printFrequency(TextGrid& page, float freq) {
  std::string_view unit = "Hz";
  int column = 10;
  if (freq >= 1000.0f && freq < 1000000.0f) {
    freq = freq * kilo;
    unit = "kHz";
  } else if (freq >= 1000000.0f && freq < 380000000.0f) {
    freq = freq * mega;
    unit = "MHz";
    column = 11;
  }
  page.printAt(26, 3, "Freq");
  page.moveCursor(26, column);
  page.printNumber(freq);
  page.printText(unit, true);
  return freq;
}

// Prints a label at column 3 and, from column 10, a number and its unit.
void printQuantity(TextGrid& page, int row, std::string_view label, std::string_view before,
                   float value, std::string_view unit) {
  page.printAt(row, 3, label);
  page.moveCursor(row, 10);
  if (!before.empty()) page.printText(before, false);
  page.printNumber(value);
  page.printText(unit, true);
}

}  // namespace

ScaledResistance scaleResistance(float ohms) {
  if (ohms >= 999.0f && ohms <= 999999.0f) return {ohms * kilo, "K", 1e3};
  if (ohms > 999999.0f && ohms < 22100000.0f) return {ohms * mega, "M", 1e6};
  return {ohms, "", 1};
}

PanelFigures printResults(TextGrid& page, std::string_view title, const DesignRecord& record) {
  page.printAt(1, 1, title);

  PanelFigures shown{};
  shown.r1 = printResistor(page, 19, "R1", record.r1);
  shown.r2 = printResistor(page, 20, "R2", record.r2);
  page.printAt(21, 3, "IC1");
  page.printAt(21, 11, record.ic1);
  printQuantity(page, 22, "Vout", "", record.vout, "Vpk-pk");
  printQuantity(page, 23, "Vin", "", record.vin, "Vpk-pk");
  // A record that names neither op-amp shows the label of the part above 2 MHz.
  const OpAmpProfile* opAmp = findOpAmp(record.ic1);
  printQuantity(page, 24, (opAmp ? *opAmp : OpAmpProfiles.back()).supplyLabel, "+-", record.vcc,
                "Volts");
  printQuantity(page, 25, "Trig", "", record.trig, "Volts");
  shown.freq = printFrequency(page, record.freq);
  return shown;
}

void drawResultsPanel(Session& session, std::string_view title) {
  GraphicsPage& page = session.page();
  page.setColor(yellow);
  const PanelFigures shown = printResults(page, title, session.record);
  session.record.r1 = shown.r1;
  session.record.r2 = shown.r2;
  session.record.freq = shown.freq;
}

void showResultsPanel(Session& session, std::string_view title) {
  if (session.record.menuFlag == "TRUE") return;
  drawResultsPanel(session, title);
  GraphicsPage& page = session.page();
  page.moveCursor(30, 20);
  readLine(page, session.keyboard, " Press <ENTER> to return to the MAIN MENU. ");
}

}  // namespace kelvoran
