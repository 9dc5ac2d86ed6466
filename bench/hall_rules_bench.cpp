// The hall's list rules on an issue of 10,000 projects: sorting by a text key
// (GBK bytes), a number key and the badge counts, filtering, and the markup of
// one page of rows.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/hall/HallRules.h"

namespace {

using namespace zer;

constexpr int kRows = 10000;

const TProjectInfos& Rows() {
  static const TProjectInfos rows = [] {
    std::mt19937 random(11);
    auto n = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
    static const char* const kNames[] = {"张三", "李四", "王五", "lucky", "Lucky", "大乐透之王"};
    TProjectInfos out;
    for (int i = 0; i < kRows; ++i) {
      TProjectInfo r;
      r.id = 100000 + i;
      r.lotid = 28;
      r.pid = 3;
      r.proid = "DLT" + std::to_string(2026000000 + n(1000000));
      r.fname = kNames[n(6)] + std::to_string(n(5000));
      r.am = 2 * (1 + n(5000));
      r.an = 1 + n(500);
      r.pm = r.am / r.an;
      r.rq = n(101);
      r.bs = 1 + n(10);
      r.order = n(100) == 0 ? 1 : 0;
      r.ismy = n(4) == 0;
      r.isup = n(3) != 0;
      r.au = n(3);
      r.aud = n(2);
      out.push_back(r);
    }
    return out;
  }();
  return rows;
}

void BM_SortRows(benchmark::State& state) {
  const int key = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(hall::SortedOrder(Rows(), key).data());
}
// fname (GBK text), am, rq (the default), the badge counts, proid.
BENCHMARK(BM_SortRows)->Arg(2)->Arg(5)->Arg(9)->Arg(13)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FilterRows(benchmark::State& state) {
  const std::vector<int> order = hall::SortedOrder(Rows(), hall::kDefaultSortKey);
  hall::THallFilter filter;
  filter.searching = state.range(0) != 0;
  filter.search = "LUCKY";
  for (auto _ : state) benchmark::DoNotOptimize(hall::FilterRows(Rows(), order, filter).data());
}
BENCHMARK(BM_FilterRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PageMarkup(benchmark::State& state) {
  for (auto _ : state)
    for (int i = 0; i < hall::kPageRows; ++i)
      benchmark::DoNotOptimize(hall::RowView(Rows()[static_cast<size_t>(i)], i + 1, 3, "lucky1"));
}
BENCHMARK(BM_PageMarkup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
