#ifndef ZANTO_RULES_PARAMETER_INVENTORY_H
#define ZANTO_RULES_PARAMETER_INVENTORY_H

#include <set>
#include <string>
#include <vector>

namespace zanto {

/// What the server has told of its parameters: whether its server_param and
/// player_param messages came, how many player types player_param announced
/// and which type ids came. The server sends them once, after registration,
/// so on a lossy link any of them may never come. Until the coach expects
/// them, nothing counts as missing and the parameter sets are taken as they
/// are.
class ParameterInventory {
public:
  /// From now on what has not come is missing: the coach has registered
  /// with a server that sends its parameters.
  void expectFromServer();
  bool expected() const { return expected_; }

  void noteServerParam();
  /// player_param came and announced `type_count` types.
  void notePlayerParam(int type_count);
  /// The player_type message of type `id` came.
  void noteType(int id);

  /// The noise and sizes the analyses rely on are the server's.
  bool serverParamKnown() const { return !expected_ || server_param_; }
  /// The number of player types is the server's; without it an unknown
  /// type may always fit better than every known one.
  bool typeCountKnown() const { return !expected_ || player_param_; }
  /// Opponent types may be named: both of the above hold.
  bool namingAllowed() const { return serverParamKnown() && typeCountKnown(); }
  /// Every type of the announced count came. The default type 0 comes with
  /// the server parameters as well as with its own message.
  bool allTypesKnown() const { return all_types_known_; }
  /// The parameters of type `id` came (any type, until the server is
  /// expected to send).
  bool typeKnown(int id) const { return !expected_ || typeArrived(id); }
  /// The ids below the announced count whose message never came; empty
  /// while the count is unknown.
  std::vector<int> missingTypes() const;

  /// The missing messages in one phrase, such as "player_param" or
  /// "server_param, player_type 3 7"; empty when nothing is missing.
  std::string missingText() const;
  /// The missing messages and what follows from their loss, in one line;
  /// empty when nothing is missing.
  std::string missingReport() const;

private:
  bool typeArrived(int id) const;
  /// The analyses ask for every player on every view; the answer changes
  /// only when a message comes.
  void updateAllTypesKnown();

  bool expected_ = false;
  bool server_param_ = false;
  bool player_param_ = false;
  int type_count_ = 0;
  std::set<int> types_;
  bool all_types_known_ = true;
};

} // namespace zanto

#endif
