// Random terminal input through the key parser, in reads of random sizes at
// random times, replies awaited or not: it never fails, no character key is a control, replies are
// whole sequences, and once the waits have passed nothing is left pending.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/KeyParser.h"

using namespace kelvoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  KeyParser parser(TerminalKeys({{"\033[M", KeyCode::Function}}), (data[0] & 1) != 0);
  std::size_t replies = 0;
  parser.setReplySink([&](std::string_view reply) {
    if (reply.empty() || reply[0] != '\033') std::abort();
    ++replies;
  });
  KeyParser::Time now{0};
  // Half the inputs come while a query's replies are awaited.
  if (data[0] & 2) parser.awaitReplies(KeyParser::Time(1000));
  // Each read: a byte for its length, a byte for the time since the last one.
  for (std::size_t i = 1; i + 2 <= size;) {
    const std::size_t length = data[i] % 32;
    now += KeyParser::Time(data[i + 1] * 2);
    i += 2;
    const std::size_t take = std::min(length, size - i);
    parser.expire(now);
    parser.feed(std::string_view(reinterpret_cast<const char*>(data + i), take), now);
    i += take;
    while (parser.hasKey()) {
      Key key = parser.takeKey();
      if (key.code == KeyCode::Character && key.ch < 32) std::abort();
    }
  }
  parser.expire(now + std::chrono::hours(1));
  while (parser.hasKey()) parser.takeKey();
  if (parser.deadline()) std::abort();  // every wait has passed
  return 0;
}
