/*
 * Pins the tell format from both ends. Items encoded and decoded must come back equal, and encoded
 * items must have fixed lengths. Values outside a field's range encode to an empty string, and
 * malformed texts decode to no message with a reason that names the fault and its position. The
 * last test checks Facts, which turns formations and stamina estimates into items in the
 * listener's frame, rounded to whole numbers.
 */
#include "zanto/tell/tell_decoder.h"
#include "zanto/tell/tell_encoder.h"
#include "zanto/tell/tell_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zanto;
using namespace zanto::tell;

namespace {

// Ten roles for uniform numbers 2 to 11 over lines of 4, 4 and 2; home x is -40 + 12 * line and y
// is -30 + 15 * place, so number 2 sits at (-28, -15) and 11 at (-4, 0), all inside the ±60 the
// fields take.
FormationItem fourFourTwo(Team team) {
  FormationItem item;
  item.team = team;
  item.lines = {4, 4, 2};
  const int places[10][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1},
                             {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}};
  for (int i = 0; i < 10; ++i) {
    RoleEntry role;
    role.unum = i + 2;
    role.line = places[i][0];
    role.place = places[i][1];
    role.x = -40 + 12 * role.line;
    role.y = -30 + 15 * role.place;
    item.roles.push_back(role);
  }
  return item;
}

// The fifth player (index 4) stays unknown; the others take step i % STAMINA_STEPS, and indexes 0,
// 3, 6 and 9 have a fallen recovery.
ConditionItem someCondition(Team team) {
  ConditionItem item;
  item.team = team;
  for (int i = 0; i < TEAM_SIZE; ++i) {
    if (i != 4) { // not on the field: no estimate
      item.players[i].known = true;
      item.players[i].stamina_step = i % STAMINA_STEPS;
      item.players[i].recovery_fallen = i % 3 == 0;
    }
  }
  return item;
}

// Encodes each item on its own, then Encoder::message adds the leading '<' with the version and
// the trailing check character.
std::string messageOf(const std::vector<Item> &items) {
  std::vector<std::string> texts;
  for (const Item &item : items) {
    texts.push_back(Encoder::item(item));
  }
  return Encoder::message(texts);
}

} // namespace

TEST(TellFormat, EveryItemComesBackAsItWasTold) {
  TypesItem all;
  for (int unum = 1; unum <= TEAM_SIZE; ++unum) {
    all.entries.push_back(TypeEntry{unum, unum == 5 ? -1 : unum + 6});
  }
  TypesItem changed;
  // Out of uniform-number order on purpose; comparing the item vectors checks that the order
  // survives.
  changed.entries = {{9, 0}, {3, 17}};
  DefensiveLineItem line;
  line.x = -23;
  // Covers an empty formation, both ends of the defensive line at ±60, and a type number far
  // larger than the others.
  const std::vector<std::vector<Item>> messages = {
      {all},
      {changed, someCondition(Team::Theirs)},
      {fourFourTwo(Team::Theirs), line},
      {FormationItem{}, someCondition(Team::Ours), DefensiveLineItem{Team::Ours, 60}},
      {DefensiveLineItem{Team::Theirs, -60}, TypesItem{{{11, 3842}}}},
  };
  for (const std::vector<Item> &items : messages) {
    const std::string text = messageOf(items);
    SCOPED_TRACE(text);
    const Decoded decoded = decode(text);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.message->version, FORMAT_VERSION);
    EXPECT_EQ(decoded.message->items, items);
  }
}

TEST(TellFormat, ItemsHaveTheLengthsOfTheTable) {
  TypesItem two;
  two.entries = {{9, 0}, {3, 17}};
  EXPECT_EQ(Encoder::item(two), "T290130i");
  EXPECT_EQ(Encoder::item(DefensiveLineItem{Team::Theirs, -23}), "D10B");
  // Four characters as in an empty formation, three more, and seven for each of the ten roles: 77
  // in all.
  EXPECT_EQ(Encoder::item(fourFourTwo(Team::Theirs)).size(), 4u + 3u + 7u * 10u);
  EXPECT_EQ(Encoder::item(someCondition(Team::Ours)).size(), 13u);
  EXPECT_EQ(Encoder::item(FormationItem{}), "F100");
  // The example of the README.
  EXPECT_EQ(Encoder::message({"T290130i", "D10B"}), "<1T290130iD10BP");
}

TEST(TellFormat, ValuesTheFieldsCannotHoldGiveNoItem) {
  FormationItem bad_line = fourFourTwo(Team::Theirs);
  bad_line.roles[0].line = 4;
  FormationItem bad_place = fourFourTwo(Team::Theirs);
  bad_place.roles[9].place = 3;
  FormationItem far = fourFourTwo(Team::Theirs);
  far.roles[2].x = 61;
  ConditionItem step = someCondition(Team::Theirs);
  step.players[3].stamina_step = STAMINA_STEPS;
  const std::vector<Item> items = {TypesItem{},
                                   TypesItem{{{12, 0}}},
                                   TypesItem{{{1, -2}}},
                                   bad_line,
                                   bad_place,
                                   far,
                                   step,
                                   DefensiveLineItem{Team::Ours, -61}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(Encoder::item(items[i]), "") << "item " << i;
  }
}

