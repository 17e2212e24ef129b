#ifndef ZANTO_PARAM_OPTION_TABLE_H
#define ZANTO_PARAM_OPTION_TABLE_H

#include <type_traits>

namespace zanto {

/// Whether registered options carry their one-line help texts. Bare keeps every description
/// empty, as the library's own help prints them; Described is what the team's program shows.
enum class OptionHelp { Bare, Described };

/// The help text an option is registered with.
inline const char *optionHelpText(OptionHelp help, const char *description) {
  return help == OptionHelp::Described ? description : "";
}

/// How an option declared in a table is read: numbers and flags by value, texts by reference.
template <typename T> using OptionRead = std::conditional_t<std::is_scalar<T>::value, T, const T &>;

} // namespace zanto

#endif
