#ifndef ZANTO_WORLD_FINDING_H
#define ZANTO_WORLD_FINDING_H

namespace zanto {

/// What a program's own analysis of the views found out. A program derives
/// its findings from this class; they reach its onGameEvent inside a
/// GameEvent, which gives them back by their own type.
class Finding {
public:
  virtual ~Finding();
};

} // namespace zanto

#endif
