/*
 * Splits a named parameter message into name and value strings in the constructor, and parse then
 * hands each pair to the ParamMap parameter with that long name. Splitting is done by hand: each
 * '(' opens a pair whose name runs to the next space and whose value runs to the next ')', or for
 * a double-quoted value to the closing unescaped quote. One malformed pair discards every pair, so
 * parse then returns false. Unknown names and rejected values are reported and skipped.
 */
#include "zanto/rules/rcss_param_parser.h"

#include "zanto/diagnostics/printable_text.h"
#include "zanto/param/param_map.h"

#include <cstdio>

namespace zanto {

namespace {

const char *const REPORT_HEAD = "***ERROR*** RCSSParamParser. ";

// Removes the enclosing `quote` characters and unescapes the quotes inside.
std::string unquote(const std::string &value, char quote) {
  // Callers check enclosedIn first, so the size is at least 2. For example, 'it\'s' becomes it's.
  std::string text = value.substr(1, value.size() - 2);
  const std::string escaped = std::string("\\") + quote;
  // Each pass searches from the start of the shortened text.
  for (std::string::size_type pos = text.find(escaped); pos != std::string::npos;
       pos = text.find(escaped)) {
    text.replace(pos, escaped.size(), 1, quote);
  }
  return text;
}

bool enclosedIn(const std::string &value, char quote) {
  return value.size() >= 2 && value.front() == quote && value.back() == quote;
}

} // namespace

RCSSParamParser::RCSSParamParser(const char *msg) : RCSSParamParser(msg, Reporter()) {}

RCSSParamParser::RCSSParamParser(const char *msg, const Reporter &reporter) : reporter_(reporter) {
  // Clearing here drops pairs collected before the fault, so a malformed message gives no pairs at
  // all.
  if (!split(msg != nullptr ? msg : "")) {
    pairs_.clear();
  }
}

bool RCSSParamParser::split(const std::string &msg) {
  char name_buf[32];
  int name_end = 0;
  // Reads the message name, such as server_param, up to 31 characters; name_end lands after the
  // whitespace that follows it.
  if (std::sscanf(msg.c_str(), " ( %31s %n", name_buf, &name_end) != 1) {
    reporter_.error() << REPORT_HEAD << "Failed to parse parameter type name. "
                      << PrintableText(msg);
    return false;
  }
  message_name_ = name_buf;

  std::string::size_type pos = msg.find('(', name_end);
  while (pos != std::string::npos) {
    // A name ends at the first space after its '('.
    const std::string::size_type sp = msg.find(' ', pos);
    if (sp == std::string::npos) {
      reporter_.error() << REPORT_HEAD << "Failed to parse parameter name. " << PrintableText(msg);
      return false;
    }
    const std::string name = msg.substr(pos + 1, sp - pos - 1);

    // A quote before the ')' marks a string value, as in (game_log_dir "./a b").
    const std::string::size_type end = msg.find_first_of(")\"", sp);
    if (end == std::string::npos) {
      reporter_.error() << REPORT_HEAD << "Failed to parse parameter value for ["
                        << PrintableText(name) << "] in " << PrintableText(msg);
      return false;
    }

    std::string::size_type resume = end;
    std::string raw;
    if (msg[end] == '"') {
      const std::string::size_type close = findClosingQuote(msg, end);
      if (close == std::string::npos) {
        reporter_.error() << REPORT_HEAD << "Failed to parse string parameter value for ["
                          << PrintableText(name) << "] in " << PrintableText(msg);
        return false;
      }
      // Keeps the quotes, which cleanValue strips; resuming after the close skips any ')' inside
      // the string.
      raw = msg.substr(end, close - end + 1);
      resume = close + 1;
    } else {
      // For (goal_width 14.02), raw is "14.02".
      raw = msg.substr(sp + 1, end - sp - 1);
    }

    pairs_.emplace_back(name, cleanValue(raw));
    pos = msg.find('(', resume);
  }
  return true;
}

std::string::size_type RCSSParamParser::findClosingQuote(const std::string &msg,
                                                         std::string::size_type open) {
  // An escaped quote belongs to the text; cleaning turns it back into a plain quote later.
  std::string::size_type close = msg.find('"', open + 1);
  // A quote right after a backslash is skipped: in "a\"b" the search moves past the middle quote.
  while (close != std::string::npos && msg[close - 1] == '\\') {
    close = msg.find('"', close + 1);
  }
  return close;
}

std::string RCSSParamParser::cleanValue(const std::string &raw) {
  if (enclosedIn(raw, '\'')) {
    return unquote(raw, '\'');
  }
  if (enclosedIn(raw, '"')) {
    return unquote(raw, '"');
  }
  return raw;
}

bool RCSSParamParser::parse(ParamMap &param_map) {
  if (pairs_.empty()) {
    return false;
  }
  // A pair that fails is reported and skipped; the loop goes on, and the result is true even if
  // every pair failed.
  for (const NameValue &pair : pairs_) {
    const ParamPtr param = param_map.findByLongName(pair.first);
    if (!param || !param->parseValue(pair.second)) {
      reporter_.error() << REPORT_HEAD << "unknown parameter name or invalid value. name=["
                        << PrintableText(pair.first) << "] value=[" << PrintableText(pair.second)
                        << "]";
    }
  }
  return true;
}

} // namespace zanto
