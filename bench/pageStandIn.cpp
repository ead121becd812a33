// pageStandIn: a program that does no work, for the least time a program pays
// to answer the Enter of the last prompt with a page on a pseudo-terminal
// (bench/terminal_page.sh). It echoes what it reads and, for each carriage
// return that follows a lone "5" (the tolerance), writes the next count of
// bytes at once: N1 at the first, N2 at the second, and so on.
//
//   pageStandIn N1 [N2...]
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  termios modes{};
  tcgetattr(STDIN_FILENO, &modes);
  cfmakeraw(&modes);
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  if (write(STDOUT_FILENO, "title", 5) != 5) return 1;
  int page = 1;
  bool tolerance = false;
  char typed[256];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, typed, sizeof typed);
    if (n <= 0) return 0;
    std::string answer(typed, static_cast<std::size_t>(n));
    if (tolerance && typed[0] == '\r' && page < argc)
      answer.assign(std::strtoul(argv[page++], nullptr, 10), 'x');
    if (write(STDOUT_FILENO, answer.data(), answer.size()) < 0) return 1;
    tolerance = n == 1 && typed[0] == '5';
  }
}
