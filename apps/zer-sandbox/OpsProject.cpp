// Money-moving project operations: create, upload, join, guarantee, cancel.

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "CodeRules.h"
#include "Db.h"
#include "Money.h"
#include "Operations.h"
#include "Plays.h"
#include "Projects.h"
#include "core/common/velFunctions.h"

namespace zer::sandbox {

namespace {

constexpr size_t kMaxTitleChars = 50;
// Both limits are counted in characters with CharCount, not in bytes.
constexpr size_t kMaxDescriptionChars = 500;
// Projects of this much money or more are put on top of the hall.
constexpr int64_t kTopAmountYuan = 1000;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx).
size_t CharCount(std::string_view text) {
  size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

std::string Format(const char* pattern, long long value) {
  char buffer[256];
  // The pattern must take exactly one long long through %lld, which is why messages with two
  // numbers join two Format calls. Output over 255 characters is cut by snprintf.
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// The money a number of bets costs, in fen.
int64_t BetsFen(const PlayInfo& play, int64_t bets, int64_t multiple) {
  // For 10 bets at 2 yuan with a multiple of 3, this gives 10 * 2 * 3 * 100 = 6000 fen.
  return bets * play.priceYuan * multiple * 100;
}

// The codes of the request fit the play (compound plays and bet files are read
// in different forms) and were valid; error for the user otherwise.
bool CodesFit(const PlayInfo& play, const PreparedCodes& codes, std::string& error) {
  // Refused when PrepareCodes skipped the request (checked false), or prepared the codes for
  // another code play or kind.
  if (!codes.checked || codes.codePlay != play.codePlay || codes.kind != play.kind) {
    error = "投注号码与玩法不符！";
    return false;
  }
  if (!codes.valid) {
    error = codes.error;
    return false;
  }
  return true;
}

// A bet file's bets at the play's price make the project's money.
std::optional<std::string> FileMoneyRefusal(const PlayInfo& play, int64_t bets, int64_t multiple,
                                            int64_t amountFen) {
  // For 7 bets at 2 yuan with a multiple of 5 (7000 fen), a project of 8000 fen is refused with a
  // message naming 70 yuan.
  if (BetsFen(play, bets, multiple) == amountFen) return std::nullopt;
  return Format("上传文件共%lld注，", bets) + Format("按每注%lld元", play.priceYuan) +
         Format("应为%lld元，与方案金额不符！", BetsFen(play, bets, multiple) / 100);
}

// Shares and money of a guarantee given as an amount (the initiation windows
// send the amount only); false when it is no whole number of shares.
bool GuaranteeShares(const std::string& amount, int64_t shareLi, int64_t& shares) {
  int64_t li = 0;
  if (!ParseYuanLi(amount, li) || li <= 0) return false;
  // Adding half a share before dividing rounds to the nearest whole share. A li amount just under
  // 3 shares' price gives 3 shares.
  shares = (li + shareLi / 2) / shareLi;
  // The windows price a share as money / shares, a fen off the rounded price.
  return shares >= 1 && std::llabs(shares * shareLi - li) <= shares * kLiPerFen;
}

// The amount a client names for a number of shares agrees with the share price.
bool AmountMatches(const std::string& amount, int64_t shares, int64_t shareLi) {
  int64_t li = 0;
  // Allows a difference of at most 1 li, which is tighter than the one fen per share that
  // GuaranteeShares allows.
  return ParseYuanLi(amount, li) && std::llabs(li - shares * shareLi) <= 1;
}

bool Listed(const std::string& myuser, const std::string& name) {
  // An empty list, or one equal by SameText to "all", lets every user join.
  if (Trim(myuser).empty() || SameText(Trim(myuser), "all")) return true;
  std::string list = myuser;
  // Spaces, semicolons and bars all act as commas, so "a; b|c" lists a, b and c. Each entry is
  // trimmed before it is compared.
  for (char& c : list)
    if (c == ' ' || c == ';' || c == '|') c = ',';
  for (const std::string& entry : SplitToStrs(list, ","))
    if (SameText(Trim(entry), name)) return true;
  return false;
}

User Reloaded(OpContext& ctx) {
  // Reads the user again after the money moves, so BalanceReply gets the new balances rather than
  // those in ctx.user.
  return *FindUserById(ctx.db, ctx.user->id);
}

// Common refusals of an existing project for joining, guaranteeing and cancelling.
std::optional<std::string> ClosedFor(const Project& p, const std::string& now) {
  // Times are compared as text. The deadline is tested first, then cancellation, then fullness.
  if (now >= p.rDeadline) return "该方案认购已截止！";
  if (p.Cancelled()) return "该方案已撤单！";
  if (p.Full()) return "该方案已满员！";
  return std::nullopt;
}

}  // namespace

PreparedCodes PrepareCodes(int tp, const Pack& pack, const ServiceLimits& limits) {
  PreparedCodes prepared;
  bool creating = tp == 108 || tp == 160;
  // Codes are prepared only for tp 124, or for tp 108 or 160 with isup "1". In every other case
  // checked stays false, and CodesFit refuses the result.
  if ((!creating && tp != 124) || (creating && pack.Get("isup") != "1")) return prepared;
  int lotid = 0, pid = 0, isys = 0;
  // A value that fails to parse stays 0.
  TryStrToInt(pack.Get("lotid"), lotid);
  TryStrToInt(pack.Get("pid"), pid);
  TryStrToInt(pack.Get("isys"), isys);
  const PlayInfo* play = FindPlay(lotid, pid);
  // Match plays are never prepared, as OpCreateProject also refuses them.
  if (!play || play->kind == PlayKind::Match) return prepared;
  prepared.checked = true;
  prepared.codePlay = play->codePlay;
  prepared.kind = play->kind;
  std::string plain;
  // CountBets runs only after PlainCodes succeeds. Each call sets error when it fails, and
  // CountBets fills bets.
  prepared.valid = PlainCodes(pack.Get("code"), isys, limits.maxCodeBytes, plain, prepared.error) &&
                   CountBets(*play, plain, prepared.bets, prepared.error);
  return prepared;
}

Reply OpCreateProject(OpContext& ctx) {
  const PlayInfo* play = FindPlay(ctx.Int("lotid"), ctx.Int("pid"));
  if (!play || play->kind == PlayKind::Match) return ctx.Fail("不支持该彩种或玩法！");
  // For this play, f ends initiation, r ends subscription and u ends the upload. All three are
  // compared as text with ctx.now.
  Stmt times(ctx.db, "SELECT f, r, u FROM issue_times WHERE lotid = ? AND exp = ? AND pid = ?");
  times.Bind(1, play->lotid).Bind(2, ctx.Get("exp")).Bind(3, play->pid);
  if (!times.Step()) return ctx.Fail("该期号不存在！");
  std::string initiationDeadline = times.Text(0), rDeadline = times.Text(1),
              uDeadline = times.Text(2);
  if (ctx.now >= initiationDeadline) return ctx.Fail("本期方案发起已截止！");

  int64_t amLi = 0;
  // am is parsed to li and must be a positive whole number of yuan, that is, divisible by
  // kLiPerYuan.
  if (!ParseYuanLi(ctx.Get("am"), amLi) || amLi <= 0 || amLi % kLiPerYuan != 0)
    return ctx.Fail("方案金额必须是大于0的整数元！");
  int64_t amYuan = amLi / kLiPerYuan;
  int64_t an = ctx.Int("an"), hn = ctx.Int("hn"), bs = ctx.Int("bs");
  int ishm = ctx.Int("ishm", -1), isup = ctx.Int("isup", -1), isys = ctx.Int("isys", -1);
  int isbd = ctx.Int("isbd", -1), isshow = ctx.Int("isshow", -1);
  if (an < 1 || an > kMaxShares) return ctx.Fail("份数至少为1！");
  if (hn < 1 || hn > an) return ctx.Fail("自购份数不正确！");
  if (bs < 1 || bs > kMaxMultiple) return ctx.Fail("投注倍数不正确！");
  if (ishm < 0 || ishm > 1 || isup < 0 || isup > 1 || isys < 0 || isys > 1 || isbd < 0 ||
      isbd > 1 || isshow < 0)
    return ctx.Fail("方案参数不正确！");
  // For a bought-for-self project (ishm 0), the initiator must take every share.
  if (ishm == 0 && hn != an) return ctx.Fail("代购方案须由发起人认购全部份数！");
  int64_t pmLi = ShareMoneyLi(amYuan, an), shownLi = 0;
  // pm must equal, to the li, the share price that ShareMoneyLi works out from amYuan and an.
  if (!ParseYuanLi(ctx.Get("pm"), shownLi) || shownLi != pmLi) return ctx.Fail("每份金额不正确！");
  std::string title = Trim(ctx.Get("tl"));
  if (ishm == 1 && title.empty()) return ctx.Fail("标题不能为空！");
  if (CharCount(title) > kMaxTitleChars || CharCount(ctx.Get("ct")) > kMaxDescriptionChars)
    return ctx.Fail("方案标题或描述太长！");

  std::string error;
  // Compound plays and bought-for-self projects must carry their codes now. Others may send them
  // later through OpUploadCodes, before uDeadline.
  if (play->Compound() && isup != 1) return ctx.Fail("复式方案须在发起时提交号码！");
  if (ishm == 0 && isup != 1) return ctx.Fail("代购方案须在发起时提交号码！");
  if (isup == 1 && !CodesFit(*play, ctx.codes, error)) return ctx.Fail(error);
  int64_t bets = isup == 1 ? ctx.codes.bets : 0;
  // For compound plays the amount must equal bets times price times multiple: 12 bets at 2 yuan
  // with bs 2 must be 48 yuan.
  if (play->Compound() && BetsFen(*play, bets, bs) != amYuan * 100)
    return ctx.Fail(Format("方案金额与投注内容不符，应为%lld元！", BetsFen(*play, bets, bs) / 100));
  // A bet file is checked the same way by FileMoneyRefusal. Without codes, bets is 0 and the check
  // waits for OpUploadCodes.
  if (!play->Compound() && isup == 1)
    if (auto refusal = FileMoneyRefusal(*play, bets, bs, amYuan * 100)) return ctx.Fail(*refusal);
  // Every share costs whole fen, so the shares never collect more than the project costs.
  if ((amYuan * 100) % an != 0)
    return ctx.Fail(Format("方案金额%lld元不能按", amYuan) +
                    Format("%lld份均分到分，请调整份数！", an));

  int64_t bdShares = 0;
  if (isbd == 1) {
    // A guarantee is allowed only for joint projects, and the guaranteed shares must fit in the
    // shares the initiator did not buy.
    if (ishm == 0 || !GuaranteeShares(ctx.Get("bdm"), pmLi, bdShares))
      return ctx.Fail("保底金额不正确！");
    if (bdShares > an - hn) return ctx.Fail("保底份数与自购份数之和不能大于总份数！");
  }
  int64_t cost = SharesCostFen(hn, pmLi), guarantee = SharesCostFen(bdShares, pmLi);
  // The balance um is checked against both sums before anything is written. ApplyMove is still
  // checked below.
  if (ctx.user->um < cost + guarantee) return ctx.Fail("您的账户余额不足！");

  ProjectRow row;
  row.lotid = play->lotid;
  row.pid = play->pid;
  row.exp = ctx.Get("exp");
  row.userId = ctx.user->id;
  row.ftime = ctx.now;
  row.tl = title;
  row.ct = ctx.Get("ct");
  row.myuser = ctx.Get("myuser");
  row.amFen = amYuan * 100;
  row.an = an;
  row.pmLi = pmLi;
  row.bs = bs;
  row.hn = hn;
  row.isbd = isbd;
  row.bdShares = bdShares;
  row.bdm = guarantee;
  row.isup = isup;
  row.code = isup == 1 ? ctx.Get("code") : std::string();
  row.isys = isup == 1 ? isys : 0;
  row.isshow = isshow;
  row.ishm = ishm;
  row.isds = play->Compound() ? 0 : 1;
  row.order = amYuan >= kTopAmountYuan ? 1 : 0;
  row.bets = bets;
  row.rDeadline = rDeadline;
  row.uDeadline = uDeadline;
  int64_t id = InsertProject(ctx.db, row, cost);

  // The project is loaded again after the insert, so ProjectRef gets the stored row with its id.
  Project project = *LoadProject(ctx.db, id);
  if (ishm == 0) {
    // Bought for the initiator alone: the money goes straight to the tickets.
    if (!ApplyMove(ctx.db, ctx.user->id, Move::BuyTicket, cost, ProjectRef(project, "代购方案"),
                   ctx.now))
      return ctx.Fail("您的账户余额不足！");
    Stmt bought(ctx.db, "UPDATE projects SET state = ?, sale_closed = 1 WHERE id = ?");
    bought.Bind(1, static_cast<int>(ProjectState::Bought)).Bind(2, id).Run();
  } else {
    // For joint projects the initiator's own shares are frozen first, then the guarantee. When the
    // first move fails, the second is not tried.
    if (!ApplyMove(ctx.db, ctx.user->id, Move::Freeze, cost, ProjectRef(project, "发起方案"),
                   ctx.now) ||
        !ApplyMove(ctx.db, ctx.user->id, Move::FreezeGuarantee, guarantee,
                   ProjectRef(project, "方案保底"), ctx.now))
      return ctx.Fail("您的账户余额不足！");
    // Called right after creation, as OpJoinProject and OpUploadCodes call it after their changes.
    CompleteIfFull(ctx.db, project, ctx.now);
  }
  return BalanceReply(ctx, Reloaded(ctx), "id", std::to_string(id));
}

Reply OpUploadCodes(OpContext& ctx) {
  std::optional<Project> p = LoadProject(ctx.db, ctx.Int("id"));
  if (!p || p->lotid != ctx.Int("lotid")) return ctx.Fail("该方案不存在！");
  // Only the initiator may upload, only once, before uDeadline, and only while the project is not
  // cancelled.
  if (p->userId != ctx.user->id) return ctx.Fail("只有方案发起人才能上传号码！");
  if (p->isup == 1) return ctx.Fail("该方案已经上传过号码！");
  if (ctx.now >= p->uDeadline) return ctx.Fail("方案上传已截止！");
  if (p->Cancelled()) return ctx.Fail("该方案已撤单！");
  const PlayInfo* play = FindPlay(p->lotid, p->pid);
  int isys = ctx.Int("isys", -1), isshow = ctx.Int("isshow", -1);
  if (isys < 0 || isys > 1 || isshow < 0) return ctx.Fail("方案参数不正确！");
  std::string error;
  if (!play || !CodesFit(*play, ctx.codes, error)) return ctx.Fail(error);
  // The bet count must price out to the project's stored amount p->am.
  if (auto refusal = FileMoneyRefusal(*play, ctx.codes.bets, p->bs, p->am))
    return ctx.Fail(*refusal);
  Stmt stmt(ctx.db,
            "UPDATE projects SET isup = 1, code = ?, isys = ?, isshow = ?, bets = ? WHERE id = ?");
  stmt.BindAll(ctx.Get("code"), isys, isshow, ctx.codes.bets, p->id).Run();
  // The local copy is marked uploaded before it is passed to CompleteIfFull.
  p->isup = 1;
  CompleteIfFull(ctx.db, *p, ctx.now);
  return ctx.Ok();
}

Reply OpJoinProject(OpContext& ctx) {
  std::optional<Project> p = LoadProject(ctx.db, ctx.Int("id"));
  if (!p || p->lotid != ctx.Int("lotid")) return ctx.Fail("该方案不存在！");
  if (auto refusal = ClosedFor(*p, ctx.now)) return ctx.Fail(*refusal);
  if (p->ishm != 1) return ctx.Fail("该方案不是合买方案！");
  // The initiator may always join. Everyone else must appear in myuser, as Listed reads it.
  if (p->userId != ctx.user->id && !Listed(p->myuser, ctx.user->name))
    return ctx.Fail("您不在该方案指定的认购人中！");
  int64_t shares = ctx.Int("num");
  if (shares < 1) return ctx.Fail("认购份数至少为1份！");
  // With an 100 and hn 60, at most 40 shares can be taken.
  if (shares > p->an - p->hn)
    return ctx.Fail(Format("认购份数超过了方案剩余份数（%lld份）！", p->an - p->hn));
  if (!AmountMatches(ctx.Get("rm"), shares, p->pmLi)) return ctx.Fail("认购金额与份数不符！");
  int64_t cost = SharesCostFen(shares, p->pmLi);
  // The money is frozen before the subscription row is written. When the balance is short, nothing
  // is written.
  if (!ApplyMove(ctx.db, ctx.user->id, Move::Freeze, cost, ProjectRef(*p, "认购方案"), ctx.now))
    return ctx.Fail("您的账户余额不足！");
  Stmt sub(
      ctx.db,
      "INSERT INTO subscriptions(project_id, user_id, shares, amount, time) VALUES (?,?,?,?,?)");
  sub.Bind(1, p->id).Bind(2, ctx.user->id).Bind(3, shares).Bind(4, cost).Bind(5, ctx.now).Run();
  // The local hn is raised and written as an absolute value, and this updated copy is what
  // CompleteIfFull receives.
  p->hn += shares;
  Stmt sold(ctx.db, "UPDATE projects SET hn = ? WHERE id = ?");
  sold.Bind(1, p->hn).Bind(2, p->id).Run();
  CompleteIfFull(ctx.db, *p, ctx.now);
  return BalanceReply(ctx, Reloaded(ctx));
}

Reply OpAddGuarantee(OpContext& ctx) {
  std::optional<Project> p = LoadProject(ctx.db, ctx.Int("id"));
  if (!p || p->lotid != ctx.Int("lotid")) return ctx.Fail("该方案不存在！");
  if (p->userId != ctx.user->id) return ctx.Fail("只有方案发起人才能保底！");
  if (auto refusal = ClosedFor(*p, ctx.now)) return ctx.Fail(*refusal);
  if (p->isbd == 1) return ctx.Fail("该方案已经保底！");
  // least is 20 percent of the shares, rounded up: for an 12 it is (12 + 4) / 5 = 3.
  int64_t shares = ctx.Int("bn"), left = p->an - p->hn, least = (p->an + 4) / 5;
  if (shares < 1) return ctx.Fail("保底份数不能为空。");
  if (shares > left) return ctx.Fail("你要保底的份数不能大于该方案剩余的份数");
  // With an 12 (least 3), a remainder of 2 shares must be guaranteed in full, while a remainder of
  // 10 needs at least 3.
  if (left <= least && shares < left)
    return ctx.Fail(
        Format("当剩余份数小于该方案的20%%(%lld份)，您的保底份数必须等于剩余份数！", least));
  if (left > least && shares < least)
    return ctx.Fail(Format("您保底的份数至少为该方案的20%%，份数：%lld份！", least));
  if (!AmountMatches(ctx.Get("bm"), shares, p->pmLi)) return ctx.Fail("保底金额与份数不符！");
  int64_t cost = SharesCostFen(shares, p->pmLi);
  if (!ApplyMove(ctx.db, ctx.user->id, Move::FreezeGuarantee, cost, ProjectRef(*p, "方案保底"),
                 ctx.now))
    return ctx.Fail("您的账户余额不足！");
  Stmt stmt(ctx.db,
            "UPDATE projects SET isbd = 1, bd_shares = ?, bdm = ?, bd_frozen = ? WHERE id = ?");
  // bdm and bd_frozen both record the frozen cost.
  stmt.Bind(1, shares).Bind(2, cost).Bind(3, cost).Bind(4, p->id).Run();
  return BalanceReply(ctx, Reloaded(ctx));
}

Reply OpCancelProject(OpContext& ctx) {
  std::optional<Project> p = LoadProject(ctx.db, ctx.Int("id"));
  if (!p || p->lotid != ctx.Int("lotid")) return ctx.Fail("该方案不存在！");
  if (p->userId != ctx.user->id) return ctx.Fail("只有方案发起人才能撤销方案！");
  if (p->Cancelled()) return ctx.Fail("该方案已撤单！");
  if (p->Full()) return ctx.Fail("该方案已满员出票，不能撤单！");
  if (ctx.now >= p->rDeadline) return ctx.Fail("该方案认购已截止，不能撤单！");
  // Progress counts the guarantee together with the shares sold, and it is compared with the same
  // kCancelProgressLimit that project details send as ap.
  if (p->ProgressWithGuarantee() >= kCancelProgressLimit)
    return ctx.Fail("该方案认购金额加保底金额进度已经超过50%，不能撤单，如需撤单请联系客服。");
  RefundAll(ctx.db, *p, ProjectState::Cancelled, ctx.now);
  return BalanceReply(ctx, Reloaded(ctx));
}

Reply OpCancelJoin(OpContext& ctx) {
  // MIN(id) picks the project's first subscription, which the code takes to be the initiator's
  // own.
  Stmt stmt(ctx.db,
            "SELECT project_id, shares, amount, guarantee, (SELECT MIN(id) FROM subscriptions f "
            "WHERE f.project_id = s.project_id) FROM subscriptions s "
            "WHERE id = ? AND user_id = ? AND cancelled = 0");
  stmt.Bind(1, ctx.Int("id")).Bind(2, ctx.user->id);
  if (!stmt.Step()) return ctx.Fail("该认购记录不存在！");
  int64_t subscriptionId = ctx.Int("id");
  int64_t shares = stmt.Int(1), amount = stmt.Int(2);
  // The subscription is the initiating one when its id equals that first id.
  bool initiating = stmt.Int(4) == subscriptionId;
  std::optional<Project> p = LoadProject(ctx.db, stmt.Int(0));
  if (!p || p->lotid != ctx.Int("lotid")) return ctx.Fail("该认购记录不存在！");
  if (auto refusal = ClosedFor(*p, ctx.now)) return ctx.Fail(*refusal);
  // A subscription with a guarantee, or the initiator's first subscription, cannot be withdrawn on
  // its own.
  if (stmt.Int(3) != 0 || (initiating && p->userId == ctx.user->id))
    return ctx.Fail("发起人的认购不能单独撤销，请撤销整个方案！");
  // When the refund of the frozen amount fails, a DbError is thrown instead of a reply being sent.
  if (!ApplyMove(ctx.db, ctx.user->id, Move::Refund, amount, ProjectRef(*p, "认购撤单返款"),
                 ctx.now))
    throw DbError("frozen money of subscription " + std::to_string(subscriptionId) + " is missing");
  Stmt cancel(ctx.db, "UPDATE subscriptions SET cancelled = 1 WHERE id = ?");
  cancel.Bind(1, subscriptionId).Run();
  // hn is lowered in SQL (hn - ?), unlike OpJoinProject, which writes the absolute value.
  Stmt sold(ctx.db, "UPDATE projects SET hn = hn - ? WHERE id = ?");
  sold.Bind(1, shares).Bind(2, p->id).Run();
  return BalanceReply(ctx, Reloaded(ctx));
}

}  // namespace zer::sandbox
