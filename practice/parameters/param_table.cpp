/*
 * Keeps named parameters as text in a map from name to kind and value, and writes them out as
 * messages. add registers defaults as given. set checks a user's text against the kind and stores
 * it in normal form. The typed getters parse the stored text again on each call. The two message
 * writers serialise the table in name order or in an order the caller gives.
 */
#include "practice/parameters/param_table.h"

#include "practice/parameters/number_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace practice {

void ParamTable::add(const std::string &name, ParamKind kind, const std::string &value) {
  // A repeated name overwrites the earlier entry, and the default text is not checked against the
  // kind.
  entries_[name] = Entry{kind, value};
}

bool ParamTable::set(const std::string &name, const std::string &value, std::string &error) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    error = "unknown parameter " + name;
    return false;
  }
  Entry &target = it->second;
  switch (target.kind) {
  case ParamKind::Integer: {
    long number = 0;
    if (!parseInteger(value, number)) {
      error = name + " needs a whole number, not [" + value + "]";
      return false;
    }
    // Integers are stored in normal form, so "015" becomes "15".
    target.value = std::to_string(number);
    return true;
  }
  case ParamKind::Real: {
    double number = 0.0;
    if (!parseReal(value, number)) {
      error = name + " needs a number, not [" + value + "]";
      return false;
    }
    // Reals pass through formatNumber, so "0.50" becomes "0.5" and "3.14159265" becomes "3.14159".
    target.value = formatNumber(number);
    return true;
  }
  case ParamKind::Flag: {
    bool on = false;
    if (!parseFlag(value, on)) {
      error = name + " needs on or off, not [" + value + "]";
      return false;
    }
    // "on", "true" and "yes" all become "1", the only text flag() treats as true.
    target.value = on ? "1" : "0";
    return true;
  }
  case ParamKind::Text:
    // A double quote is refused because namedMessage wraps text values in double quotes.
    if (value.find('"') != std::string::npos) {
      error = name + " must not contain a double quote";
      return false;
    }
    target.value = value;
    return true;
  }
  return false;
}

const ParamTable::Entry &ParamTable::entry(const std::string &name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    // A name missing here is a fault in the server's own tables, not user input.
    std::fprintf(stderr, "practice_server: internal error: no parameter %s in %s\n", name.c_str(),
                 message_name_.c_str());
    // Aborts rather than returning a default, so a wrong lookup stops the server at once.
    std::abort();
  }
  return it->second;
}

long ParamTable::integer(const std::string &name) const {
  long value = 0;
  // The value stays 0 if the stored text does not parse.
  parseInteger(entry(name).value, value);
  return value;
}

double ParamTable::real(const std::string &name) const {
  double value = 0.0;
  parseReal(entry(name).value, value);
  return value;
}

bool ParamTable::flag(const std::string &name) const {
  return entry(name).value == "1";
}

const std::string &ParamTable::text(const std::string &name) const {
  return entry(name).value;
}

std::string ParamTable::namedMessage(const std::vector<std::string> &left_out) const {
  std::string message = "(" + message_name_ + " ";
  // std::map iterates in byte order of the names. Entries follow each other with no space between
  // them, as in "(server_param (a 1)(b \"x\"))".
  for (const auto &[name, item] : entries_) {
    if (std::find(left_out.begin(), left_out.end(), name) != left_out.end()) {
      continue;
    }
    message += "(" + name + " ";
    message += item.kind == ParamKind::Text ? "\"" + item.value + "\"" : item.value;
    message += ")";
  }
  message += ")";
  return message;
}

std::string ParamTable::positionalMessage(const std::vector<std::string> &order) const {
  std::string message = "(" + message_name_;
  for (const std::string &name : order) {
    auto it = entries_.find(name);
    message += " ";
    // If a lookup misses, the order entry itself is written, so callers can place literal numbers
    // among the names.
    message += it == entries_.end() ? name : it->second.value;
  }
  message += ")";
  return message;
}

} // namespace practice
