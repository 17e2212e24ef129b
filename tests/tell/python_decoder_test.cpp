/*
 * Checks that the Python decoder and the C++ decoder agree line for line. Sixty random encoder
 * messages go into a temporary file, one per line, along with each malformed text both as written
 * and re-signed. python3 runs decode_lines.py on that file with the zanto/tell directory. Each
 * line it prints must equal canonical() of the C++ decode of the same text, so both sides must use
 * the same separators and the same error wording.
 */
#include "support/child_process.h"
#include "zanto/tell/tell_decoder.h"
#include "zanto/tell/tell_encoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

using namespace zanto::tell;

namespace {

// Two levels above the fixtures directory; the paths below expect this to be the source root
// holding tests/tell and zanto/tell.
const std::string SOURCE_DIR = std::string(ZANTO_FIXTURES_DIR) + "/../..";

std::string teamText(Team team) {
  return team == Team::Ours ? "ours" : "theirs";
}

// The line tests/tell/decode_lines.py prints for the Python decoder's result.
struct CanonicalItem {
  std::ostream &out;
  void operator()(const TypesItem &item) const {
    out << "T";
    for (const TypeEntry &e : item.entries) {
      out << ' ' << e.unum << ':' << e.type;
    }
  }
  void operator()(const FormationItem &item) const {
    out << "F " << teamText(item.team) << ' ' << item.name();
    for (const RoleEntry &r : item.roles) {
      out << ' ' << r.unum << ':' << r.line << ':' << r.place << ':' << r.x << ':' << r.y;
    }
  }
  // Each player of the team gives one token: its stamina step followed by 'f' if recovery has
  // fallen or '.' if not, or '-' when its condition is unknown.
  void operator()(const ConditionItem &item) const {
    out << "C " << teamText(item.team);
    for (const PlayerCondition &p : item.players) {
      out << ' ';
      if (p.known) {
        out << p.stamina_step << (p.recovery_fallen ? 'f' : '.');
      } else {
        out << '-';
      }
    }
  }
  void operator()(const DefensiveLineItem &item) const {
    out << "D " << teamText(item.team) << ' ' << item.x;
  }
};

// A failed decode becomes "error: " plus its reason, so the script must print the same reason
// text; the items of a good message are joined by " | ".
std::string canonical(const Decoded &decoded) {
  if (!decoded) {
    return "error: " + decoded.error;
  }
  std::ostringstream out;
  for (std::size_t i = 0; i < decoded.message->items.size(); ++i) {
    out << (i == 0 ? "" : " | ");
    std::visit(CanonicalItem{out}, decoded.message->items[i]);
  }
  return out.str();
}

// Messages of random items of every kind, as the encoder writes them.
std::vector<std::string> encodedMessages(int count) {
  // A fixed seed gives the same sixty messages on every run, so a mismatch can be reproduced.
  std::mt19937 random(7);
  // Draws 0 to n-1; below(121) - 60, for example, spans -60 to 60.
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<std::string> messages;
  for (int m = 0; m < count; ++m) {
    std::vector<std::string> items;
    for (int kind = 0; kind < 4; ++kind) {
      if (below(2) == 0) {
        continue;
      }
      const Team team = below(2) == 0 ? Team::Ours : Team::Theirs;
      Item item;
      if (kind == 0) {
        TypesItem types;
        for (int unum = 1; unum <= TEAM_SIZE; ++unum) {
          // Each uniform number gets an entry with a one-in-three chance, and the last one is
          // forced in when none was chosen, since an empty types item encodes to nothing; types
          // run from -1 to 18.
          if (below(3) == 0 || (unum == TEAM_SIZE && types.entries.empty())) {
            types.entries.push_back(TypeEntry{unum, below(20) - 1});
          }
        }
        item = types;
      } else if (kind == 1) {
        FormationItem formation;
        formation.team = team;
        // Three formations in four get 4-3-3 lines with roles for uniform numbers 2 to 11; the
        // rest keep no lines and no roles.
        if (below(4) != 0) {
          formation.lines = {4, 3, 3};
          int unum = 2;
          for (int line = 1; line <= 3; ++line) {
            for (int place = 1; place <= formation.lines[line - 1]; ++place) {
              formation.roles.push_back(
                  RoleEntry{unum++, line, place, below(121) - 60, below(121) - 60});
            }
          }
        }
        item = formation;
      } else if (kind == 2) {
        ConditionItem condition;
        condition.team = team;
        for (PlayerCondition &p : condition.players) {
          p.known = below(5) != 0;
          p.stamina_step = p.known ? below(STAMINA_STEPS) : 0;
          p.recovery_fallen = p.known && below(2) == 0;
        }
        item = condition;
      } else {
        item = DefensiveLineItem{team, below(121) - 60};
      }
      items.push_back(Encoder::item(item));
    }
    // If all four kinds were skipped the message would hold no item, which the decoder refuses;
    // one defensive line item fills it.
    if (items.empty()) {
      items.push_back(Encoder::item(DefensiveLineItem{Team::Theirs, 0}));
    }
    messages.push_back(Encoder::message(items));
  }
  return messages;
}

} // namespace

