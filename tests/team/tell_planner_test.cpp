#include "team/tell_budget.h"
#include "team/tell_planner.h"
#include "zanto/tell/tell_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace zanto::tell;

namespace {

const int SIZE = 128;
const int PLENTY = 100;

FormationItem fourFourTwo() {
  FormationItem item;
  item.lines = {4, 4, 2};
  int unum = 2;
  for (int line = 1; line <= 3; ++line) {
    for (int place = 1; place <= item.lines[line - 1]; ++place) {
      item.roles.push_back(RoleEntry{unum++, line, place, -40 + 15 * line, -30 + 12 * place});
    }
  }
  return item;
}

TellKnowledge fresh() {
  TellKnowledge now;
  for (PlayerCondition &p : now.their_condition.players) {
    p = PlayerCondition{true, 7, false};
  }
  for (PlayerCondition &p : now.our_condition.players) {
    p = PlayerCondition{true, 7, false};
  }
  return now;
}

// The headers of the planned message's items, read back with the players' decoder.
std::string itemsOf(const std::optional<PlannedMessage> &message, int size = SIZE) {
  if (!message) {
    return "none";
  }
  EXPECT_LE(static_cast<int>(message->text.size()), size);
  const Decoded decoded = decode(message->text);
  EXPECT_TRUE(decoded) << decoded.error;
  std::string headers;
  for (const Item &item : decoded ? decoded.message->items : std::vector<Item>{}) {
    headers += std::visit(
        [](const auto &i) -> std::string {
          using T = std::decay_t<decltype(i)>;
          if constexpr (std::is_same_v<T, TypesItem>) {
            return "T" + std::to_string(i.entries.size());
          } else if constexpr (std::is_same_v<T, FormationItem>) {
            return "F";
          } else if constexpr (std::is_same_v<T, ConditionItem>) {
            return i.team == Team::Ours ? "C0" : "C1";
          } else {
            return "D";
          }
        },
        item);
    headers += ' ';
  }
  return headers;
}

} // namespace

TEST(TellPlanner, TellsTheMostValuableFirstAndLetsWhatDoesNotFitWait) {
  TellPlanner planner;
  TellKnowledge now = fresh();
  planner.plan(now, 0, PLENTY, SIZE);
  planner.sent(0); // both conditions told

  now.their_types[8] = 5;
  now.their_formation = fourFourTwo();
  now.their_line = DefensiveLineItem{Team::Theirs, -20};
  now.their_condition.players[3].recovery_fallen = true;
  // 60 characters: the types (35) and a condition (13) fit, the formation (77) waits, the
  // line (4) rides along behind it.
  std::optional<PlannedMessage> first = planner.plan(now, 50, 1, 60);
  EXPECT_EQ(itemsOf(first, 60), "T11 C1 D ");
  EXPECT_EQ(first->items, "T C1 D1");
  planner.sent(50);
  EXPECT_EQ(itemsOf(planner.plan(now, 51, 1, 60), 60), "none"); // it can never fit in 60
  EXPECT_EQ(itemsOf(planner.plan(now, 51, 1, SIZE)), "none");   // a formation needs two to spare
  EXPECT_EQ(itemsOf(planner.plan(now, 51, 2, SIZE)), "F ");
  planner.sent(51);

  // Where the eleven types no longer fit, only the changed ones go.
  now.their_types[2] = 7;
  now.their_formation->roles[0].x += 1; // less than a move: no change
  EXPECT_EQ(itemsOf(planner.plan(now, 52, 1, 3 + 5 + 1)), "T1 ");
}

