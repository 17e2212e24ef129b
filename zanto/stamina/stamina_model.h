#ifndef ZANTO_STAMINA_STAMINA_MODEL_H
#define ZANTO_STAMINA_STAMINA_MODEL_H

#include "zanto/game/side.h"
#include "zanto/game/sim_time.h"
#include "zanto/stamina/dash_reader.h"
#include "zanto/stamina/stamina_estimate.h"
#include "zanto/stamina/stamina_rules.h"
#include "zanto/stamina/stamina_step_rules.h"

#include <array>
#include <vector>

namespace zanto {

class PlayerType;
struct SeenPlayer;

/// Every player's stamina, effort, recovery and capacity as the coach can
/// follow them from the global views: each pair of views exactly one step
/// apart shows the push of the step's dash, which, divided by the estimated
/// effort, is the power the dash cost; the server's step rules then move the
/// estimate on, so recovery and effort follow from the stamina as on the
/// server. Where a view hides the push (the referee placed the player) the
/// power is guessed from the player's own recent dashes. Views that are not
/// one step after the player's previous view only resynchronise.
class StaminaModel {
public:
  StaminaModel(const StaminaRules &rules, const TypeRules &default_type);
  // The reader refers to the step rules inside this object.
  StaminaModel(const StaminaModel &) = delete;
  StaminaModel &operator=(const StaminaModel &) = delete;

  /// Follows the players of a global view taken at `time`. The view after
  /// (cycle, stopped) is (cycle + 1, 0) or, while the clock stands, (cycle,
  /// stopped + 1) or (cycle, stopped) again. Call it once per view; the
  /// same view again and a view of an earlier cycle are ignored.
  void observe(const SimTime &time, const std::vector<SeenPlayer> &players);

  /// The kick-off of a normal half: every player fully rested.
  void refreshAll();
  /// The kick-off of an extra half: only the capacity comes back.
  void refreshCapacities();
  /// A substitution: that player fully rested (with the type it has now).
  void refreshPlayer(Side side, int unum);

  /// The player's type; null when it is not known (the candidates, or else
  /// the default type, stand in). The estimate is kept, its effort brought
  /// within the new type's range.
  void setType(Side side, int unum, const PlayerType *type);
  /// The types an unnamed player may have; the estimate runs on a stand-in
  /// with their mean values until setType names one.
  void setCandidates(Side side, int unum, const std::vector<const PlayerType *> &candidates);

  /// A report the player made at `said` of its own stamina and recovery; a
  /// value that is not a number was not reported, others are brought within
  /// range. The estimate becomes the report as of `said`, and the steps
  /// followed since are applied again on top of it.
  void hear(Side side, int unum, double stamina, double recovery, const SimTime &said);

  /// The player's estimate; a fully rested default player for numbers off
  /// the field.
  const StaminaEstimate &estimate(Side side, int unum) const;

  const StaminaStepRules &stepRules() const { return step_rules_; }

private:
  /// One followed step, kept to replay from a heard report.
  struct StepRecord {
    SimTime time;          ///< of the view after the step
    StaminaEstimate after; ///< the estimate after the step
    double power = 0.0;    ///< the power the step's dash was taken to ask for
  };
  static constexpr int HISTORY = 16;

  struct Track {
    TypeRules type;
    bool type_named = false;
    StaminaEstimate estimate;
    bool seen = false;
    SimTime time;
    PlayerMotion motion;
    double mean_power = 0.0; ///< recent power per step, dashes or not
    double dash_power = 0.0; ///< recent power of the steps with a dash
    int hidden_run = 0;
    std::array<StepRecord, HISTORY> history;
    int history_size = 0;
    int history_next = 0;
  };

  static bool oneStepAfter(const SimTime &earlier, const SimTime &later);
  Track *track(Side side, int unum);
  void follow(Track &track, Side side, const PlayerMotion &motion, const SimTime &time);
  double powerOf(Track &track, const DashReading &reading);
  void remember(Track &track, const SimTime &time, double power);
  void forget(Track &track);
  void replaySince(Track &track, const SimTime &said, double stamina, double recovery);

  StaminaStepRules step_rules_;
  DashReader reader_;
  TypeRules default_type_;
  std::array<std::array<Track, 11>, 2> tracks_;
  StaminaEstimate off_field_;
};

} // namespace zanto

#endif
