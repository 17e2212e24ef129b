#ifndef ZANTO_STAMINA_STAMINA_ESTIMATE_H
#define ZANTO_STAMINA_STAMINA_ESTIMATE_H

namespace zanto {

/// What the coach believes of one player's stamina model after the last
/// global view. Every value stays within the server's range for it.
struct StaminaEstimate {
  double stamina = 8000.0;
  double effort = 1.0;
  double recovery = 1.0;
  /// What is left of the half's stamina capacity; -1 where the server keeps none.
  double capacity = 130600.0;
  /// False while the player's type is unknown and a stand-in built from its
  /// candidates (or the default type) drives the estimate.
  bool type_known = false;
  /// Steps since the last refresh or heard report whose dash the views could
  /// not show (the referee placed the player, or a view made no sense) and
  /// whose power was therefore guessed from the player's habits.
  int guessed_steps = 0;
};

} // namespace zanto

#endif
