/*
 * Fills the global player type set by announcing 18 types to the player parameters, then adding
 * each of ids 1 to 17 still missing, made from a player_type message whose top speed and stamina
 * grow with the id.
 */
#include "support/eighteen_types.h"

#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"

#include <sstream>

namespace zanto_bench {

void installEighteenTypes() {
  zanto::PlayerParam::instance().readParamMessage("(player_param (player_types 18))", 9.4);
  zanto::PlayerTypeSet &set = zanto::PlayerTypeSet::instance();
  for (int id = 1; id < 18; ++id) {
    // A type already in the set is left as it is.
    if (set.types().count(id) != 0) {
      continue;
    }
    std::ostringstream message;
    message << "(player_type (id " << id << ")(player_speed_max " << 1.0 + 0.01 * id
            << ")(stamina_inc_max " << 40 + id << ")(player_decay 0.4)(inertia_moment 5)"
            << "(dash_power_rate 0.006)(player_size 0.3)(kickable_margin 0.7)(kick_rand 0.1)"
            << "(extra_stamina 50)(effort_max 1)(effort_min 0.6))";
    set.addType(zanto::PlayerType(zanto::ServerParam::instance(), message.str().c_str(), 9.4));
  }
}

} // namespace zanto_bench
