#include "Service.h"

#include <cstdio>

#include "Clock.h"
#include "Operations.h"
#include "Projects.h"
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
  if (op.access == Access::Anyone) return std::nullopt;
  const std::string& name = ctx.Get("un");
  if (op.access == Access::AnyoneOrUser && name.empty()) return std::nullopt;
  ctx.user = FindUser(ctx.db, name);
  if (!ctx.user) return kBadLogin;
  const std::string& digest = ctx.Get("pw");
  bool passwordOk =
      ctx.passwords.Check(ctx.db, *ctx.user, digest, Secret::Login) ||
      (op.bettingPasswordToo && ctx.passwords.Check(ctx.db, *ctx.user, digest, Secret::Betting));
  if (!passwordOk) return kBadLogin;
  const std::string& sid = ctx.Get("sid");
  bool sessionNeeded = op.access == Access::Session || !sid.empty();
  if (sessionNeeded && !SessionOf(ctx.db, ctx.user->id, sid)) return kBadSession;
  return std::nullopt;
}

}  // namespace

Service::Service(Db& db, ServiceKeys keys, std::string baseUrl)
    : db_(db), keys_(std::move(keys)), baseUrl_(std::move(baseUrl)) {}

void Service::CountPost() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++posts_;
}

Service::Stats Service::Snapshot() {
  std::lock_guard<std::mutex> lock(mutex_);
  Stats stats;
  stats.posts = posts_;
  stats.byType = byType_;
  stats.money = SumMoney(db_);
  return stats;
}

std::string Service::Handle(std::string_view body) {
  WireRequest wire;
  if (!DecodeForm(body, wire) || !wire.tpValid)
    return Reply::Fail(wire.tpValid ? wire.tp : 0, kMalformed).ToXml();
  return Run(wire.tp, wire.packGbk);
}

std::string Service::Run(int tp, std::string_view packGbk) {
  const Operation* op = FindOp(tp);
  if (!op) return Reply::Fail(tp, "不支持的请求类型！").ToXml();
  Pack pack;
  if (!ParsePack(packGbk, pack) || !ElementsInOrder(pack, *op))
    return Reply::Fail(tp, kMalformed).ToXml();

  std::lock_guard<std::mutex> lock(mutex_);
  ++byType_[tp];
  OpContext ctx{db_, keys_, passwords_, pack, tp, TimeText(Now()), baseUrl_, std::nullopt};
  try {
    {
      Transaction settle(db_);
      SettleExpired(db_, ctx.now);
      settle.Commit();
    }
    Transaction tx(db_);
    bool signatureOk = SignatureMatches(pack, *op, keys_.requestSalt);
    if (!signatureOk && tp == 142) {
      // The personal-data change signs the real name it does not send.
      if (std::optional<User> user = FindUser(db_, pack.Get("un")))
        signatureOk = SignatureMatches(pack, *op, keys_.requestSalt, user->realName);
    }
    if (!signatureOk) return Reply::Fail(tp, kBadSignature).ToXml();
    if (auto refusal = CheckAccess(ctx, *op)) return Reply::Fail(tp, *refusal).ToXml();
    Reply reply = op->handler(ctx);
    if (reply.Succeeded()) tx.Commit();
    return reply.ToXml();
  } catch (const DbError& e) {
    std::fprintf(stderr, "zer-sandbox: %s failed: %s\n", op->name, e.what());
    return Reply::Fail(tp, kBusy).ToXml();
  }
}

}  // namespace zer::sandbox
