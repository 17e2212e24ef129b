/*
 * Tests ParameterInventory, which records which parameter messages have come. Until
 * expectFromServer is called nothing counts as missing. After that call, server_param and
 * player_param are missing until they are noted. Each parameterized case announces four types
 * through notePlayerParam(4), notes the type ids that came, and checks whether naming is allowed,
 * whether all types are known, and the missing ids and text. Type 0 counts as known once
 * server_param is noted, and naming needs both server_param and player_param.
 */
#include "zanto/rules/parameter_inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zanto {
namespace {

TEST(ParameterInventory, NothingIsMissingUntilTheServerIsExpectedToSend) {
  ParameterInventory inventory;
  EXPECT_TRUE(inventory.namingAllowed());
  EXPECT_TRUE(inventory.allTypesKnown());
  EXPECT_EQ("", inventory.missingText());

  inventory.expectFromServer();
  EXPECT_FALSE(inventory.serverParamKnown());
  EXPECT_FALSE(inventory.typeCountKnown());
  EXPECT_FALSE(inventory.namingAllowed());
  EXPECT_FALSE(inventory.allTypesKnown());
  EXPECT_EQ("server_param, player_param", inventory.missingText());
}

struct InventoryCase {
  const char *what;
  bool server_param;
  bool player_param;
  std::vector<int> types; ///< the type messages that came, of four types
  bool naming;
  bool all_types;
  std::vector<int> missing;
  const char *text;
};

// Gives gtest the case's `what` text as its name in failure output.
void PrintTo(const InventoryCase &c, std::ostream *os) {
  *os << c.what;
}

class InventoryCases : public testing::TestWithParam<InventoryCase> {};

TEST_P(InventoryCases, TellWhatCameAndWhatIsMissing) {
  const InventoryCase &c = GetParam();
  ParameterInventory inventory;
  inventory.expectFromServer();
  if (c.server_param) {
    inventory.noteServerParam();
  }
  if (c.player_param) {
    // 4 is the announced type count, so type ids 0 to 3 are expected.
    inventory.notePlayerParam(4);
  }
  for (const int id : c.types) {
    inventory.noteType(id);
  }
  EXPECT_EQ(c.naming, inventory.namingAllowed());
  EXPECT_EQ(c.all_types, inventory.allTypesKnown());
  EXPECT_EQ(c.missing, inventory.missingTypes());
  EXPECT_EQ(c.text, inventory.missingText());
}

// The default type 0 is built from the server parameters, so it is known
// with them even when its own message is lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryCases,
    testing::Values(
        InventoryCase{"everything", true, true, {0, 1, 2, 3}, true, true, {}, ""},
        InventoryCase{"type 0 through server_param", true, true, {1, 2, 3}, true, true, {}, ""},
        InventoryCase{"one type lost", true, true, {0, 1, 3}, true, false, {2}, "player_type 2"},
        InventoryCase{"two types lost", true, true, {0, 3}, true, false, {1, 2}, "player_type 1 2"},
        InventoryCase{"server_param lost",
                      false,
                      true,
                      {1, 2, 3},
                      false,
                      false,
                      {0},
                      "server_param, player_type 0"},
        InventoryCase{
            "player_param lost", true, false, {0, 1, 2, 3}, false, false, {}, "player_param"}));

} // namespace
} // namespace zanto
