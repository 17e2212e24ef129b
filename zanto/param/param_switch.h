#ifndef ZANTO_PARAM_PARAM_SWITCH_H
#define ZANTO_PARAM_PARAM_SWITCH_H

#include "zanto/param/param_entity.h"

#include <string>

namespace zanto {

/// A flag that its bare name sets on the command line; elsewhere it also takes flag words.
class ParamSwitch : public ParamEntity {
public:
  ParamSwitch(const std::string &long_name, const std::string &short_name, bool *value,
              const std::string &description);

  bool isSwitch() const override;
  const char *expectedValue() const override;
  /// An empty text sets the flag; otherwise one of the flag words is expected.
  bool parseValue(const std::string &value_str) override;
  /// Writes "on" or "off".
  std::ostream &printValue(std::ostream &os) const override;

private:
  bool *value_;
};

} // namespace zanto

#endif
