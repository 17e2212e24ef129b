// The practice_server program driven over UDP by a scripted coach.

#include "server_harness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using practice_test::ServerProcess;
using practice_test::UdpClient;

bool startsWith(const std::string &text, const std::string &prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Reads the second word as the cycle: "(see_global 12 ..." gives 12, and "(hear 60 referee ..."
// gives 60. The result stays -1 when there is no number.
long cycleOf(const std::string &message) {
  std::istringstream in(message);
  std::string head;
  long cycle = -1;
  in >> head >> cycle;
  return cycle;
}

// A transcript line holds the step, the cycle, "recv" or "send", a side letter ('-' before a coach
// has a side), then the message text.
struct TranscriptLine {
  long step = 0;
  long cycle = 0;
  std::string direction;
  char side = '-';
  std::string text;
};

std::vector<TranscriptLine> readTranscript(const std::string &path) {
  std::vector<TranscriptLine> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    TranscriptLine entry;
    fields >> entry.step >> entry.cycle >> entry.direction >> entry.side;
    // Skips the one space after the side letter, so the text keeps its own leading characters.
    fields.get();
    std::getline(fields, entry.text);
    lines.push_back(entry);
  }
  return lines;
}

std::string temporaryPath(const std::string &name) {
  // The process id in the name keeps parallel test runs from sharing a file.
  return "/tmp/practice_server_test_" + std::to_string(::getpid()) + "_" + name;
}

TEST(PracticeServer, HelpDescribesTheOptions) {
  practice_test::Program help;
  ASSERT_TRUE(help.start(PRACTICE_SERVER_PATH, {"--help"}));
  EXPECT_EQ(help.wait(10000), 0);
  EXPECT_NE(help.output().find("--synch"), std::string::npos);
  EXPECT_NE(help.output().find("--sub CYCLE,UNUM,TYPE"), std::string::npos);

  practice_test::Program wrong;
  // A parameter value out of range makes the program exit with 1 and name the limit.
  ASSERT_TRUE(wrong.start(PRACTICE_SERVER_PATH, {"--param", "player_types=0"}));
  EXPECT_EQ(wrong.wait(10000), 1);
  EXPECT_NE(wrong.output().find("player_types must be from 1"), std::string::npos);
}