TEST(TellFormat, MalformedTextsGiveAReasonAndNoValue) {
  // The two check-character cases replace the last character with 'a' or 'b', whichever differs,
  // or drop the character before it.
  const std::string good = messageOf({TypesItem{{{9, 0}, {3, 17}}}});
  // A message with a right check character whose body is wrong.
  auto signed_ = [](const std::string &body) { return body + checkCharacter(body); };
  // Each reason is searched for as part of the error; positions count characters from 0, so in
  // "<1X12" the X is at 2.
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"", "empty text"},
      {"(player_types (1 0)(2 3)(3 -1)(4 11)(5 -1)(6 -1)(7 -1)(8 -1)(9 -1)(10 -1)(11 -1))",
       "does not start with '<'"},
      {"hello", "does not start with '<'"},
      {"<1T1\"0", "outside the alphabet"},
      {"<1", "too short"},
      {signed_("<2T1901"), "version '2' is not known"},
      {signed_("<<T1901"), "version '<' is not known"},
      {good.substr(0, good.size() - 1) + (good.back() == 'a' ? 'b' : 'a'), "check character"},
      {good.substr(0, good.size() - 2) + good.back(), "check character"},
      {signed_("<1"), "no item"},
      {signed_("<1X12"), "unknown item 'X' at 2"},
      {signed_("<1T29109"), "T item: type at 8 is cut short"},
      {signed_("<1T0"), "type count at 3 is 0, not 1 to 11"},
      {signed_("<1T1c01"), "uniform number at 4 is 12, not 1 to 11"},
      {signed_("<1T29019_1"), "'_' is no digit"},
      {signed_("<1T2901901"), "uniform number 9 twice"},
      {signed_("<1F21000"), "team at 3 is 2, not 0 to 1"},
      {signed_("<1F1010"), "lines and roles, or neither"},
      {signed_("<1F101"), "lines and roles, or neither"},
      {signed_("<1F11112210W0W"), "line at 8 is 2, not 1 to 1"},
      {signed_("<1F11112120W0W"), "place at 9 is 2, not 1 to 1"},
      {signed_("<1F11112111X0W"), "home x at 10 is 121"},
      {signed_("<1C10000000000"), "condition at 14 is cut short"},
      {signed_("<1C1h0000000000"), "condition at 4 is 17, not 0 to 16"},
      {signed_("<1D1"), "line x at 4 is cut short"},
      {signed_("<1D1Y0"), "line x at 4 is 3720"},
      {signed_("<1D10BT"), "type count at 7 is cut short"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    const Decoded decoded = decode(c.text);
    EXPECT_FALSE(decoded);
    EXPECT_FALSE(decoded.message.has_value());
    EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
  }
}

TEST(TellFormat, FactsAreToldInTheListenersFrame) {
  Formation formation;
  formation.known = true;
  formation.name = "1-1";
  formation.lines = {1, 1};
  formation.roles = {FormationRole{7, 2, 1, Vec2D(10.4, -20.6)},
                     FormationRole{2, 1, 1, Vec2D(-30.5, 3.2)}};
  const FormationItem left = Facts::formation(formation, Team::Theirs, LEFT);
  ASSERT_EQ(left.roles.size(), 2u);
  EXPECT_EQ(left.roles[0], (RoleEntry{2, 1, 1, -31, 3})); // by uniform number; a half away from 0
  EXPECT_EQ(left.roles[1], (RoleEntry{7, 2, 1, 10, -21}));
  const FormationItem right = Facts::formation(formation, Team::Theirs, RIGHT);
  // On the right both coordinates change sign before rounding: (10.4, -20.6) gives (-10, 21).
  EXPECT_EQ(right.roles[1], (RoleEntry{7, 2, 1, -10, 21}));
  EXPECT_EQ(right.name(), "1-1");

  formation.known = false;
  // An unknown formation gives neither a known formation item nor a defensive line.
  EXPECT_FALSE(Facts::formation(formation, Team::Ours, LEFT).known());
  EXPECT_FALSE(Facts::defensiveLine(formation, Team::Ours, LEFT));
  formation.defensive_line_known = true;
  formation.usual_defensive_line_x = -80.0;
  // -80 on the right becomes 80 and comes out as 60, the largest x an item holds.
  EXPECT_EQ(Facts::defensiveLine(formation, Team::Ours, RIGHT)->x, 60);

  StaminaEstimate tired;
  tired.stamina = 2999.0;
  tired.recovery = 0.9985;
  // Stamina 2999 against 8000 gives step 2, and a recovery of 0.9985 counts as fallen, while the
  // 0.9995 below does not.
  const PlayerCondition condition = Facts::condition(tired, 8000.0, 1.0);
  EXPECT_TRUE(condition.known);
  EXPECT_EQ(condition.stamina_step, 2);
  EXPECT_TRUE(condition.recovery_fallen);
  StaminaEstimate fresh;
  fresh.recovery = 0.9995;
  EXPECT_EQ(Facts::condition(fresh, 8000.0, 1.0).stamina_step, STAMINA_STEPS - 1);
  EXPECT_FALSE(Facts::condition(fresh, 8000.0, 1.0).recovery_fallen);
}
