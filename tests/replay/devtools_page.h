#ifndef TESTS_REPLAY_DEVTOOLS_PAGE_H
#define TESTS_REPLAY_DEVTOOLS_PAGE_H

#include <sys/types.h>

#include <string>

namespace replay_test {

/// A page kept open in headless Chromium, driven through its DevTools
/// protocol over a pipe, so that a test can read the page again and again
/// while it changes (a page that follows a live match).
class DevToolsPage {
public:
  DevToolsPage() = default;
  ~DevToolsPage();
  DevToolsPage(const DevToolsPage &) = delete;
  DevToolsPage &operator=(const DevToolsPage &) = delete;

  /// Starts the browser and opens url in a page of its own; false when it
  /// could not.
  bool open(const std::string &browser, const std::string &url);
  /// The value of a script expression in the page, as a string; empty when
  /// it could not be had.
  std::string evaluate(const std::string &expression);

private:
  /// The result of a command, within a few seconds; empty when none came.
  std::string call(const std::string &method, const std::string &params);

  pid_t pid_ = -1;
  int to_browser_ = -1;
  int from_browser_ = -1;
  int next_id_ = 1;
  std::string session_;
  std::string received_;
  std::string profile_;
};

} // namespace replay_test

#endif