TEST(PracticeServer, RegistrationRepliesAndRefusals) {
  ServerProcess server;
  ASSERT_TRUE(server.start({"--synch", "--connect_wait", "20"}));
  UdpClient stranger;
  std::string reply;
  // Before any init, a command is refused. Versions 4 and 20 are refused, as is an init without a
  // version. All of these answers come from the server's own port.
  stranger.sendTo(server.port(), "(look)");
  ASSERT_TRUE(stranger.receive(reply, 5000));
  EXPECT_EQ(reply, "(error illegal_command_form)");
  stranger.sendTo(server.port(), "(init TeamA (version 4))");
  ASSERT_TRUE(stranger.receive(reply, 5000));
  EXPECT_EQ(reply, "(error illegal_client_version)");
  stranger.sendTo(server.port(), "(init TeamA (version 20))");
  ASSERT_TRUE(stranger.receive(reply, 5000));
  EXPECT_EQ(reply, "(error illegal_client_version)");
  stranger.sendTo(server.port(), "(init TeamA)");
  ASSERT_TRUE(stranger.receive(reply, 5000));
  EXPECT_EQ(reply, "(error illegal_command_form)");
  EXPECT_EQ(stranger.lastSenderPort(), server.port());

  // An old coach: the answer comes from a port of its own, parameters by position.
  UdpClient old;
  // A version 6 coach gets its answers from a port of its own. Its parameters are positional, and
  // views use the old long names.
  old.sendTo(server.port(), "(init TeamA (version 6))");
  std::vector<std::string> seen;
  ASSERT_TRUE(old.receiveUntil("(init ", 5000, seen));
  old.send("(eye on)");
  ASSERT_TRUE(old.receiveUntil("(see_global", 5000, seen));
  EXPECT_EQ(seen[0], "(init l ok)");
  EXPECT_NE(old.lastSenderPort(), server.port()); // a port of its own for this coach
  EXPECT_TRUE(startsWith(seen[1], "(server_param 14.02 "));
  EXPECT_TRUE(startsWith(seen[2], "(player_param 18 3 1 "));
  EXPECT_TRUE(startsWith(seen[3], "(player_type 0 1.05 45 0.4 "));
  EXPECT_TRUE(
      startsWith(seen.back(), "(see_global 0 ((goal r) 52.5 0) ((goal l) -52.5 0) ((ball) "));
  EXPECT_NE(seen.back().find("((player TeamA 1 goalie) "), std::string::npos);

  // A team has one online coach: a second one for it is refused.
  UdpClient twin;
  // Only one coach per team: a second init for TeamA gets connection_failed.
  twin.sendTo(server.port(), "(init TeamA (version 9.4))");
  ASSERT_TRUE(twin.receive(reply, 5000));
  EXPECT_EQ(reply, "(error connection_failed)");

  // A second coach takes the other side and hears the first one's changes.
  UdpClient second;
  second.sendTo(server.port(), "(init TeamB (version 9.4))");
  ASSERT_TRUE(second.receive(reply, 5000));
  EXPECT_EQ(reply, "(init r ok)");
  old.send("(change_player_type 9 2)");
  seen.clear();
  ASSERT_TRUE(second.receiveUntil("(change_player_type", 5000, seen));
  // The other side hears the change without the new type.
  EXPECT_EQ(seen.back(), "(change_player_type 9)");

  // Garbage from a registered coach is answered and changes nothing.
  for (const std::string &junk : {std::string(8191, '('), std::string("\x01\x02\xff"),
                                  std::string(""), std::string("(init TeamA (version 9.4))")}) {
    old.send(junk);
  }
  old.send("(team_names)");
  seen.clear();
  ASSERT_TRUE(old.receiveUntil("(ok team_names", 5000, seen));
  EXPECT_EQ(seen.back(), "(ok team_names (team l TeamA) (team r TeamB))");

  UdpClient third;
  // With both sides taken, a third team is refused.
  third.sendTo(server.port(), "(init TeamC (version 9.4))");
  ASSERT_TRUE(third.receive(reply, 5000));
  EXPECT_EQ(reply, "(error no_more_team_or_player_or_goalie)");
}

