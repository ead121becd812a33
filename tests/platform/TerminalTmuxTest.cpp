// kelvoran in a tmux pane of 80 by 24, the size a new terminal has: a whole
// design done through the viewport, on a tmux server of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/TemporaryFolder.h"

namespace kelvoran {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A fresh folder for a tmux server's socket, and on that server one detached
// session of a given size running a command; the server ends with the test.
class TmuxPane {
 public:
  // Starts the session; false when tmux could not.
  bool start(int columns, int rows, const std::string& command) {
    return !folder_.path.empty() &&
           run("-f /dev/null new-session -d -s kelvoran -x " + std::to_string(columns) + " -y " +
               std::to_string(rows) + " " + quoted(command)) == 0;
  }
  ~TmuxPane() {
    if (!folder_.path.empty()) run("kill-server");
  }
  const fs::path& folder() const { return folder_.path; }

  // Types text literally, then Enter when asked.
  void type(const std::string& text, bool enter = true) {
    if (!text.empty()) run("send-keys -t kelvoran -l " + quoted(text));
    if (enter) run("send-keys -t kelvoran Enter");
  }
  // What the pane shows, row by row.
  std::string screen() const {
    std::string out;
    FILE* pipe =
        popen(("tmux -S " + quoted(socket()) + " capture-pane -p -t kelvoran").c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    pclose(pipe);
    return out;
  }
  // Waits until the pane shows a text, and on the same row after it a second
  // one; false after 5 s.
  bool waitFor(const std::string& text, const std::string& after = "") const {
    for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(20ms)) {
      std::string shown = screen();
      std::size_t at = shown.find(text);
      if (at == std::string::npos) continue;
      std::string row = shown.substr(at, shown.find('\n', at) - at);
      if (row.find(after, text.size()) != std::string::npos) return true;
    }
    return false;
  }

 private:
  static std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  }
  std::string socket() const { return (folder_.path / "socket").string(); }
  int run(const std::string& arguments) const {
    return std::system(
        ("tmux -S " + quoted(socket()) + " " + arguments + " >/dev/null 2>&1").c_str());
  }

  testing::TemporaryFolder folder_{"kelvoran-tmux"};
};

TEST(TerminalTmux, DesignInAnEightyByTwentyFourPane) {
  TmuxPane pane;
  std::string status = (pane.folder() / "status").string();
  ASSERT_TRUE(pane.start(80, 24,
                         "env LANG=C.UTF-8 KELVORAN_DISPLAY=terminal '" +
                             std::string(KELVORAN_BINARY) + "'; echo $? > '" + status +
                             "'; sleep 60"));
  const struct {
    const char* shown;
    const char* typed;
  } steps[] = {
      {"Press <ENTER> to continue.", ""},
      {"Selection is", "1"},
      {"Frequency of operation (in Hertz)=", "1000"},
      {"Magnitude of input signal (pk-pk volts)=", "10"},
      {"Vcc (positive rail in volts)=", "15"},
      {"Trigger point on the input signal (in volts)=", "2"},
      {"Resistor tolerance (1, 5, or 10)=", "5"},
      {"300 KΩ", ""},
      {"Selection is", "3"},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(pane.waitFor(step.shown)) << "waiting for " << step.shown << "\n" << pane.screen();
    std::this_thread::sleep_for(50ms);
    if (*step.typed) {
      pane.type(step.typed, false);
      ASSERT_TRUE(pane.waitFor(step.shown, step.typed)) << "typing " << step.typed << "\n"
                                                        << pane.screen();
    }
    if (std::string(step.shown) == "300 KΩ") {
      for (const char* value : {"51 KΩ", "NE531N", "28 Vpk-pk", "Press <ENTER> to return"})
        EXPECT_NE(pane.screen().find(value), std::string::npos) << value << "\n" << pane.screen();
    }
    pane.type("");
  }
  std::string code;
  for (auto end = std::chrono::steady_clock::now() + 5s;
       code.empty() && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(20ms))
    std::getline(std::ifstream(status) >> std::ws, code);
  EXPECT_EQ(code, "0") << pane.screen();
}

}  // namespace
}  // namespace kelvoran
