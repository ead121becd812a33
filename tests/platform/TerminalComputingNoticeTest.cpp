// The computing notice reaches the terminal while the value file is read,
// before the result page replaces it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/VtermSession.h"

namespace kelvoran::testing {
namespace {

TEST(TerminalComputingNotice, IsWrittenBeforeTheResultPage) {
  VtermOptions options;
  options.rows = 30;
  VtermSession s(options);
  ASSERT_TRUE(
      s.waitUntil([&] { return s.screenText().find("Press <ENTER>") != std::string::npos; }));
  s.type("\r");
  ASSERT_TRUE(
      s.waitUntil([&] { return s.screenText().find("Selection is") != std::string::npos; }));
  for (const char* entry : {"1\r", "1000\r", "10\r", "15\r", "2\r"}) {
    s.settle(100ms);
    s.type(entry);
  }
  s.settle(100ms);
  // Marks where the output stands before the last entry, so that the search below covers only what
  // that entry brings about.
  const std::size_t beforeTolerance = s.output().size();
  s.type("5\r");
  ASSERT_TRUE(s.waitUntil([&] {
    return s.screenText().find("Press <ENTER> to return to the MAIN MENU.") != std::string::npos;
  })) << s.screenText();
  // The bytes written are searched, not the screen: by now the result page has replaced the notice
  // there, and only the stream still holds it.
  const std::string written = s.output().substr(beforeTolerance);
  const std::size_t notice = written.find("COMPUTING VALUES");
  ASSERT_NE(notice, std::string::npos) << "the notice never reached the terminal";
  // Both places are counted from the same mark, so the smaller one was written first.
  EXPECT_LT(notice, written.find("Press <ENTER> to return to the MAIN MENU."));
}

}  // namespace
}  // namespace kelvoran::testing
