// The text functions: numericValue's reading of a number, upperCase,
// leftPart and repeatChar.
#include "TextFunctions.h"

#include <cstdlib>
#include <string>

namespace kelvoran {

namespace {

// Reads a text left to right, skipping blanks, tabs and line ends wherever
// they stand.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The next character that is not skipped, or 0 at the end.
  char peek() {
    while (i_ < text_.size() && isSkipped(text_[i_])) ++i_;
    return i_ < text_.size() ? text_[i_] : '\0';
  }
  void take() { ++i_; }
  // How many characters have been taken or skipped.
  std::size_t position() const { return i_; }

 private:
  static bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  std::string_view text_;
  std::size_t i_ = 0;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value of a digit in a base up to 16, or -1.
int digitValue(char c, int base) {
  int v = isDigit(c)               ? c - '0'
          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                   : -1;
  return v < base ? v : -1;
}

// The digits after "&H", "&O" or "&" as a whole number; unbounded and never
// negative, exact up to 2^53 and rounded beyond.
NumberRead wholeNumber(Reader& in, int base) {
  NumberRead read;
  for (int d; (d = digitValue(in.peek(), base)) >= 0; in.take()) {
    read.value = read.value * base + d;
    read.digits = true;
  }
  read.length = in.position();
  return read;
}

// An exponent magnitude past which every value has long over- or underflowed;
// the count stops growing there so that any number of digits is safe.
constexpr long exponentLimit = 1000000000L;

}  // namespace

double numericValue(std::string_view text) {
  return readNumber(text).value;
}

NumberRead readNumber(std::string_view text) {
  Reader in(text);
  if (in.peek() == '&') {
    in.take();
    char form = in.peek();
    if (form == 'H' || form == 'h') {
      in.take();
      return wholeNumber(in, 16);
    }
    if (form == 'O' || form == 'o') in.take();
    return wholeNumber(in, 8);
  }

  // The number is rebuilt as digits and an exponent without a point (strtod
  // would take the point from the locale) and handed to strtod, which gives the
  // nearest double, or infinity or zero beyond the double's range.
  std::string number;
  if (in.peek() == '+' || in.peek() == '-') {
    if (in.peek() == '-') number += '-';
    in.take();
  }
  bool anyDigit = false;
  bool point = false;
  long exponent = 0;  // shifted by the digits after the point
  for (char c; (c = in.peek()) != '\0'; in.take()) {
    if (isDigit(c)) {
      number += c;
      anyDigit = true;
      if (point) --exponent;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return {0, in.position(), false};

  char letter = in.peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    in.take();
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
      negative = in.peek() == '-';
      in.take();
    }
    long written = 0;
    for (; isDigit(in.peek()); in.take()) {
      if (written < exponentLimit) written = written * 10 + (in.peek() - '0');
    }
    exponent += negative ? -written : written;
  }
  number += 'e' + std::to_string(exponent);
  return {std::strtod(number.c_str(), nullptr), in.position(), true};
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string leftPart(std::string_view text, int count) {
  return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

std::string repeatChar(int count, int code) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

}  // namespace kelvoran
