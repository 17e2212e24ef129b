#include "log_text.h"

#include <sstream>

namespace replay_test {

std::string playerText(char side, int unum, int type, double stamina) {
  std::ostringstream text;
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
      line << ' ' << (!replaced.empty() && replaced == id ? replacement : player);
    }
  }
  line << ")\n";
  return line.str();
}

std::string gameLog(const std::string &body) {
  return "ULG6\n(server_param (goal_width 14.02)(stamina_max 8000)(half_time 300))\n" + body;
}

std::string tileText(char side, int x, int y, const std::string &color) {
  std::string text = std::string("(team_graphic_") + side + " (" + std::to_string(x) + " " +
                     std::to_string(y) + " \"8 8 2 1\" \". c None\" \"a c " + color + "\"";
  for (int row = 0; row < 8; ++row) {
    text += " \"aaaa....\"";
  }
  return text + "))";
}

} // namespace replay_test