TEST(TellPlanner, WhatIsWorthAMessageDependsOnTheMessagesToSpare) {
  TellPlanner planner;
  TellKnowledge now = fresh();
  now.their_types.fill(3);
  planner.plan(now, 0, 1, SIZE);
  planner.sent(0);

  // A type that turned unknown starts no message, but rides along with the next one.
  now.their_types[4] = -1;
  EXPECT_EQ(itemsOf(planner.plan(now, 10, PLENTY, SIZE)), "none");
  // A change of stamina steps: with three messages to spare, once the last is 100 cycles old.
  now.their_condition.players[6].stamina_step = 5;
  EXPECT_EQ(itemsOf(planner.plan(now, 150, 2, SIZE)), "none");
  now.their_condition.players[6].stamina_step = 6; // one step is no change at all
  EXPECT_EQ(itemsOf(planner.plan(now, 150, 3, SIZE)), "none");
  now.their_condition.players[6].stamina_step = 5;
  EXPECT_EQ(itemsOf(planner.plan(now, 50, PLENTY, SIZE)), "none");
  EXPECT_EQ(itemsOf(planner.plan(now, 150, 3, SIZE)), "C1 T11 C0 ");
  planner.sent(150);
  // Repeats: after 600 cycles with four to spare, after 100 with eight.
  EXPECT_EQ(itemsOf(planner.plan(now, 249, PLENTY, SIZE)), "none");
  EXPECT_EQ(itemsOf(planner.plan(now, 250, 8, SIZE)), "T11 C1 C0 ");
  EXPECT_EQ(itemsOf(planner.plan(now, 700, 7, SIZE)), "none");
  EXPECT_EQ(itemsOf(planner.plan(now, 750, 3, SIZE)), "none");
  EXPECT_EQ(itemsOf(planner.plan(now, 750, 4, SIZE)), "T11 C1 C0 ");
  // An exhausted opponent needs only one.
  now.their_condition.players[1].recovery_fallen = true;
  EXPECT_EQ(itemsOf(planner.plan(now, 760, 1, SIZE)), "C1 T11 C0 ");
  // Nothing to spare: nothing goes, whatever its worth.
  now.their_types[0] = 9;
  EXPECT_EQ(itemsOf(planner.plan(now, 770, 0, SIZE)), "none");
}

TEST(TellPlanner, AMessageNotSentLeavesEverythingToTell) {
  TellPlanner planner;
  TellKnowledge now = fresh();
  now.their_types[1] = 4;
  EXPECT_EQ(itemsOf(planner.plan(now, 10, 1, SIZE)), "T11 C1 C0 ");
  // Refused or not sent: the same is still to be told.
  EXPECT_EQ(itemsOf(planner.plan(now, 20, 1, SIZE)), "T11 C1 C0 ");
  planner.sent(20);
  EXPECT_EQ(itemsOf(planner.plan(now, 21, PLENTY, SIZE)), "none");
}

TEST(TellBudget, KeepsAReserveForTheRestOfEachPeriod) {
  // 128 messages, normal time 6000 cycles, extra time 2 x 1000.
  const TellBudget none(128, 6000, 2000, 0);
  EXPECT_EQ(none.reserve(0), 96);
  EXPECT_EQ(none.spendable(0, 128), 32);
  EXPECT_EQ(none.reserve(3000), 48);
  EXPECT_EQ(none.reserve(5000), 16); // the last 1000 cycles keep their share
  EXPECT_EQ(none.reserve(6000), 0);
  EXPECT_EQ(none.reserve(6001), 95); // extra time brings the count again
  EXPECT_EQ(none.left(6001, -1), 256);

  const TellBudget spent(128, 6000, 2000, 100);
  EXPECT_EQ(spent.left(3000, 28), 28);
  EXPECT_EQ(spent.spendable(3000, 28), 0);
  EXPECT_EQ(spent.spendable(5000, 28), 12);
  // The library's count is the smaller one: a message sent by other means counts too.
  EXPECT_EQ(spent.left(5000, 20), 20);
  EXPECT_EQ(spent.spendable(5000, 20), 4);
  // However the library counts, the server's count is never passed.
  const TellBudget all(128, 6000, 2000, 128);
  EXPECT_EQ(all.left(5999, 128), 0);
  EXPECT_EQ(all.spendable(5999, 128), 0);

  const TellBudget unlimited(-1, 6000, 2000, 500);
  EXPECT_EQ(unlimited.left(100, -1), -1);
  EXPECT_GT(unlimited.spendable(100, -1), 1000);
}
