#ifndef ZANTO_COACH_SERVER_MESSAGE_H
#define ZANTO_COACH_SERVER_MESSAGE_H

#include <string_view>
#include <variant>

namespace zanto {

// What the server sends, one plain record per kind of message, as the reader
// finds it in the text. Every record keeps the whole text (zero-terminated,
// owned by whoever read it), since the reports quote it.

/// The cycle a message carries after its name, "(see_global 57 ".
struct MessageTime {
  /// False when the text has no cycle where one belongs.
  bool read = false;
  long cycle = 0;
};

/// "(init l ok)": the side the server gave, or the letter it gave instead.
struct InitAnswer {
  const char *text;
  /// The letter after "(init "; '\0' when the answer is unreadable.
  char side_letter;
};

/// "(see_global T ...)".
struct GlobalViewMessage {
  const char *text;
  MessageTime time;
  /// The view after its time, meaningful once the time was read.
  const char *view;
};

/// "(hear T SENDER ...)": the referee's call or a player's speech.
struct HeardMessage {
  enum class Sender { Missing, Referee, Player, Other };

  const char *text;
  MessageTime time;
  Sender sender;
  /// The referee's words before the closing parenthesis, at most 511
  /// characters; empty when there are none.
  std::string_view referee_words;
};

struct ThinkMessage {};

/// The three ways the server tells of a type change.
struct TypeChangeMessage {
  enum class Kind {
    /// "(ok change_player_type U T)": our own command was taken.
    OwnAcknowledged,
    /// "(change_player_type U T)": one of our players has a new type.
    Own,
    /// "(change_player_type U)": the other team changed a player.
    Opponent,
    Unreadable
  };

  const char *text;
  Kind kind;
  int unum;
  int type;
};

/// The server's parameters: read by the parameter sets themselves.
struct ParameterMessage {
  enum class Kind { ServerParam, PlayerParam, PlayerType };

  const char *text;
  Kind kind;
};

/// "(ok team_graphic X Y)"; `read` is false for an ill-formed one.
struct TileAcknowledgement {
  const char *text;
  bool read;
  int x;
  int y;
};

/// "(ok compression L)"; `read` is false when no level could be read.
struct CompressionAcknowledgement {
  bool read;
  int level;
};

/// "(ok team_names (team l A) (team r B))": `names` of them were read.
struct TeamNamesAnswer {
  const char *text;
  int names;
  char left[32];
  char right[32];
};

/// An "(error ...)" or "(warning ...)"; `type_change_refusal` names the
/// reason when it refuses a change of player type, empty otherwise.
struct RefusalMessage {
  const char *text;
  std::string_view type_change_refusal;
};

/// An answer or notice the coach only reports: a plain "(ok ...)", the
/// answers to look and check_ball, or a notice that is a problem, such as
/// "(score ...)".
struct EchoedMessage {
  enum class Kind { Ok, OkLook, OkCheckBall, Problem };

  const char *text;
  Kind kind;
};

/// Messages the coach reads and leaves alone: clang versions, "(ok say)".
struct IgnoredMessage {};

struct UnsupportedMessage {
  const char *text;
};

using ServerMessage =
    std::variant<GlobalViewMessage, HeardMessage, ThinkMessage, TypeChangeMessage, ParameterMessage,
                 InitAnswer, TileAcknowledgement, CompressionAcknowledgement, TeamNamesAnswer,
                 RefusalMessage, EchoedMessage, IgnoredMessage, UnsupportedMessage>;

} // namespace zanto

#endif
