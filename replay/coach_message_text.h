#ifndef REPLAY_COACH_MESSAGE_TEXT_H
#define REPLAY_COACH_MESSAGE_TEXT_H

#include <string>
#include <string_view>

namespace replay {

/// A coach's freeform message in words when it is in the compact format the
/// coach tells its players in (zanto/tell): "their formation 4-4-2, their
/// defensive line at x -30"; empty when the text is in no such format.
std::string coachMessageText(std::string_view text);

} // namespace replay

#endif
