// What a careless or hostile client cannot do to the service: blow a small
// request up into gigabytes, collect more than a project costs, hold every
// worker with slow connections, or get a misleading answer to a huge body.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "SandboxDb.h"
#include "SandboxOps.h"
#include "tests/MemoryFigures.h"

namespace zer::test {
namespace {

using Clock = std::chrono::steady_clock;

// Base64 of a gzip member of `mib` MiB of "$": a few hundred KB of text.
std::string PackedBomb(int mib) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string chunk(1 << 20, '$'), out;
  char buffer[1 << 16];
  for (int i = 0; i < mib; ++i) {
    z.next_in = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_in = static_cast<uInt>(chunk.size());
    int flush = i + 1 == mib ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      out.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return TGZip::Base64Encode(out, true);
}

// The most memory the process has held, in KiB.
long PeakKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

class SandboxRobustness : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    ASSERT_TRUE(Login(client, "alice", kDemoPassword, alice).Ok());
    ASSERT_TRUE(Login(client, "bob", kDemoPassword, bob).Ok());
    issue = ActiveIssue(client, "1");
  }

  SandboxProcess sandbox;
  SandboxClient client{sandbox};
  Account alice, bob;
  Issue issue;
};

TEST_F(SandboxRobustness, CodeBombIsRefusedInBoundedMemoryWhileOthersAreServed) {
  const std::string bomb = PackedBomb(256);
  ASSERT_LT(bomb.size(), 2u << 20);
  NewProject compound;
  compound.exp = issue.exp;
  compound.code = bomb;
  compound.isys = "1";
  compound.am = compound.an = "2";
  compound.hn = "1";
  compound.pm = "1";
  NewProject file = compound;
  file.pid = "3";
  file.isds = "1";
  file.exp = ActiveIssue(client, "3").exp;
  std::string before = Dump(sandbox.DbPath());

  // Another client keeps asking for the issues while the bombs go in.
  std::atomic<bool> done{false};
  std::atomic<long long> slowestMs{0};
  std::atomic<int> answered{0}, asked{0};
  std::thread other([&] {
    SandboxClient second(sandbox);
    while (!done) {
      auto start = Clock::now();
      TestReply reply = IssueList(second, 28);
      long long ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
      if (reply.Ok()) ++answered;
      if (ms > slowestMs) slowestMs = ms;
      ++asked;
    }
  });
  // The other client is served before the bombs go in, however fast they are refused.
  while (asked == 0) std::this_thread::yield();
  for (const NewProject& n : {compound, file}) {
    TestReply refused = CreateProject(client, alice, n);
    EXPECT_EQ(refused.state, "0");
    EXPECT_NE(refused.des.find("上限"), std::string::npos) << refused.des;
  }
  done = true;
  other.join();
  EXPECT_GT(answered, 0);
  // A bound, not a timing: the old service held its lock for seconds.
  EXPECT_LT(slowestMs, 2000);
  EXPECT_EQ(Dump(sandbox.DbPath()), before);
  // 256 MiB unpacked would show here; the bound stops at 16.
  if (test::kMemoryFiguresHold) {
    EXPECT_LT(PeakKib(sandbox.Pid()), 200 * 1024);
  }
}

