// Packing a large single-bet result, and reading values out of small tag texts.
#include <benchmark/benchmark.h>

#include <string>

#include "core/common/velSimpleXml.h"
#include "core/lotto/CodeFile.h"

namespace {

// Each line is 22 bytes with CR LF. The seven positions cycle with different moduli (31, 29, 23,
// 19, 17, 11, 7), so neighbouring lines differ.
std::string SingleBets(size_t lines) {
  std::string text;
  text.reserve(lines * 22);
  for (size_t i = 0; i < lines; ++i) {
    char line[32];
    snprintf(line, sizeof line, "%02zu,%02zu,%02zu,%02zu,%02zu|%02zu,%02zu\r\n", i % 31 + 1,
             i % 29 + 2, i % 23 + 3, i % 19 + 4, i % 17 + 5, i % 11 + 1, i % 7 + 2);
    text += line;
  }
  return text;
}

void BM_PackCodeText24MB(benchmark::State& state) {
  // Line count chosen so that 22-byte lines make about 24 MB.
  const std::string text = SingleBets(24u * 1024 * 1024 / 22);
  for (auto _ : state) benchmark::DoNotOptimize(zer::PackCodeText(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// Fixed at three iterations, because each one packs the whole text.
BENCHMARK(BM_PackCodeText24MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SimpleXmlReadValue(benchmark::State& state) {
  const std::string text =
      "<agentID>1024</agentID>\r\n<agentName>zenlot</agentName>\r\n<agentID2>7</agentID2>\r\n"
      "<Width>1000</Width>\r\n<Height>700</Height>\r\n<MyBuyIndex>2</MyBuyIndex>\r\n";
  for (auto _ : state) {
    // Two lookups per iteration: one tag near the end, and agentID2, whose name begins with that
    // of an earlier tag.
    benchmark::DoNotOptimize(zer::TSimpleXml::ReadValue(text, {"Height"}));
    benchmark::DoNotOptimize(zer::TSimpleXml::ReadValue(text, {"agentID2"}));
  }
}
BENCHMARK(BM_SimpleXmlReadValue);

}  // namespace

BENCHMARK_MAIN();
