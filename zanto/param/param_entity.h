#ifndef ZANTO_PARAM_PARAM_ENTITY_H
#define ZANTO_PARAM_PARAM_ENTITY_H

#include "zanto/diagnostics/reporter.h"

#include <boost/shared_ptr.hpp>

#include <ostream>
#include <string>

namespace zanto {

/// One named parameter that reads its variable from text and writes it back.
/// The variable itself lives elsewhere; the entity only knows its address.
class ParamEntity {
public:
  ParamEntity(const std::string &long_name, const std::string &short_name,
              const std::string &description);
  virtual ~ParamEntity();

  const std::string &longName() const { return long_name_; }
  const std::string &shortName() const { return short_name_; }
  const std::string &description() const { return description_; }

  /// Whether the value is quoted when a parameter set is written as a server message.
  virtual bool isString() const;
  /// Whether the parameter is set by its bare name on the command line.
  virtual bool isSwitch() const;
  /// What a value must be, such as "an integer", for the report of a refused one.
  virtual const char *expectedValue() const;

  /// Sets the variable from text; false leaves the variable untouched.
  virtual bool parseValue(const std::string &value_str) = 0;
  virtual std::ostream &printValue(std::ostream &os) const = 0;

  /// Where a refused value is reported; a map hands its own to its entries.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

protected:
  const Reporter &reporter() const { return reporter_; }

  /// Reads one of the words "true", "on", "1", "yes", "false", "off", "0", "no" (case-sensitive)
  /// into `flag`; false, with `flag` untouched, for any other text.
  static bool parseFlagWord(const std::string &text, bool &flag);

private:
  std::string long_name_;
  std::string short_name_;
  std::string description_;
  Reporter reporter_;
};

/// Entries are shared between a map and whoever looked them up; null means "no such parameter".
typedef boost::shared_ptr<ParamEntity> ParamPtr;

} // namespace zanto

#endif
