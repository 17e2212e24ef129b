/*
 * Records which parameter messages arrived and works out from them what counts as missing. Every
 * note method stores its fact and then recomputes the cached allTypesKnown flag, so the flag stays
 * current whatever order the messages come in. expectFromServer recomputes it as well, since from
 * then on anything not yet arrived counts as missing.
 */
#include "zanto/rules/parameter_inventory.h"

#include <sstream>

namespace zanto {

void ParameterInventory::expectFromServer() {
  expected_ = true;
  updateAllTypesKnown();
}

void ParameterInventory::noteServerParam() {
  server_param_ = true;
  updateAllTypesKnown();
}

void ParameterInventory::notePlayerParam(int type_count) {
  player_param_ = true;
  type_count_ = type_count;
  updateAllTypesKnown();
}

void ParameterInventory::noteType(int id) {
  // A negative id is not stored, but the flag is still recomputed.
  if (id >= 0) {
    types_.insert(id);
  }
  updateAllTypesKnown();
}

bool ParameterInventory::typeArrived(int id) const {
  // Type 0 also counts as arrived once server_param has come, because the default type is built
  // from it.
  return types_.count(id) != 0 || (id == 0 && server_param_);
}

void ParameterInventory::updateAllTypesKnown() {
  // Example: when parameters are expected, player_param announced 3 types, server_param came and
  // types 1 and 2 came, nothing is missing and the flag is true. While parameters are not
  // expected, the flag is always true.
  all_types_known_ = !expected_ || (player_param_ && missingTypes().empty());
}

std::vector<int> ParameterInventory::missingTypes() const {
  std::vector<int> missing;
  // Without player_param the type count is unknown, so no ids are listed; missingText names
  // player_param itself instead.
  if (!expected_ || !player_param_) {
    return missing;
  }
  for (int id = 0; id < type_count_; ++id) {
    if (!typeArrived(id)) {
      missing.push_back(id);
    }
  }
  return missing;
}

std::string ParameterInventory::missingText() const {
  if (!expected_) {
    return std::string();
  }
  std::ostringstream text;
  // The separator is set only after the first item, giving "server_param, player_type 3 7" with no
  // leading comma.
  const char *separator = "";
  if (!server_param_) {
    text << "server_param";
    separator = ", ";
  }
  if (!player_param_) {
    text << separator << "player_param";
    separator = ", ";
  }
  const std::vector<int> missing = missingTypes();
  if (!missing.empty()) {
    text << separator << "player_type";
    for (const int id : missing) {
      text << ' ' << id;
    }
  }
  return text.str();
}

std::string ParameterInventory::missingReport() const {
  const std::string missing = missingText();
  if (missing.empty()) {
    return missing;
  }
  // When naming is not allowed, the shorter consequence applies, since no opponent type is named
  // at all.
  const char *consequence = namingAllowed()
                                ? "those types are neither ruled in nor out, and an opponent is "
                                  "named one of them only when every other type is ruled out"
                                : "no opponent type is named";
  return "parameters never received: " + missing + "; " + consequence;
}

} // namespace zanto
