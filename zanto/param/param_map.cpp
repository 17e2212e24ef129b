/*
 * Registers typed parameters into one group and finds them again by long or short name. Each Adder
 * call operator picks an entity class from the type of the target it is given (a BoolSwitch picks
 * a switch) and hands a new entity to add(), which lets it in only after acceptable() approves it.
 * An accepted entry goes into the ordered list, which printHelp walks in registration order, and
 * into the long-name index, and also into the short-name index when it has a short name.
 * setReporter reaches every entry registered so far, and add() gives each later entry the map's
 * current reporter.
 */
#include "zanto/param/param_map.h"

namespace zanto {

namespace {
const char *const SOURCE_NAME = "param_map";

// Descriptions are wrapped at the first blank more than this many characters into a line.
const std::string::size_type DESCRIPTION_WIDTH = 66;
const char *const DESCRIPTION_BREAK = "\n        ";
} // namespace

template <typename Entity, typename T>
ParamMap::Adder &ParamMap::Adder::addEntity(const std::string &long_name,
                                            const std::string &short_name, T *value,
                                            const char *description) {
  // A null target is reported and skipped, and the Adder is still returned, so the chain goes on
  // with the next row instead of stopping.
  if (value == nullptr) {
    param_map_.reporter_.error() << "***ERROR*** detected null pointer for the option "
                                 << long_name;
    return *this;
  }
  // A null description becomes empty text, which printHelp then leaves out.
  param_map_.add(
      ParamPtr(new Entity(long_name, short_name, value, description ? description : "")));
  return *this;
}

ParamMap::Adder &ParamMap::Adder::operator()(const std::string &long_name,
                                             const std::string &short_name, int *value,
                                             const char *description) {
  return addEntity<ParamGeneric<int>>(long_name, short_name, value, description);
}

ParamMap::Adder &ParamMap::Adder::operator()(const std::string &long_name,
                                             const std::string &short_name, double *value,
                                             const char *description) {
  return addEntity<ParamGeneric<double>>(long_name, short_name, value, description);
}

ParamMap::Adder &ParamMap::Adder::operator()(const std::string &long_name,
                                             const std::string &short_name, bool *value,
                                             const char *description) {
  return addEntity<ParamGeneric<bool>>(long_name, short_name, value, description);
}

ParamMap::Adder &ParamMap::Adder::operator()(const std::string &long_name,
                                             const std::string &short_name, std::string *value,
                                             const char *description) {
  return addEntity<ParamGeneric<std::string>>(long_name, short_name, value, description);
}

ParamMap::Adder &ParamMap::Adder::operator()(const std::string &long_name,
                                             const std::string &short_name, BoolSwitch value,
                                             const char *description) {
  // The same bool target becomes a ParamSwitch, which its bare name can set, instead of a
  // ParamGeneric<bool>, which always needs a value.
  return addEntity<ParamSwitch>(long_name, short_name, value.value(), description);
}

ParamMap::ParamMap() : adder_(*this) {}

ParamMap::ParamMap(const std::string &group_name) : adder_(*this), group_name_(group_name) {}

ParamMap &ParamMap::add(ParamPtr param) {
  if (!acceptable(param)) {
    return *this;
  }
  // Entries report their refused values through the map's reporter, so each new entry gets it
  // here.
  param->setReporter(reporter_);
  parameters_.push_back(param);
  // acceptable() has already ruled out a registered name, so these assignments never overwrite an
  // entry.
  long_name_index_[param->longName()] = param;
  // An empty short name means none and is never indexed, so findByShortName("") finds nothing.
  if (!param->shortName().empty()) {
    short_name_index_[param->shortName()] = param;
  }
  return *this;
}

// The checks run in this order: null entry, empty long name, '=' in either name, then a name
// clash. Each refusal is reported and leaves the map unchanged.
bool ParamMap::acceptable(const ParamPtr &param) const {
  if (!param) {
    reporter_.error(SOURCE_NAME, __LINE__) << " ***ERROR*** ParamMap::add(). "
                                           << "detected null ParamPtr.";
    return false;
  }
  const std::string &long_name = param->longName();
  const std::string &short_name = param->shortName();
  if (long_name.empty()) {
    reporter_.error(SOURCE_NAME, __LINE__) << " ***ERROR*** ParamMap::add(). "
                                           << "Empty parameter name! parameter was not registered.";
    return false;
  }
  if (long_name.find('=') != std::string::npos || short_name.find('=') != std::string::npos) {
    reporter_.error() << " ***ERROR*** "
                      << " the option name [" << long_name << "] or [" << short_name
                      << "] contains an illegal character '='.";
    return false;
  }
  // Long names are checked only against long names and short names only against short names, so a
  // short name equal to another entry's long name is accepted. Any number of entries may have an
  // empty short name.
  if (long_name_index_.count(long_name) != 0 ||
      (!short_name.empty() && short_name_index_.count(short_name) != 0)) {
    reporter_.error() << " ***ERROR*** "
                      << " the option name [" << long_name << "] or [" << short_name
                      << "] has already been registered.";
    return false;
  }
  return true;
}

void ParamMap::setReporter(const Reporter &reporter) {
  reporter_ = reporter;
  for (const ParamPtr &param : parameters_) {
    param->setReporter(reporter);
  }
}

// An unknown name yields an empty ParamPtr rather than failing.
ParamPtr ParamMap::findByLongName(const std::string &name) const {
  const auto it = long_name_index_.find(name);
  return it == long_name_index_.end() ? ParamPtr() : it->second;
}

ParamPtr ParamMap::findByShortName(const std::string &name) const {
  const auto it = short_name_index_.find(name);
  return it == short_name_index_.end() ? ParamPtr() : it->second;
}

// Example: an entry with long name "port", short name "p", int value 6000 and description "Server
// port", printed with defaults, gives: --port [ -p ] <Value> : (DefaultValue="6000"), then the
// description on its own indented line.
std::ostream &ParamMap::printHelp(std::ostream &os, bool with_default) const {
  if (!group_name_.empty()) {
    os << group_name_ << ":\n";
  }
  for (const ParamPtr &param : parameters_) {
    os << "    --" << param->longName();
    if (!param->shortName().empty()) {
      os << " [ -" << param->shortName() << " ]";
    }
    // A switch is set by its bare name, so it shows no <Value>.
    if (!param->isSwitch()) {
      os << " <Value>";
    }
    if (with_default) {
      // printValue writes what the bound variable holds now, so this is the default only as long
      // as no value has been parsed into it.
      os << " : (DefaultValue=\"";
      param->printValue(os) << "\")";
    }
    if (!param->description().empty()) {
      printDescription(os, param->description());
    }
    os << "\n";
  }
  return os << std::flush;
}

void ParamMap::printDescription(std::ostream &os, const std::string &description) {
  // Break only at blanks, and only once a line would run past the width, so that a help
  // line never splits a word.
  std::string::size_type start = 0;
  std::string::size_type pos = description.find(' ');
  while (pos != std::string::npos) {
    // A line is cut only at the first blank past the width. With blanks at 60 and 70 in a
    // 100-character text, the blank at 60 is passed over, the first line takes characters 0 to 69,
    // and the last 29 follow. A word longer than the width stays whole.
    if (pos > start + DESCRIPTION_WIDTH) {
      os << DESCRIPTION_BREAK << description.substr(start, pos - start);
      start = pos + 1;
    }
    pos = description.find(' ', pos + 1);
  }
  // The remainder is always written, so a text with no blank at all comes out as one line.
  os << DESCRIPTION_BREAK << description.substr(start);
}

} // namespace zanto
