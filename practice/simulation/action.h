#ifndef PRACTICE_SIMULATION_ACTION_H
#define PRACTICE_SIMULATION_ACTION_H

namespace practice {

/// What one player does in one step. A player does one thing per step, so a
/// turning player never dashes in the same step.
struct Action {
  enum Kind { None, Dash, Turn, Kick };
  Kind kind = None;
  double power = 0.0; // dash or kick power
  /// Turn moment, or kick or dash direction relative to the body (degrees).
  double angle = 0.0;

  static Action dash(double power, double direction = 0.0) {
    return Action{Dash, power, direction};
  }
  static Action turn(double moment) { return Action{Turn, 0.0, moment}; }
  static Action kick(double power, double direction) { return Action{Kick, power, direction}; }
};

} // namespace practice

#endif
