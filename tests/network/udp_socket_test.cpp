#include "zanto/network/udp_socket.h"

#include "zanto/network/datagram_batch.h"

#include "support/recording_sink.h"
#include "support/socket_queue.h"
#include "support/udp_peer.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace zanto {
namespace {

using support::UdpDatagram;
using support::UdpEndpoint;
using support::UdpPeer;

// Time limit in milliseconds for every wait on a peer or on the socket.
const int WAIT_MSEC = 2000;

bool waitReadable(int fd, int timeout_msec) {
  pollfd entry = {fd, POLLIN, 0};
  // poll returns the count of ready descriptors, 0 on timeout and -1 on error, so only a ready
  // descriptor yields true.
  return ::poll(&entry, 1, timeout_msec) > 0;
}

// Reads until a datagram is accepted or the time runs out; the text read, or
// "" when none came.
std::string readAccepted(UDPSocket &socket) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MSEC);
  char buffer[256];
  while (std::chrono::steady_clock::now() < deadline) {
    // readMessage returns 0 both when nothing waits and when it drops a datagram. The loop
    // therefore polls in 50 ms steps and keeps reading until something is accepted or the deadline
    // passes.
    waitReadable(socket.descriptor(), 50);
    // One byte is held back so the terminator written below always fits in the 256-byte buffer.
    const int received = socket.readMessage(buffer, sizeof(buffer) - 1);
    if (received > 0) {
      buffer[received] = '\0';
      return buffer;
    }
  }
  return "";
}

// The reports since the last call, each as it would be printed, all of the
// given severity.
std::vector<std::string> takeReports(zanto_test::RecordingSink &sink, Severity severity) {
  // Checks every report's severity and then clears the sink, so the next call sees only newer
  // reports.
  for (const Report &report : sink.reports) {
    EXPECT_EQ(severity, report.severity) << report.text;
  }
  const std::vector<std::string> lines = sink.lines();
  sink.reports.clear();
  return lines;
}

bool writeText(UDPSocket &socket, const std::string &text) {
  // The terminating null is sent too, and the write counts only if all text.size() + 1 bytes went
  // out.
  return socket.writeMessage(text.c_str(), text.size() + 1) == static_cast<int>(text.size() + 1);
}

// The coach's socket registered with a server peer; holds the coach's own
// endpoint as the server saw it. The socket reports to `sink_`.
class ConnectedSocketTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(server_.isOpen());
    ASSERT_TRUE(reply_port_.isOpen());
    ASSERT_NE(-1, socket_.descriptor());
    // The init makes the server peer learn the coach's address, which the peers then send to.
    ASSERT_TRUE(writeText(socket_, "(init T)"));
    UdpDatagram init;
    ASSERT_TRUE(server_.receive(init, WAIT_MSEC));
    EXPECT_EQ("(init T)", init.text);
    coach_ = init.sender;
  }

  // server_ and reply_port_ are declared before socket_ and initialized in that order, so
  // server_.port() is valid when socket_ is built. sink_ exists before the Reporter is handed to
  // the socket for the same reason.
  UdpPeer server_;
  UdpPeer reply_port_;
  zanto_test::RecordingSink sink_;
  UDPSocket socket_{"127.0.0.1", server_.port(), Reporter(sink_)};
  UdpEndpoint coach_;
};

// The reply comes from reply_port_ rather than server_, so afterwards the socket must send there.
TEST_F(ConnectedSocketTest, FollowsTheServerToThePortItAnswersFrom) {
  ASSERT_TRUE(reply_port_.sendText(coach_, "(init l ok)"));
  EXPECT_EQ("(init l ok)", readAccepted(socket_));

  ASSERT_TRUE(writeText(socket_, "(done)"));
  UdpDatagram datagram;
  ASSERT_TRUE(reply_port_.receive(datagram, WAIT_MSEC));
  EXPECT_EQ("(done)", datagram.text);
  // 100 ms of silence on the first port shows the destination really moved.
  EXPECT_FALSE(server_.receive(datagram, 100)) << "still sent to the first port";
}

