#ifndef TESTS_REPLAY_LOG_TEXT_H
#define TESTS_REPLAY_LOG_TEXT_H

#include <string>

namespace replay_test {

/// "((l 4) TYPE 0x1 X Y 0 0 BODY 0 (v h 90) (fp 0 0) (s STAMINA 1 1 130600) (c ...))"
/// with the player at (unum, -10) on the left or (unum, 10) on the right.
std::string playerText(char side, int unum, int type = 0, double stamina = 8000.0);

/// A show line with the ball at (ball_x, 0) and all 22 players (playerText),
/// one of them replaced by replacement when it is not empty.
std::string showLine(long cycle, double ball_x = 0.0, const std::string &replaced = "",
                     const std::string &replacement = "");

/// A game log from the ULG6 header, a short server_param line, and body.
std::string gameLog(const std::string &body);

/// A team_graphic text for tile (x, y): two colours, '.' for none and 'a'
/// for colour, each row "aaaa....".
std::string tileText(char side, int x, int y, const std::string &color = "#ff0000");

} // namespace replay_test

#endif
