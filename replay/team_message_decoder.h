#ifndef REPLAY_TEAM_MESSAGE_DECODER_H
#define REPLAY_TEAM_MESSAGE_DECODER_H

#include "zanto/audio/audio_memory.h"
#include "zanto/audio/say_message_parser.h"
#include "zanto/diagnostics/report_sink.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

/// Puts what a player said to its team into words, item by item, with the
/// library's say-message parsers: "ball at (12.3, -4.0), stamina 62%". An
/// item no parser knows, or one that is broken, ends the reading there: the
/// rest is shown as it was said.
class TeamMessageDecoder {
public:
  TeamMessageDecoder();

  std::string decode(int sender, std::string_view message);

private:
  /// Each item the parsers store, as words.
  class Words : public zanto::AudioMemory {
  public:
    std::vector<std::string> items;

    void setHeardBall(int sender, const zanto::Vec2D &pos, const zanto::Vec2D &vel,
                      const zanto::SimTime &current) override;
    void setHeardPass(int sender, int receiver, const zanto::Vec2D &pos,
                      const zanto::SimTime &current) override;
    void setHeardIntercept(int sender, int number, int cycle,
                           const zanto::SimTime &current) override;
    void setHeardGoalie(int sender, const zanto::Vec2D &pos, double body,
                        const zanto::SimTime &current) override;
    void setHeardPlayer(int sender, int unum, const zanto::Vec2D &pos, double body,
                        const zanto::SimTime &current) override;
    void setHeardOffsideLine(int sender, double x, const zanto::SimTime &current) override;
    void setHeardDefenseLine(int sender, double x, const zanto::SimTime &current) override;
    void setHeardWaitRequest(int sender, const zanto::SimTime &current) override;
    void setHeardPassRequest(int sender, const zanto::Vec2D &pos,
                             const zanto::SimTime &current) override;
    void setHeardStamina(int sender, double rate, const zanto::SimTime &current) override;
    void setHeardRecovery(int sender, double rate, const zanto::SimTime &current) override;
    void setHeardDribbleTarget(int sender, const zanto::Vec2D &target, int count,
                               const zanto::SimTime &current) override;
    void setHeardFreeMessage(int sender, const std::string &message,
                             const zanto::SimTime &current) override;
  };

  boost::shared_ptr<Words> words_;
  // Broken items are shown as said; their reports go nowhere.
  zanto::NullReportSink silence_;
  std::map<char, boost::shared_ptr<zanto::SayMessageParser>> parsers_;
};

} // namespace replay

#endif
