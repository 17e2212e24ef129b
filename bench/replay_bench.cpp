// Cost of turning the real server's whole 6000-cycle game log (gzip, about
// 18 MB of text) into its replay page: end to end, as zanto_replay does it,
// and its two halves, reading the log and writing the page.
#include "replay/game_log_reader.h"
#include "replay/log_file.h"
#include "replay/replay_page_writer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kFullGame = std::string(ZANTO_FIXTURES_DIR) + "/real_game_v19_full.rcg.gz";

void BM_ReplayFullGameFileToPage(benchmark::State &state) {
  for (auto _ : state) {
    const replay::FileText file = replay::LogFile::read(kFullGame);
    const replay::GameLogResult log = replay::GameLogReader::read(file.text);
    if (!log.error.empty() || !file.error.empty()) {
      state.SkipWithError("the fixture log could not be read");
      break;
    }
    const std::string page = replay::ReplayPageWriter::render(log.match);
    benchmark::DoNotOptimize(page.data());
    state.counters["page_bytes"] = static_cast<double>(page.size());
  }
}
BENCHMARK(BM_ReplayFullGameFileToPage)->Unit(benchmark::kMillisecond);

void BM_ReplayFullGameReadLog(benchmark::State &state) {
  const replay::FileText file = replay::LogFile::read(kFullGame);
  for (auto _ : state) {
    const replay::GameLogResult log = replay::GameLogReader::read(file.text);
    benchmark::DoNotOptimize(log.match.steps.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(file.text.size()));
}
BENCHMARK(BM_ReplayFullGameReadLog)->Unit(benchmark::kMillisecond);

void BM_ReplayFullGameWritePage(benchmark::State &state) {
  const replay::GameLogResult log =
      replay::GameLogReader::read(replay::LogFile::read(kFullGame).text);
  for (auto _ : state) {
    const std::string page = replay::ReplayPageWriter::render(log.match);
    benchmark::DoNotOptimize(page.data());
  }
}
BENCHMARK(BM_ReplayFullGameWritePage)->Unit(benchmark::kMillisecond);

} // namespace
