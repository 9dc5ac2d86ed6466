// Bet counting of whole bet files and of single codes.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/common/FileUtil.h"
#include "core/lotto/BetCount.h"
#include "core/lotto/dltCodes.h"

namespace {

// Number of lines, or codes, generated for each bet text.
constexpr int kLines = 1000000;

// Draws count distinct numbers from 1 to high by rejecting repeats, sorts them and writes them as
// two digits joined by commas; count 2 and high 12 might give "03,09". count must not exceed high,
// or the loop never ends.
std::string Numbers(std::mt19937& rng, int count, int high) {
  std::vector<int> picked;
  std::uniform_int_distribution<int> draw(1, high);
  while (static_cast<int>(picked.size()) < count) {
    const int n = draw(rng);
    if (std::find(picked.begin(), picked.end(), n) == picked.end()) picked.push_back(n);
  }
  std::sort(picked.begin(), picked.end());
  std::string out;
  for (int n : picked) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", n);
    if (!out.empty()) out += ',';
    out += buf;
  }
  return out;
}

// One million single bets, one per CR LF line: about 22 MB.
const std::string& SingleBets() {
  // Built once on first use from a fixed seed, so every run counts the same text.
  static const std::string text = [] {
    std::mt19937 rng(1);
    std::string out;
    // Each line is five numbers (14 bytes), "|" (1), two numbers (5) and CR LF (2): 22 bytes.
    out.reserve(kLines * 22);
    for (int i = 0; i < kLines; ++i)
      out += Numbers(rng, 5, 35) + "|" + Numbers(rng, 2, 12) + "\r\n";
    return out;
  }();
  return text;
}

// Compound codes of plays 1/98 and banker/drag codes of 135/143, each kind one
// million, separated by "$" and line breaks as the filter writes them.
struct TMixedTexts {
  std::string compound, bankerDrag;
};

const TMixedTexts& MixedTexts() {
  static const TMixedTexts texts = [] {
    std::mt19937 rng(2);
    TMixedTexts out;
    for (int i = 0; i < kLines; ++i) {
      // Every fourth code ends a line; the three before it end with "$".
      const char* sep = i % 4 == 3 ? "\r\n" : "$";
      // i % 3 gives 5 to 7 front numbers and i % 2 gives 2 or 3 back numbers. Together they repeat
      // every six codes, and one code in six (5 and 2) is a plain single bet.
      out.compound += Numbers(rng, 5 + i % 3, 35) + "|" + Numbers(rng, 2 + i % 2, 12) + sep;
      // 1 to 3 front bankers and six front drags, an empty back banker and three back drags.
      out.bankerDrag += zer::TDLTPlay::MakeDTCode(Numbers(rng, 1 + i % 3, 35), Numbers(rng, 6, 35),
                                                  "", Numbers(rng, 3, 12)) +
                        sep;
    }
    return out;
  }();
  return texts;
}

// Bytes processed are reported so the results show throughput next to time.
void CountText(benchmark::State& state, int play, const std::string& text) {
  // DoNotOptimize keeps the unused count from being optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(zer::CountTextBets(play, text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_CountTextBets_SingleBets(benchmark::State& state) {
  CountText(state, 1, SingleBets());
}
BENCHMARK(BM_CountTextBets_SingleBets)->Unit(benchmark::kMillisecond);

void BM_CountTextBets_Compound(benchmark::State& state) {
  CountText(state, 98, MixedTexts().compound);
}
BENCHMARK(BM_CountTextBets_Compound)->Unit(benchmark::kMillisecond);

void BM_CountTextBets_BankerDrag(benchmark::State& state) {
  CountText(state, 135, MixedTexts().bankerDrag);
}
BENCHMARK(BM_CountTextBets_BankerDrag)->Unit(benchmark::kMillisecond);

// Reading the bet file from disk and counting it: compare with `wc -l` on the same file.
void BM_ReadAndCountFile_SingleBets(benchmark::State& state) {
  // The process id in the name keeps concurrent runs from sharing one temp file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zer_betcount_bench_" + std::to_string(getpid()) + ".txt"))
                               .string();
  // The file is written once, outside the timed loop, so only the read and the count are measured.
  if (!zer::WriteFileAtomic(path, SingleBets())) {
    state.SkipWithError("cannot write the bet file");
    return;
  }
  for (auto _ : state) {
    // A new string each iteration, so the timing includes the allocation for the whole file.
    std::string text;
    zer::ReadFileBytes(path, text);
    benchmark::DoNotOptimize(zer::CountTextBets(1, text));
  }
  // Reached only after a successful write; the early return above leaves no file behind.
  zer::RemoveFile(path);
}
BENCHMARK(BM_ReadAndCountFile_SingleBets)->Unit(benchmark::kMillisecond);

// Single codes through the general checks and through the scanner.
const std::string kCompound = "01,05,12,20,33,35|03,09";
// Front bankers 03,17 and drags 01,08,22,30,34; no back bankers; back drags 02,05,11.
const std::string kBankerDrag = "[D:03,17][T:01,08,22,30,34]|[D:][T:02,05,11]";

// This and the next two benchmarks time the kind-specific routines. The CountCodeBets pair below
// times the same two codes through the general scanner.
void BM_GetFSBetCount(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zer::TDLTPlay::GetFSBetCount(kCompound));
}
BENCHMARK(BM_GetFSBetCount);

void BM_CheckDTCode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zer::TDLTPlay::CheckDTCode(kBankerDrag));
}
BENCHMARK(BM_CheckDTCode);

void BM_GetDTBetCount(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zer::TDLTPlay::GetDTBetCount(kBankerDrag));
}
BENCHMARK(BM_GetDTBetCount);

void BM_CountCodeBets_Compound(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zer::CountCodeBets(1, kCompound));
}
BENCHMARK(BM_CountCodeBets_Compound);

void BM_CountCodeBets_BankerDrag(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zer::CountCodeBets(135, kBankerDrag));
}
BENCHMARK(BM_CountCodeBets_BankerDrag);

}  // namespace

BENCHMARK_MAIN();
