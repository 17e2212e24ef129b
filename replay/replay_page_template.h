#ifndef REPLAY_REPLAY_PAGE_TEMPLATE_H
#define REPLAY_REPLAY_PAGE_TEMPLATE_H

namespace replay {

/// The fixed parts of the replay page: everything before the match's data
/// (styles, markup, the opening of the data script) and everything after it
/// (the script that decodes the data, draws the pitch and plays it).
struct ReplayPageTemplate {
  static const char *const BEFORE_DATA;
  static const char *const AFTER_DATA;
};

} // namespace replay

#endif
