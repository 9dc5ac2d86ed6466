// Packing and unpacking of large row payloads and single-bet files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/common/velGzip.h"

namespace {

// About `bytes` of XML rows shaped like a project list reply.
std::string XmlRows(size_t bytes) {
  std::string xml = "<rows>\n";
  char row[256];
  for (int id = 1; xml.size() < bytes; ++id) {
    std::snprintf(row, sizeof row,
                  "<row pid=\"%d\" un=\"用户%d\" lotid=\"28\" am=\"%d.00\" rate=\"%d\" "
                  "title=\"大乐透合买方案%d\" state=\"1\"/>\n",
                  id, id % 9973, id % 5000 + 2, id % 100, id);
    xml += row;
  }
  return xml + "</rows>\n";
}

// About `bytes` of single-bet lines "01,02,03,04,05|06,07": a filter's result, a
// scattered subset of all bets in their natural order.
std::string SingleBets(size_t bytes) {
  std::string text;
  char line[32];
  unsigned n = 0;
  int a[5] = {1, 2, 3, 4, 5};
  while (text.size() < bytes) {
    for (int b1 = 1; b1 < 12 && text.size() < bytes; ++b1) {
      for (int b2 = b1 + 1; b2 <= 12; ++b2) {
        if ((++n * 2654435761u) >> 27 != 0) continue;  // keep about one bet in 32
        std::snprintf(line, sizeof line, "%02d,%02d,%02d,%02d,%02d|%02d,%02d\r\n", a[0], a[1], a[2],
                      a[3], a[4], b1, b2);
        text += line;
      }
    }
    // Next front combination in lexicographic order, from the first again after the last.
    int i = 4;
    while (i >= 0 && a[i] == 31 + i) --i;
    if (i < 0) {
      for (int j = 0; j < 5; ++j) a[j] = j + 1;
      continue;
    }
    ++a[i];
    for (int j = i + 1; j < 5; ++j) a[j] = a[j - 1] + 1;
  }
  return text;
}

void BM_UnpackPayload(benchmark::State& state) {
  const std::string xml = XmlRows(static_cast<size_t>(state.range(0)) << 20);
  const std::string packed = zer::TGZip::PackText(xml);
  std::string text, error;
  for (auto _ : state) {
    if (!zer::TGZip::UnpackPayload(packed, text, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
  state.counters["packed_MB"] = static_cast<double>(packed.size()) / (1 << 20);
}
BENCHMARK(BM_UnpackPayload)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_PackText(benchmark::State& state) {
  const std::string bets = SingleBets(static_cast<size_t>(state.range(0)) << 20);
  std::string packed;
  for (auto _ : state) {
    packed = zer::TGZip::PackText(bets);
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bets.size()));
  state.counters["packed_MB"] = static_cast<double>(packed.size()) / (1 << 20);
}
BENCHMARK(BM_PackText)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