// A whole short game in synchronous mode, with a coach that answers every
// think, changes a player before kick-off and tries the rules during play.
TEST(PracticeServer, SynchronousGameFromRegistrationToTimeOver) {
  const std::string transcript = temporaryPath("synch.txt");
  ServerProcess server;
  // The game length is half_time x 1000 / simulator_step per half: with the default 100 ms step, 3
  // gives 30 cycles per half and time_over at cycle 60. The sub moves their player 5 to type 14
  // from cycle 10.
  ASSERT_TRUE(server.start({"--synch", "--param", "half_time=3", "--param", "kick_off_wait=12",
                            "--sub", "10,5,14", "--transcript", transcript, "--seed", "4"}));
  UdpClient coach;
  coach.sendTo(server.port(), "(init TeamA (version 9.4))");
  std::string text;
  ASSERT_TRUE(coach.receive(text, 5000));
  EXPECT_EQ(text, "(init l ok)");
  coach.send("(eye on)");
  ASSERT_TRUE(coach.receive(text, 5000));
  // The 9.4 named form, with synch_mode 1 because of --synch. It is followed by player_param and
  // 18 player types, id 0 to 17.
  EXPECT_TRUE(startsWith(text, "(server_param (audio_cut_dist 50)"));
  EXPECT_NE(text.find("(synch_mode 1)"), std::string::npos);
  ASSERT_TRUE(coach.receive(text, 5000));
  EXPECT_TRUE(startsWith(text, "(player_param (dash_power_rate_delta_max 0)"));
  for (int id = 0; id < 18; ++id) {
    ASSERT_TRUE(coach.receive(text, 5000));
    EXPECT_TRUE(startsWith(text, "(player_type (id " + std::to_string(id) + ")")) << text;
  }

  std::vector<std::string> referee;
  std::vector<std::string> replies;
  std::vector<std::string> notices;
  int thinks = 0;
  int views_at_zero = 0;
  long last_cycle = 0;
  bool asked_during_play = false;
  // Sorts each message by kind until time_over, or until 5 s pass with nothing received.
  while (coach.receive(text, 5000)) {
    if (startsWith(text, "(see_global ")) {
      const long cycle = cycleOf(text);
      // Views advance by at most one cycle, and may repeat while the clock stands before kick-off.
      EXPECT_TRUE(cycle == last_cycle || cycle == last_cycle + 1) << last_cycle << " " << cycle;
      last_cycle = cycle;
      views_at_zero += cycle == 0 ? 1 : 0;
    } else if (startsWith(text, "(hear ") && text.find(" referee ") != std::string::npos) {
      // " referee " is 9 characters, so what is kept is the referee text with the closing ')',
      // such as "play_on)".
      referee.push_back(text.substr(text.find(" referee ") + 9));
    } else if (startsWith(text, "(change_player_type ")) {
      notices.push_back(text);
    } else if (text == "(think)") {
      ++thinks;
      // On the third think the clock has not started, so this change is accepted.
      if (thinks == 3) {
        coach.send("(change_player_type 9 1)");
      }
      // On the first think after play_on, both requests are sent once and must be refused.
      if (!referee.empty() && referee.back() == "play_on)" && !asked_during_play) {
        coach.send("(change_player_type 10 2)");
        coach.send("(say (freeform \"hello\"))");
        asked_during_play = true;
      }
      coach.send("(done)");
    } else if (startsWith(text, "(ok ") || startsWith(text, "(error ") ||
               startsWith(text, "(warning ")) {
      replies.push_back(text);
    }
    if (text == "(hear 60 referee time_over)") {
      coach.send("(bye)");
      break;
    }
  }
  ASSERT_EQ(server.process().wait(20000), 0);

  // The clock stands before kick-off; the first step goes out before the eye is on.
  EXPECT_GE(views_at_zero, 11);
  EXPECT_EQ(last_cycle, 59); // the view of cycle 60 follows its time_over text
  ASSERT_GE(referee.size(), 6u);
  EXPECT_EQ(referee.front(), "kick_off_l)");
  EXPECT_EQ(referee.back(), "time_over)");
  EXPECT_EQ(referee[1], "play_on)");
  const std::vector<std::string> expected_replies = {"(ok eye on)", "(ok change_player_type 9 1)",
                                                     "(warning cannot_sub_while_playon)",
                                                     "(error cannot_say_freeform_while_playon)"};
  EXPECT_EQ(replies, expected_replies);
  // Our change, then the kick-off gives the other nine of ours types 2, 3, ...
  // and the other team's ten unknown ones; type 14 stays free for the
  // substitution of their player 5, told without its type.
  ASSERT_GE(notices.size(), 21u);
  EXPECT_EQ(notices[0], "(change_player_type 9 1)");
  EXPECT_EQ(notices[1], "(change_player_type 2 2)");
  // Indexes 1 to 9 are our other nine players. Index 10 is the first of the other team's ten,
  // starting at player 2, and is told without its type.
  EXPECT_EQ(notices[10], "(change_player_type 2)");
  EXPECT_EQ(notices.back(), "(change_player_type 5)");

  // The file is removed once read, whatever the checks below find.
  const std::vector<TranscriptLine> lines = readTranscript(transcript);
  std::remove(transcript.c_str());
  ASSERT_FALSE(lines.empty());
  // The first recorded line is the init, received before the sender had a side.
  EXPECT_EQ(lines[0].direction, "recv");
  EXPECT_EQ(lines[0].side, '-');
  EXPECT_EQ(lines[0].text, "(init TeamA (version 9.4))");
  int dones = 0;
  int sent_thinks = 0;
  long sub_cycle = -1;
  for (const TranscriptLine &line : lines) {
    dones += line.direction == "recv" && line.text == "(done)" ? 1 : 0;
    sent_thinks += line.direction == "send" && line.text == "(think)" ? 1 : 0;
    if (line.text == "(change_player_type 5)") {
      sub_cycle = line.cycle;
    }
  }
  // Every think that was sent got exactly one done.
  EXPECT_EQ(sent_thinks, thinks);
  EXPECT_EQ(dones, thinks);
  // The scheduled substitution comes no earlier than cycle 10.
  EXPECT_GE(sub_cycle, 10);

  const std::string output = server.process().output();
  EXPECT_NE(output.find("game ended: time_over at cycle 60"), std::string::npos) << output;
  EXPECT_NE(output.find("think: " + std::to_string(thinks) + " sent, " + std::to_string(thinks) +
                        " done received"),
            std::string::npos)
      << output;
  // Two changes were asked for (9 to 1 before kick-off, 10 to 2 during play), and only the first
  // was accepted.
  EXPECT_NE(output.find("change_player_type: 2 received, 1 accepted"), std::string::npos);
}

