#include "zanto/visual/internal/decimal_reader.h"

#include "replay/log_file.h"
#include "visual/visual_test_support.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace zanto {
namespace {

using visual_test::ExactText;

std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

std::string shownReading(const char *way, double value, const char *end, const char *text) {
  char shown[96];
  std::snprintf(shown, sizeof(shown), " %s %a ending at %td", way, value, end - text);
  return shown;
}

/// Whether `text` has at least `count` characters before its terminating zero.
bool holdsCharacters(const char *text, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (text[i] == '\0') {
      return false;
    }
  }
  return true;
}

/// Reads the number at the start of `text` every way: the short way, the
/// general conversion, and the two ways of the usual shape when they take
/// it (eight characters at a time only when `text` holds 17 more bytes up to
/// its terminating zero). An empty string when they agree on its end and on
/// every bit of its value, otherwise what differs.
std::string disagreement(const char *text) {
  double general = 0.0;
  const char *general_end = readDecimalGenerally(text, general);
  std::string differs;
  const auto compare = [&](const char *way, const char *end, double value) {
    if (end != nullptr && (end != general_end || bitsOf(value) != bitsOf(general))) {
      differs += shownReading(way, value, end, text);
    }
  };
  // Each reading is taken before its value is passed on: the order in which
  // a call's arguments are evaluated is the compiler's choice.
  double quick = 0.0;
  const char *quick_end = readDecimal(text, quick);
  EXPECT_NE(nullptr, quick_end) << "the short way reads every number";
  compare("short way", quick_end, quick);
  double plain = 0.0;
  const char *plain_end = readPlainDecimal(text, plain);
  compare("usual shape", plain_end, plain);
  if (holdsCharacters(text, 17)) {
    double wide = 0.0;
    const char *wide_end = readPlainDecimalWide(text, wide);
    compare("eight at a time", wide_end, wide);
  }
  if (differs.empty()) {
    return "";
  }
  char number[48];
  std::snprintf(number, sizeof(number), "%.40s:", text);
  return number + differs + shownReading("generally", general, general_end, text);
}

/// Whether the reading eight characters at a time takes the number at the
/// start of `text`, which must hold 17 more bytes.
bool readWide(const char *text) {
  double value = 0.0;
  return readPlainDecimalWide(text, value) != nullptr;
}

std::vector<std::filesystem::path> serverRecordings() {
  std::vector<std::filesystem::path> paths;
  for (const auto &entry : std::filesystem::directory_iterator(ZANTO_FIXTURES_DIR)) {
    const std::string name = entry.path().filename().string();
    const bool text = name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
    const bool zipped_text = name.size() > 7 && name.compare(name.size() - 7, 7, ".txt.gz") == 0;
    if (text || zipped_text) {
      paths.push_back(entry.path());
    }
  }
  return paths;
}

bool isNumberCharacter(char c) {
  return std::strchr("0123456789.eE+-", c) != nullptr && c != '\0';
}

// Every number the server wrote, and every tail of one that is itself a
// number ("-0.0589", "0.0589", ".0589", "0589", ...), read both ways.
TEST(DecimalReaderTest, EveryNumberOfTheRecordingsReadsAsTheGeneralConversionReadsIt) {
  const std::vector<std::filesystem::path> paths = serverRecordings();
  ASSERT_GE(paths.size(), 4u) << "the recorded server sessions in " << ZANTO_FIXTURES_DIR;
  std::size_t numbers = 0;
  std::size_t read_wide = 0;
  for (const std::filesystem::path &path : paths) {
    const std::string text = replay::LogFile::read(path.string()).text;
    ASSERT_FALSE(text.empty()) << path;
    std::size_t failures = 0;
    for (std::size_t i = 0; i < text.size() && failures < 10; ++i) {
      if (!startsDecimal(text.c_str() + i)) {
        continue;
      }
      const bool whole_number = i == 0 || !isNumberCharacter(text[i - 1]);
      numbers += whole_number ? 1 : 0;
      read_wide += whole_number && text.size() - i >= 17 && readWide(text.c_str() + i) ? 1 : 0;
      const std::string differs = disagreement(text.c_str() + i);
      if (!differs.empty()) {
        ADD_FAILURE() << path.filename() << " at " << i << ": " << differs;
        ++failures;
      }
    }
  }
  EXPECT_GT(numbers, 1000000u) << "the whole game's views were read";
  EXPECT_GT(read_wide, numbers * 9 / 10) << "nearly every number is read eight at a time";
}

