#include "zanto/param/param_generic.h"

#include "zanto/diagnostics/printable_text.h"

#include <boost/lexical_cast.hpp>

#include <cmath>
#include <type_traits>

namespace zanto {

namespace {
const char *const SOURCE_NAME = "param_generic";

// Infinities and NaNs are no values of a parameter: every use of one would
// spread it into whatever is computed from it.
bool isFinite(double value) {
  return std::isfinite(value);
}
bool isFinite(int) {
  return true;
}
bool isFinite(const std::string &) {
  return true;
}

// The words of a refused value: what the value must be, and the name of its type.
struct TypeWords {
  const char *expected;
  const char *name;
};
TypeWords wordsOf(int) {
  return {"an integer", "int"};
}
TypeWords wordsOf(double) {
  return {"a number", "double"};
}
TypeWords wordsOf(const std::string &) {
  return {"a text", "string"};
}
} // namespace

template <typename T> bool ParamGeneric<T>::isString() const {
  return std::is_same<T, std::string>::value;
}

template <typename T> const char *ParamGeneric<T>::expectedValue() const {
  return wordsOf(*value_).expected;
}

template <typename T> bool ParamGeneric<T>::parseValue(const std::string &value_str) {
  try {
    // Convert before storing so that a refused text leaves the variable as it was.
    const T converted = boost::lexical_cast<T>(value_str);
    if (!isFinite(converted)) {
      reporter().error(SOURCE_NAME, __LINE__)
          << " ***ERROR*** not a finite number. [" << PrintableText(value_str) << "]";
      return false;
    }
    *value_ = converted;
    return true;
  } catch (const boost::bad_lexical_cast &) {
    // The conversion library's own words name its internals, not the option's type.
    reporter().error() << "***ERROR*** Unexpected value string: type " << wordsOf(*value_).name
                       << ".  [" << PrintableText(value_str) << "]";
    return false;
  }
}

template <typename T> std::ostream &ParamGeneric<T>::printValue(std::ostream &os) const {
  return os << *value_;
}

template class ParamGeneric<int>;
template class ParamGeneric<double>;
template class ParamGeneric<std::string>;

const char *ParamGeneric<bool>::expectedValue() const {
  return "true or false (on/off, yes/no, 1/0)";
}

bool ParamGeneric<bool>::parseValue(const std::string &value_str) {
  // An empty text means "no value given", which a bool parameter refuses without comment.
  if (value_str.empty()) {
    return false;
  }
  if (parseFlagWord(value_str, *value_)) {
    return true;
  }
  reporter().error(SOURCE_NAME, __LINE__)
      << " ***ERROR*** Unexpected value string: type bool. [" << PrintableText(value_str) << "]";
  return false;
}

std::ostream &ParamGeneric<bool>::printValue(std::ostream &os) const {
  return os << std::boolalpha << *value_;
}

} // namespace zanto
