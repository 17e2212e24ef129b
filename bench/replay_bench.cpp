// Cost of turning the real server's whole 6000-cycle game log (gzip, about
// 18 MB of text) into its replay page: end to end, as zanto_replay does it,
// and its two halves, reading the log and writing the page; and the cost of
// refusing a gzip bomb at the input limit.
#include "replay/game_log_reader.h"
#include "replay/input_budget.h"
#include "replay/log_file.h"
#include "replay/log_lines.h"
#include "replay/replay_page_writer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <string>

namespace {

const std::string FULL_GAME = std::string(ZANTO_FIXTURES_DIR) + "/real_game_v19_full.rcg.gz";

void BM_ReplayFullGameFileToPage(benchmark::State &state) {
  for (auto _ : state) {
    replay::InputBudget budget(replay::InputBudget::DEFAULT_MEBIBYTES *
                               replay::InputBudget::MEBIBYTE);
    replay::LogLines lines(FULL_GAME, budget);
    const replay::GameLogResult log = replay::GameLogReader::read(lines, budget);
    if (!log.error.empty() || !lines.error().empty()) {
      state.SkipWithError("the fixture log could not be read");
      break;
    }
    const std::string page = replay::ReplayPageWriter::render(log.match);
    benchmark::DoNotOptimize(page.data());
    state.counters["page_bytes"] = static_cast<double>(page.size());
    state.counters["input_charged_bytes"] = static_cast<double>(budget.charged());
  }
}
BENCHMARK(BM_ReplayFullGameFileToPage)->Unit(benchmark::kMillisecond);

void BM_ReplayFullGameReadLog(benchmark::State &state) {
  const replay::FileText file = replay::LogFile::read(FULL_GAME);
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
      replay::GameLogReader::read(replay::LogFile::read(FULL_GAME).text);
  for (auto _ : state) {
    const std::string page = replay::ReplayPageWriter::render(log.match);
    benchmark::DoNotOptimize(page.data());
  }
}
BENCHMARK(BM_ReplayFullGameWritePage)->Unit(benchmark::kMillisecond);

// A log of 256 MiB of zeros in one line, compressed to about 256 KB, read
// against a 64 MiB limit: the time to give it up is the time to inflate to
// the limit, and no more.
void BM_ReplayRefuseGzipBomb(benchmark::State &state) {
  const std::string bomb = "/tmp/replay_bench_bomb_" + std::to_string(::getpid()) + ".rcg.gz";
  gzFile out = gzopen(bomb.c_str(), "wb9");
  const std::string zeros(1 << 20, '\0');
  for (int i = 0; out != nullptr && i < 256; ++i) {
    gzwrite(out, zeros.data(), static_cast<unsigned>(zeros.size()));
  }
  if (out == nullptr || gzclose(out) != Z_OK) {
    state.SkipWithError("the bomb could not be written");
    return;
  }
  for (auto _ : state) {
    replay::InputBudget budget(64 * replay::InputBudget::MEBIBYTE);
    replay::LogLines lines(bomb, budget);
    const replay::GameLogResult log = replay::GameLogReader::read(lines, budget);
    if (lines.error().empty()) {
      state.SkipWithError("the bomb was not refused");
      break;
    }
    benchmark::DoNotOptimize(log.error.data());
    state.counters["inflated_bytes"] = static_cast<double>(lines.inflated());
  }
  std::remove(bomb.c_str());
}
BENCHMARK(BM_ReplayRefuseGzipBomb)->Unit(benchmark::kMillisecond);

} // namespace
