#ifndef ZANTO_PARAM_PARAM_PARSER_H
#define ZANTO_PARAM_PARAM_PARSER_H

namespace zanto {

class ParamMap;

/// A source of parameter values: the command line, a configuration file or a server message.
class ParamParser {
public:
  virtual ~ParamParser();

  /// Reads values from the source into the parameters registered in `param_map`.
  virtual bool parse(ParamMap &param_map) = 0;
};

} // namespace zanto

#endif