TEST(PracticeServer, NormalModeStepsOnItsOwnClock) {
  ServerProcess server;
  // A 20 ms step with half_time 1 gives 50 cycles per half, so time_over is heard at cycle 100.
  ASSERT_TRUE(server.start({"--param", "simulator_step=20", "--param", "half_time=1", "--param",
                            "kick_off_wait=5", "--speech", "off"}));
  UdpClient coach;
  coach.sendTo(server.port(), "(init TeamA (version 9.4))");
  std::string text;
  ASSERT_TRUE(coach.receive(text, 5000));
  coach.send("(eye on)");
  long views = 0;
  bool thought = false;
  bool over = false;
  while (!over && coach.receive(text, 5000)) {
    views += startsWith(text, "(see_global ") ? 1 : 0;
    thought = thought || text == "(think)";
    over = text == "(hear 100 referee time_over)";
  }
  ASSERT_TRUE(over);
  // Without --synch the server never sends think.
  EXPECT_FALSE(thought);
  EXPECT_GE(views, 100);
  coach.send("(bye)");
  EXPECT_EQ(server.process().wait(20000), 0);
  EXPECT_NE(server.process().output().find("(normal mode)"), std::string::npos);
}

TEST(PracticeServer, GoesSilentWhenAsked) {
  ServerProcess server;
  // From cycle 5 the server sends nothing, so the loop ends when receive times out after 3 s. The
  // last view must be of cycle 4.
  ASSERT_TRUE(server.start({"--synch", "--param", "kick_off_wait=2", "--silent_at", "5"}));
  UdpClient coach;
  coach.sendTo(server.port(), "(init TeamA (version 9.4))");
  std::string text;
  ASSERT_TRUE(coach.receive(text, 3000));
  coach.send("(eye on)");
  long last_cycle = -1;
  while (coach.receive(text, 3000)) {
    if (startsWith(text, "(see_global ")) {
      last_cycle = cycleOf(text);
    } else if (text == "(think)") {
      coach.send("(done)");
    }
  }
  EXPECT_EQ(last_cycle, 4);
  EXPECT_EQ(server.process().wait(10000), 0);
  EXPECT_NE(server.process().output().find("went silent at cycle 5"), std::string::npos);
}

