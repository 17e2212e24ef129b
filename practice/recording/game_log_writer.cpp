/*
 * Keeps one text game log open across a match. open writes the header lines. writeStep appends
 * each step's lines, carrying the last play mode, team state and per-player command counts between
 * steps. close reports whether everything reached the file.
 */
#include "practice/recording/game_log_writer.h"

#include "practice/protocol/message_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

namespace practice {

GameLogWriter::~GameLogWriter() {
  close();
}

bool GameLogWriter::open(const std::string &path, const ParameterSets &params, const World &world) {
  // Closing first lets open be called again, and the per-log state is reset so that a new log
  // starts from zero counts.
  close();
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) {
    std::cerr << "practice_server: cannot write the game log " << path << ": "
              << std::strerror(errno) << std::endl;
    return false;
  }
  path_ = path;
  mode_.clear();
  team_.clear();
  for (int i = 0; i < World::PLAYER_COUNT; ++i) {
    players_[i] = LoggedPlayer();
    // The goalie flag is taken from the world once, at open, and kept for the whole log.
    if (world.players()[i].goalie()) {
      players_[i].flags |= LoggedPlayer::Goalie;
    }
  }
  writeLine(GameLogFormat::VERSION_LINE);
  writeLine(params.serverParamMessage(PARAMETER_VERSION));
  writeLine(params.playerParamMessage(PARAMETER_VERSION));
  for (const HeteroType &type : world.types()) {
    writeLine(MessageWriter::playerType(type, PARAMETER_VERSION));
  }
  return true;
}

void GameLogWriter::writeStep(const Match &match, const StepEvents &events) {
  if (file_ == nullptr) {
    return;
  }
  const long cycle = match.referee().cycle();
  for (const std::string &text : events.referee_texts) {
    mode_ = GameLogFormat::playMode(text);
    writeLine(GameLogFormat::playModeLine(cycle, mode_));
  }
  // This applies only until some play mode has been written; after that mode_ is never empty
  // again.
  if (mode_.empty()) {
    // The game starts before the first kick-off, announced by no referee text.
    mode_ = "before_kick_off";
    writeLine(GameLogFormat::playModeLine(cycle, mode_));
  }
  const std::string team =
      GameLogFormat::teamLine(cycle, match.names(), match.referee().score(zanto::LEFT),
                              match.referee().score(zanto::RIGHT));
  // Compared without the cycle: a team line only marks a change.
  const std::string team_state = team.substr(team.find(' ', 6));
  if (team_state != team_) {
    team_ = team_state;
    writeLine(team);
  }
  countCommands(events);
  writeLine(GameLogFormat::showLine(cycle, match.world(), players_));
}

void GameLogWriter::countCommands(const StepEvents &events) {
  for (LoggedPlayer &player : players_) {
    // Kick flags describe only the current step, so they are cleared; Stand and Goalie stay.
    player.flags &= ~(LoggedPlayer::Kicked | LoggedPlayer::KickFault);
  }
  for (std::size_t i = 0; i < events.actions.size() && i < players_.size(); ++i) {
    LoggedPlayer &player = players_[i];
    switch (events.actions[i].kind) {
    case Action::Kick: {
      ++player.counts[LoggedPlayer::Kick];
      const bool reached = std::find(events.kickers.begin(), events.kickers.end(),
                                     static_cast<int>(i)) != events.kickers.end();
      // A kick counts as reaching the ball when this player's index is among the step's kickers;
      // otherwise it is shown as a kick fault.
      player.flags |= reached ? LoggedPlayer::Kicked : LoggedPlayer::KickFault;
      break;
    }
    case Action::Dash:
      ++player.counts[LoggedPlayer::Dash];
      break;
    case Action::Turn:
      ++player.counts[LoggedPlayer::Turn];
      break;
    case Action::None:
      break;
    }
  }
  for (const Speech &speech : events.speech) {
    ++players_[World::indexOf(speech.side, speech.unum)].counts[LoggedPlayer::Say];
  }
}

void GameLogWriter::writeLine(const std::string &line) {
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
}

bool GameLogWriter::close() {
  if (file_ == nullptr) {
    return true;
  }
  const bool failed = std::ferror(file_) != 0;
  const bool closed = std::fclose(file_) == 0;
  // Cleared before reporting, so that the destructor's close does not close the stream again.
  file_ = nullptr;
  if (failed || !closed) {
    std::cerr << "practice_server: the game log " << path_ << " could not be written completely"
              << std::endl;
    return false;
  }
  return true;
}

} // namespace practice
