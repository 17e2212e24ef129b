/*
 * Defines the empty virtual destructor of the command base.
 */
#include "zanto/commands/coach_command.h"

namespace zanto {

CoachCommand::~CoachCommand() {}

} // namespace zanto
