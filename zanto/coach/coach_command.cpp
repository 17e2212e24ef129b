/*
 * Defines the command base class's destructor out of line.
 */
#include "zanto/coach/coach_command.h"

namespace zanto {

CoachCommand::~CoachCommand() {}

} // namespace zanto
