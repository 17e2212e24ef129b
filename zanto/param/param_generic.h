#ifndef ZANTO_PARAM_PARAM_GENERIC_H
#define ZANTO_PARAM_PARAM_GENERIC_H

#include "zanto/param/param_entity.h"

#include <string>

namespace zanto {

/// A typed parameter bound to a variable it does not own. Provided for int, double,
/// std::string (converted as one whole value) and bool (read from flag words).
template <typename T> class ParamGeneric : public ParamEntity {
public:
  ParamGeneric(const std::string &long_name, const std::string &short_name, T *value,
               const std::string &description)
      : ParamEntity(long_name, short_name, description), value_(value) {}

  bool isString() const override;
  const char *expectedValue() const override;
  bool parseValue(const std::string &value_str) override;
  std::ostream &printValue(std::ostream &os) const override;

private:
  T *value_;
};

/// Unlike a switch, a bool parameter always needs a value and prints as "true"/"false".
template <> class ParamGeneric<bool> : public ParamEntity {
public:
  ParamGeneric(const std::string &long_name, const std::string &short_name, bool *value,
               const std::string &description)
      : ParamEntity(long_name, short_name, description), value_(value) {}

  const char *expectedValue() const override;
  bool parseValue(const std::string &value_str) override;
  std::ostream &printValue(std::ostream &os) const override;

private:
  bool *value_;
};

extern template class ParamGeneric<int>;
extern template class ParamGeneric<double>;
extern template class ParamGeneric<std::string>;

} // namespace zanto

#endif
