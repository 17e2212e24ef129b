#include "server_harness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace practice_test {

namespace {
using Clock = std::chrono::steady_clock;

int msecLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}
} // namespace

ChildProcess::~ChildProcess() {
  terminate();
  if (out_fd_ >= 0) {
    ::close(out_fd_);
  }
}

bool ChildProcess::start(const std::string &path, const std::vector<std::string> &args) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) {
    return false;
  }
  pid_ = ::fork();
  if (pid_ < 0) {
    return false;
  }
  if (pid_ == 0) {
    ::dup2(pipe_fds[1], STDOUT_FILENO);
    ::dup2(pipe_fds[1], STDERR_FILENO);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(path.c_str()));
    for (const std::string &arg : args) {
      argv.push_back(const_cast<char *>(arg.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  out_fd_ = pipe_fds[0];
  return true;
}

bool ChildProcess::readSome(int timeout_msec) {
  if (out_fd_ < 0) {
    return false;
  }
  pollfd pfd{out_fd_, POLLIN, 0};
  if (::poll(&pfd, 1, timeout_msec) <= 0) {
    return false;
  }
  char buffer[4096];
  const ssize_t n = ::read(out_fd_, buffer, sizeof(buffer));
  if (n <= 0) {
    ::close(out_fd_);
    out_fd_ = -1;
    return false;
  }
  output_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool ChildProcess::waitForLine(const std::string &text, int timeout_msec, std::string &line) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_msec);
  while (true) {
    std::size_t end;
    while ((end = output_.find('\n', scanned_)) != std::string::npos) {
      const std::string candidate = output_.substr(scanned_, end - scanned_);
      scanned_ = end + 1;
      if (candidate.find(text) != std::string::npos) {
        line = candidate;
        return true;
      }
    }
    if (!readSome(msecLeft(deadline)) && (out_fd_ < 0 || msecLeft(deadline) == 0)) {
      return false;
    }
  }
}

int ChildProcess::wait(int timeout_msec) {
  if (pid_ <= 0) {
    return -1;
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_msec);
  while (true) {
    readSome(10);
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      while (readSome(50)) {
      }
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (msecLeft(deadline) == 0) {
      return -1;
    }
  }
}

void ChildProcess::terminate() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

bool ServerProcess::start(const std::vector<std::string> &args) {
  std::vector<std::string> all{"--port", "0"};
  all.insert(all.end(), args.begin(), args.end());
  if (!process_.start(PRACTICE_SERVER_PATH, all)) {
    return false;
  }
  std::string line;
  if (!process_.waitForLine("listening on port", 10000, line)) {
    return false;
  }
  port_ = std::stoi(line.substr(line.find("port ") + 5));
  return port_ > 0;
}

UdpClient::UdpClient() {
  fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd_, reinterpret_cast<sockaddr *>(&local), sizeof(local));
  peer_.sin_family = AF_INET;
  peer_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
}

UdpClient::~UdpClient() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void UdpClient::sendTo(int port, const std::string &text) {
  peer_.sin_port = htons(static_cast<uint16_t>(port));
  send(text);
}

void UdpClient::send(const std::string &text) {
  ::sendto(fd_, text.c_str(), text.size() + 1, 0, reinterpret_cast<sockaddr *>(&peer_),
           sizeof(peer_));
}

bool UdpClient::receive(std::string &text, int timeout_msec) {
  pollfd pfd{fd_, POLLIN, 0};
  if (::poll(&pfd, 1, timeout_msec) <= 0) {
    return false;
  }
  char buffer[8192];
  sockaddr_in from{};
  socklen_t length = sizeof(from);
  const ssize_t n =
      ::recvfrom(fd_, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr *>(&from), &length);
  if (n < 0) {
    return false;
  }
  peer_.sin_port = from.sin_port;
  text.assign(buffer, ::strnlen(buffer, static_cast<std::size_t>(n)));
  return true;
}

bool UdpClient::receiveUntil(const std::string &prefix, int timeout_msec,
                             std::vector<std::string> &seen) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_msec);
  std::string text;
  while (receive(text, msecLeft(deadline))) {
    seen.push_back(text);
    if (text.compare(0, prefix.size(), prefix) == 0) {
      return true;
    }
  }
  return false;
}

} // namespace practice_test
