#ifndef ZANTO_WORLD_INTERNAL_PITCH_H
#define ZANTO_WORLD_INTERNAL_PITCH_H

namespace zanto {

// The pitch's lines in metres, from its centre; the server draws them with
// these fixed numbers whatever its parameters say.
constexpr double PITCH_HALF_LENGTH = 0.5 * 105.0;
constexpr double PITCH_HALF_WIDTH = 0.5 * 68.0;
constexpr double PENALTY_AREA_LENGTH = 16.5;
constexpr double PENALTY_AREA_HALF_WIDTH = 0.5 * 40.32;
constexpr double GOAL_AREA_LENGTH = 5.5;
constexpr double GOAL_AREA_HALF_WIDTH = 9.16;

} // namespace zanto

#endif
