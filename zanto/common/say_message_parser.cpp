/*
 * Defines SayMessageParser's destructor out of line, with an empty body.
 */
#include "zanto/common/say_message_parser.h"

namespace zanto {

SayMessageParser::~SayMessageParser() {}

} // namespace zanto