TEST_F(ConnectedSocketTest, DropsDatagramsFromAnotherHostAndKeepsReading) {
  UdpPeer foreign("127.0.0.2");
  ASSERT_TRUE(foreign.isOpen());
  const std::string foreign_name = "127.0.0.2:" + std::to_string(foreign.port());

  const std::string dropped = "***WARNING*** BasicSocket::receiveFrom() dropped a datagram from " +
                              foreign_name + ", not the server's address 127.0.0.1";
  // The foreign datagram is waited for before the reply is sent, so it is queued ahead of the
  // reply. The first read therefore drops it and warns.
  ASSERT_TRUE(foreign.sendText(coach_, "(foreign)"));
  ASSERT_TRUE(waitReadable(socket_.descriptor(), WAIT_MSEC));
  ASSERT_TRUE(reply_port_.sendText(coach_, "(init l ok)"));
  EXPECT_EQ("(init l ok)", readAccepted(socket_));
  EXPECT_EQ(std::vector<std::string>{dropped}, takeReports(sink_, Severity::Warning));

  // A foreign datagram alone yields nothing and does not move the destination.
  ASSERT_TRUE(foreign.sendText(coach_, "(foreign)"));
  ASSERT_TRUE(waitReadable(socket_.descriptor(), WAIT_MSEC));
  char buffer[64];
  // A dropped datagram makes the read return 0, not an error.
  EXPECT_EQ(0, socket_.readMessage(buffer, sizeof(buffer)));
  EXPECT_EQ(std::vector<std::string>{dropped}, takeReports(sink_, Severity::Warning));

  ASSERT_TRUE(writeText(socket_, "(done)"));
  UdpDatagram datagram;
  ASSERT_TRUE(reply_port_.receive(datagram, WAIT_MSEC));
  EXPECT_EQ("(done)", datagram.text);
  // The drop must not make the foreign peer the destination.
  EXPECT_FALSE(foreign.receive(datagram, 100));
}

// A port on the same host is accepted only until keepDestinationPort. After that the stranger's
// datagram is dropped with a warning that names the kept port.
TEST_F(ConnectedSocketTest, KeptPortHearsNoOtherPortOfTheServersHost) {
  ASSERT_TRUE(reply_port_.sendText(coach_, "(init l ok)"));
  ASSERT_EQ("(init l ok)", readAccepted(socket_));
  socket_.keepDestinationPort();

  UdpPeer stranger;
  ASSERT_TRUE(stranger.isOpen());
  ASSERT_TRUE(stranger.sendText(coach_, "(hear 5 referee time_over)"));
  ASSERT_TRUE(waitReadable(socket_.descriptor(), WAIT_MSEC));
  ASSERT_TRUE(reply_port_.sendText(coach_, "(think)"));
  EXPECT_EQ("(think)", readAccepted(socket_));
  EXPECT_EQ(std::vector<std::string>{"***WARNING*** BasicSocket::receiveFrom() dropped a datagram "
                                     "from 127.0.0.1:" +
                                     std::to_string(stranger.port()) + ", not the server's port " +
                                     std::to_string(reply_port_.port())},
            takeReports(sink_, Severity::Warning));

  ASSERT_TRUE(writeText(socket_, "(done)"));
  UdpDatagram datagram;
  ASSERT_TRUE(reply_port_.receive(datagram, WAIT_MSEC));
  EXPECT_EQ("(done)", datagram.text);
  EXPECT_FALSE(stranger.receive(datagram, 100));
}

// The datagram is 26 characters plus 300 spaces plus a terminator, 327 bytes. readAccepted offers
// 256 - 1 = 255 bytes, so the whole datagram is dropped and only "(think)" is read.
TEST_F(ConnectedSocketTest, DatagramLongerThanTheBufferIsDroppedWhole) {
  // Cut to the buffer, this would read as a whole referee message.
  const std::string cut_text = "(hear 5 referee time_over)";
  ASSERT_TRUE(reply_port_.sendText(coach_, cut_text + std::string(300, ' ')));
  ASSERT_TRUE(waitReadable(socket_.descriptor(), WAIT_MSEC));
  ASSERT_TRUE(reply_port_.sendText(coach_, "(think)"));
  EXPECT_EQ("(think)", readAccepted(socket_));
  EXPECT_EQ(std::vector<std::string>{"***WARNING*** BasicSocket::receiveFrom() dropped a datagram "
                                     "of 327 bytes from 127.0.0.1:" +
                                     std::to_string(reply_port_.port()) +
                                     ", longer than the buffer of 255 bytes"},
            takeReports(sink_, Severity::Warning));
}

