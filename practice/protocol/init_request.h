#ifndef PRACTICE_PROTOCOL_INIT_REQUEST_H
#define PRACTICE_PROTOCOL_INIT_REQUEST_H

#include <string>

namespace practice {

/// A coach's registration, '(init TEAM [COACH] (version V))'.
class InitRequest {
public:
  enum class Outcome { Valid, IllegalForm, IllegalVersion };

  /// Coach protocol versions the server speaks: from 5 up to, not including, 20.
  static constexpr double LOWEST_VERSION = 5.0;
  static constexpr double VERSION_LIMIT = 20.0;

  static bool looksLikeInit(const std::string &text);
  Outcome parse(const std::string &text);

  const std::string &teamName() const { return team_name_; }
  const std::string &coachName() const { return coach_name_; }
  double version() const { return version_; }

  /// The server's error answer for a refused registration.
  static std::string refusal(Outcome outcome);

  /// Letters, digits, '-' and '_' only.
  static bool isName(const std::string &word);

private:
  std::string team_name_;
  std::string coach_name_;
  double version_ = 0.0;
};

} // namespace practice

#endif
