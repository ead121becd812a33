/* oneByte: the least a program started on a terminal can do, in C: it prints
   one byte and ends. bench/run measures the start-up against it. */
#include <unistd.h>

int main(void) {
  return write(STDOUT_FILENO, "x", 1) == 1 ? 0 : 1;
}