// Reads through a batch of four slots of 64 bytes; the datagrams of a test
// are all queued before the first read.
class BatchReadTest : public ConnectedSocketTest {
protected:
  // The batch holds at most this many datagrams per receive.
  static const int SLOTS = 4;

  bool queue(UdpPeer &from, const std::vector<std::string> &texts) {
    // Sends all texts and returns only once they are waiting on the socket's descriptor, so one
    // batch read can see them together.
    return support::sendTextsQueued(from, coach_, socket_.descriptor(), texts);
  }

  // The text of the next datagram handed out, "" when the read returns 0,
  // "error" when it fails.
  std::string next() {
    // A positive count means one datagram is handed out, and lastBytes() points at its bytes. A
    // null-terminated text ends the string at its terminator.
    const int received = socket_.readMessage(batch_);
    if (received < 0) {
      return "error";
    }
    return received == 0 ? "" : std::string(batch_.lastBytes());
  }

  // Every text handed out until the first read that returns 0 or fails.
  std::vector<std::string> drain() {
    std::vector<std::string> texts;
    // Stops at the first "" or "error" without collecting it.
    for (std::string text = next(); !text.empty() && text != "error"; text = next()) {
      texts.push_back(text);
    }
    return texts;
  }

  DatagramBatch batch_{SLOTS, 64};
};

std::vector<std::string> numberedTexts(int count) {
  std::vector<std::string> texts;
  for (int i = 1; i <= count; ++i) {
    texts.push_back("(m " + std::to_string(i) + ")");
  }
  return texts;
}

// A read that left slots free ends the drain without asking again: a
// datagram that came after that read waits for the read after the 0. A read
// that filled the batch may have left more queued, so the 0 comes from a
// read that finds nothing, and whatever came before it is read.
struct WaitingCase {
  // Number of datagrams queued before the first read. Reads take up to SLOTS at a time, so 5
  // waiting means a batch of 4, then a batch of 1 that leaves 3 slots free.
  int waiting;
  // True when waiting is a multiple of SLOTS (4 and 8 in the table). The last batch was then full,
  // so the next read receives again and finds "(later)" at once.
  bool later_one_read_at_once;
};

// gtest prints a parameter through PrintTo, so failures name the case by its count.
void PrintTo(const WaitingCase &c, std::ostream *os) {
  *os << c.waiting << " waiting";
}

class BatchEdgeTest : public BatchReadTest, public ::testing::WithParamInterface<WaitingCase> {};

