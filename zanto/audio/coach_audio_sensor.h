#ifndef ZANTO_AUDIO_COACH_AUDIO_SENSOR_H
#define ZANTO_AUDIO_COACH_AUDIO_SENSOR_H

#include "zanto/audio/say_message_parser.h"
#include "zanto/game/sim_time.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace zanto {

/// Hears what the players say, keeps the messages of the own team for the
/// current cycle (a few per player, none overly long) and walks each one
/// item by item through the parser registered for the item's header.
class CoachAudioSensor {
public:
  typedef boost::shared_ptr<SayMessageParser> ParserPtr;

  // A player says one message per cycle, of the server's say_msg_size (10 by
  // default) characters. What goes far beyond that is refused, or the memory
  // of one cycle would grow with whatever a server sends.
  static constexpr std::size_t MAX_MESSAGE_LENGTH = 512;
  static constexpr int MAX_MESSAGES_PER_SENDER = 4;

  /// One heard message of a teammate.
  struct Message {
    int sender;
    double dir;
    std::string message;
  };

  CoachAudioSensor();

  /// Stores name in the quoted form in which hear messages carry it.
  void assignTeamName(const std::string &name);

  /// A parser added here reports where the sensor does.
  void addParser(const ParserPtr &parser);
  void removeParser(char header);

  /// Where unreadable hear messages are reported, by the sensor and by the
  /// parsers it holds, those added later too.
  void setReporter(const Reporter &reporter);

  /// message: the whole received "(hear ...)" text of a player.
  void parsePlayerMessage(const char *message, const SimTime &current);

  const std::string &teamName() const { return team_name_; }
  const SimTime &messageTime() const { return message_time_; }
  const std::vector<Message> &messages() const { return messages_; }

private:
  /// The body of the message that starts at body_start; false (and a report)
  /// when its end mark is missing.
  bool extractBody(const char *body_start, const SimTime &current, std::string &body) const;
  int countMessagesFrom(int sender) const;
  void walkItems(int sender, const std::string &body);

  std::string team_name_;
  std::map<char, ParserPtr> parsers_;
  SimTime message_time_;
  std::vector<Message> messages_;
  Reporter reporter_;
};

} // namespace zanto

#endif