// The Python decoder, written from the README's table, reads what the encoder
// writes as the C++ decoder does, and refuses malformed texts for the same reason.
TEST(PythonDecoder, ReadsWhatTheCppDecoderReads) {
  std::vector<std::string> texts = encodedMessages(60);
  const std::vector<std::string> malformed = {
      "(player_types (1 0)(2 3)(3 -1)(4 11)(5 -1)(6 -1)(7 -1)(8 -1)(9 -1)(10 -1)(11 -1))",
      "hello",
      "<1",
      "<1T1\"0",
      "<2T1901i",
      "<1T290130iD10BQ",
      "<1T290130iD10P",
      "<1X12",
      "<1T0",
      "<1T1c01",
      "<1T29019_1",
      "<1T2901901",
      "<1F21000",
      "<1F101",
      "<1F11112210W0W",
      "<1F11112120W0W",
      "<1F11112111X0W",
      "<1C10000000000",
      "<1C1h0000000000",
      "<1D1",
      "<1D1Y0",
      "<1D10BT",
      "<1T290130iD10BP"};
  for (const std::string &text : malformed) {
    // Signed anew, so that the fault each shows is the one that stops the decoders.
    const std::string body = text.size() > 2 ? text.substr(0, text.size() - 1) : text;
    texts.push_back(text);
    // The body drops the last character, taken as the old check character; texts of two characters
    // or fewer, like "<1", are signed whole.
    texts.push_back(body + checkCharacter(body));
  }
  const std::string input = ::testing::TempDir() + "tell_python_input.txt";
  // The temporary stream is destroyed, and so flushed and closed, at the end of this statement,
  // before Python reads the file.
  std::ofstream(input) << [&texts] {
    std::string all;
    for (const std::string &t : texts) {
      all += t + "\n";
    }
    return all;
  }();

  zanto::support::ChildProcess python;
  ASSERT_TRUE(python.start("/usr/bin/env", {"python3", SOURCE_DIR + "/tests/tell/decode_lines.py",
                                            SOURCE_DIR + "/zanto/tell", input}));
  ASSERT_TRUE(python.waitForExit(30000));
  ASSERT_EQ(python.exitStatus(), 0) << python.standardError();
  std::istringstream lines(python.standardOutput());
  std::size_t errors = 0;
  for (const std::string &text : texts) {
    std::string line;
    // The script must print exactly one line per input line, in the same order.
    ASSERT_TRUE(std::getline(lines, line)) << "no line for " << text;
    const std::string expected = canonical(decode(text));
    EXPECT_EQ(line, expected) << text;
    errors += expected.rfind("error: ", 0) == 0 ? 1 : 0;
  }
  // The 23 malformed texts give 46 lines, so more than 23 of all lines must be refused.
  EXPECT_GT(errors, malformed.size()); // the table is mostly refused, the messages never
  std::remove(input.c_str());
}
