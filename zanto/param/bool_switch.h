#ifndef ZANTO_PARAM_BOOL_SWITCH_H
#define ZANTO_PARAM_BOOL_SWITCH_H

namespace zanto {

/// Wraps a flag's address so that registering it creates a switch rather than a bool value.
class BoolSwitch {
public:
  /// The flag must exist; a null address is a programming error.
  explicit BoolSwitch(bool *value);

  bool *value() const { return value_; }

private:
  bool *value_;
};

} // namespace zanto

#endif
