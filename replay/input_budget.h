#ifndef REPLAY_INPUT_BUDGET_H
#define REPLAY_INPUT_BUDGET_H

#include <cstddef>
#include <string>

namespace replay {

/// How much zanto_replay may take in reading its logs: every byte a log
/// inflates to is charged, and so is what the match read from it keeps, so
/// that neither a gzip bomb nor a log of tiny lines that each cost a step can
/// take memory much beyond the limit. One budget serves all the logs of a run.
class InputBudget {
public:
  static constexpr std::size_t MEBIBYTE = std::size_t{1} << 20;
  /// A few times the largest real game: a 20000-cycle log is about 60 MiB of
  /// text and 16 MiB of steps.
  static constexpr std::size_t DEFAULT_MEBIBYTES = 1024;

  explicit InputBudget(std::size_t limit) : limit_(limit) {}
  /// No limit, for callers that already hold the text.
  static InputBudget unlimited();

  /// Takes bytes from what is left; false when they do not fit, and from
  /// then on every charge fails.
  bool charge(std::size_t bytes);
  bool exceeded() const { return exceeded_; }
  std::size_t limit() const { return limit_; }
  std::size_t charged() const { return charged_; }
  /// "the input limit of 1024 MiB" (in bytes when it is no whole number of MiB).
  std::string describe() const;

private:
  std::size_t limit_;
  std::size_t charged_ = 0;
  bool exceeded_ = false;
};

} // namespace replay

#endif
