#ifndef ZANTO_VISUAL_INTERNAL_TEAM_TOKENS_H
#define ZANTO_VISUAL_INTERNAL_TEAM_TOKENS_H

#include "zanto/game/side.h"
#include "zanto/visual/internal/short_word.h"
#include "zanto/visual/internal/text_scanner.h"

#include <string_view>

namespace zanto {

/// The team tokens of one view: the first seen plays on the left, the second
/// on the right. An empty token means not seen yet. They show the view's
/// text, which must outlive them.
class TeamTokens {
public:
  std::string_view first() const { return first_; }
  std::string_view second() const { return second_; }

  /// The side of the team whose token starts `text` and is followed by a
  /// space, when it was seen before and is short: the token that reading a
  /// word there would give. NEUTRAL otherwise. The first nine characters of
  /// `text` must be readable at once. Every player of a view names its team:
  /// most are found here without reading the token.
  Side knownAt(const char *text, std::size_t &length) const {
    if (first_word_.startsText(text) && text[first_word_.length()] == ' ') {
      length = first_word_.length();
      return LEFT;
    }
    if (second_word_.startsText(text) && text[second_word_.length()] == ' ') {
      length = second_word_.length();
      return RIGHT;
    }
    return NEUTRAL;
  }
  /// The same at the scanner, consuming the token.
  Side skipKnown(TextScanner &scanner) const {
    std::size_t length = 0;
    const Side side =
        scanner.holds(ShortWord::MOST + 1) ? knownAt(scanner.position(), length) : NEUTRAL;
    scanner.skip(length);
    return side;
  }

  /// The side of `token`, taking a free place for a new one; NEUTRAL for a
  /// third team.
  Side sideOf(std::string_view token) {
    if (token == first_) {
      return LEFT;
    }
    if (token == second_) {
      return RIGHT;
    }
    if (first_.empty()) {
      first_ = token;
      first_word_ = ShortWord(token);
      return LEFT;
    }
    if (second_.empty()) {
      second_ = token;
      second_word_ = ShortWord(token);
      return RIGHT;
    }
    return NEUTRAL;
  }

private:
  std::string_view first_;
  std::string_view second_;
  ShortWord first_word_;
  ShortWord second_word_;
};

} // namespace zanto

#endif
