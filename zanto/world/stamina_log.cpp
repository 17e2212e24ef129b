#include "zanto/world/stamina_log.h"

namespace zanto {

StaminaLog::~StaminaLog() {
  close();
}

bool StaminaLog::open(const std::string &path) {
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

void StaminaLog::close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

// Stamina and capacity to a tenth, effort and recovery to the server's own
// steps (effort_dec 0.005, recover_dec 0.002) and finer.
void StaminaLog::writeRow(long cycle, long stopped, Side side, int unum, int type,
                          const StaminaEstimate &estimate) {
  if (file_ == nullptr) {
    return;
  }
  std::fprintf(file_, "%ld,%ld,%c,%d,%d,%.1f,%.4f,%.4f,%.1f\n", cycle, stopped,
               side == LEFT ? 'l' : 'r', unum, type, estimate.stamina, estimate.effort,
               estimate.recovery, estimate.capacity);
}

} // namespace zanto
