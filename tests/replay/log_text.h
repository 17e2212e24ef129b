#ifndef TESTS_REPLAY_LOG_TEXT_H
#define TESTS_REPLAY_LOG_TEXT_H

#include <string>
#include <vector>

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

/// A player of a JSON show, as rcssserver 19 writes it: at (unum, -10) on
/// the left or (unum, 10) on the right, state 1 (9 for a goalie), or state 0
/// and at the centre when absent.
std::string jsonPlayer(char side, int unum, int type = 0, bool absent = false);

/// A JSON show element (without the comma after it) with the ball at
/// (ball_x, 0) and the players of both sides up to `players` each.
std::string jsonShow(long cycle, double ball_x = 0.0, int players = 11);

/// A JSON game log as the server lays it out: "[", a version and a short
/// server_param element, the elements given, one a line with a comma between
/// them, and "]" when closed.
std::string jsonLog(const std::vector<std::string> &elements, bool closed = true);

/// The real server's whole JSON game of the fixtures (gzip, 6000 cycles).
std::string jsonGameLog();

} // namespace replay_test

#endif
