// The parameter form: its screen, its five prompts and the steps between
// them.
#include "entry/ParameterForm.h"

#include <optional>
#include <string>
#include <string_view>

#include "entry/FormFields.h"
#include "entry/ParameterChecks.h"
#include "entry/ProgramHeader.h"
#include "model/OpAmpProfile.h"
#include "screen/Colors.h"
#include "screen/LineEditor.h"
#include "screen/NumberFormat.h"
#include "screen/TextFunctions.h"

namespace kelvoran {

namespace {

// A row of the white panel with nothing on it (54 blanks at column 14).
constexpr std::string_view blankRow = "                                                      ";

// What the form works with while it runs: the op-amp chosen by the frequency
// and the smallest supply offered for the accepted input signal.
struct FormLimits {
  const OpAmpProfile* opAmp = nullptr;
  float vccMin = 0;
};

// Draws the blue entry field and reads the entry one column right of its
// first column, in bright white on blue.
std::string readField(Session& session, const FormField& field) {
  TextScreen& s = session.text();
  s.setColors(brightWhite, blue);
  s.printAt(field.row, field.column, std::string(static_cast<std::size_t>(field.width), ' '));
  s.moveCursor(field.row, field.column + 1);
  return readLine(s, session.keyboard, "");
}

// True when the entry starts with M in either case: the user leaves the form.
bool isMenuChoice(std::string_view entry) {
  return leftPart(upperCase(entry), 1) == "M";
}

// The number an entry gives, as the single its field holds.
float entryValue(std::string_view entry) {
  return toSingle(numericValue(entry));
}

// Waits for Enter at the wait line below a refused entry; what is typed there
// is discarded.
void awaitEnter(Session& session, int row, std::string_view waitLine) {
  session.text().moveCursor(row, 14);
  readLine(session.text(), session.keyboard, waitLine);
}

// Answers a refused entry: beep, the reason over the prompt's row, the wait
// line on the row below.
void refuse(Session& session, int row, const CheckFailure& failure) {
  session.keyboard.beep();
  if (failure.blankRowFirst) session.text().printAt(row, 14, blankRow);
  session.text().printAt(row, 14, failure.message);
  awaitEnter(session, row + 1, failure.waitLine);
}

// Leaves the form for the main menu.
bool leaveForMenu(DesignRecord& record) {
  record.menuFlag = "TRUE";
  return false;
}

// Clears the form's screen and draws the title, the instruction line (whose
// line end on row 25 scrolls the title up to row 1) and the subtitle.
void drawFormFrame(Session& session, std::string_view subtitle) {
  TextScreen& s = session.text();
  s.setColors(black, cyan);
  s.clearScreen();
  s.setColors(brightWhite, blue);
  s.printAt(2, 1, programHeader);
  s.printAt(25, 1,
            "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ");
  s.printAt(subtitleRow, subtitleColumn, subtitle);
}

// Asks for one parameter until it is accepted: draws its prompt, reads the
// entry in its field and stores its value, then checks it; a refused entry
// is answered on the prompt's row and asked for again. False when the user
// typed M.
template <typename DrawPrompt, typename Check>
bool askUntilAccepted(Session& session, const FormField& field, float& value, DrawPrompt drawPrompt,
                      Check check) {
  for (;;) {
    drawPrompt();
    std::string entry = readField(session, field);
    session.text().setColors(black, white);
    if (isMenuChoice(entry)) return leaveForMenu(session.record);
    value = entryValue(entry);
    std::optional<CheckFailure> failure = check();
    if (!failure) return true;
    refuse(session, field.row, *failure);
  }
}

// Reads the frequency until it lies in the design range, then chooses the
// op-amp and its swing limit. False when the user typed M.
bool askFrequency(Session& session, FormLimits& limits) {
  TextScreen& s = session.text();
  DesignRecord& record = session.record;
  auto prompt = [&] {
    s.setColors(black, white);
    s.printAt(7, 14, blankRow);
    s.printAt(8, 14, " Frequency of operation (in Hertz)=                   ");
    s.printAt(9, 14, blankRow);
  };
  if (!askUntilAccepted(session, frequencyField, record.freq, prompt,
                        [&] { return checkFrequency(record.freq); }))
    return false;
  limits.opAmp = &chooseOpAmp(record.freq);
  record.ic1 = limits.opAmp->ic1;
  lookupSwingLimit(record, limits.opAmp->swingTable);
  return true;
}

// Reads the input signal until the op-amp can take it, then works out the
// supply range. False when the user typed M.
bool askInputSignal(Session& session, FormLimits& limits) {
  TextScreen& s = session.text();
  DesignRecord& record = session.record;
  auto prompt = [&] {
    s.printAt(10, 14, " Magnitude of input signal (pk-pk volts)=             ");
    s.printAt(11, 14, blankRow);
  };
  if (!askUntilAccepted(session, inputSignalField, record.vin, prompt,
                        [&] { return checkInputSignal(record.vin, *limits.opAmp); }))
    return false;
  limits.vccMin = supplyMinimum(*limits.opAmp, record.vin);
  return true;
}

// Reads the supply rail until it lies in the offered range. False when the
// user typed M.
bool askSupply(Session& session, const FormLimits& limits) {
  TextScreen& s = session.text();
  DesignRecord& record = session.record;
  auto prompt = [&] {
    s.printAt(12, 14, " Vcc (positive rail in volts)=                        ");
    s.printAt(13, 14, blankRow);
    s.moveCursor(13, 14);
    s.printText(" Select from", false);
    s.printNumber(limits.vccMin);
    s.printText("to", false);
    s.printNumber(limits.opAmp->vccMax);
    s.printText("volts.", true);
    s.printAt(14, 14, " -Vee is assumed to be the same magnitude as Vcc.     ");
    s.printAt(15, 14, blankRow);
  };
  return askUntilAccepted(session, supplyField, record.vcc, prompt,
                          [&] { return checkSupply(record.vcc, *limits.opAmp, limits.vccMin); });
}

// Reads the trigger point until it lies within half the input signal. False
// when the user typed M.
bool askTriggerPoint(Session& session) {
  TextScreen& s = session.text();
  DesignRecord& record = session.record;
  auto prompt = [&] {
    s.printAt(16, 14, " Trigger point on the input signal (in volts)=        ");
    s.printAt(17, 14, blankRow);
  };
  return askUntilAccepted(session, triggerPointField, record.trig, prompt,
                          [&] { return checkTriggerPoint(record.trig, record.vin); });
}

// Reads the tolerance, which takes any value; the colours stay bright white
// on blue for the next screen. False when the user typed M.
bool askTolerance(Session& session) {
  TextScreen& s = session.text();
  DesignRecord& record = session.record;
  s.printAt(18, 14, " Resistor tolerance (1, 5, or 10)=                    ");
  s.printAt(19, 14, " Press <ENTER> and computer defualts to 1%.           ");
  s.printAt(20, 14, blankRow);
  std::string entry = readField(session, toleranceField);
  if (isMenuChoice(entry)) return leaveForMenu(record);
  record.tolerance = entryValue(entry);
  return true;
}

}  // namespace

void enterParameters(Session& session, std::string_view subtitle) {
  FormLimits limits;
  drawFormFrame(session, subtitle);
  if (!askFrequency(session, limits)) return;
  if (!askInputSignal(session, limits)) return;
  if (!askSupply(session, limits)) return;
  if (!askTriggerPoint(session)) return;
  askTolerance(session);
}

}  // namespace kelvoran
