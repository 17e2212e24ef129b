#ifndef ZANTO_SUPPORT_FIXTURE_MESSAGES_H
#define ZANTO_SUPPORT_FIXTURE_MESSAGES_H

#include <string>
#include <vector>

namespace zanto {
namespace support {

/// The messages of a recorded session in the fixtures folder (one per line)
/// that begin with prefix, in recorded order; all of them for an empty prefix.
std::vector<std::string> fixtureMessages(const std::string &file_name, const std::string &prefix);

/// What a recorded server sent between its init answer and its first global
/// view: parameters, player types, replies and notices.
std::vector<std::string> recordedStart(const std::string &file_name);

} // namespace support
} // namespace zanto

#endif
