// The form's entries behind each result page, read back from the text
// screen, and told to the page.
#include "platform/web/WebResults.h"

#include <emscripten.h>

#include <string_view>

namespace kelvoran {

namespace {

// Hands the page the design of the result page shown.
EM_JS(void, tellEntries,
      (const char* kind, const char* freq, const char* vin, const char* vcc, const char* trig,
       const char* tolerance),
      {
        Module.kelvoran.designed({
          kind : UTF8ToString(kind),
          entries : [
            UTF8ToString(freq), UTF8ToString(vin), UTF8ToString(vcc), UTF8ToString(trig),
            UTF8ToString(tolerance)
          ],
        });
      });

// A row of the text screen from a column to its end, as UTF-8 without
// trailing blanks.
std::string rowText(const TextScreen& text, int row, int column) {
  std::string line = text.rowText(row);
  // Each column before it is one character: a lead byte and its
  // continuation bytes (10xxxxxx).
  std::size_t start = 0;
  for (int c = 1; c < column; ++c) {
    ++start;
    while (start < line.size() && (static_cast<unsigned char>(line[start]) & 0xC0) == 0x80) ++start;
  }
  line.erase(0, start);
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
  for (std::size_t i = 0; i < formFields.size(); ++i) {
    texts[i] = rowText(text, formFields[i].row, formFields[i].column + 1);
  }
}

void tellDesign(const FormEntries& entries) {
  if (!entries.kind) return;
  const std::string name(entries.kind->name);
  const auto& t = entries.texts;
  tellEntries(name.c_str(), t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), t[4].c_str());
}

}  // namespace kelvoran