struct EdgeCase {
  const char *text;
  double value;
  std::size_t length;
};

// Where the short ways stop and the general conversion takes over: the 15th
// and 16th significant digit, powers of ten of 22 and 23, exponents that are
// not part of the number, zeros and signs, and the digits before and after
// the point that fit a word of eight characters. Each number is read at the
// very end of a text and with the rest of a view after it.
TEST(DecimalReaderTest, EdgesOfTheShortWaysReadAsTheGeneralConversion) {
  const EdgeCase cases[] = {
      {"123456789012345", 123456789012345.0, 15},
      {"1234567890123456", 1234567890123456.0, 16},
      {"9007199254740993", 9007199254740992.0, 16},
      {"0.000000000000000000001234567890123456", 1.234567890123456e-21, 38},
      {"1e22", 1e22, 4},
      {"1e23", 1e23, 4},
      {"1e-22", 1e-22, 5},
      {"1e-23", 1e-23, 5},
      {"0.1e-21 ", 1e-22, 7},
      {"123e-25", 1.23e-23, 7},
      {"-50.06)", -50.06, 6},
      {"+7.5", 7.5, 4},
      {"-.5", -0.5, 3},
      {"1.e5", 1e5, 4},
      {"1.", 1.0, 2},
      {"1e", 1.0, 1},
      {"1E+x", 1.0, 1},
      {"2e-", 2.0, 1},
      {"3-4", 3.0, 1},
      {"2.5.1", 2.5, 3},
      {"-0", -0.0, 2},
      {"0e999", 0.0, 5},
      {"-0.000e-3", -0.0, 9},
      {"00012.50", 12.5, 8},
      {"1e-05", 1e-05, 5},
      {"-9.25564e-05", -9.25564e-05, 12},
      {"1e999", HUGE_VAL, 5},
      {"1e-999", 0.0, 6},
      {"1e100001", HUGE_VAL, 8},
      {"0.0000000000000000000000000000000000000000001e100000", HUGE_VAL, 52},
      {"0.", 0.0, 2},
      {".5", 0.5, 2},
      {"+3", 3.0, 2},
      {"1e5", 1e5, 3},
      {"5.e3", 5e3, 4},
      {"00000000000000012.5", 12.5, 19},
      {"99999999999999.9", 99999999999999.9, 16},
      {"1234567.5", 1234567.5, 9},
      {"1234567.", 1234567.0, 8},
      {"12345678.5", 12345678.5, 10},
      {"0.12345678", 0.12345678, 10},
      {"0.123456789", 0.123456789, 11},
      {"-1234567.12345678", -1234567.12345678, 17},
      {"-0.0", -0.0, 4},
      {"9.9999999e", 9.9999999, 9},
  };
  for (const EdgeCase &c : cases) {
    SCOPED_TRACE(c.text);
    for (const std::string continuation : {"", " 0) ((p \"TeamA\" 1) 0 0 0 0 0 0))"}) {
      const ExactText text(c.text + continuation);
      double value = 0.0;
      const char *end = readDecimal(text.c_str(), value);
      EXPECT_EQ(bitsOf(c.value), bitsOf(value)) << value;
      EXPECT_EQ(c.length, static_cast<std::size_t>(end - text.c_str()));
      EXPECT_EQ("", disagreement(text.c_str()));
    }
  }
}

