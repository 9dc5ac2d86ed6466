// The user's records: purchases, chase plans; and match results.

#include "Chases.h"
#include "Clock.h"
#include "Db.h"
#include "FootballData.h"
#include "Money.h"
#include "Operations.h"
#include "Plays.h"
#include "Projects.h"

namespace zer::sandbox {

namespace {

// Bound as the LIMIT of the trade query and of the plan-list query. Records beyond the newest 1000
// are not returned.
constexpr int kMaxRecordRows = 1000;

// Reads the plan row by column index, so the row must come from a query that starts with
// kPlanColumns. The period totals come from a second query over chase_periods for the same mid.
void PlanAttributes(Db& db, pugi::xml_node row, Stmt& plan) {
  int64_t mid = plan.Int(0);
  int lotid = static_cast<int>(plan.Int(1)), pid = static_cast<int>(plan.Int(2));
  const PlayInfo* play = FindPlay(lotid, pid);
  Attr(row, "lottype", lotid);
  Attr(row, "playtype", pid);
  Attr(row, "mpid", mid);
  Attr(row, "lotname", LotteryName(lotid));
  Attr(row, "playname", play ? play->name : "");
  Attr(row, "proid", plan.Text(3));
  Attr(row, "title", plan.Text(4));
  // ?2 is the bought state and ?3 the pending state. Column 1 sums the amounts of bought periods,
  // column 3 counts them, and column 4 counts periods that are neither bought nor pending.
  // SUM(cstate = ?2) counts rows because the comparison gives 1 or 0. COALESCE turns a plan with
  // no periods into zeros instead of NULL. For example, periods that are bought, pending and
  // cancelled give expnum 3, sucnum 1 and cancelnum 1.
  Stmt sums(db,
            "SELECT COALESCE(SUM(amount), 0), COALESCE(SUM(CASE WHEN cstate = ?2 THEN amount END), "
            "0), COUNT(*), COALESCE(SUM(cstate = ?2), 0), COALESCE(SUM(cstate NOT IN (?2, ?3)), 0) "
            "FROM chase_periods WHERE mid = ?1");
  sums.BindAll(mid, static_cast<int>(PeriodState::Bought), static_cast<int>(PeriodState::Pending));
  // An aggregate query without GROUP BY always yields exactly one row, so the result of Step is
  // not checked.
  sums.Step();
  Attr(row, "allmoney", FenShort(sums.Int(0)));
  Attr(row, "sucmoney", FenShort(sums.Int(1)));
  Attr(row, "expnum", sums.Int(2));
  Attr(row, "sucnum", sums.Int(3));
  Attr(row, "cancelnum", sums.Int(4));
  Attr(row, "code", plan.Text(5));
  Attr(row, "codetype", plan.Int(6));
  Attr(row, "isstop", plan.Int(7));
  Attr(row, "state", plan.Int(8));
  Attr(row, "addtime", plan.Text(9));
  Attr(row, "firstexp", plan.Text(10));
}

// Ends in a space so that a WHERE clause can be appended directly. The column order is the index
// order that PlanAttributes reads.
constexpr const char* kPlanColumns =
    "SELECT mid, lotid, playid, proid, title, code, codetype, isstop, state, addtime, firstexp "
    "FROM chases ";

}  // namespace

// Lists the user's uncancelled subscriptions, newest first, filtered by lottery, issue, age in
// days, whether the prize has been worked out, and play. Each subscription row is paired with its
// whole project through LoadProject.
Reply OpGetMyTrades(OpContext& ctx) {
  int lotid = ctx.Int("lotid"), pid = ctx.Int("pid"), settled = ctx.Int("isjs"),
      days = ctx.Int("day");
  // A nonzero pid widens to every play of that hall: for lotid 28 and pid 1 this gives plays 1 and
  // 98. When the hall lists nothing, the pid itself is used. A pid of 0 leaves the list empty, and
  // no play filter is added.
  std::vector<int> plays = pid ? HallPlays(lotid, pid) : std::vector<int>{};
  if (pid && plays.empty()) plays.push_back(pid);
  std::string in;
  // The IN list is built only from std::to_string of integers, so nothing but digits and commas
  // reaches the SQL text.
  for (int play : plays) in += (in.empty() ? "" : ",") + std::to_string(play);
  // With no day count, since is empty. The s.time >= ?4 test then lets every time through.
  std::string since = days > 0 ? ShiftTime(ctx.now, -days * kDay) : std::string();
  // ?2 = 0 and ?3 = '' switch off the lottery filter and the issue filter. The isjs value 1 asks
  // for projects whose prize has been worked out (ispj 1); any other value asks for ispj 0.
  Stmt stmt(
      ctx.db,
      "SELECT s.project_id, s.time, s.amount, s.prize FROM subscriptions s JOIN projects p ON "
      "p.id = s.project_id WHERE s.user_id = ?1 AND s.cancelled = 0 AND (?2 = 0 OR "
      "p.lotid = ?2) AND (?3 = '' OR p.exp = ?3) AND s.time >= ?4 AND p.ispj = ?5" +
          std::string(in.empty() ? "" : " AND p.pid IN (" + in + ")") +
          " ORDER BY s.time DESC, s.id DESC LIMIT ?6");
  stmt.Bind(1, ctx.user->id).Bind(2, lotid).Bind(3, ctx.Get("exp")).Bind(4, since);
  stmt.Bind(5, settled == 1 ? 1 : 0).Bind(6, kMaxRecordRows);
  Rows rows;
  while (stmt.Step()) {
    // A subscription whose project cannot be loaded is skipped, so the list can hold fewer rows
    // than the query returned.
    std::optional<Project> p = LoadProject(ctx.db, stmt.Int(0));
    if (!p) continue;
    const PlayInfo* play = FindPlay(p->lotid, p->pid);
    pugi::xml_node row = rows.Add();
    Attr(row, "lotid", p->lotid);
    Attr(row, "lotn", LotteryName(p->lotid));
    Attr(row, "pid", p->pid);
    Attr(row, "playn", play ? play->name : "");
    Attr(row, "id", p->id);
    Attr(row, "proid", p->proid);
    Attr(row, "fn", p->owner);
    Attr(row, "am", FenShort(p->am));
    Attr(row, "exp", p->exp);
    Attr(row, "at", stmt.Text(1));
    Attr(row, "rgm", FenShort(stmt.Int(2)));
    Attr(row, "allgm", FenShort(p->prize));
    Attr(row, "gm", FenShort(stmt.Int(3)));
    // "my" is 1 only when every share is sold and the project is neither cancelled nor failed.
    Attr(row, "my", p->Full() ? 1 : 0);
    bool compound = play && play->Compound();
    // Codes appear only for compound plays, and only when CodesVisibleTo allows this user at this
    // moment.
    Attr(row, "code", compound && CodesVisibleTo(*p, ctx.user->id, ctx.now) ? p->code : "");
    Attr(row, "bs", p->bs);
    // Sold shares as an integer percentage of all shares: 37 of 120 shares gives 30.
    Attr(row, "renqi", p->hn * 100 / p->an);
  }
  Reply reply = ctx.Ok();
  reply.Set("dt", rows.Packed());
  return reply;
}

// With tt 1, returns one of the user's plans with a row for each of its periods, ordered by issue.
// Otherwise returns the user's plans, filtered by lottery and by a range of add dates.
Reply OpGetChaseList(OpContext& ctx) {
  Rows rows;
  if (ctx.Int("tt") == 1) {
    // Matching on user_id as well means a mid that belongs to another user is reported as missing.
    Stmt plan(ctx.db, std::string(kPlanColumns) + "WHERE mid = ? AND user_id = ?");
    plan.Bind(1, ctx.Int("mid")).Bind(2, ctx.user->id);
    if (!plan.Step()) return ctx.Fail("该追号方案不存在！");
    pugi::xml_node node = rows.Add("plan");
    PlanAttributes(ctx.db, node, plan);
    Stmt periods(ctx.db,
                 "SELECT id, exp, beishu, amount, cstate, suctime, returntime, prize, isjprize, "
                 "proid, opencode, project_id FROM chase_periods WHERE mid = ? ORDER BY exp");
    // plan.Int(0) is the mid read back from the plan row, the same value that PlanAttributes wrote
    // as mpid.
    periods.Bind(1, plan.Int(0));
    while (periods.Step()) {
      pugi::xml_node row = node.append_child("row");
      Attr(row, "lottype", plan.Int(1));
      Attr(row, "playtype", plan.Int(2));
      // The chase window offers the cancel link where this is 0, and the bought
      // project (or nothing) where it is not: only a pending period can go.
      bool pending = periods.Int(4) == static_cast<int>(PeriodState::Pending);
      Attr(row, "allowcancel", pending ? 0 : 1);
      Attr(row, "id", periods.Int(0));
      Attr(row, "pid", periods.Int(11));
      Attr(row, "mid", plan.Int(0));
      Attr(row, "exp", periods.Text(1));
      Attr(row, "beishu", periods.Int(2));
      Attr(row, "expmoney", FenShort(periods.Int(3)));
      Attr(row, "cstate", periods.Int(4));
      Attr(row, "suctime", periods.Text(5));
      Attr(row, "returntime", periods.Text(6));
      Attr(row, "getmoney", FenShort(periods.Int(7)));
      Attr(row, "isjprize", periods.Int(8));
      Attr(row, "proid", periods.Text(9));
      Attr(row, "opencode", periods.Text(10));
    }
  } else {
    // An empty bound switches its side of the range off. A bound is compared as text against the
    // first ten characters of addtime, so a bound that IsDateText rejects is refused before the
    // query runs.
    const std::string &from = ctx.Get("stm"), &to = ctx.Get("etm");
    if ((!from.empty() && !IsDateText(from)) || (!to.empty() && !IsDateText(to)))
      return ctx.Fail("查询日期格式不正确！");
    Stmt plan(ctx.db, std::string(kPlanColumns) +
                          "WHERE user_id = ?1 AND (?2 = 0 OR lotid = ?2) AND (?3 = '' OR "
                          "substr(addtime, 1, 10) >= ?3) AND (?4 = '' OR substr(addtime, 1, 10) "
                          "<= ?4) ORDER BY addtime DESC, mid DESC LIMIT ?5");
    plan.Bind(1, ctx.user->id).Bind(2, ctx.Int("lotid")).Bind(3, from).Bind(4, to);
    plan.Bind(5, kMaxRecordRows);
    while (plan.Step()) PlanAttributes(ctx.db, rows.Add(), plan);
  }
  Reply reply = ctx.Ok();
  reply.Set("dt", rows.Packed());
  return reply;
}

// tt 1 stops the single period cid; any other value stops the plan mid. StopChase returns a
// refusal text on failure, and that text becomes the failure reply.
Reply OpStopChase(OpContext& ctx) {
  bool onePeriod = ctx.Int("tt") == 1;
  if (auto refusal = StopChase(ctx.db, ctx.user->id, ctx.Int("lotid"), onePeriod, ctx.Int("mid"),
                               ctx.Int("cid"), ctx.now))
    return ctx.Fail(*refusal);
  // The user is read again after StopChase, so the balance reply shows the state that the stop
  // left.
  return BalanceReply(ctx, *FindUserById(ctx.db, ctx.user->id));
}

// Only the single-match lottery has results here; any other lotid gets an empty packed list.
Reply OpGetMatchInfo(OpContext& ctx) {
  Rows rows;
  if (ctx.Int("lotid") == kSingleMatchLottery) {
    Stmt drawn(ctx.db, "SELECT 1 FROM issues WHERE lotid = ? AND exp = ? AND oc <> ''");
    drawn.BindAll(kSingleMatchLottery, ctx.Get("exp"));
    // drawn.Step() is true when the issue has a non-empty draw code. That tells
    // AddSingleMatchResults whether the issue has been drawn.
    AddSingleMatchResults(rows, ctx.Get("exp"), drawn.Step());
  }
  Reply reply = ctx.Ok();
  reply.Set("dt", rows.Packed());
  return reply;
}

}  // namespace zer::sandbox
