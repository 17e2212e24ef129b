/*
 * Tests that setting a parameter checks the value against the parameter's kind (integer, real,
 * flag or string) and rejects unknown names, with the accepted values readable back through typed
 * accessors. Also tests that the named server_param message writes flags as digits and quotes
 * strings.
 */
#include "practice/parameters/parameter_sets.h"

#include <gtest/gtest.h>

namespace practice {
namespace {

TEST(ParameterSets, SetChecksTheKindOfEachParameter) {
  ParameterSets params;
  std::string error;
  struct Case {
    const char *name;
    const char *value;
    bool ok;
  };
  // Each rejected value is the wrong kind for its parameter: "1.5" for an integer, "x" for a real,
  // "maybe" for a flag, and a string holding a quote.
  const Case cases[] = {
      {"half_time", "15", true},      {"half_time", "1.5", false},
      {"player_rand", "0.2", true},   {"player_rand", "x", false},
      {"synch_mode", "on", true},     {"synch_mode", "maybe", false},
      {"text_log_dir", "/tmp", true}, {"text_log_dir", "a\"b", false},
      {"pt_max", "2", true},          {"no_such_parameter", "1", false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(params.set(c.name, c.value, error), c.ok) << c.name << "=" << c.value;
  }
  // The rejected "1.5" left the earlier 15 in place.
  EXPECT_EQ(params.server().integer("half_time"), 15);
  EXPECT_DOUBLE_EQ(params.server().real("player_rand"), 0.2);
  EXPECT_TRUE(params.server().flag("synch_mode"));
  EXPECT_EQ(params.player().integer("pt_max"), 2);
}

TEST(ParameterSets, NamedMessagesWriteFlagsAsDigitsAndQuoteStrings) {
  ParameterSets params;
  std::string error;
  ASSERT_TRUE(params.set("synch_mode", "true", error));
  ASSERT_TRUE(params.set("text_log_dir", "/a b", error));
  const std::string message = params.serverParamMessage(9.4);
  EXPECT_NE(message.find("(synch_mode 1)"), std::string::npos);
  EXPECT_NE(message.find("(text_log_dir \"/a b\")"), std::string::npos);
  // In the named message, audio_cut_dist comes before ball_decay.
  EXPECT_LT(message.find("(audio_cut_dist "), message.find("(ball_decay "));
  // 15 characters: the first pair follows the head directly.
  EXPECT_EQ(message.compare(0, 15, "(server_param ("), 0);
}

} // namespace
} // namespace practice
