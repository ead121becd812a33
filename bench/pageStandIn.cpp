// pageStandIn: a program that does no work, for the least time a program pays
// to answer the Enter of the last prompt with a page on a pseudo-terminal
// (bench/terminal_page.sh). It echoes what it reads and, for a carriage return
// that follows a lone "5" (the tolerance), writes N bytes at once.
//
//   pageStandIn N
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const std::size_t bytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 0;
  termios modes{};
  tcgetattr(STDIN_FILENO, &modes);
  cfmakeraw(&modes);
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  const std::string page(bytes, 'x');
  if (write(STDOUT_FILENO, "title", 5) != 5) return 1;
  bool tolerance = false;
  char typed[256];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, typed, sizeof typed);
    if (n <= 0) return 0;
    const bool enter = typed[0] == '\r';
    const std::string& answer = tolerance && enter ? page : std::string(typed, n);
    if (write(STDOUT_FILENO, answer.data(), answer.size()) < 0) return 1;
    tolerance = n == 1 && typed[0] == '5';
  }
}