TEST_P(BatchEdgeTest, HandsOutAllThatWaitsInOrder) {
  const int waiting = GetParam().waiting;
  ASSERT_TRUE(queue(reply_port_, numberedTexts(waiting)));
  for (const std::string &text : numberedTexts(waiting)) {
    ASSERT_EQ(text, next());
  }
  ASSERT_TRUE(queue(reply_port_, {"(later)"}));
  if (GetParam().later_one_read_at_once) {
    EXPECT_EQ("(later)", next());
  } else {
    // After a batch with free slots, one read returns 0 before "(later)" is received.
    EXPECT_EQ("", next());
    EXPECT_EQ("(later)", next());
  }
  // Once "(later)" is handed out, nothing is left, and no warnings were raised.
  EXPECT_EQ("", next());
  EXPECT_TRUE(sink_.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, BatchEdgeTest,
                         ::testing::Values(WaitingCase{1, false}, WaitingCase{3, false},
                                           WaitingCase{4, true}, WaitingCase{5, false},
                                           WaitingCase{8, true}, WaitingCase{9, false}));

// Reads with nothing queued return 0 each time and report nothing.
TEST_F(BatchReadTest, NothingWaitingIsAQuietZero) {
  EXPECT_EQ("", next());
  EXPECT_EQ("", next());
  EXPECT_TRUE(sink_.reports.empty());
}

TEST_F(BatchReadTest, StrangerInsideABatchIsDroppedAndMovesNothing) {
  UdpPeer foreign("127.0.0.2");
  ASSERT_TRUE(foreign.isOpen());
  ASSERT_TRUE(queue(reply_port_, {"(a)"}));
  ASSERT_TRUE(queue(foreign, {"(foreign)"}));
  ASSERT_TRUE(queue(reply_port_, {"(b)"}));
  ASSERT_TRUE(queue(foreign, {"(foreign)"}));
  // The two foreign datagrams are interleaved with the server's, yet the server's texts come out
  // in order with both strangers dropped.
  EXPECT_EQ((std::vector<std::string>{"(a)", "(b)"}), drain());
  const std::string dropped = "***WARNING*** BasicSocket::receiveFrom() dropped a datagram from "
                              "127.0.0.2:" +
                              std::to_string(foreign.port()) +
                              ", not the server's address 127.0.0.1";
  // Each dropped datagram gives its own warning, in arrival order.
  EXPECT_EQ((std::vector<std::string>{dropped, dropped}), takeReports(sink_, Severity::Warning));

  ASSERT_TRUE(writeText(socket_, "(done)"));
  UdpDatagram datagram;
  ASSERT_TRUE(reply_port_.receive(datagram, WAIT_MSEC));
  EXPECT_EQ("(done)", datagram.text);
}

// The sender is checked as each datagram is handed out, not as the batch is
// read: a port kept after the first datagram of a batch holds for the rest.
TEST_F(BatchReadTest, PortKeptMidBatchHoldsForTheRestOfIt) {
  UdpPeer other_port;
  ASSERT_TRUE(other_port.isOpen());
  ASSERT_TRUE(queue(reply_port_, {"(init l ok)"}));
  ASSERT_TRUE(queue(other_port, {"(other)"}));
  ASSERT_TRUE(queue(reply_port_, {"(think)"}));
  ASSERT_EQ("(init l ok)", next());
  // "(other)" and "(think)" were received with "(init l ok)", but the sender is judged at
  // hand-out, so the kept port already applies to them.
  socket_.keepDestinationPort();
  EXPECT_EQ((std::vector<std::string>{"(think)"}), drain());
  EXPECT_EQ(std::vector<std::string>{"***WARNING*** BasicSocket::receiveFrom() dropped a datagram "
                                     "from 127.0.0.1:" +
                                     std::to_string(other_port.port()) +
                                     ", not the server's port " +
                                     std::to_string(reply_port_.port())},
            takeReports(sink_, Severity::Warning));
}

// Until the port is kept, it follows each datagram as it is handed out.
TEST_F(BatchReadTest, PortFollowsEachDatagramAsItIsHandedOut) {
  // "(init l ok)" from reply_port_ moves the destination there, then "(back)" from server_ moves
  // it back. So "(first)" goes to reply_port_ and "(second)" to server_.
  ASSERT_TRUE(queue(reply_port_, {"(init l ok)"}));
  ASSERT_TRUE(queue(server_, {"(back)"}));
  ASSERT_EQ("(init l ok)", next());
  ASSERT_TRUE(writeText(socket_, "(first)"));
  ASSERT_EQ("(back)", next());
  ASSERT_TRUE(writeText(socket_, "(second)"));
  UdpDatagram datagram;
  ASSERT_TRUE(reply_port_.receive(datagram, WAIT_MSEC));
  EXPECT_EQ("(first)", datagram.text);
  ASSERT_TRUE(server_.receive(datagram, WAIT_MSEC));
  EXPECT_EQ("(second)", datagram.text);
}

TEST_F(BatchReadTest, DatagramLongerThanItsSlotIsDroppedWhole) {
  // Cut to its slot, this would read as a whole referee message.
  const std::string cut_text = "(hear 5 referee time_over)";
  // 26 + 64 spaces + terminator = 91 bytes do not fit a 64-byte slot, so that datagram is dropped
  // whole while "(think)" in the same batch still comes through.
  ASSERT_TRUE(queue(reply_port_, {cut_text + std::string(64, ' '), "(think)"}));
  EXPECT_EQ((std::vector<std::string>{"(think)"}), drain());
  EXPECT_EQ(std::vector<std::string>{"***WARNING*** BasicSocket::receiveFrom() dropped a datagram "
                                     "of 91 bytes from 127.0.0.1:" +
                                     std::to_string(reply_port_.port()) +
                                     ", longer than the buffer of 64 bytes"},
            takeReports(sink_, Severity::Warning));
}

TEST_F(BatchReadTest, DatagramFillingItsSlotIsWhole) {
  const std::string full(64, 'x');
  // sendQueued sends the 64 bytes without a terminator, so the datagram fills its slot exactly.
  ASSERT_TRUE(support::sendQueued(reply_port_, coach_, socket_.descriptor(), {full}));
  ASSERT_EQ(64, socket_.readMessage(batch_));
  // The length is given because no terminator follows the 64 bytes.
  EXPECT_EQ(full, std::string(batch_.lastBytes(), 64));
  EXPECT_TRUE(sink_.reports.empty());
}

// Closing first makes the receive fail. The failure is reported as the system call name with
// strerror(EBADF), and next() sees a negative count.
TEST_F(BatchReadTest, FailedReadIsReportedAsTheReceiveAlwaysWas) {
  ASSERT_EQ(0, socket_.close());
  EXPECT_EQ("error", next());
  EXPECT_EQ(std::vector<std::string>{std::string("recvfrom: ") + std::strerror(EBADF)},
            takeReports(sink_, Severity::Error));
}

// An unresolvable host leaves the descriptor at -1. It yields two errors: one naming the host, and
// a second whose text starts with "BasicSocket. error ".
TEST(UDPSocketTest, UnresolvableHostLeavesTheSocketClosed) {
  zanto_test::RecordingSink sink;
  UDPSocket socket("no.such.host.invalid", 6002, Reporter(sink));
  EXPECT_EQ(-1, socket.descriptor());
  const std::vector<std::string> errors = takeReports(sink, Severity::Error);
  ASSERT_EQ(2u, errors.size());
  EXPECT_EQ("***ERROR*** BasicSocket::setAddr() failed to find host [no.such.host.invalid]",
            errors[0]);
  // find returns 0 only when the text starts with that prefix.
  EXPECT_EQ(0u, errors[1].find("BasicSocket. error ")) << errors[1];
}

TEST(UDPSocketTest, IdleReadAndRepeatedCloseAreQuiet) {
  UdpPeer server;
  zanto_test::RecordingSink sink;
  UDPSocket socket("127.0.0.1", server.port(), Reporter(sink));
  ASSERT_NE(-1, socket.descriptor());
  char buffer[64];

  // An idle read returns 0 without a report.
  EXPECT_EQ(0, socket.readMessage(buffer, sizeof(buffer)));
  EXPECT_EQ(0, socket.close());
  EXPECT_EQ(-1, socket.descriptor());
  // A second close also returns 0 and reports nothing.
  EXPECT_EQ(0, socket.close());
  EXPECT_TRUE(sink.reports.empty());
}

TEST(UDPSocketTest, RefusesAnUnknownSocketKind) {
  zanto_test::RecordingSink sink;
  UDPSocket socket(0, Reporter(sink));
  ASSERT_NE(-1, socket.descriptor());
  // 7 is not a SocketKind value, so open refuses it and reports.
  EXPECT_FALSE(socket.open(static_cast<SocketKind>(7)));
  EXPECT_EQ(std::vector<std::string>{"***ERROR*** BasicSocket::open() unknown socket type."},
            takeReports(sink, Severity::Error));
}

TEST(UDPSocketTest, FailedCallIsReportedByItsNameAndTheSystemsWords) {
  zanto_test::RecordingSink sink;
  UDPSocket socket(0, Reporter(sink));
  ASSERT_NE(-1, socket.descriptor());
  ASSERT_EQ(0, socket.close());
  // sendTo on a closed descriptor returns -1 and reports "sendto: " with the EBADF text.
  EXPECT_EQ(-1, socket.sendTo("x", 1));
  EXPECT_EQ(std::vector<std::string>{std::string("sendto: ") + std::strerror(EBADF)},
            takeReports(sink, Severity::Error));
}

} // namespace
} // namespace zanto
