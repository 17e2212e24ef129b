#ifndef PRACTICE_PARAMETERS_PARAM_TABLE_H
#define PRACTICE_PARAMETERS_PARAM_TABLE_H

#include <map>
#include <string>
#include <vector>

namespace practice {

enum class ParamKind { Integer, Real, Flag, Text };

/// A set of named parameters as the server announces them in one message
/// ("server_param" or "player_param"). Values are kept in their message text
/// form, so what the server uses is exactly what the coach reads.
class ParamTable {
public:
  explicit ParamTable(std::string message_name) : message_name_(std::move(message_name)) {}

  /// Registers a parameter with its default value text.
  void add(const std::string &name, ParamKind kind, const std::string &value);
  bool has(const std::string &name) const { return entries_.count(name) != 0; }

  /// Sets a value given by a user; false with a reason when the name is
  /// unknown or the text does not fit the parameter's kind.
  bool set(const std::string &name, const std::string &value, std::string &error);

  long integer(const std::string &name) const;
  double real(const std::string &name) const;
  bool flag(const std::string &name) const;
  const std::string &text(const std::string &name) const;

  /// "(NAME (a 1)(b 2)...)": every parameter in alphabetical order, strings
  /// in double quotes, flags as 0 or 1; the names left_out are not written.
  std::string namedMessage(const std::vector<std::string> &left_out = {}) const;
  /// "(NAME v1 v2 ...)": the values of the given names in that order; an
  /// entry that is not a parameter name is written as it stands.
  std::string positionalMessage(const std::vector<std::string> &order) const;

private:
  struct Entry {
    ParamKind kind;
    std::string value;
  };
  const Entry &entry(const std::string &name) const;

  std::string message_name_;
  std::map<std::string, Entry> entries_;
};

} // namespace practice

#endif
