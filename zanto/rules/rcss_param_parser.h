#ifndef ZANTO_RULES_RCSS_PARAM_PARSER_H
#define ZANTO_RULES_RCSS_PARAM_PARSER_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/param/param_parser.h"

#include <string>
#include <utility>
#include <vector>

namespace zanto {

/// From this protocol version on the server names every parameter in its
/// parameter messages; below it the values come by position.
inline constexpr double NAMED_FORMAT_VERSION = 8.0;

/// Reads a named parameter message of the server, '(server_param (name value)(name "text")...)',
/// and stores each value into the parameter of the same long name.
class RCSSParamParser : public ParamParser {
public:
  typedef std::pair<std::string, std::string> NameValue;

  /// Splits the message at once; a malformed message is reported and yields no pairs.
  explicit RCSSParamParser(const char *msg);
  /// The same, reporting to `reporter` from the start.
  RCSSParamParser(const char *msg, const Reporter &reporter);

  const std::string &messageName() const { return message_name_; }
  const std::vector<NameValue> &pairs() const { return pairs_; }

  /// False when there is nothing to store; otherwise stores every pair it can and returns true.
  bool parse(ParamMap &param_map) override;

  /// Where the pairs that cannot be stored are reported from now on.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  bool split(const std::string &msg);
  static std::string::size_type findClosingQuote(const std::string &msg,
                                                 std::string::size_type open);
  static std::string cleanValue(const std::string &raw);

  std::string message_name_;
  std::vector<NameValue> pairs_;
  Reporter reporter_;
};

} // namespace zanto

#endif