std::string printed(const char *format, int precision, double value) {
  char text[400];
  std::snprintf(text, sizeof(text), format, precision, value);
  return text;
}

// A double of the kinds the server prints: positions and speeds, tiny and
// huge magnitudes, and any bit pattern at all.
double randomDouble(std::mt19937_64 &random) {
  switch (random() % 4) {
  case 0:
    return std::uniform_real_distribution<double>(-60.0, 60.0)(random);
  case 1:
    return std::uniform_real_distribution<double>(-1.0, 1.0)(random) *
           std::pow(10.0, std::uniform_int_distribution<int>(-12, 6)(random));
  case 2:
    return std::uniform_real_distribution<double>(-1.0, 1.0)(random) *
           std::pow(10.0, std::uniform_int_distribution<int>(-320, 308)(random));
  default: {
    double value = 0.0;
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof(value));
    return std::isfinite(value) ? value : 1.0;
  }
  }
}

TEST(DecimalReaderTest, RandomPrintedDoublesReadAsTheGeneralConversionReadsThem) {
  std::mt19937_64 random(20240622);
  const char *const formats[] = {"%.*g", "%.*f", "%.*e"};
  std::size_t failures = 0;
  for (int i = 0; i < 200000 && failures < 10; ++i) {
    const double value = randomDouble(random);
    const char *format = formats[random() % 3];
    // Mostly the server's six significant digits, sometimes every digit.
    const int precision =
        random() % 4 == 0 ? static_cast<int>(random() % 18) : static_cast<int>(random() % 7);
    // With room after it, so that every way may take it.
    const std::string text = printed(format, precision, value) + ")" + std::string(16, ' ');
    const std::string differs = disagreement(text.c_str());
    if (!differs.empty()) {
      ADD_FAILURE() << differs;
      ++failures;
    }
  }
}

// Any run of the characters a number is made of, with the shapes of a
// number more likely than not: leading zeros, long fractions, exponents
// with and without digits, stray signs and points after the number.
std::string randomDigitString(std::mt19937_64 &random) {
  const auto pick = [&random](const char *from) { return from[random() % std::strlen(from)]; };
  const auto digits = [&random, &pick](std::string &text, std::size_t most) {
    const std::size_t count = random() % (most + 1);
    for (std::size_t i = 0; i < count; ++i) {
      text += random() % 3 == 0 ? '0' : pick("0123456789");
    }
  };
  std::string text;
  if (random() % 2 == 0) {
    text += pick("+-");
  }
  digits(text, random() % 4 == 0 ? 25 : 4);
  if (random() % 3 != 0) {
    text += '.';
    digits(text, random() % 4 == 0 ? 25 : 9);
  }
  if (random() % 3 == 0) {
    text += pick("eE");
    if (random() % 2 == 0) {
      text += pick("+-");
    }
    digits(text, random() % 8 == 0 ? 7 : 3);
  }
  const std::size_t tail = random() % 3;
  for (std::size_t i = 0; i < tail; ++i) {
    text += pick("0123456789.eE+- )");
  }
  return text;
}

TEST(DecimalReaderTest, RandomDigitStringsReadAsTheGeneralConversionReadsThem) {
  std::mt19937_64 random(622);
  std::size_t compared = 0;
  std::size_t failures = 0;
  for (int i = 0; i < 300000 && failures < 10; ++i) {
    const std::string digits = randomDigitString(random);
    if (!startsDecimal(digits.c_str())) {
      continue;
    }
    ++compared;
    // At the very end of the text, and with room after it.
    const ExactText text(digits);
    const ExactText roomy(digits + std::string(17, ' '));
    const std::string differs = disagreement(text.c_str()) + disagreement(roomy.c_str());
    if (!differs.empty()) {
      ADD_FAILURE() << differs;
      ++failures;
    }
  }
  EXPECT_GT(compared, 150000u) << "most strings start a number";
}

} // namespace
} // namespace zanto
