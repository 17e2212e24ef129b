#include "zanto/world/formation_log.h"

namespace zanto {

FormationLog::~FormationLog() {
  close();
}

bool FormationLog::open(const std::string &path) {
  close();
  std::FILE *file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    return false;
  }
  if (std::fprintf(file, "%s\n", HEADER) < 0) {
    std::fclose(file);
    return false;
  }
  file_ = file;
  return true;
}

void FormationLog::close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

// A row per player every ten views of play: printf's cost is no matter here.
void FormationLog::writeRow(long cycle, Side side, const std::string &formation, int unum, int line,
                            int place, const Vec2D &home) {
  if (file_ == nullptr) {
    return;
  }
  std::fprintf(file_, "%ld,%c,%s,%d,%d,%d,%.2f,%.2f\n", cycle, side == LEFT ? 'l' : 'r',
               formation.c_str(), unum, line, place, home.x, home.y);
}

} // namespace zanto
