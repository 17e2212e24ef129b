// The practice server's side of compression and of refused registrations,
// driven over UDP by a scripted coach.

#include "server_harness.h"
#include "zanto/network/gz_compressor.h"
#include "zanto/network/gz_decompressor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using practice_test::ServerProcess;
using practice_test::UdpClient;

const int WAIT_MSEC = 5000;

std::string compressed(int level, const std::string &text) {
  std::string datagram;
  // The length counts the terminating NUL, so the inflated text ends with '\0';
  // receiveCompressedUntil checks for that same ending on replies.
  zanto::GZCompressor(level).compress(text.c_str(), static_cast<int>(text.size()) + 1, datagram);
  return datagram;
}

/// Receives compressed datagrams until one inflates to a text that starts
/// with prefix; every datagram must be one whole zlib stream of the level.
bool receiveCompressedUntil(UdpClient &coach, const std::string &prefix, const std::string &header,
                            std::string &found) {
  zanto::GZDecompressor decompressor;
  std::string bytes;
  // Datagrams whose text lacks the prefix, such as see_global, are skipped, and the loop returns
  // false at the first time-out.
  while (coach.receiveBytes(bytes, WAIT_MSEC)) {
    // The first two bytes are the zlib header, which carries the level: the tests pass 78 DA for
    // level 9 and 78 01 for level 1.
    EXPECT_EQ(header, bytes.substr(0, 2));
    // 00 00 FF FF is the empty stored block that a zlib sync flush leaves at the end of its
    // output.
    EXPECT_EQ(std::string("\0\0\xff\xff", 4), bytes.substr(bytes.size() - 4));
    std::string text;
    EXPECT_GT(decompressor.decompress(bytes.data(), static_cast<int>(bytes.size()), text), 0);
    // An empty text is mapped to 'x', so back() is never called on it and the check fails instead.
    EXPECT_EQ('\0', text.empty() ? 'x' : text.back());
    if (text.compare(0, prefix.size(), prefix) == 0) {
      // c_str() stops at the first NUL, so found drops the trailing '\0' and compares equal to a
      // plain literal.
      found = text.c_str();
      return true;
    }
  }
  return false;
}

TEST(PracticeServerProtocol, CompressionIsAcknowledgedPlainAndThenUsedBothWays) {
  ServerProcess server;
  ASSERT_TRUE(server.start({"--synch", "--connect_wait", "20", "--synch_timeout", "50"}));
  UdpClient coach;
  coach.sendTo(server.port(), "(init TeamA (version 9.4))");
  std::vector<std::string> seen;
  ASSERT_TRUE(coach.receiveUntil("(init ", WAIT_MSEC, seen));
  coach.send("(eye on)");
  ASSERT_TRUE(coach.receiveUntil("(see_global ", WAIT_MSEC, seen));

  coach.send("(compression 9)");
  // The acknowledgement itself still arrives as plain text, and seen.back() is the datagram that
  // matched.
  ASSERT_TRUE(coach.receiveUntil("(ok compression 9)", WAIT_MSEC, seen));
  EXPECT_EQ("(ok compression 9)", seen.back());

  coach.sendBytes(compressed(9, "(check_ball)"));
  std::string reply;
  ASSERT_TRUE(receiveCompressedUntil(coach, "(ok check_ball ", "\x78\xda", reply));
  EXPECT_EQ("(ok check_ball 0 in_field)", reply);

  // A plain command cannot be read any more; it is dropped with a line.
  coach.send("(check_ball)");
  coach.sendBytes(compressed(1, "(compression 1)"));
  // The acknowledgement of the switch to level 1 still carries the level 9 header; only the
  // see_global after it uses level 1.
  ASSERT_TRUE(receiveCompressedUntil(coach, "(ok compression 1)", "\x78\xda", reply));
  ASSERT_TRUE(receiveCompressedUntil(coach, "(see_global ", "\x78\x01", reply));

  // A negative level stops; its acknowledgement still comes compressed.
  coach.sendBytes(compressed(1, "(compression -1)"));
  ASSERT_TRUE(receiveCompressedUntil(coach, "(ok compression -1)", "\x78\x01", reply));
  seen.clear();
  // After the acknowledgement of -1 the coach reads plain text again through receiveUntil.
  ASSERT_TRUE(coach.receiveUntil("(see_global ", WAIT_MSEC, seen));
  coach.send("(bye)");
  // Waiting for the exit after bye lets the server finish its output before that output is
  // searched.
  server.process().wait(WAIT_MSEC);
  // The plain (check_ball) sent above has 12 characters, and the server is expected to report 13
  // bytes for it.
  EXPECT_NE(server.process().output().find("TeamA: dropped a datagram of 13 bytes that does not "
                                           "inflate"),
            std::string::npos)
      << server.process().output();
}

TEST(PracticeServerProtocol, CoachBeforeItsPlayersIsRefusedWithNoSuchTeam) {
  ServerProcess server;
  ASSERT_TRUE(server.start({"--players_after", "700", "--connect_wait", "20"}));
  const auto started = std::chrono::steady_clock::now();
  UdpClient coach;
  coach.sendTo(server.port(), "(init TeamA (version 9.4))");
  std::string reply;
  ASSERT_TRUE(coach.receive(reply, WAIT_MSEC));
  EXPECT_EQ("(error no_such_team)", reply);
  // The refusal comes back from the same port the coach wrote to.
  EXPECT_EQ(server.port(), coach.lastSenderPort());

  // The sleep counts from just after the server started, so the time spent on the first exchange
  // does not push the retry later.
  std::this_thread::sleep_until(started + std::chrono::milliseconds(900));
  // sendTo switches back to the server's announced port for the second registration.
  coach.sendTo(server.port(), "(init TeamA (version 9.4))");
  ASSERT_TRUE(coach.receive(reply, WAIT_MSEC));
  EXPECT_EQ("(init l ok)", reply);
  coach.send("(bye)");
}

} // namespace
