#include "zanto/coach/message_reader.h"

#include "support/fixture_messages.h"
#include "zanto/diagnostics/printable_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace zanto {
namespace {

// What one reading gave: whether it succeeded, and then the cycle and the
// characters consumed.
struct TimeReading {
  bool read = false;
  long cycle = 0;
  int consumed = 0;
};

bool operator==(const TimeReading &a, const TimeReading &b) {
  return a.read == b.read && (!a.read || (a.cycle == b.cycle && a.consumed == b.consumed));
}

std::ostream &operator<<(std::ostream &os, const TimeReading &reading) {
  if (!reading.read) {
    return os << "not read";
  }
  return os << "cycle " << reading.cycle << ", " << reading.consumed << " characters";
}

// In an allocation of exactly its size, so that the address sanitizer
// catches a read past the terminating zero.
TimeReading scanned(const std::string &text) {
  const std::unique_ptr<char[]> exact(new char[text.size() + 1]);
  std::copy(text.c_str(), text.c_str() + text.size() + 1, exact.get());
  TimeReading reading;
  reading.read = MessageReader::scanTime(exact.get(), reading.cycle, reading.consumed);
  return reading;
}

// The C library's reading, which the reader reproduces.
TimeReading scannedByTheLibrary(const std::string &text) {
  char name[16];
  TimeReading reading;
  reading.read =
      std::sscanf(text.c_str(), "(%15s %ld %n", name, &reading.cycle, &reading.consumed) == 2;
  return reading;
}

TEST(MessageTimeTest, ReadsTheNameAndCycleAsTheCLibraryDoes) {
  struct Case {
    const char *text;
    TimeReading expected;
  };
  const Case cases[] = {
      {"(see_global 57 ((b) 0 0 0 0))", {true, 57, 15}},
      {"(hear 3000 referee time_over)", {true, 3000, 11}},
      {"(a 5", {true, 5, 4}},
      {"(a 5  \t", {true, 5, 7}},
      {"(a 5x", {true, 5, 4}},
      {"(  a\t\n5\v\f\r)", {true, 5, 10}},
      {"(a +5 ", {true, 5, 6}},
      {"(a -0", {true, 0, 5}},
      {"(a -7 ", {true, -7, 6}},
      {"(a 0x10", {true, 0, 4}},
      {"(a 000000000000000000000000042 ", {true, 42, 31}},
      // A name of more than 15 characters leaves the rest for the number.
      {"(abcdefghijklmno123 5", {true, 123, 20}},
      {"(abcdefghijklmnopq 5", {}},
      // Beyond a long the cycle saturates, as strtol's does.
      {"(a 9223372036854775807 ", {true, LONG_MAX, 23}},
      {"(a 9223372036854775808", {true, LONG_MAX, 22}},
      {"(a 99999999999999999999999999 ", {true, LONG_MAX, 30}},
      {"(a -9223372036854775808", {true, LONG_MIN, 23}},
      {"(a -9223372036854775809", {true, LONG_MIN, 23}},
      {"(a -99999999999999999999999999", {true, LONG_MIN, 30}},
      {" (a 5", {}},
      {"a 5", {}},
      {"(", {}},
      {"", {}},
      {"( ", {}},
      {"(a", {}},
      {"(a ", {}},
      {"(a -", {}},
      {"(a - 5", {}},
      {"(a +-5", {}},
      {"(a x5", {}},
      {"(see_global x)", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << zanto::PrintableText(c.text));
    EXPECT_EQ(c.expected, scannedByTheLibrary(c.text)) << "the table agrees with the C library";
    EXPECT_EQ(c.expected, scanned(c.text));
  }
}

// Texts near the shape of a message: an opening parenthesis most of the
// time, names of any length, every kind of white space (also bytes that are
// white space in no locale a program starts in), signs and long numbers.
std::string randomMessageStart(std::mt19937_64 &random) {
  const auto pick = [&random](const char *from) { return from[random() % std::strlen(from)]; };
  const auto blanks = [&](std::string &text) {
    for (std::size_t count = random() % 3; count > 0; --count) {
      text += random() % 8 == 0 ? pick("\t\n\v\f\r\x85\xa0") : ' ';
    }
  };
  std::string text = random() % 10 == 0 ? std::string(1, pick("( x-")) : "(";
  blanks(text);
  for (std::size_t count = random() % 20; count > 0; --count) {
    text += pick("see_globalhr0123456789()-+");
  }
  blanks(text);
  if (random() % 3 == 0) {
    text += pick("+-");
  }
  for (std::size_t count = random() % (random() % 4 == 0 ? 30 : 6); count > 0; --count) {
    text += pick("0123456789");
  }
  blanks(text);
  for (std::size_t count = random() % 3; count > 0; --count) {
    text += pick("()x9 -");
  }
  return text;
}

TEST(MessageTimeTest, RandomTextsReadAsTheCLibraryReadsThem) {
  std::mt19937_64 random(2110);
  std::size_t read = 0;
  std::size_t failures = 0;
  for (int i = 0; i < 200000 && failures < 10; ++i) {
    const std::string text = randomMessageStart(random);
    const TimeReading expected = scannedByTheLibrary(text);
    const TimeReading reading = scanned(text);
    read += expected.read ? 1 : 0;
    if (!(expected == reading)) {
      ADD_FAILURE() << zanto::PrintableText(text) << ": " << reading << ", the C library "
                    << expected;
      ++failures;
    }
  }
  EXPECT_GT(read, 50000u) << "many texts carry a time";
}

TEST(MessageTimeTest, EveryRecordedMessageReadsAsTheCLibraryReadsIt) {
  std::size_t compared = 0;
  for (const char *file : {"real_server_v9.4.txt", "real_server_v19.txt"}) {
    for (const std::string &message : support::fixtureMessages(file, "")) {
      EXPECT_EQ(scannedByTheLibrary(message), scanned(message))
          << zanto::PrintableText(message.substr(0, 60));
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000u);
}

} // namespace
} // namespace zanto