TEST(PracticeServer, GivesUpWithoutACoach) {
  ServerProcess server;
  // With no coach within the 1 s connect wait, the program exits with 1.
  ASSERT_TRUE(server.start({"--connect_wait", "1"}));
  EXPECT_EQ(server.process().wait(10000), 1);
  EXPECT_NE(server.process().output().find("no coach registered within 1 seconds"),
            std::string::npos);
}

// Answers n thinks with (done), the first one after the command; returns
// everything that came, the thinks included.
std::vector<std::string> stepThrough(UdpClient &coach, int n, const std::string &command) {
  std::vector<std::string> texts;
  std::string text;
  int thinks = 0;
  while (thinks < n && coach.receive(text, 5000)) {
    texts.push_back(text);
    if (text == "(think)") {
      // The post-increment makes only the first think (count 0) carry the command, sent before its
      // done.
      if (thinks++ == 0 && !command.empty()) {
        coach.send(command);
      }
      coach.send("(done)");
    }
  }
  return texts;
}

// Counts the texts from index from onward that start with the prefix.
int countStarting(const std::vector<std::string> &texts, std::size_t from,
                  const std::string &prefix) {
  int count = 0;
  for (std::size_t i = from; i < texts.size(); ++i) {
    count += startsWith(texts[i], prefix) ? 1 : 0;
  }
  return count;
}

// As on the real server: global views every step only while the eye is on,
// and one view for each (look).
TEST(PracticeServer, SendsViewsOnlyWhileTheEyeIsOnAndOneForEachLook) {
  ServerProcess server;
  // kick_off_wait 100 keeps the clock at 0 through the whole test, so every view is of cycle 0.
  ASSERT_TRUE(server.start({"--synch", "--param", "kick_off_wait=100", "--speech", "off"}));
  UdpClient coach;
  coach.sendTo(server.port(), "(init TeamA (version 19))");
  const std::vector<std::string> unasked = stepThrough(coach, 5, "");
  ASSERT_FALSE(unasked.empty());
  EXPECT_EQ(unasked.front(), "(init l ok)");
  EXPECT_EQ(countStarting(unasked, 0, "(see_global "), 0);

  const std::vector<std::string> eye_on = stepThrough(coach, 6, "(eye on)");
  const auto on = std::find(eye_on.begin(), eye_on.end(), "(ok eye on)");
  ASSERT_NE(on, eye_on.end());
  const std::size_t on_at = static_cast<std::size_t>(on - eye_on.begin());
  // No view comes before "(ok eye on)": the counts from the start and from that reply are equal.
  EXPECT_EQ(countStarting(eye_on, 0, "(see_global "), countStarting(eye_on, on_at, "(see_global "));
  EXPECT_GE(countStarting(eye_on, on_at, "(think)"), 4);
  // Each think after the reply must directly follow a view.
  for (std::size_t i = on_at + 1; i < eye_on.size(); ++i) {
    // Every step after it: one view, then the think.
    if (eye_on[i] == "(think)") {
      EXPECT_TRUE(startsWith(eye_on[i - 1], "(see_global 0 ")) << eye_on[i - 1];
    }
  }

  const std::vector<std::string> eye_off = stepThrough(coach, 6, "(eye off)");
  const auto off = std::find(eye_off.begin(), eye_off.end(), "(ok eye off)");
  ASSERT_NE(off, eye_off.end());
  EXPECT_EQ(countStarting(eye_off, static_cast<std::size_t>(off - eye_off.begin()), "(see_global "),
            0);

  const std::vector<std::string> looked = stepThrough(coach, 4, "(look)");
  EXPECT_EQ(countStarting(looked, 0, "(see_global "), 0);
  // The version 19 look reply uses short names (g, b), and one look brings exactly one reply and
  // no see_global.
  EXPECT_EQ(countStarting(looked, 0, "(ok look 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) "), 1);
  coach.send("(bye)");
  EXPECT_EQ(server.process().wait(10000), 0);
}

