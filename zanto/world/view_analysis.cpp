#include "zanto/world/view_analysis.h"

namespace zanto {

// Out of line, so that the interface has one home for its virtual table.
ViewAnalysis::~ViewAnalysis() = default;

} // namespace zanto
