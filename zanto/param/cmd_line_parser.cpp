/*
 * Splits the process arguments into a list, then lets each parse take out the options one ParamMap
 * holds. Claimed options are erased together with their values, so later maps and the final
 * leftover check see only what is unclaimed. Names are matched in the prefix form, the '--' long
 * form or the '-' short form. Unknown names stay where they are, and each problem is both reported
 * and kept in problems_.
 */
#include "zanto/param/cmd_line_parser.h"

#include "zanto/param/param_map.h"

#include <iterator>

namespace zanto {

namespace {

bool startsWith(const std::string &text, const std::string &start) {
  return text.compare(0, start.size(), start) == 0;
}

// A negative number such as '-5' also passes this test, so it is treated as short option '5' and
// not as a positional argument.
bool looksLikeShortOption(const std::string &arg) {
  return arg.size() >= 2 && arg[0] == '-';
}

bool looksLikeOption(const std::string &arg) {
  return startsWith(arg, "--") || looksLikeShortOption(arg);
}

} // namespace

CmdLineParser::CmdLineParser(int argc, const char *const *argv, const std::string &prefix)
    : prefix_(prefix) {
  for (int i = 1; i < argc; ++i) {
    appendSplit(argv[i]);
  }
}

CmdLineParser::CmdLineParser(const std::list<std::string> &args, const std::string &prefix)
    : args_(args), prefix_(prefix) {}

void CmdLineParser::appendSplit(const std::string &arg) {
  // A bare '=' has neither a name nor a value, so it is dropped.
  if (arg == "=") {
    return;
  }
  const std::string::size_type eq = arg.find('=');
  // An argument stays whole when it has no '=', starts or ends with '=', or is not an option; for
  // example 'a=b' and '--x=' are kept as they are.
  if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size() || arg[0] != '-') {
    args_.push_back(arg);
    return;
  }
  // An '=' after an opening quote belongs to a quoted value, not to an option.
  const std::string::size_type quote = arg.find_first_of("\"'");
  if (quote != std::string::npos && quote < eq) {
    args_.push_back(arg);
    return;
  }
  // For example, '--port=6000' becomes '--port' followed by '6000'.
  args_.push_back(arg.substr(0, eq));
  args_.push_back(arg.substr(eq + 1));
}

bool CmdLineParser::parse(ParamMap &param_map) {
  // With prefix 'coach', an argument 'coach::name' is looked up as the long name 'name'.
  const std::string long_prefix = prefix_.empty() ? std::string() : prefix_ + "::";

  auto it = args_.begin();
  while (it != args_.end()) {
    std::string name;
    bool long_name = true;
    if (!long_prefix.empty() && startsWith(*it, long_prefix)) {
      name = it->substr(long_prefix.size());
    } else if (startsWith(*it, "--")) {
      name = it->substr(2);
    } else if (looksLikeShortOption(*it)) {
      name = it->substr(1);
      long_name = false;
    } else {
      ++it;
      continue;
    }

    if (name.empty()) {
      reporter_.error() << "***ERROR*** CmdLineParser. Empty parameter name";
      problems_.push_back({OptionProblem::Kind::EmptyName, *it, "", "", 0, ""});
      ++it;
      continue;
    }

    const ParamPtr param =
        long_name ? param_map.findByLongName(name) : param_map.findByShortName(name);
    if (!param) {
      ++it; // may belong to another map
      continue;
    }

    if (param->isSwitch()) {
      param->parseValue("");
      // erase returns the following element, so the loop goes on without skipping anything.
      it = args_.erase(it);
      continue;
    }

    const auto value = std::next(it);
    if (value == args_.end()) {
      reporter_.error() << "***ERROR*** CmdLineParser. Value must be specified for [--" << name
                        << "]";
      problems_.push_back({OptionProblem::Kind::NoValue, *it, "", param->expectedValue(), 0, ""});
      ++it;
      continue;
    }

    if (param->parseValue(*value)) {
      // The value is erased first, which leaves it valid because a list erase invalidates only the
      // erased element. The loop then carries on past both.
      args_.erase(value);
      it = args_.erase(it);
    } else {
      reporter_.error() << "***ERROR*** CmdLineParser. Invalid option. name=[" << name
                        << "] value=[" << *value << "]";
      problems_.push_back(
          {OptionProblem::Kind::BadValue, *it, *value, param->expectedValue(), 0, ""});
      ++it; // the refused value is examined next, it may be an option itself
    }
  }

  rebuildPositionalArgs();
  // Unknown names and refused values stay in args_, so true means that every argument was claimed
  // by some map.
  return args_.empty();
}

void CmdLineParser::rebuildPositionalArgs() {
  positional_args_.clear();
  for (const std::string &arg : args_) {
    if (!looksLikeOption(arg)) {
      positional_args_.push_back(arg);
    }
  }
}

std::ostream &CmdLineParser::printArgs(std::ostream &os) const {
  for (const std::string &arg : args_) {
    os << arg << ' ';
  }
  return os << std::flush;
}

} // namespace zanto
