// The terminal's bytes become keys whole: escape sequences of every kind,
// sequences split by a slow link, pastes, and replies to queries, which are
// no keys at all.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/terminal/KeyParser.h"

namespace kelvoran {
namespace {

using Time = KeyParser::Time;
using namespace std::chrono_literals;

// Keys as a short text: characters as themselves, the others by name.
std::string spelled(const std::vector<Key>& keys) {
  // Indexed by the number of the KeyCode, so the order must follow the enum's: a code moved there
  // and not here is spelled with another key's name.
  static const char* const names[] = {
      "",         "Enter",     "Backspace", "Delete", "Insert", "Left",  "Right", "Home", "End",
      "CtrlLeft", "CtrlRight", "CtrlEnd",   "Esc",    "Tab",    "Break", "F",     "Other"};
  std::string out;
  for (Key key : keys) {
    if (key.code == KeyCode::Character) {
      // One byte for each character, so expected texts give those above ASCII by their code page
      // 437 byte: é is \x82 and Ω is \xea.
      out += static_cast<char>(key.ch);
    } else {
      out += std::string("<") + names[static_cast<int>(key.code)] + ">";
    }
  }
  return out;
}

// Takes just the keys already complete. Bytes the parser still holds back, such as an Esc that may
// begin a sequence, leave hasKey() false.
std::vector<Key> takeAll(KeyParser& parser) {
  std::vector<Key> keys;
  while (parser.hasKey()) keys.push_back(parser.takeKey());
  return keys;
}

// What the terminal sent, in one piece.
struct SequenceCase {
  const char* name;
  // An octal escape takes three digits at most, so "\0334" is Esc and then the character 4.
  const char* bytes;
  const char* keys;  // spelled()
};

void PrintTo(const SequenceCase& c, std::ostream* out) {
  *out << c.name;
}

class KeyParserSequences : public ::testing::TestWithParam<SequenceCase> {};

// Typed after "12" at a prompt, with "3" after it: the entry keeps "123"
// whatever came between, and an unknown sequence is one Other key (a beep).
TEST_P(KeyParserSequences, AreOneKeyOrNone) {
  const SequenceCase& c = GetParam();
  KeyParser parser(TerminalKeys{}, true);
  // The 3 follows with no pause, so the end of a sequence must be found in its own bytes: the
  // mouse report after Esc [ M takes exactly " !!", and one byte more would swallow the 3.
  parser.feed(std::string("12") + c.bytes + "3", 0ms);
  parser.expire(1s);
  EXPECT_EQ(spelled(takeAll(parser)), std::string("12") + c.keys + "3");
}

// A control character or a new Esc inside a sequence ends it as one Other and still counts itself:
// "\033[1\t" gives <Other><Tab>. For Esc ] strings the number decides: 11 is a colour reply and
// gives nothing, while 2, or a number too big for 32 bits, gives one Other and none of its text.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyParserSequences,
    ::testing::Values(
        SequenceCase{"CtrlLeftXterm", "\033[1;5D", "<CtrlLeft>"},
        SequenceCase{"CtrlRightXterm", "\033[1;5C", "<CtrlRight>"},
        SequenceCase{"CtrlEndXterm", "\033[1;5F", "<CtrlEnd>"},
        SequenceCase{"CtrlEndRxvt", "\033[8^", "<CtrlEnd>"},
        SequenceCase{"CtrlLeftRxvt", "\033Od", "<CtrlLeft>"},
        SequenceCase{"ShiftLeft", "\033[1;2D", "<Other>"},
        SequenceCase{"LeftApplicationMode", "\033OD", "<Left>"},
        SequenceCase{"HomeVt220", "\033[1~", "<Home>"}, SequenceCase{"EndRxvt", "\033[8~", "<End>"},
        SequenceCase{"Delete", "\033[3~", "<Delete>"},
        SequenceCase{"Insert", "\033[2~", "<Insert>"},
        SequenceCase{"F1Application", "\033OP", "<F>"}, SequenceCase{"F13", "\033[25~", "<F>"},
        SequenceCase{"F1LinuxConsole", "\033[[A", "<F>"},
        SequenceCase{"KeypadDigit", "\033Op", "0"},
        SequenceCase{"KeypadEnter", "\033OM", "<Enter>"}, SequenceCase{"Up", "\033[A", "<Other>"},
        SequenceCase{"KeypadBegin", "\033[E", "<Other>"},
        SequenceCase{"ShiftTab", "\033[Z", "<Other>"},
        SequenceCase{"KittyKey", "\033[57399u", "<Other>"},
        SequenceCase{"TitleTyped", "\033]2;pwned\a", "<Other>"},
        SequenceCase{"OscNumberTooLong", "\033]21444444444444444;x\a", "<Other>"},
        SequenceCase{"FocusIn", "\033[I", ""}, SequenceCase{"FocusOut", "\033[O", ""},
        SequenceCase{"MouseSgrPress", "\033[<0;1;1M", ""},
        SequenceCase{"MouseSgrRelease", "\033[<0;12;7m", ""},
        SequenceCase{"MouseX10", "\033[M !!", ""}, SequenceCase{"MouseUrxvt", "\033[32;5;5M", ""},
        SequenceCase{"DeviceAttributes", "\033[?62;22c", ""},
        SequenceCase{"WindowSize", "\033[8;25;80t", ""},
        SequenceCase{"CursorPosition", "\033[12;40R", ""},
        SequenceCase{"KittyGraphics", "\033_Gi=31;OK\033\\", ""},
        SequenceCase{"CapabilityReply", "\033P1+r524742=38\033\\", ""},
        SequenceCase{"ColourReply", "\033]11;rgb:0000/0000/0000\033\\", ""},
        SequenceCase{"ModeReport", "\033[?2026;2$y", ""},
        SequenceCase{"PasteEndAlone", "\033[201~", ""},
        SequenceCase{"EscThenDigit", "\0334", "<Esc>4"},
        SequenceCase{"EscTwice", "\033\033[D", "<Esc><Left>"},
        SequenceCase{"CutByControl", "\033[1\t", "<Other><Tab>"},
        SequenceCase{"CutByEsc", "\033[1;\033[C", "<Other><Right>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyParser, EntryKeyStringsComeBeforeTheXtermForms) {
  // An entry whose Esc [ M is a function key (SCO's F1) keeps it one key.
  KeyParser parser(TerminalKeys({{"\033[M", KeyCode::Function}, {"\033[1;5H", KeyCode::End}}),
                   true);
  // Without the entry, Esc [ M would begin a mouse report and take the 1 and two more bytes with
  // it. Both strings are complete when fed, so the keys are there without a call of expire().
  parser.feed("\033[M1\033[1;5H", 0ms);
  EXPECT_EQ(spelled(takeAll(parser)), "<F>1<End>");
}

// Bytes arriving at times of their own.
struct Arrival {
  Time at;
  const char* bytes;
};

struct SplitCase {
  const char* name;
  std::vector<Arrival> arrivals;
  Time lookedAt;     // when the keys are read (expire() is called)
  const char* keys;  // spelled()
};

void PrintTo(const SplitCase& c, std::ostream* out) {
  *out << c.name;
}

class KeyParserSplits : public ::testing::TestWithParam<SplitCase> {};

// A lone Esc is held for 40 ms, a sequence further along for about 300 ms. The wait starts anew
// with each arrival: "\033[1", ";5" and "D" at 0, 250 and 500 ms still make one <CtrlLeft>, though
// 500 ms pass in all.
TEST_P(KeyParserSplits, AreJoinedWhileALoneEscAnswersAtOnce) {
  const SplitCase& c = GetParam();
  KeyParser parser(TerminalKeys{}, true);
  for (const Arrival& arrival : c.arrivals) {
    // Time must run out before the new bytes join the old. With Esc at 0 ms and "a" at 100 ms,
    // this call gives out the <Esc>, and the "a" is then a key of its own.
    parser.expire(arrival.at);
    parser.feed(arrival.bytes, arrival.at);
  }
  parser.expire(c.lookedAt);
  EXPECT_EQ(spelled(takeAll(parser)), c.keys);
}

// An unfinished UTF-8 character also runs out, as one Other. A paste whose end marker never comes
// is given up too: the arrow at 2000 ms is <Left> again, where inside a paste its Esc would be
// dropped and "[D" typed.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyParserSplits,
    ::testing::Values(
        SplitCase{"EscNotYetAt39ms", {{0ms, "\033"}}, 39ms, ""},
        SplitCase{"EscAt40ms", {{0ms, "\033"}}, 40ms, "<Esc>"},
        SplitCase{"ArrowBytes30msApart", {{0ms, "\033"}, {30ms, "["}, {60ms, "D"}}, 1s, "<Left>"},
        SplitCase{"CtrlArrowOverASlowLink",
                  {{0ms, "\033[1"}, {250ms, ";5"}, {500ms, "D"}},
                  2s,
                  "<CtrlLeft>"},
        SplitCase{"SequenceNotYetAt299ms", {{0ms, "\033[1;"}}, 299ms, ""},
        SplitCase{"SequenceThatNeverEnds", {{0ms, "\033[1;"}, {310ms, "x"}}, 1s, "<Other>x"},
        SplitCase{"EscThenLetterLater", {{0ms, "\033"}, {100ms, "a"}}, 1s, "<Esc>a"},
        SplitCase{"Utf8Halves", {{0ms, "\xc3"}, {20ms, "\xa9"}}, 1s, "\x82"},
        SplitCase{"Utf8CutOff", {{0ms, "\xc3"}, {400ms, "a"}}, 1s, "<Other>a"},
        SplitCase{"ReplyInPieces", {{0ms, "\033[?6"}, {20ms, "2;22"}, {40ms, "c1"}}, 1s, "1"},
        SplitCase{"PasteWithoutItsEnd",
                  {{0ms, "\033[200~ab"}, {500ms, "c"}, {2000ms, "\033[D"}},
                  3s,
                  "abc<Left>"},
        SplitCase{"TitleInPieces", {{0ms, "\033]2;ab"}, {100ms, "c\a2"}}, 1s, "<Other>2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyParser, PasteArrivesAsTypedCharactersWithoutItsMarkers) {
  KeyParser parser(TerminalKeys{}, true);
  parser.feed("\033[200~1,2\r\n3\tΩ\033\x03\033[A", 0ms);
  parser.feed("\033[20", 1ms);  // the end marker in two reads
  parser.feed("1~4\033[D", 2ms);
  parser.expire(1s);
  // Inside the paste \r\n is one Enter, and Esc and Ctrl-C are dropped, which leaves "[A" of the
  // arrow as plain characters. After the end marker the same kind of sequence is a key again,
  // hence <Left>.
  EXPECT_EQ(spelled(takeAll(parser)), "1,2<Enter>3<Tab>\xea[A4<Left>");
}

TEST(KeyParser, RepliesGoWholeToTheirSink) {
  KeyParser parser(TerminalKeys{}, true);
  std::vector<std::string> replies;
  parser.setReplySink([&](std::string_view reply) { replies.emplace_back(reply); });
  // The feed stops between the Esc and the backslash that together end the string, so the parser
  // must keep the Esc as part of the reply and not take it for a key.
  parser.feed("a\033[?62;4c\033_Gi=1;OK\033", 0ms);
  parser.feed("\\b\033P1$r0m\033\\", 5ms);
  EXPECT_EQ(spelled(takeAll(parser)), "ab");
  EXPECT_EQ(replies,
            (std::vector<std::string>{"\033[?62;4c", "\033_Gi=1;OK\033\\", "\033P1$r0m\033\\"}));
}

TEST(KeyParser, OverlongStringIsDroppedToItsEnd) {
  KeyParser parser(TerminalKeys{}, true);
  parser.feed("\033]2;", 0ms);
  // With the four bytes already fed, the first flood passes the limit; the other two check that
  // dropping goes on until the \a. Unlike a short title, the string then gives no Other.
  const std::string flood(KeyParser::longestSequence, 'x');
  for (int i = 0; i < 3; ++i) parser.feed(flood, 1ms);
  parser.feed("\ay", 2ms);
  EXPECT_EQ(spelled(takeAll(parser)), "y");
  // No deadline means that nothing is held back and no wait is left running.
  EXPECT_FALSE(parser.deadline());
}

// A control sequence too long for any key, a reply say, goes whole: none of
// its tail is typed, and what follows it is keys again.
TEST(KeyParser, OverlongControlSequenceIsDroppedWhole) {
  KeyParser parser(TerminalKeys{}, true);
  std::string reply = "\033[?62";
  for (int i = 0; i < 200; ++i) reply += ";4";
  parser.feed(reply.substr(0, 300), 0ms);
  parser.feed(reply.substr(300) + "c1", 1ms);
  EXPECT_EQ(spelled(takeAll(parser)), "1");
  parser.feed("\033[" + std::string(300, '1'), 2ms);
  parser.expire(1s);  // never ended: what comes later is a key
  parser.feed("2", 2s);
  EXPECT_EQ(spelled(takeAll(parser)), "2");
}

// While a query's answer is awaited, a sequence that starts waits a second
// for each byte, Esc alone included: a slow answer is no Escape key and text.
TEST(KeyParser, AwaitedReplyIsGatheredHoweverSlowlyItComes) {
  KeyParser parser(TerminalKeys{}, true);
  std::vector<std::string> replies;
  parser.setReplySink([&](std::string_view reply) { replies.emplace_back(reply); });
  parser.awaitReplies(1000ms);
  const std::string reply = "\033[?62;4;22c";
  KeyParser::Time at = 200ms;
  for (char byte : reply) {
    parser.feed(std::string(1, byte), at);
    at += 90ms;
    parser.expire(at - 1ms);
  }
  parser.feed("1", at);
  EXPECT_EQ(spelled(takeAll(parser)), "1");
  EXPECT_EQ(replies, std::vector<std::string>{reply});
  // Once the answers are no longer awaited, Esc is the key again.
  parser.feed("\033", 2000ms);
  parser.expire(2041ms);
  EXPECT_EQ(spelled(takeAll(parser)), "<Esc>");
}

TEST(KeyParser, PlainLocaleBytesAboveAsciiAreUnknownCharacters) {
  KeyParser parser(TerminalKeys{}, false);
  parser.feed("a\xc3\xa9", 0ms);
  // With false as the second argument each byte stands alone: the two bytes of é are two Others,
  // and the first does not wait for the second.
  EXPECT_EQ(spelled(takeAll(parser)), "a<Other><Other>");
}

}  // namespace
}  // namespace kelvoran
