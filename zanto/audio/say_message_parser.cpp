/*
 * Defines the out-of-line virtual destructor of the abstract say-message parser.
 */
#include "zanto/audio/say_message_parser.h"

namespace zanto {

SayMessageParser::~SayMessageParser() {}

} // namespace zanto
