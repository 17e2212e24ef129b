/*
 * Gives the abstract value source its out-of-line virtual destructor.
 */
#include "zanto/param/param_parser.h"

namespace zanto {

ParamParser::~ParamParser() = default;

} // namespace zanto
