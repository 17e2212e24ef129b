#include "zanto/agent/basic_client.h"

#include "zanto/agent/soccer_agent.h"
#include "zanto/agent/termination_signal.h"
#include "zanto/network/datagram_batch.h"
#include "zanto/network/gz_compressor.h"
#include "zanto/network/gz_decompressor.h"
#include "zanto/network/udp_socket.h"

#include <sys/select.h>

#include <cassert>
#include <cerrno>
#include <cstring>

namespace zanto {

namespace {

/// One select for reading on the set's copy with the interval as time-out.
int waitReadable(int descriptor, const fd_set &read_set_copy, int interval_msec) {
  fd_set read_set = read_set_copy;
  timeval timeout;
  timeout.tv_sec = interval_msec / 1000;
  timeout.tv_usec = (interval_msec % 1000) * 1000;
  return ::select(descriptor + 1, &read_set, nullptr, nullptr, &timeout);
}

} // namespace

BasicClient::BasicClient()
    : alive_(false), interval_msec_(10), batch_(new DatagramBatch(RECEIVE_BATCH, MAX_MESSAGE)),
      compression_level_(0) {}

BasicClient::~BasicClient() = default;

void BasicClient::run(SoccerAgent *agent) {
  assert(agent != nullptr);
  if (TerminationSignal::isRecorded()) {
    return;
  }
  const bool connected = agent->handleConnect();
  if (TerminationSignal::isRecorded()) {
    return;
  }
  if (connected && !waitWhileAlive(agent)) {
    return;
  }
  agent->handleShutdown();
}

bool BasicClient::waitWhileAlive(SoccerAgent *agent) {
  if (alive_ && !hasOpenSocket()) {
    reporter_.error() << "***ERROR*** BasicClient::run() no connection to wait on.";
    return true;
  }
  const int descriptor = alive_ ? socket_->descriptor() : -1;
  fd_set read_set_copy;
  FD_ZERO(&read_set_copy);
  if (descriptor != -1) {
    FD_SET(descriptor, &read_set_copy);
  }

  int timeout_count = 0;
  int waited_msec = 0;
  while (alive_) {
    if (TerminationSignal::isRecorded()) {
      return false;
    }
    int ready = 1;
    // Datagrams read earlier and not yet handed out are data waiting.
    if (!batch_->hasPending()) {
      // A read that left slots free told that nothing more was queued then;
      // once the loop waits, that no longer holds.
      batch_->clear();
      ready = waitReadable(descriptor, read_set_copy, interval_msec_);
    }
    if (ready < 0) {
      // A signal cut the wait short; the check above decides whether it ends the loop.
      if (errno == EINTR) {
        continue;
      }
      const int error = errno;
      reporter_.error() << "select: " << std::strerror(error);
      break;
    }
    if (ready == 0) {
      waited_msec += interval_msec_;
      ++timeout_count;
      agent->handleTimeout(timeout_count, waited_msec);
    } else {
      agent->handleMessage();
      timeout_count = 0;
      waited_msec = 0;
    }
  }
  return !TerminationSignal::isRecorded();
}

bool BasicClient::connectTo(const char *host, int port, const int &interval_msec) {
  socket_.reset(new UDPSocket(host, port, reporter_));
  // Datagrams the previous socket read and did not hand out go with it, as do
  // those still queued there.
  batch_->clear();
  if (hasOpenSocket()) {
    alive_ = true;
    setWaitInterval(interval_msec);
    return true;
  }
  reporter_.error() << "BasicClinet::connectTo() Failed to create connection.";
  alive_ = false;
  return false;
}

bool BasicClient::hasOpenSocket() const {
  return socket_ && socket_->descriptor() != -1;
}

int BasicClient::sendText(const char *msg) {
  if (!hasOpenSocket()) {
    return 0;
  }
  const int length = static_cast<int>(std::strlen(msg)) + 1;
  if (compressor_) {
    compressor_->compress(msg, length, compressed_text_);
    if (compressed_text_.empty()) {
      return 0;
    }
    return socket_->writeMessage(compressed_text_.data(), compressed_text_.size());
  }
  return socket_->writeMessage(msg, length);
}

int BasicClient::receiveText() {
  if (!hasOpenSocket()) {
    return 0;
  }
  const bool compressed = compression_level_ > 0 && decompressor_;
  int received = socket_->readMessage(*batch_);
  // A datagram that does not inflate is dropped; the next one may be whole.
  while (compressed && received > 0 && !inflateReceived(received)) {
    received = socket_->readMessage(*batch_);
  }
  if (received <= 0 || compressed) {
    return received;
  }
  // The server ends its texts with a zero byte; a datagram without one is
  // all text.
  const char *bytes = batch_->lastBytes();
  const void *zero = std::memchr(bytes, '\0', static_cast<size_t>(received));
  received_text_.assign(bytes, zero ? static_cast<const char *>(zero) - bytes : received);
  return received;
}

bool BasicClient::inflateReceived(int received) {
  if (decompressor_->decompress(batch_->lastBytes(), received, inflated_text_) < 0) {
    reporter_.error() << "***ERROR*** dropped a compressed datagram of " << received
                      << " bytes that does not inflate: " << decompressor_->error();
    return false;
  }
  // The server compresses each message with its terminating zero byte.
  const std::string::size_type end = inflated_text_.find('\0');
  if (end == std::string::npos) {
    reporter_.error() << "***ERROR*** dropped a compressed datagram of " << received
                      << " bytes that inflates to no whole message";
    return false;
  }
  received_text_.assign(inflated_text_, 0, end);
  return true;
}

void BasicClient::keepServerPort() {
  if (socket_) {
    socket_->keepDestinationPort();
  }
}

void BasicClient::setWaitInterval(const int &msec) {
  if (msec <= 0) {
    reporter_.error() << "***ERROR*** interval msec must be positive value. [" << msec << "]";
    return;
  }
  if (msec < 10) {
    reporter_.error() << "***ERROR*** interval msec should be more than or equal 10. [" << msec
                      << "]";
    return;
  }
  interval_msec_ = msec;
}

int BasicClient::setCompression(int level) {
  if (!setSendCompression(level)) {
    return compression_level_;
  }
  const int previous = compression_level_;
  compression_level_ = level;
  if (level == 0) {
    decompressor_.reset();
  } else {
    decompressor_.reset(new GZDecompressor);
  }
  return previous;
}

bool BasicClient::setSendCompression(int level) {
  if (level < 0 || level > 9) {
    reporter_.error() << "***ERROR*** unsupported compression level " << level;
    return false;
  }
  if (level == 0) {
    compressor_.reset();
  } else {
    compressor_.reset(new GZCompressor(level));
  }
  return true;
}

} // namespace zanto
