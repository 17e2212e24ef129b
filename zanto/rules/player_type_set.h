#ifndef ZANTO_RULES_PLAYER_TYPE_SET_H
#define ZANTO_RULES_PLAYER_TYPE_SET_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/rules/player_type.h"

#include <map>

namespace zanto {

class PlayerParam;
class ServerParam;

/// All known player types by id, and a copy of the fastest one, which stands
/// in for a player whose type is not known. The program shares one instance;
/// it always holds the default type 0.
class PlayerTypeSet {
public:
  typedef std::map<int, PlayerType> TypeMap;

  static PlayerTypeSet &instance();

  /// Starts with the default type built from `sp`; `player_param` tells how
  /// many types the set takes and must outlive the set.
  PlayerTypeSet(const ServerParam &sp, const PlayerParam &player_param);

  /// Adds the default type built from `sp` (a stored type 0 stays) and makes
  /// it the fastest type until the set is complete again.
  void rebuildDefaultType(const ServerParam &sp);

  /// Stores a type under its id unless the set is full (it holds the count
  /// player_param announced; before that message, every type the server
  /// describes), the id is taken or the type's id could not be read.
  /// Completing the set selects the fastest.
  void addType(const PlayerType &type);

  /// The type with that id, the fastest type for -1, or null when absent.
  const PlayerType *findType(int id) const;
  /// The type the server described under that id, or null, without a
  /// report: for callers to whom an undescribed type is an expected case.
  const PlayerType *describedType(int id) const;

  const TypeMap &types() const { return types_; }
  const PlayerType &fastestType() const { return fastest_type_; }

  /// Where a full set and a lookup of an absent id are reported.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  void selectFastestType();

  const PlayerParam &player_param_;
  TypeMap types_;
  PlayerType fastest_type_;
  Reporter reporter_;
};

} // namespace zanto

#endif
