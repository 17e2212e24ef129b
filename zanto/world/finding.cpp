#include "zanto/world/finding.h"

namespace zanto {

// Out of line, so that the class has one home for its virtual table.
Finding::~Finding() = default;

} // namespace zanto
