// Reading a GetProjectList reply of 100,000 rows: unpacking the payload and
// filling the records. Run with --write-payload=FILE to also write the
// payload's gzip bytes, so a script can time `gzip -dc` on the same data.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "core/common/FileUtil.h"
#include "core/common/velGzip.h"
#include "core/protocol/ecProtocol.h"

namespace {

constexpr int kRows = 100000;

// The fixed seed (7) makes every run build the same rows; each row is formatted into a 1024-byte
// buffer and ends with CRLF.
std::string ProjectRows() {
  std::mt19937 random(7);
  auto n = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  static const char* const kNames[] = {"张三", "李四", "王五", "赵六", "lucky", "大乐透之王"};
  std::string xml = "<rows>\r\n";
  char row[1024];
  for (int i = 0; i < kRows; ++i) {
    // an is drawn first, so am is twice an and the hn and fn counts drawn with n(an) stay below
    // it.
    const int an = 1 + n(500);
    std::snprintf(
        row, sizeof row,
        "<row id=\"%d\" lotid=\"28\" pid=\"%d\" exp=\"2026%03d\" proid=\"DLT2026%07d\" "
        "fname=\"%s%d\" ftime=\"2026-%02d-%02d %02d:%02d:%02d\" isbd=\"%d\" au=\"%d\" ag=\"%d\" "
        "cu=\"%d\" am=\"%d\" an=\"%d\" pm=\"%.2f\" bs=\"%d\" hn=\"%d\" fn=\"%d\" click=\"%d\" "
        "ismy=\"%d\" isrt=\"0\" code=\"%02d,%02d,%02d,%02d,%02d|%02d,%02d\" isup=\"1\" "
        "order=\"%d\" thew=\"%d\" aud=\"%d\" agd=\"%d\" rq=\"%d\" isshow=\"%d\" gname=\"\" "
        "ishm=\"1\"/>\r\n",
        1000000 + i, 1 + n(3), n(150), i, kNames[n(6)], n(10000), 1 + n(12), 1 + n(28), n(24),
        n(60), n(60), n(2), n(5), n(5), n(5), 2 * an, an, 2.0, 1 + n(10), n(an), n(an),
        n(100000), n(2), 1 + n(35), 1 + n(35), 1 + n(35), 1 + n(35), 1 + n(35), 1 + n(12),
        1 + n(12), n(1000), n(3), n(5), n(5), n(101), n(2));
    xml += row;
  }
  return xml + "</rows>";
}

// The reply is built once, on first use, and kept for the process. Its packed rows sit between
// <dt> and </dt>, where WritePayload cuts them out.
const std::string& Reply() {
  static const std::string reply =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><xml tp=\"107\"><state>1</state><dt>" +
      zer::TGZip::PackText(ProjectRows()) + "</dt></xml>";
  return reply;
}

void BM_ReadProjectList100k(benchmark::State& state) {
  const std::string& reply = Reply();
  zer::TecProtocol protocol;
  zer::TProjectInfos projects;
  for (auto _ : state) {
    // A failed read, or a row count other than kRows, marks the benchmark as failed.
    if (!protocol.ReadProjectListReply(reply, projects) || projects.size() != kRows)
      state.SkipWithError("the reply did not read");
    benchmark::DoNotOptimize(projects.data());
  }
  state.counters["rows"] = static_cast<double>(projects.size());
}
// Five fixed iterations, each reading the whole reply.
BENCHMARK(BM_ReadProjectList100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Writes the payload's gzip bytes when asked; false on a failed write.
bool WritePayload(int& argc, char** argv) {
  static constexpr const char* kFlag = "--write-payload=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) != 0) continue;
    const std::string& reply = Reply();
    // The +4 skips "<dt>". The base64 text between the tags is decoded, so the file holds raw gzip
    // bytes.
    const size_t start = reply.find("<dt>") + 4, end = reply.find("</dt>");
    const std::string gzip = zer::TGZip::Base64Decode(reply.substr(start, end - start));
    if (!zer::WriteFileAtomic(argv[i] + std::strlen(kFlag), gzip)) return false;
    // The handled flag is removed by shifting later arguments down, so ReportUnrecognizedArguments
    // never sees it; only the first such flag is handled.
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return true;
  }
  // Without the flag there is nothing to write, which counts as success.
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // This must run before benchmark::Initialize, since an unrecognized flag left in argv makes main
  // return 1.
  if (!WritePayload(argc, argv)) {
    std::fprintf(stderr, "cannot write the payload\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
