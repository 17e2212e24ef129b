#ifndef ZANTO_WORLD_PLAY_MODE_INFERENCE_H
#define ZANTO_WORLD_PLAY_MODE_INFERENCE_H

#include "zanto/game/play_mode_state.h"
#include "zanto/game/sim_time.h"
#include "zanto/visual/seen_ball.h"

#include <optional>

namespace zanto {

/// Notices from the global views a play mode that a lost referee message
/// left wrong. The server tells a play mode only once, so a lost 'play_on'
/// would leave the coach in a set play for the rest of the game, and a lost
/// call would leave it in play on while the referee moves players about.
///
/// The referee's word stands until a view contradicts it, and it wins again
/// as soon as it speaks. Only pairs of views exactly one step apart, both
/// taken after the referee's last word, are read:
/// - the ball moving freely over two steps in a row (its move is its
///   velocity over the ball's decay, which no set play shows but the goal
///   kick, until the ball leaves the penalty area): play went on;
/// - the ball at rest during play on, once it was seen moving, or moved to
///   rest onto the spot of a kick-in, corner kick, goal kick or kick-off:
///   the referee placed it for a set play nobody told the coach of;
/// - a second, different view of one cycle while the clock should run: the
///   server's clock stands, for a stop nobody told the coach of.
/// A guessed set play or stop is never judged by the analyses, so a wrong
/// guess costs views, never a wrong conclusion.
class PlayModeInference {
public:
  enum class Guess {
    None,    ///< the referee's word stands
    PlayOn,  ///< play went on
    SetPlay, ///< the ball was placed and is held: some set play
    Stopped, ///< the server's clock stands: some stop of play
  };

  /// A change of the coach's play mode that the views call for.
  struct Correction {
    Guess guess = Guess::None;
    /// For PlayOn: the range of cycles at which the referee would have
    /// announced it; the kick happened in the step after that cycle.
    long play_on_earliest = 0;
    long play_on_latest = 0;
  };

  /// The referee spoke: its word stands, and only views after it count.
  void heardReferee(const PlayModeState &mode);

  /// A view of the same time as the last one, with other contents, while
  /// the coach's play mode runs the clock: a stop. Nothing when the guess
  /// already is a stop.
  std::optional<Correction> sawStandingClock(const PlayModeState &current);

  /// A new view at `time`; `current` is the coach's play mode. Views older
  /// than the last one must not be handed in.
  std::optional<Correction> observe(const SimTime &time, const SeenBall &ball,
                                    const PlayModeState &current);

  Guess guess() const { return guess_; }
  /// The clock stands in a stop that only the views showed.
  bool clockStands() const { return guess_ == Guess::Stopped; }
  /// The referee's last word, whatever the views made of it since.
  const PlayModeState &refereeMode() const { return referee_mode_; }

private:
  bool afterTheWord(const SimTime &earlier) const;
  static bool mayHaveGoneOn(PlayModeKind kind, const SeenBall &ball);
  static bool movesFreely(const SeenBall &before, const SeenBall &after);
  bool placed(const SeenBall &ball) const;
  Correction playWentOn(const SimTime &previous) const;

  Guess guess_ = Guess::None;
  PlayModeState referee_mode_;
  /// When the referee last spoke; views before it belong to an older word.
  SimTime word_time_{-1, 0};
  bool seen_ = false;
  SimTime last_time_;
  SeenBall last_ball_;
  /// The cycle of the last view after the word that showed the ball at
  /// rest; -1 when none did.
  long last_rest_cycle_ = -1;
  /// A view after the word showed the ball moving.
  bool moved_since_word_ = false;
  /// The first of two steps in a row with the ball running freely, and the
  /// view it ended at; the second makes it play on.
  std::optional<Correction> first_free_step_;
  SimTime first_free_step_end_;
};

} // namespace zanto

#endif
