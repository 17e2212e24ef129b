#ifndef ZANTO_AGENT_BASIC_CLIENT_H
#define ZANTO_AGENT_BASIC_CLIENT_H

#include "zanto/diagnostics/reporter.h"

#include <boost/scoped_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace zanto {

class DatagramBatch;
class GZCompressor;
class GZDecompressor;
class SoccerAgent;
class UDPSocket;

/// The agent's connection to the server and the program's only loop: waits
/// on the socket with a time-out and calls the agent back.
class BasicClient {
public:
  /// Largest datagram read at once.
  static const int MAX_MESSAGE = 8192;
  /// Most datagrams one system call reads. A step of a synchronous game
  /// brings a view and a think, now and then a heard message or a reply, so
  /// one read usually takes the step's all and, leaving slots free, also
  /// tells that nothing more is queued. Each slot that a read ever reaches
  /// stays in memory, so there are no more than that needs.
  static const int RECEIVE_BATCH = 4;

  BasicClient();
  virtual ~BasicClient();

  BasicClient(const BasicClient &) = delete;
  BasicClient &operator=(const BasicClient &) = delete;

  /// Connects the agent, waits while alive, then calls handleShutdown. When
  /// a termination signal is recorded it returns at once without the
  /// shutdown: the caller carries the termination out.
  void run(SoccerAgent *agent);

  bool connectTo(const char *host, int port, const int &interval_msec);

  /// Bytes sent (the text with its terminating zero), 0 when nothing was
  /// sent, -1 on a send error.
  int sendText(const char *msg);
  /// Bytes received, 0 when nothing is waiting or there is no socket, -1 on
  /// a receive error. Datagrams are read several at a time and handed out one
  /// per call; 0 also comes, without asking the system, once a read that did
  /// not fill the batch is handed out, as nothing more was queued then.
  int receiveText();
  const std::string &receivedText() const { return received_text_; }
  /// Stops following the sender's port: the server's port, once known, is
  /// the only one heard and written to from now on.
  void keepServerPort();

  void setAlive(bool alive) { alive_ = alive; }
  bool isAlive() const { return alive_; }

  void setWaitInterval(const int &msec);
  /// Level 1 to 9 compresses every datagram both ways from now on, 0 turns
  /// compression off. Returns the previous level; any other level changes
  /// nothing.
  int setCompression(int level);
  /// The same for sending only; receiving stays as it is. False, changing
  /// nothing, for an unsupported level.
  bool setSendCompression(int level);

  /// Where the client and the sockets it opens from now on report.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  bool hasOpenSocket() const;
  /// Inflates the datagram in the buffer into the received text; false, with
  /// one line, for a datagram that holds no whole compressed message.
  bool inflateReceived(int received);
  /// False when a termination signal ended the loop.
  bool waitWhileAlive(SoccerAgent *agent);

  boost::shared_ptr<UDPSocket> socket_;
  bool alive_;
  int interval_msec_;
  boost::scoped_ptr<DatagramBatch> batch_;
  boost::shared_ptr<GZCompressor> compressor_;
  boost::shared_ptr<GZDecompressor> decompressor_;
  int compression_level_;
  std::string compressed_text_;
  std::string inflated_text_;
  std::string received_text_;
  Reporter reporter_;
};

} // namespace zanto

#endif
