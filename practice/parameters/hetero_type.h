#ifndef PRACTICE_PARAMETERS_HETERO_TYPE_H
#define PRACTICE_PARAMETERS_HETERO_TYPE_H

namespace practice {

/// The eleven values of one heterogeneous player type, as announced in its
/// player_type message; id 0 is the default type.
struct HeteroType {
  int id = 0;
  double player_speed_max = 0.0;
  double stamina_inc_max = 0.0;
  double player_decay = 0.0;
  double inertia_moment = 0.0;
  double dash_power_rate = 0.0;
  double player_size = 0.0;
  double kickable_margin = 0.0;
  double kick_rand = 0.0;
  double extra_stamina = 0.0;
  double effort_max = 0.0;
  double effort_min = 0.0;
};

} // namespace practice

#endif
