#ifndef ZANTO_BENCH_SUPPORT_DASHING_VIEWS_H
#define ZANTO_BENCH_SUPPORT_DASHING_VIEWS_H

#include "zanto/visual/seen_player.h"

#include <vector>

namespace zanto_bench {

/// The length of the loop dashingViews makes.
constexpr int DASHING_VIEWS = 64;

/// A loop of global views of 22 players in which every player dashes at its
/// own power and turns now and then, and every eighth step bounces off
/// someone, so a stamina reader meets plain dashes, dashes at an angle and
/// collisions.
std::vector<std::vector<zanto::SeenPlayer>> dashingViews();

} // namespace zanto_bench

#endif
