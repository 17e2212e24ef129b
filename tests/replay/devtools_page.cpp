/*
 * Drives a headless browser through its DevTools protocol over a pair of pipes. open makes a
 * temporary profile, forks the browser with the pipes on descriptors 3 and 4, creates a target for
 * the url and attaches a flattened session. evaluate and open both go through call, which writes
 * each command as JSON ended by a NUL, then waits for the answer with the same id and drops other
 * messages. open must succeed before evaluate can give anything but empty. The destructor kills
 * and reaps the browser, closes the pipes and removes the profile.
 */
#include "devtools_page.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

namespace replay_test {

namespace {

// The text of a JSON string value after "key":, unescaped no further than quotes.
std::string stringAfter(const std::string &message, const std::string &key) {
  const std::string mark = "\"" + key + "\":\"";
  const std::size_t at = message.find(mark);
  if (at == std::string::npos) {
    return std::string();
  }
  std::string value;
  for (std::size_t i = at + mark.size(); i < message.size() && message[i] != '"'; ++i) {
    if (message[i] == '\\' && i + 1 < message.size()) {
      ++i;
    }
    value += message[i];
  }
  return value;
}

} // namespace

DevToolsPage::~DevToolsPage() {
  // waitpid reaps the killed child so that it does not linger as a zombie.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  // A descriptor stays −1 when open never got as far as setting it.
  for (const int fd : {to_browser_, from_browser_}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  if (!profile_.empty()) {
    std::error_code ignored;
    // The error_code overload reports failures in ignored instead of throwing from the destructor.
    std::filesystem::remove_all(profile_, ignored);
  }
}

bool DevToolsPage::open(const std::string &browser, const std::string &url) {
  // mkdtemp rewrites the XXXXXX in place, which is why the name is a writable array.
  char profile[] = "/tmp/replay_devtools_profile_XXXXXX";
  if (::mkdtemp(profile) == nullptr) {
    return false;
  }
  profile_ = profile;
  int commands[2];
  int answers[2];
  if (::pipe(commands) != 0 || ::pipe(answers) != 0) {
    return false;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    // The protocol's pipe: the browser reads commands from 3 and answers on 4.
    ::dup2(commands[0], 3);
    ::dup2(answers[1], 4);
    // The browser's output goes to /dev/null, keeping it out of the test's output.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<std::string> args{browser,
                                  "--headless",
                                  "--no-sandbox",
                                  "--disable-gpu",
                                  "--no-first-run",
                                  "--disable-background-networking",
                                  "--disable-component-update",
                                  "--disable-sync",
                                  "--remote-debugging-pipe",
                                  "--user-data-dir=" + profile_,
                                  "about:blank"};
    std::vector<char *> argv;
    for (std::string &arg : args) {
      argv.push_back(arg.data());
    }
    // execv needs its argument array ended by a null pointer.
    argv.push_back(nullptr);
    ::execv(browser.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(commands[0]);
  ::close(answers[1]);
  to_browser_ = commands[1];
  from_browser_ = answers[0];
  // The descriptors are stored before this check, so that the destructor closes them even when
  // fork failed.
  if (pid_ < 0) {
    return false;
  }
  const std::string target =
      stringAfter(call("Target.createTarget", "{\"url\":\"" + url + "\"}"), "targetId");
  if (target.empty()) {
    return false;
  }
  // flatten makes later messages carry the sessionId directly, which call adds once session_ is
  // set.
  session_ = stringAfter(
      call("Target.attachToTarget", "{\"targetId\":\"" + target + "\",\"flatten\":true}"),
      "sessionId");
  return !session_.empty();
}

std::string DevToolsPage::evaluate(const std::string &expression) {
  std::string quoted;
  // Quotes and backslashes are escaped to fit in a JSON string; wrapping the expression in
  // String() makes the returned value a string.
  for (const char c : expression) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  const std::string answer = call("Runtime.evaluate", "{\"expression\":\"String(" + quoted +
                                                          ")\",\"returnByValue\":true}");
  return stringAfter(answer, "value");
}

std::string DevToolsPage::call(const std::string &method, const std::string &params) {
  // Ids keep rising, so each answer can be matched to its command.
  const int id = next_id_++;
  std::string message =
      "{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\",\"params\":" + params;
  if (!session_.empty()) {
    message += ",\"sessionId\":\"" + session_ + "\"";
  }
  message += "}";
  // The pipe transport ends each message with a NUL.
  message += '\0';
  if (::write(to_browser_, message.data(), message.size()) !=
      static_cast<ssize_t>(message.size())) {
    return std::string();
  }
  // Events and answers to other ids do not start with this mark, so they are erased and lost.
  const std::string mark = "{\"id\":" + std::to_string(id) + ",";
  // Polling 200 ms at a time lets the 20-second deadline be checked often.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::size_t end = 0;
    while ((end = received_.find('\0')) != std::string::npos) {
      const std::string answer = received_.substr(0, end);
      received_.erase(0, end + 1);
      if (answer.compare(0, mark.size(), mark) == 0) {
        return answer;
      }
    }
    pollfd ready{from_browser_, POLLIN, 0};
    if (::poll(&ready, 1, 200) > 0) {
      char piece[1 << 16];
      const ssize_t read = ::read(from_browser_, piece, sizeof(piece));
      // End of file or an error means the browser is gone.
      if (read <= 0) {
        return std::string();
      }
      received_.append(piece, static_cast<std::size_t>(read));
    }
  }
  return std::string();
}

} // namespace replay_test