TEST_F(SandboxRobustness, ASharePriceMustBeWholeFen) {
  struct Case {
    const char* am;
    const char* an;
    const char* pm;
    bool accepted;
  };
  // Three bets of 2 yuan at multiples 1 to 5.
  const Case cases[] = {
      {"6", "4", "1.5", true},     {"6", "5", "1.2", true},    {"6", "7", "0.86", false},
      {"6", "9", "0.67", false},   {"12", "8", "1.5", true},   {"18", "16", "1.125", false},
      {"30", "600", "0.05", true}, {"24", "7", "3.43", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.am) + "/" + c.an);
    NewProject n;
    n.exp = issue.exp;
    n.code = "01,02,03,04,05|01,02,03";
    n.am = c.am;
    n.bs = std::to_string(std::stoi(c.am) / 6);
    n.an = c.an;
    n.hn = "1";
    n.pm = c.pm;
    std::string before = Dump(sandbox.DbPath());
    TestReply reply = CreateProject(client, alice, n);
    EXPECT_EQ(reply.Ok(), c.accepted) << reply.des;
    if (!c.accepted) {
      EXPECT_NE(reply.des.find("均分到分"), std::string::npos) << reply.des;
      EXPECT_EQ(Dump(sandbox.DbPath()), before);
    }
  }

  // Bought a share at a time, a project collects exactly its money.
  NewProject n;
  n.exp = issue.exp;
  n.code = "01,02,03,04,05|01,02";
  n.am = "2";
  n.an = "200";
  n.hn = "1";
  n.pm = "0.01";
  TestReply created = CreateProject(client, alice, n);
  ASSERT_TRUE(created.Ok()) << created.des;
  for (int i = 1; i < 200; ++i)
    ASSERT_TRUE(Join(client, bob, "1", created["id"], "1", "0.01").Ok());
  EXPECT_EQ(QueryText(sandbox.DbPath(),
                      "SELECT SUM(amount) FROM subscriptions WHERE project_id = " + created["id"]),
            "200");
  EXPECT_EQ(QueryText(sandbox.DbPath(), "SELECT state FROM projects WHERE id = " + created["id"]),
            "1");
  EXPECT_EQ(ConservationGap(sandbox.DbPath()), "0");
}

// A raw connection to the sandbox.
int Connect(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

TEST_F(SandboxRobustness, SlowClientsBlockNoOneAndAreCutOff) {
  // More slow connections than the service used to have workers, each sending
  // a byte of its request every two seconds.
  constexpr int kSlow = 40;
  std::vector<int> slow;
  for (int i = 0; i < kSlow; ++i) {
    int fd = Connect(sandbox.Port());
    ASSERT_GE(fd, 0);
    slow.push_back(fd);
  }
  std::atomic<bool> stop{false};
  std::thread dripping([&] {
    const std::string request = "POST /buyserver/RequestCenter.aspx HTTP/1.1\r\nHost: x\r\n";
    for (size_t i = 0; !stop && i < request.size(); ++i) {
      for (int fd : slow) send(fd, &request[i], 1, MSG_NOSIGNAL);
      for (int tick = 0; tick < 20 && !stop; ++tick)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  auto start = Clock::now();
  TestReply normal = IssueList(client, 28);
  long long ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_TRUE(normal.Ok()) << normal.raw;
  EXPECT_LT(ms, 3000);

  // The service gives up on them once their request is overdue.
  int closed = 0;
  auto deadline = Clock::now() + std::chrono::seconds(30);
  std::vector<bool> gone(slow.size(), false);
  while (closed < kSlow && Clock::now() < deadline) {
    for (size_t i = 0; i < slow.size(); ++i) {
      if (gone[i]) continue;
      pollfd watch{slow[i], POLLIN, 0};
      char byte;
      if (poll(&watch, 1, 0) > 0 && recv(slow[i], &byte, 1, MSG_DONTWAIT) <= 0) {
        gone[i] = true;
        ++closed;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  stop = true;
  dripping.join();
  for (int fd : slow) close(fd);
  EXPECT_EQ(closed, kSlow);
}

TEST_F(SandboxRobustness, BodyOverTheLimitGetsTheTooLargeAnswer) {
  std::string body = "tp=160&RequestPack=" + std::string(65u << 20, 'A');
  TestReply reply = client.PostBody(body);
  ASSERT_TRUE(reply.parsed) << reply.raw.substr(0, 200);
  EXPECT_EQ(reply.state, "0");
  EXPECT_EQ(reply.des, "请求数据太大！");
  // The service goes on.
  EXPECT_TRUE(IssueList(client, 28).Ok());
}

}  // namespace
}  // namespace zer::test
