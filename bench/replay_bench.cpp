// Cost of turning the real server's whole 6000-cycle game logs into their
// replay pages, end to end as zanto_replay does it: the text log (ULG6, about
// 18 MB) and the JSON log (about 47 MB), each gzip-compressed as the fixtures
// are and plain; the two halves of the text log's, reading the log and
// writing the page; and the cost of refusing a gzip bomb at the input limit.
#include "replay/game_log_reader.h"
#include "replay/input_budget.h"
#include "replay/log_file.h"
#include "replay/log_lines.h"
#include "replay/replay_page_writer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

const std::string FULL_GAME = std::string(ZANTO_FIXTURES_DIR) + "/real_game_v19_full.rcg.gz";
const std::string JSON_GAME =
    std::string(ZANTO_FIXTURES_DIR) + "/real_game_v19_formations_json.rcg.gz";

// The log inflated into a plain file beside the benchmark's others, once.
std::string plainCopy(const std::string &log) {
  const std::string path = "/tmp/replay_bench_" + std::to_string(::getpid()) + "_" +
                           std::to_string(std::hash<std::string>()(log)) + ".rcg";
  if (std::FILE *existing = std::fopen(path.c_str(), "rb")) {
    std::fclose(existing);
    return path;
  }
  const replay::FileText text = replay::LogFile::read(log);
  std::FILE *out = std::fopen(path.c_str(), "wb");
  if (out != nullptr) {
    std::fwrite(text.text.data(), 1, text.text.size(), out);
    std::fclose(out);
  }
  return path;
}

void fileToPage(benchmark::State &state, const std::string &path) {
  for (auto _ : state) {
    replay::InputBudget budget(replay::InputBudget::DEFAULT_MEBIBYTES *
                               replay::InputBudget::MEBIBYTE);
    replay::LogLines lines(path, budget);
    const replay::GameLogResult log = replay::GameLogReader::read(lines, budget);
    if (!log.error.empty() || !lines.error().empty()) {
      state.SkipWithError("the fixture log could not be read");
      break;
    }
    const std::string page = replay::ReplayPageWriter::render(log.match);
    benchmark::DoNotOptimize(page.data());
    state.counters["page_bytes"] = static_cast<double>(page.size());
    state.counters["input_charged_bytes"] = static_cast<double>(budget.charged());
    state.counters["steps"] = static_cast<double>(log.match.steps.size());
  }
}

void BM_ReplayFullGameFileToPage(benchmark::State &state) {
  fileToPage(state, FULL_GAME);
}
BENCHMARK(BM_ReplayFullGameFileToPage)->Unit(benchmark::kMillisecond);

void BM_ReplayFullGamePlainFileToPage(benchmark::State &state) {
  const std::string plain = plainCopy(FULL_GAME);
  fileToPage(state, plain);
  std::remove(plain.c_str());
}
BENCHMARK(BM_ReplayFullGamePlainFileToPage)->Unit(benchmark::kMillisecond);

// The goal: a whole 6000-cycle JSON game in at most a second.
void BM_ReplayJsonGameFileToPage(benchmark::State &state) {
  fileToPage(state, JSON_GAME);
}
BENCHMARK(BM_ReplayJsonGameFileToPage)->Unit(benchmark::kMillisecond);

void BM_ReplayJsonGamePlainFileToPage(benchmark::State &state) {
  const std::string plain = plainCopy(JSON_GAME);
  fileToPage(state, plain);
  std::remove(plain.c_str());
}
BENCHMARK(BM_ReplayJsonGamePlainFileToPage)->Unit(benchmark::kMillisecond);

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