// Everything a coach receives in the time given.
std::vector<std::string> receiveDuring(UdpClient &coach, int msec) {
  using Clock = std::chrono::steady_clock;
  // Each receive waits only for the time left. The loop ends when the deadline has passed or a
  // receive times out.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(msec);
  std::vector<std::string> texts;
  std::string text;
  for (auto left = msec; left > 0 && coach.receive(text, left);
       left = static_cast<int>(
           std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
               .count())) {
    texts.push_back(text);
  }
  return texts;
}

// Network faults never touch the answer to the init; the parameter messages
// only when not spared; the other coach only when every coach is disturbed.
TEST(PracticeServer, NetworkFaultsSpareTheInitAnswerAndOnlyReachWhomTheyAreFor) {
  // first_gets counts the texts the first coach gets, including the init answer. With params
  // spared, that is 1 + server_param + player_param + 18 types = 21.
  const struct {
    std::vector<std::string> options;
    std::size_t first_gets; // texts: all of them lost after these
    bool second_disturbed;
  } cases[] = {
      {{}, 1, false},
      {{"--net_spare_params", "on"}, 1 + 2 + 18, false},
      {{"--net_faults_to", "all"}, 1, true},
  };
  for (const auto &c : cases) {
    // net_loss 1 drops every datagram that the faults apply to. The 20 ms step makes views come
    // quickly.
    std::vector<std::string> options{"--param", "simulator_step=20", "--net_loss", "1"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    ServerProcess server;
    ASSERT_TRUE(server.start(options));
    UdpClient first;
    UdpClient second;
    first.sendTo(server.port(), "(init TeamA (version 19))");
    second.sendTo(server.port(), "(init TeamB (version 19))");
    std::string reply;
    ASSERT_TRUE(first.receive(reply, 5000));
    EXPECT_EQ(reply, "(init l ok)");
    ASSERT_TRUE(second.receive(reply, 5000));
    EXPECT_EQ(reply, "(init r ok)");
    first.send("(eye on)");
    second.send("(eye on)");
    const std::vector<std::string> to_first = receiveDuring(first, 500);
    const std::vector<std::string> to_second = receiveDuring(second, 300);
    // to_first does not include the init answer, which was received separately; hence the + 1.
    ASSERT_EQ(to_first.size() + 1, c.first_gets) << c.first_gets;
    if (c.first_gets > 1) {
      EXPECT_TRUE(startsWith(to_first.front(), "(server_param ")) << to_first.front();
      EXPECT_TRUE(startsWith(to_first.back(), "(player_type (id 17)")) << to_first.back();
    }
    bool views = false;
    for (const std::string &text : to_second) {
      views = views || startsWith(text, "(see_global ");
    }
    // The second coach hears nothing only when every coach is disturbed; otherwise it gets views.
    EXPECT_EQ(to_second.empty(), c.second_disturbed);
    EXPECT_EQ(views, !c.second_disturbed);

    first.send("(bye)");
    second.send("(bye)");
    EXPECT_EQ(server.process().wait(10000), 0);
    const std::string output = server.process().output();
    long offered = 0;
    long lost = 0;
    int disturbed = 0;
    // Each "network faults:" summary is parsed, and it must report every offered datagram as lost.
    // There is one summary per disturbed coach: two when all coaches are disturbed, otherwise one.
    for (std::size_t at = output.find("network faults: "); at != std::string::npos;
         at = output.find("network faults: ", at + 1)) {
      ASSERT_EQ(std::sscanf(output.c_str() + at,
                            "network faults: of %ld datagrams %ld lost, 0 "
                            "sent twice, 0 held back behind the next one",
                            &offered, &lost),
                2)
          << output;
      EXPECT_GT(offered, 0);
      EXPECT_EQ(lost, offered);
      ++disturbed;
    }
    EXPECT_EQ(disturbed, c.second_disturbed ? 2 : 1) << output;
  }
}

} // namespace
