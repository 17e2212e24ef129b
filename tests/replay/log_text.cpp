/*
 * Builds the log texts the reader tests feed in. These are player entries and whole show lines in
 * the line format, team_graphic tile texts, and the same players and shows as JSON elements inside
 * a JSON log. showLine builds its 22 players with playerText, and jsonShow builds its players with
 * jsonPlayer. So a change to a player's fields reaches every show built from it.
 */
#include "log_text.h"

#include <sstream>

namespace replay_test {

std::string playerText(char side, int unum, int type, double stamina) {
  std::ostringstream text;
  // The state is 0x9 for shirt 1 and 0x1 for the others, and the body is 0 on the left and 180 on
  // the right.
  text << "((" << side << ' ' << unum << ") " << type << " 0x" << (unum == 1 ? 9 : 1) << ' ' << unum
       << ' ' << (side == 'l' ? -10 : 10) << " 0 0 " << (side == 'l' ? 0 : 180)
       << " 0 (v h 90) (fp 0 0) (s " << stamina << " 1 1 130600) (c 0 0 0 0 0 0 0 0 0 0 0 0))";
  return text.str();
}

std::string showLine(long cycle, double ball_x, const std::string &replaced,
                     const std::string &replacement) {
  std::ostringstream line;
  line << "(show " << cycle << " ((b) " << ball_x << " 0 0 0)";
  for (const char side : {'l', 'r'}) {
    for (int unum = 1; unum <= 11; ++unum) {
      const std::string player = playerText(side, unum);
      const std::string id = std::string("(") + side + ' ' + std::to_string(unum) + ")";
      // replaced must equal a whole id such as "(l 2)", so exactly one player can be swapped. An
      // empty replaced swaps none even when a replacement is given.
      line << ' ' << (!replaced.empty() && replaced == id ? replacement : player);
    }
  }
  line << ")\n";
  return line.str();
}

std::string gameLog(const std::string &body) {
  // The server_param line carries the goal width and stamina_max that the reader tests check, plus
  // half_time.
  return "ULG6\n(server_param (goal_width 14.02)(stamina_max 8000)(half_time 300))\n" + body;
}

std::string tileText(char side, int x, int y, const std::string &color) {
  std::string text = std::string("(team_graphic_") + side + " (" + std::to_string(x) + " " +
                     std::to_string(y) + " \"8 8 2 1\" \". c None\" \"a c " + color + "\"";
  // Eight rows of eight characters each, the size the logo tests count as 8 pixels a tile.
  for (int row = 0; row < 8; ++row) {
    text += " \"aaaa....\"";
  }
  // The second ")" closes the tile's own list. The test of logged tiles drops it to get the form
  // the server writes.
  return text + "))";
}

std::string jsonPlayer(char side, int unum, int type, bool absent) {
  std::ostringstream text;
  const int x = absent ? 0 : unum;
  const int y = absent ? 0 : (side == 'l' ? -10 : 10);
  // An absent player gets state 0 even when it is shirt 1, since absent is tested before the
  // goalie's 9.
  text << "{\"side\":\"" << side << "\",\"unum\":" << unum << ",\"type\":" << type << ",\"state\":"
       << (absent      ? 0
           : unum == 1 ? 9
                       : 1)
       << ",\"x\":" << x << ",\"y\":" << y
       << ",\"vx\":0,\"vy\":0,\"body\":" << (side == 'l' ? 0 : 180)
       << ",\"neck\":0,\"vq\":\"h\",\"vw\":90,\"stamina\":8000,\"effort\":1,\"recovery\":1,"
          "\"capacity\":130600,\"kick\":0,\"dash\":0,\"turn\":0,\"say\":0}";
  return text.str();
}

std::string jsonShow(long cycle, double ball_x, int players) {
  std::ostringstream line;
  line << "{\"show\":{\"time\":" << cycle << ",\"ball\":{\"x\":" << ball_x
       << ",\"y\":0,\"vx\":0,\"vy\":0},\"players\":[";
  for (const char side : {'l', 'r'}) {
    for (int unum = 1; unum <= 11; ++unum) {
      // Every player but l 1, the first in the array, is preceded by a comma. Shirt numbers above
      // `players` are written absent on both sides.
      line << (side == 'l' && unum == 1 ? "" : ",") << jsonPlayer(side, unum, 0, unum > players);
    }
  }
  line << "]}}";
  return line.str();
}

std::string jsonLog(const std::vector<std::string> &elements, bool closed) {
  std::string log = "[\n{\"version\":\"19.0.0\"},\n{\"server_param\":{\"goal_width\":14.02,"
                    "\"stamina_max\":8000,\"half_time\":300,\"game_log_version\":-1}}";
  for (const std::string &element : elements) {
    log += ",\n" + element;
  }
  return log + (closed ? "\n]\n" : "\n");
}

std::string jsonGameLog() {
  return std::string(ZANTO_FIXTURES_DIR) + "/real_game_v19_formations_json.rcg.gz";
}

} // namespace replay_test
