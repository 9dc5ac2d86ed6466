/*
 * Turns a posted form into a reply document. Handle decodes the form, and Run finds the operation
 * and checks the pack. Then, under mutex_, Run catches the timeline up, checks the signature and
 * access, and runs the handler in one transaction that is committed only on success. The clock
 * methods, CountPost and Snapshot take the same mutex_, so a clock move and its catch-up never
 * interleave with a request.
 */
#include "Service.h"

#include <cstdio>

#include "Operations.h"
#include "Wire.h"

namespace zer::sandbox {

namespace {

constexpr const char* kMalformed = "请求数据格式不正确！";
constexpr const char* kBadSignature = "数据校验失败，请求被拒绝！";
constexpr const char* kBadLogin = "用户名或密码错误，请重新登录！";
constexpr const char* kBadSession = "登录已失效，请重新登录！";
constexpr const char* kBusy = "服务器忙，请稍后再试！";

// The caller's account, password and session as the operation requires.
std::optional<std::string> CheckAccess(OpContext& ctx, const Operation& op) {
  // Anyone operations skip every lookup. For AnyoneOrUser, an empty un means an anonymous call,
  // while a given name is checked in full like any member's.
  if (op.access == Access::Anyone) return std::nullopt;
  const std::string& name = ctx.Get("un");
  if (op.access == Access::AnyoneOrUser && name.empty()) return std::nullopt;
  // ctx.user is set here, so the handler later sees the account that was found.
  ctx.user = FindUser(ctx.db, name);
  if (!ctx.user) return kBadLogin;
  const std::string& digest = ctx.Get("pw");
  // The betting password is accepted in place of the login one only for operations that set
  // bettingPasswordToo.
  bool passwordOk =
      ctx.passwords.Check(ctx.db, *ctx.user, digest, Secret::Login) ||
      (op.bettingPasswordToo && ctx.passwords.Check(ctx.db, *ctx.user, digest, Secret::Betting));
  if (!passwordOk) return kBadLogin;
  const std::string& sid = ctx.Get("sid");
  // A session is checked when the operation demands one or whenever the caller sent a non-empty
  // sid. For example, an AnyoneOrUser call with un, pw and sid "x" fails with the session message
  // if "x" is not a session of that user.
  bool sessionNeeded = op.access == Access::Session || !sid.empty();
  if (sessionNeeded && !SessionOf(ctx.db, ctx.user->id, sid)) return kBadSession;
  return std::nullopt;
}

}  // namespace

Service::Service(Db& db, ServiceKeys keys, ServiceLimits limits, std::string baseUrl,
                 int64_t clockOffset)
    : db_(db), keys_(std::move(keys)), limits_(limits), baseUrl_(std::move(baseUrl)) {
  // The offset passed in is applied before any request reads the time.
  clock_.SetOffset(clockOffset);
}

TimelineReport Service::CatchUp() {
  TimelineReport report;
  // AdvanceTimeline commits each step by itself; every caller already holds mutex_.
  AdvanceTimeline(db_, TimeText(clock_.Now()), limits_.maxCodeBytes, report);
  return report;
}

// Takes no lock of its own: both callers already hold mutex_.
void Service::SaveClock() {
  Transaction tx(db_);
  StoreClockOffset(db_, clock_.Offset());
  tx.Commit();
}

std::optional<std::string> Service::MoveClock(const ClockTarget& to, std::string& was,
                                              TimelineReport& report) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::time_t now = clock_.Now();
  was = TimeText(now);
  // A negative ahead yields a target before now, which is refused below.
  std::time_t target = to.at ? *to.at : now + static_cast<std::time_t>(to.ahead);
  if (target < now)
    return "the clock only moves forward: it reads " + was + ", later than " + TimeText(target);
  // kMaxClockMove is 366 days, so ahead = 31622400 seconds is accepted and one second more is
  // refused.
  if (target - now > kMaxClockMove)
    return "the clock moves at most a year at a time: it reads " + was;
  clock_.Set(target);
  // The offset is committed before the catch-up, so a restart keeps the new time even if catching
  // up throws.
  SaveClock();
  report = CatchUp();
  return std::nullopt;
}

void Service::StartClockAt(std::time_t t) {
  std::lock_guard<std::mutex> lock(mutex_);
  clock_.Set(t);
  SaveClock();
}

void Service::CountPost() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++posts_;
}

Service::Stats Service::Snapshot() {
  std::lock_guard<std::mutex> lock(mutex_);
  Stats stats;
  // Copied under the lock, so posts, per-type counts and money totals all come from one moment.
  stats.posts = posts_;
  stats.byType = byType_;
  stats.money = SumMoney(db_);
  return stats;
}

std::string Service::Handle(std::string_view body) {
  WireRequest wire;
  // A failure reply carries type 0 unless the form yielded a valid tp.
  if (!DecodeForm(body, wire) || !wire.tpValid)
    return Reply::Fail(wire.tpValid ? wire.tp : 0, kMalformed).ToXml();
  return Run(wire.tp, wire.packGbk);
}

std::string Service::Run(int tp, std::string_view packGbk) {
  const Operation* op = FindOp(tp);
  if (!op) return Reply::Fail(tp, "不支持的请求类型！").ToXml();
  Pack pack;
  // Parsing and the element-order check need no database, so they run before the lock.
  if (!ParsePack(packGbk, pack) || !ElementsInOrder(pack, *op))
    return Reply::Fail(tp, kMalformed).ToXml();
  // Bet codes are unpacked and counted before the lock: a large text holds up
  // no one else.
  PreparedCodes codes = PrepareCodes(tp, pack, limits_);

  std::lock_guard<std::mutex> lock(mutex_);
  // Counted before any check, so refused requests also appear in byType.
  ++byType_[tp];
  try {
    // CatchUp runs before this request's transaction opens, so every deadline passed by now is
    // settled and committed before the handler reads any state.
    CatchUp();
    OpContext ctx{db_,      keys_,   passwords_, pack,        tp, TimeText(clock_.Now()),
                  baseUrl_, limits_, codes,      std::nullopt};
    Transaction tx(db_);
    bool signatureOk = SignatureMatches(pack, *op, keys_.requestSalt);
    // For type 142 the check is retried with the named account's stored real name appended to the
    // signed data.
    if (!signatureOk && tp == 142) {
      // The personal-data change signs the real name it does not send.
      if (std::optional<User> user = FindUser(db_, pack.Get("un")))
        signatureOk = SignatureMatches(pack, *op, keys_.requestSalt, user->realName);
    }
    // Returning here skips Commit, so the request's transaction is never committed.
    if (!signatureOk) return Reply::Fail(tp, kBadSignature).ToXml();
    if (auto refusal = CheckAccess(ctx, *op)) return Reply::Fail(tp, *refusal).ToXml();
    Reply reply = op->handler(ctx);
    if (reply.Succeeded()) tx.Commit();
    return reply.ToXml();
  } catch (const DbError& e) {
    // A database error becomes the busy reply, and the operation's name and the error go to
    // stderr.
    std::fprintf(stderr, "zer-sandbox: %s failed: %s\n", op->name, e.what());
    return Reply::Fail(tp, kBusy).ToXml();
  }
}

}  // namespace zer::sandbox
