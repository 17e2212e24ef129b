/*
 * Tests how TeamOptions registers its seven substitution and tell options into a zanto::ParamMap.
 * One test checks the printed help, in bare and described forms, against exact text including
 * defaults. The other sets values from a config file and then the command line, and reads them
 * back through the accessors.
 */
#include "team/team_options.h"

#include "zanto/param/cmd_line_parser.h"
#include "zanto/param/conf_file_parser.h"
#include "zanto/param/param_map.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

TEST(TeamOptions, HelpListsTheTeamOptionsWithTheirDefaults) {
  TeamOptions options;
  zanto::ParamMap map;
  options.registerOptions(map, zanto::OptionHelp::Bare);
  std::ostringstream bare;
  map.printHelp(bare, true);
  // Bare help prints one line per option in registration order, each with its default and no
  // description.
  EXPECT_EQ("    --substitute_tired <Value> : (DefaultValue=\"false\")\n"
            "    --sub_first_half_changes <Value> : (DefaultValue=\"1\")\n"
            "    --sub_min_cycles_left <Value> : (DefaultValue=\"300\")\n"
            "    --sub_recovery_below <Value> : (DefaultValue=\"1\")\n"
            "    --sub_capacity_share <Value> : (DefaultValue=\"0.5\")\n"
            "    --tell_players <Value> : (DefaultValue=\"types\")\n"
            "    --tell_log <Value> : (DefaultValue=\"\")\n",
            bare.str());

  TeamOptions described_options;
  zanto::ParamMap described;
  described_options.registerOptions(described, zanto::OptionHelp::Described);
  std::ostringstream help;
  described.printHelp(help, true);
  // The described form adds the description under each option, indented eight spaces and wrapped
  // onto further lines where long.
  EXPECT_EQ("    --substitute_tired <Value> : (DefaultValue=\"false\")\n"
            "        substitute exhausted field players at stops of play, within subs_max.\n"
            "    --sub_first_half_changes <Value> : (DefaultValue=\"1\")\n"
            "        substitutions that may be spent before the last normal half.\n"
            "    --sub_min_cycles_left <Value> : (DefaultValue=\"300\")\n"
            "        no substitution with fewer cycles than this left in the half.\n"
            "    --sub_recovery_below <Value> : (DefaultValue=\"1\")\n"
            "        a player whose recovery is below this is exhausted.\n"
            "    --sub_capacity_share <Value> : (DefaultValue=\"0.5\")\n"
            "        a player whose stamina capacity left is below this share of what full\n"
            "        recovery takes to the end of the half is exhausted.\n"
            "    --tell_players <Value> : (DefaultValue=\"types\")\n"
            "        what the freeform messages tell the players: types (the opponents' types\n"
            "        in the player_types text) or compact (types, formation, defensive line\n"
            "        and condition in the compact format).\n"
            "    --tell_log <Value> : (DefaultValue=\"\")\n"
            "        with tell_players compact: a CSV file of the messages sent (cycle, items,\n"
            "        chars, budget left).\n",
            help.str());
}

TEST(TeamOptions, FileAndCommandLineReachEveryField) {
  // The process id in the name keeps test runs that share a temp directory from clobbering each
  // other's file.
  const std::string path =
      ::testing::TempDir() + "team_options_test_" + std::to_string(::getpid()) + ".conf";
  // The lines use a colon, an equals sign and a bare space between name and value, and "on" for
  // the boolean; each form must reach its field.
  std::ofstream(path) << "substitute_tired: on\nsub_first_half_changes = 2\n"
                         "sub_min_cycles_left 120\nsub_recovery_below: 0.7\n"
                         "tell_players: compact\n";
  TeamOptions options;
  zanto::ParamMap map;
  options.registerOptions(map, zanto::OptionHelp::Bare);
  EXPECT_TRUE(zanto::ConfFileParser(path, ":=", "").parse(map));
  // The file can go as soon as it is parsed, because the values already sit in the options.
  std::remove(path.c_str());
  // Parsed after the file, so the command line's sub_recovery_below 0.9 overrides the file's 0.7,
  // as checked below; the other two options appear only here.
  zanto::CmdLineParser parser(
      {"--sub_recovery_below", "0.9", "--sub_capacity_share", "0.25", "--tell_log", "tell.csv"},
      "");
  EXPECT_TRUE(parser.parse(map));

  EXPECT_TRUE(options.substitute_tired());
  EXPECT_EQ(2, options.sub_first_half_changes());
  EXPECT_EQ(120, options.sub_min_cycles_left());
  // An exact comparison holds because both sides come from the same literal 0.9.
  EXPECT_EQ(0.9, options.sub_recovery_below());
  EXPECT_EQ(0.25, options.sub_capacity_share());
  EXPECT_EQ("compact", options.tell_players());
  EXPECT_EQ("tell.csv", options.tell_log());
}

} // namespace
