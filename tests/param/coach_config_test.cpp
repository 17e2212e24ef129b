/*
 * Tests CoachConfig::registerOptions through a ParamMap. The help text lists every option with its
 * short name and default. The described mode gives each option a description. A value for each
 * option reaches its own accessor, and setDefaults restores the defaults. A configuration file
 * parsed first is overridden by a later command line parse into the same map. Debug switches take
 * no value on the command line.
 */
#include "zanto/param/coach_config.h"

#include "zanto/param/cmd_line_parser.h"
#include "zanto/param/conf_file_parser.h"
#include "zanto/param/param_map.h"

#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zanto {
namespace {

// printHelp(os, true) writes the exact lines below. Options taking a value show "<Value>",
// switches do not and show their default as "off", and short names appear in brackets.
TEST(CoachConfigTest, HelpListsEveryOptionWithKindShortNameAndDefault) {
  CoachConfig config;
  ParamMap map("Coach options");
  config.registerOptions(map);
  std::ostringstream os;
  map.printHelp(os, true);
  EXPECT_EQ("Coach options:\n"
            "    --team_name [ -t ] <Value> : (DefaultValue=\"VESKAR_base\")\n"
            "    --version [ -v ] <Value> : (DefaultValue=\"9.4\")\n"
            "    --coach_name <Value> : (DefaultValue=\"Coach_base\")\n"
            "    --use_coach_name <Value> : (DefaultValue=\"false\")\n"
            "    --interval_msec <Value> : (DefaultValue=\"50\")\n"
            "    --server_wait_seconds <Value> : (DefaultValue=\"5\")\n"
            "    --host [ -h ] <Value> : (DefaultValue=\"localhost\")\n"
            "    --port <Value> : (DefaultValue=\"6002\")\n"
            "    --compression <Value> : (DefaultValue=\"-1\")\n"
            "    --use_eye <Value> : (DefaultValue=\"true\")\n"
            "    --hear_say <Value> : (DefaultValue=\"true\")\n"
            "    --analyze_player_type <Value> : (DefaultValue=\"true\")\n"
            "    --use_advise <Value> : (DefaultValue=\"true\")\n"
            "    --use_freeform <Value> : (DefaultValue=\"true\")\n"
            "    --use_hetero <Value> : (DefaultValue=\"true\")\n"
            "    --use_team_graphic <Value> : (DefaultValue=\"false\")\n"
            "    --max_team_graphic_per_cycle <Value> : (DefaultValue=\"32\")\n"
            "    --log_dir <Value> : (DefaultValue=\"/tmp\")\n"
            "    --log_ext <Value> : (DefaultValue=\".log\")\n"
            "    --debug : (DefaultValue=\"off\")\n"
            "    --debug_system : (DefaultValue=\"off\")\n"
            "    --debug_sensor : (DefaultValue=\"off\")\n"
            "    --debug_world : (DefaultValue=\"off\")\n"
            "    --debug_action : (DefaultValue=\"off\")\n"
            "    --debug_intercept : (DefaultValue=\"off\")\n"
            "    --debug_kick : (DefaultValue=\"off\")\n"
            "    --debug_dribble : (DefaultValue=\"off\")\n"
            "    --debug_pass : (DefaultValue=\"off\")\n"
            "    --debug_cross : (DefaultValue=\"off\")\n"
            "    --debug_shoot : (DefaultValue=\"off\")\n"
            "    --debug_clear : (DefaultValue=\"off\")\n"
            "    --debug_team : (DefaultValue=\"off\")\n"
            "    --debug_role : (DefaultValue=\"off\")\n"
            "    --motion_analysis <Value> : (DefaultValue=\"false\")\n"
            "    --team_graphic_file <Value> : (DefaultValue=\"\")\n"
            "    --init_retry <Value> : (DefaultValue=\"false\")\n"
            "    --stamina_log <Value> : (DefaultValue=\"\")\n"
            "    --formation_analysis <Value> : (DefaultValue=\"false\")\n"
            "    --formation_log <Value> : (DefaultValue=\"\")\n",
            os.str());
}

TEST(CoachConfigTest, DescribedHelpGivesEveryOptionAText) {
  CoachConfig config;
  ParamMap map("Coach options");
  // OptionHelp::Described must give every registered parameter a non-empty description.
  config.registerOptions(map, OptionHelp::Described);
  for (const ParamPtr &param : map.parameters()) {
    EXPECT_FALSE(param->description().empty()) << param->longName();
  }
  std::ostringstream os;
  map.printHelp(os, true);
  EXPECT_NE(std::string::npos, os.str().find("coach protocol version")) << os.str();
}

// Each option gets a value that differs from its default, so a value reaching the wrong field
// shows up as a wrong accessor.
TEST(CoachConfigTest, EveryOptionReachesItsOwnField) {
  CoachConfig config;
  ParamMap map("Coach options");
  config.registerOptions(map);
  // Each option with a value other than its default; switches take none.
  const std::vector<std::pair<std::string, std::string>> settings = {
      {"-t", "T"},
      {"-v", "13"},
      {"--coach_name", "C"},
      {"--use_coach_name", "on"},
      {"--interval_msec", "10"},
      {"--server_wait_seconds", "7"},
      {"-h", "H"},
      {"--port", "6001"},
      {"--compression", "3"},
      {"--use_eye", "off"},
      {"--hear_say", "off"},
      {"--analyze_player_type", "off"},
      {"--use_advise", "off"},
      {"--use_freeform", "off"},
      {"--use_hetero", "off"},
      {"--use_team_graphic", "on"},
      {"--max_team_graphic_per_cycle", "4"},
      {"--log_dir", "D"},
      {"--log_ext", "E"},
      {"--debug", ""},
      {"--debug_system", ""},
      {"--debug_sensor", ""},
      {"--debug_world", ""},
      {"--debug_action", ""},
      {"--debug_intercept", ""},
      {"--debug_kick", ""},
      {"--debug_dribble", ""},
      {"--debug_pass", ""},
      {"--debug_cross", ""},
      {"--debug_shoot", ""},
      {"--debug_clear", ""},
      {"--debug_team", ""},
      {"--debug_role", ""},
      {"--motion_analysis", "on"},
      {"--team_graphic_file", "logo.xpm"},
      {"--init_retry", "on"},
      {"--stamina_log", "est.csv"}};
  // A switch has an empty value in the table, so only its name is pushed. formation_analysis and
  // formation_log are not set here.
  std::list<std::string> args;
  for (const auto &setting : settings) {
    args.push_back(setting.first);
    if (!setting.second.empty()) {
      args.push_back(setting.second);
    }
  }
  CmdLineParser parser(args, "");
  // true because every argument is consumed.
  EXPECT_TRUE(parser.parse(map));

  EXPECT_EQ("T", config.team_name());
  // version is compared as a double: "13" gives 13.0.
  EXPECT_EQ(13.0, config.version());
  EXPECT_EQ("C", config.coach_name());
  EXPECT_TRUE(config.use_coach_name());
  EXPECT_EQ(10, config.interval_msec());
  EXPECT_EQ(7, config.server_wait_seconds());
  EXPECT_EQ("H", config.host());
  EXPECT_EQ(6001, config.port());
  EXPECT_EQ(3, config.compression());
  EXPECT_FALSE(config.use_eye());
  EXPECT_FALSE(config.hear_say());
  EXPECT_FALSE(config.analyze_player_type());
  EXPECT_FALSE(config.use_advise());
  EXPECT_FALSE(config.use_freeform());
  EXPECT_FALSE(config.use_hetero());
  EXPECT_TRUE(config.use_team_graphic());
  EXPECT_EQ(4, config.max_team_graphic_per_cycle());
  EXPECT_EQ("D", config.log_dir());
  EXPECT_EQ("E", config.log_ext());
  // All 14 debug switches must have been turned on.
  const bool levels[] = {config.debug(),       config.debug_system(),  config.debug_sensor(),
                         config.debug_world(), config.debug_action(),  config.debug_intercept(),
                         config.debug_kick(),  config.debug_dribble(), config.debug_pass(),
                         config.debug_cross(), config.debug_shoot(),   config.debug_clear(),
                         config.debug_team(),  config.debug_role()};
  for (bool level : levels) {
    EXPECT_TRUE(level);
  }
  EXPECT_TRUE(config.motion_analysis());
  EXPECT_EQ("logo.xpm", config.team_graphic_file());
  EXPECT_TRUE(config.init_retry());
  EXPECT_EQ("est.csv", config.stamina_log());

  // setDefaults puts fields back to their registered defaults, checked on one value option and one
  // switch.
  config.setDefaults();
  EXPECT_EQ("VESKAR_base", config.team_name());
  EXPECT_FALSE(config.debug_role());
}

TEST(CoachConfigTest, CommandLineWinsOverTheConfigurationFile) {
  // The process id keeps parallel test processes from sharing one file.
  const std::string path =
      ::testing::TempDir() + "coach_config_test_" + std::to_string(::getpid()) + ".conf";
  // The lines use a space, ':' and '=' between name and value. A bare "debug" turns that switch
  // on.
  std::ofstream(path) << "port 6000\nteam_name: FILE\ndebug\nuse_eye=off\n";
  CoachConfig config;
  ParamMap map("Coach options");
  config.registerOptions(map);
  // The file is removed right after parsing; its values are already in config.
  EXPECT_TRUE(ConfFileParser(path, ":=", "").parse(map));
  std::remove(path.c_str());

  // The command line parse writes the same fields after the file did, so port and use_eye take the
  // later values. team_name and debug keep what the file set.
  CmdLineParser parser({"--port", "6001", "--use_eye", "on"}, "");
  EXPECT_TRUE(parser.parse(map));
  EXPECT_EQ(6001, config.port());
  EXPECT_TRUE(config.use_eye());
  EXPECT_EQ("FILE", config.team_name());
  EXPECT_TRUE(config.debug());
}

TEST(CoachConfigTest, DebugOnTheCommandLineTakesNoValue) {
  CoachConfig config;
  ParamMap map("Coach options");
  config.registerOptions(map);
  zanto_test::RecordingSink sink;
  map.setReporter(Reporter(sink));
  // "off" after "--debug" is not taken as its value. "--use_eye off" applies, and "x" is refused
  // as a port.
  CmdLineParser parser({"--debug", "off", "--use_eye", "off", "--port", "x"}, "");
  parser.setReporter(Reporter(sink));
  EXPECT_FALSE(parser.parse(map));
  // Only the refused port is a problem; "off" is left over without a word.
  ASSERT_EQ(2u, sink.reports.size());
  // The value parser's line ends with the refused value in brackets after two spaces. The parser's
  // own line follows.
  EXPECT_NE(std::string::npos, sink.reports[0].text.find("  [x]"));
  EXPECT_EQ("***ERROR*** CmdLineParser. Invalid option. name=[port] value=[x]",
            sink.reports[1].text);
  EXPECT_TRUE(config.debug());
  EXPECT_FALSE(config.use_eye());
  // The refused port leaves the default 6002.
  EXPECT_EQ(6002, config.port());
  // The leftovers are the stray "off" and both arguments of the refused option, in order.
  EXPECT_EQ((std::list<std::string>{"off", "--port", "x"}), parser.args());
}

} // namespace
} // namespace zanto
