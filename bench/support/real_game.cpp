/*
 * Loads the recorded game's coach messages once, then replays them through a bench coach to find
 * each global view along with what the coach knew when it read that view. findViews hands every
 * message in order to a coach whose client it never connects. It collects referee calls and type
 * changes into the pending view record until a see_global message closes that record.
 * dispatchUntilCycle replays messages up to a view of a given cycle. Both cached lists are
 * function-local statics, so the file is read and scanned at most once per process.
 */
#include "support/real_game.h"

#include "replay/line_scanner.h"
#include "replay/log_file.h"
#include "zanto/agent/basic_client.h"
#include "zanto/coach/message_reader.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace zanto_bench {

namespace {

const char *const REAL_GAME = ZANTO_FIXTURES_DIR "/real_game_v19_full.coach.txt.gz";

bool startsWith(const std::string &text, const char *prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Read as the coach's reader reads it: two numbers for our own player, one
// for the other team's, whose new type is not told.
bool readTypeChange(const std::string &message, zanto::Side our_side, TypeChange &change) {
  int unum = 0;
  int type = 0;
  // sscanf stops at the first field it cannot read: "(change_player_type 7 12)" gives 2, so our
  // side and type 12, while "(change_player_type 7)" gives 1, so the other side with type -1.
  const int read = std::sscanf(message.c_str(), " ( change_player_type %d %d ) ", &unum, &type);
  // Covers both 0 and EOF.
  if (read < 1) {
    return false;
  }
  change.unum = unum;
  change.side = read == 2 ? our_side : zanto::oppositeSide(our_side);
  change.type = read == 2 ? type : -1;
  return true;
}

// The view's text after "(see_global CYCLE ", found as the reader finds it.
bool readViewTime(const std::string &message, long &cycle, std::size_t &after_time) {
  int consumed = 0;
  if (!zanto::MessageReader::scanTime(message.c_str(), cycle, consumed)) {
    return false;
  }
  // The offset where the view's body starts, kept so the view can be parsed again without its name
  // and time.
  after_time = static_cast<std::size_t>(consumed);
  return true;
}

std::vector<RealView> findViews() {
  QuietStandardStreams quiet;
  zanto::BasicClient client;
  BenchCoach coach(client);
  std::vector<RealView> views;
  RealView next{};
  for (const std::string &message : realGameMessages()) {
    // Dispatched before the message is inspected, so a view's recorded time and play mode are the
    // coach's state after reading it.
    coach.dispatch(message.c_str());
    TypeChange change{};
    if (startsWith(message, "(hear ") && message.find(" referee ") != std::string::npos) {
      next.mode_called = true;
    } else if (startsWith(message, "(change_player_type ") &&
               readTypeChange(message, coach.world().ourSide(), change)) {
      next.type_changes.push_back(change);
    } else if (startsWith(message, "(see_global ") &&
               readViewTime(message, next.cycle, next.after_time)) {
      // Points into the static message list, which outlives every view.
      next.message = &message;
      next.time = coach.world().time();
      next.mode = coach.world().playMode();
      views.push_back(next);
      // Reset so that mode_called and type_changes cover only the span since the previous view.
      next = RealView{};
    }
  }
  return views;
}

// Swallows everything written to it.
class NullBuffer : public std::streambuf {
protected:
  // Returning anything but EOF reports success, so the stream never sets its fail state.
  int overflow(int c) override { return c == EOF ? 0 : c; }
  std::streamsize xsputn(const char *, std::streamsize count) override { return count; }
};

NullBuffer null_buffer;

} // namespace

const std::vector<std::string> &realGameMessages() {
  // A static local's initialisation runs once, even when several threads call this first.
  static const std::vector<std::string> messages =
      replay::splitLines(replay::LogFile::read(REAL_GAME).text);
  return messages;
}

BenchCoach::BenchCoach(zanto::BasicClient &client) {
  setReportSink(reports_);
  const char *const argv[] = {"tarvo_coach", "-t",           "TeamA", "--version",
                              "19",          "--use_hetero", "off",   "--use_team_graphic",
                              "off"};
  // The argument count is derived from the array, so adding an option needs no other change.
  init(&client, static_cast<int>(sizeof(argv) / sizeof(argv[0])), argv);
}

std::size_t dispatchUntilCycle(BenchCoach &coach, long cycle, std::size_t first) {
  const std::vector<std::string> &messages = realGameMessages();
  std::size_t index = first;
  for (; index < messages.size(); ++index) {
    long view_cycle = 0;
    std::size_t after_time = 0;
    if (startsWith(messages[index], "(see_global ") &&
        readViewTime(messages[index], view_cycle, after_time) && view_cycle >= cycle) {
      break;
    }
    coach.dispatch(messages[index].c_str());
  }
  return index;
}

const std::vector<RealView> &realGameViews() {
  static const std::vector<RealView> views = findViews();
  return views;
}

QuietStandardStreams::QuietStandardStreams()
    : out_(std::cout.rdbuf(&null_buffer)), err_(std::cerr.rdbuf(&null_buffer)) {}

QuietStandardStreams::~QuietStandardStreams() {
  std::cout.rdbuf(out_);
  std::cerr.rdbuf(err_);
}

} // namespace zanto_bench
