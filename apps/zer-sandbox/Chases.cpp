/*
 * Keeps chase plans in the chases table, with one chase_periods row per issue, and moves their
 * money through the ledger. StartChase checks the play, the codes and the period count, then picks
 * that many open issues. It inserts and numbers the plan, freezes every period's money at once,
 * writes the periods, and buys the period whose issue is active. BuyPeriod turns a pending period
 * into a bought project paid from the frozen money, or fails it and unfreezes the money when the
 * issue's deadline has passed. FailUnboughtPeriods, SettleChasePeriods and StopChase end pending
 * periods through ReleasePeriod, and FinishIfDone marks a running plan Finished once no period has
 * cstate 0.
 */
#include "Chases.h"

#include <cstdio>
#include <vector>

#include "CodeRules.h"
#include "Db.h"
#include "Issues.h"
#include "Ledger.h"
#include "Plays.h"
#include "Projects.h"

namespace zer::sandbox {

namespace {

// The bound StartChase checks plan.periods against; its refusal text carries the same number, so
// the two change together.
constexpr int kMaxPeriods = 50;

// Every money move of a chase carries this reference, tying the statement line to plan mid. The
// link reads lotid|pid|Chase target|mid|0, so mid 7 of lotid 28, pid 1 gives "28|1|<Chase>|7|0"
// after the text and plan number.
StatementRef ChaseRef(int64_t mid, int lotid, int pid, const std::string& proid,
                      const std::string& what) {
  StatementRef ref;
  ref.pc = proid;
  ref.lotid = lotid;
  ref.playid = pid;
  ref.target = Target::Chase;
  ref.targetId = mid;
  // The statement window opens the plan through the link's five numbers.
  ref.con = what + " " + proid + " <a href=\"" + std::to_string(lotid) + "|" + std::to_string(pid) +
            "|" + std::to_string(static_cast<int>(Target::Chase)) + "|" + std::to_string(mid) +
            "|0\">详情</a>";
  return ref;
}

// One period joined with its plan's user, play, codes and plan number. amount is what one period
// costs, in fen as StartChase computes it.
struct Period {
  int64_t id = 0, mid = 0, userId = 0;
  int lotid = 0, pid = 0;
  std::string exp, planProid, code, title;
  int64_t multiple = 1, amount = 0;
};

// Empty when no period has this id; the join also drops a period whose plan row is gone.
std::optional<Period> LoadPeriod(Db& db, int64_t periodId) {
  Stmt stmt(db,
            "SELECT c.id, c.mid, h.user_id, h.lotid, h.playid, c.exp, h.proid, h.code, h.title, "
            "c.beishu, c.amount FROM chase_periods c JOIN chases h ON h.mid = c.mid "
            "WHERE c.id = ?");
  stmt.Bind(1, periodId);
  if (!stmt.Step()) return std::nullopt;
  Period p;
  p.id = stmt.Int(0);
  p.mid = stmt.Int(1);
  p.userId = stmt.Int(2);
  p.lotid = static_cast<int>(stmt.Int(3));
  p.pid = static_cast<int>(stmt.Int(4));
  p.exp = stmt.Text(5);
  p.planProid = stmt.Text(6);
  p.code = stmt.Text(7);
  p.title = stmt.Text(8);
  p.multiple = stmt.Int(9);
  p.amount = stmt.Int(10);
  return p;
}

// The money was frozen when the plan started, so a refused move here means broken data rather than
// a user refusal: it throws instead of returning a message.
void MustMove(Db& db, const Period& p, Move move, const std::string& what, const std::string& now) {
  if (!ApplyMove(db, p.userId, move, p.amount, ChaseRef(p.mid, p.lotid, p.pid, p.planProid, what),
                 now))
    throw DbError("frozen money of chase " + std::to_string(p.mid) + " is missing");
}

// Ends a period that will not be bought: its money goes back.
void ReleasePeriod(Db& db, const Period& p, PeriodState state, const std::string& what,
                   const std::string& now) {
  // Unfreezes before the state changes, so a thrown MustMove leaves the period pending.
  MustMove(db, p, Move::Unfreeze, what, now);
  Stmt stmt(db, "UPDATE chase_periods SET cstate = ?, returntime = ? WHERE id = ?");
  stmt.BindAll(static_cast<int>(state), now, p.id).Run();
}

// A running plan without pending periods has finished.
void FinishIfDone(Db& db, int64_t mid) {
  // Only a Running plan turns Finished, so a plan StopChase marked Stopped keeps that state. ?2 is
  // bound once and used twice.
  Stmt stmt(db,
            "UPDATE chases SET state = ?1 WHERE mid = ?2 AND state = ?3 AND NOT EXISTS "
            "(SELECT 1 FROM chase_periods WHERE mid = ?2 AND cstate = 0)");
  stmt.BindAll(static_cast<int>(PlanState::Finished), mid, static_cast<int>(PlanState::Running));
  stmt.Run();
}

// Pending ids in id order, which is also the order StartChase inserted the periods.
std::vector<int64_t> PendingPeriods(Db& db, int64_t mid) {
  std::vector<int64_t> ids;
  Stmt stmt(db, "SELECT id FROM chase_periods WHERE mid = ? AND cstate = 0 ORDER BY id");
  stmt.Bind(1, mid);
  while (stmt.Step()) ids.push_back(stmt.Int(0));
  return ids;
}

}  // namespace

// Returns a refusal for the user, or nullopt once the plan is written. The checks run before
// anything is stored: the play must allow compound codes, then the period count, the multiple and
// the codes themselves are checked.
std::optional<std::string> StartChase(Db& db, const NewChase& plan, const std::string& now,
                                      size_t maxCodeBytes, ChaseStart& started) {
  const PlayInfo* play = FindPlay(plan.lotid, plan.pid);
  if (!play || !play->Compound()) return "该玩法不能追号！";
  if (plan.periods < 1 || plan.periods > kMaxPeriods) return "追号期数须在1到50期之间！";
  if (plan.multiple < 1 || plan.multiple > kMaxMultiple) return "投注倍数不正确！";
  std::string plain, error;
  int64_t bets = 0;
  if (!PlainCodes(plan.code, 0, maxCodeBytes, plain, error) ||
      !CountBets(*play, plain, bets, error))
    return error;
  // Cost of one period in fen, for example 3 bets × 2 yuan × multiple 5 × 100 = 3000; ten periods
  // then freeze 30000.
  int64_t amount = bets * play->priceYuan * plan.multiple * 100;

  EnsureUpcoming(db, plan.lotid, plan.periods);
  // An empty firstExp starts at the issue on sale.
  std::string first = plan.firstExp.empty() ? ActiveIssue(db, plan.lotid) : plan.firstExp;
  std::vector<std::string> issues;
  {
    // Open issues from the first one on, by close time. An exp with no row makes the subquery
    // NULL, which matches nothing, so the count check below refuses it.
    Stmt stmt(db,
              "SELECT exp FROM issues WHERE lotid = ?1 AND closed = 0 AND et >= (SELECT et FROM "
              "issues WHERE lotid = ?1 AND exp = ?2) ORDER BY et LIMIT ?3");
    stmt.BindAll(plan.lotid, first, static_cast<int64_t>(plan.periods));
    while (stmt.Step()) issues.push_back(stmt.Text(0));
  }
  // Nothing has been written yet, so this refusal leaves no trace.
  if (static_cast<int>(issues.size()) < plan.periods) return "追号的期号不存在或已截止！";

  Stmt insert(db,
              "INSERT INTO chases(user_id, lotid, playid, title, code, codetype, isstop, addtime, "
              "firstexp) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?)");
  // The unpacked codes are stored, so periods bought later need no unpacking. isstop is kept as 0
  // or 1, and firstexp is the earliest chosen issue.
  insert.BindAll(plan.userId, plan.lotid, plan.pid, plan.title, plain,
                 static_cast<int64_t>(plan.stopAfterWin ? 1 : 0), now, issues.front());
  insert.Run();
  started.mid = db.LastInsertId();
  char proid[32];
  // The plan number comes from the new row id, so it can only be set after the insert: mid 42
  // gives "ZH00000042".
  std::snprintf(proid, sizeof proid, "ZH%08lld", static_cast<long long>(started.mid));
  Stmt number(db, "UPDATE chases SET proid = ? WHERE mid = ?");
  number.BindAll(std::string(proid), started.mid).Run();
  // Freezes all periods at once, amount × periods; a short balance refuses the plan before any
  // period row exists.
  if (!ApplyMove(db, plan.userId, Move::Freeze, amount * plan.periods,
                 ChaseRef(started.mid, plan.lotid, plan.pid, proid, "追号冻结"), now))
    return "您的账户余额不足！";
  // Every period has the same multiple and amount; only its issue differs.
  for (const std::string& exp : issues) {
    Stmt period(db, "INSERT INTO chase_periods(mid, exp, beishu, amount) VALUES (?, ?, ?, ?)");
    period.BindAll(started.mid, exp, plan.multiple, amount).Run();
  }
  // The issue on sale is bought at once; later ones when they open.
  Stmt due(db,
           "SELECT c.id FROM chase_periods c JOIN issues i ON i.lotid = ? AND i.exp = c.exp "
           "WHERE c.mid = ? AND i.active = 1");
  due.BindAll(plan.lotid, started.mid);
  // At most the one period whose issue is active is bought now, counted in bought or in failed.
  if (due.Step()) (BuyPeriod(db, due.Int(0), now) ? started.bought : started.failed)++;
  return std::nullopt;
}

// False with nothing changed when the period is missing; otherwise it either buys the period or
// fails it.
bool BuyPeriod(Db& db, int64_t periodId, const std::string& now) {
  std::optional<Period> p = LoadPeriod(db, periodId);
  if (!p) return false;
  Stmt times(db, "SELECT f, r, u FROM issue_times WHERE lotid = ? AND exp = ? AND pid = ?");
  times.BindAll(p->lotid, p->exp, p->pid);
  // Times are texts that compare in time order, so now >= f means the issue no longer takes this
  // play's projects. A missing issue_times row fails the period the same way.
  if (!times.Step() || now >= times.Text(0)) {
    ReleasePeriod(db, *p, PeriodState::Failed, "追号未能出票返款", now);
    FinishIfDone(db, p->mid);
    return false;
  }
  const PlayInfo* play = FindPlay(p->lotid, p->pid);
  ProjectRow row;
  row.lotid = p->lotid;
  row.pid = p->pid;
  row.exp = p->exp;
  row.userId = p->userId;
  row.ftime = now;
  row.tl = p->title.empty() ? "追号方案" : p->title;
  row.ct = "追号 " + p->planProid;
  row.myuser = "all";
  row.amFen = p->amount;
  row.pmLi = p->amount * 10;
  row.bs = p->multiple;
  row.isup = 1;
  row.code = p->code;
  row.ishm = 0;
  row.isds = play && play->kind == PlayKind::SingleBets ? 1 : 0;
  // The bet count is recovered from the stored amount: 3000 / 100 / 2 yuan / multiple 5 = 3.
  row.bets = play ? p->amount / 100 / play->priceYuan / p->multiple : 0;
  row.rDeadline = times.Text(1);
  row.uDeadline = times.Text(2);
  // The project is written and marked bought before the frozen money is deducted for it.
  int64_t id = InsertProject(db, row, p->amount);
  Stmt bought(db, "UPDATE projects SET state = ?, sale_closed = 1 WHERE id = ?");
  bought.BindAll(static_cast<int>(ProjectState::Bought), id).Run();
  std::optional<Project> project = LoadProject(db, id);
  MustMove(db, *p, Move::DeductFrozen, "追号出票", now);
  Stmt period(db,
              "UPDATE chase_periods SET cstate = ?, suctime = ?, project_id = ?, proid = ? "
              "WHERE id = ?");
  // The period keeps the project's id and number, which settlement later joins on.
  period.BindAll(static_cast<int>(PeriodState::Bought), now, id, project->proid, p->id).Run();
  FinishIfDone(db, p->mid);
  return true;
}

// Ids are gathered in a closed scope first, so the SELECT is reset before the releases change the
// rows it reads.
int FailUnboughtPeriods(Db& db, int lotid, const std::string& exp, const std::string& now) {
  std::vector<int64_t> ids;
  {
    Stmt stmt(db,
              "SELECT c.id FROM chase_periods c JOIN chases h ON h.mid = c.mid WHERE c.exp = ? "
              "AND c.cstate = 0 AND h.lotid = ? ORDER BY c.id");
    stmt.BindAll(exp, lotid);
    while (stmt.Step()) ids.push_back(stmt.Int(0));
  }
  for (int64_t id : ids) {
    std::optional<Period> p = LoadPeriod(db, id);
    ReleasePeriod(db, *p, PeriodState::Failed, "追号未能出票返款", now);
    FinishIfDone(db, p->mid);
  }
  return static_cast<int>(ids.size());
}

// Settles only bought periods whose project has ispj set, copying the drawn numbers and the
// project's prize into the period.
int SettleChasePeriods(Db& db, int lotid, const std::string& exp, const std::string& drawn,
                       const std::string& now) {
  struct Settled {
    int64_t periodId, mid, prize;
    bool stopAfterWin;
  };
  std::vector<Settled> settled;
  {
    Stmt stmt(db,
              "SELECT c.id, c.mid, p.prize, h.isstop FROM chase_periods c JOIN chases h ON "
              "h.mid = c.mid JOIN projects p ON p.id = c.project_id WHERE c.exp = ? AND "
              "h.lotid = ? AND c.cstate = ? AND p.ispj = 1 ORDER BY c.id");
    stmt.BindAll(exp, lotid, static_cast<int>(PeriodState::Bought));
    while (stmt.Step())
      settled.push_back({stmt.Int(0), stmt.Int(1), stmt.Int(2), stmt.Int(3) != 0});
  }
  for (const Settled& s : settled) {
    Stmt period(db, "UPDATE chase_periods SET opencode = ?, prize = ?, isjprize = 1 WHERE id = ?");
    period.BindAll(drawn, s.prize, s.periodId).Run();
    // A winning period of a stop-after-win plan releases every still-pending period of that plan
    // as StoppedAfterWin, then lets the plan finish.
    if (s.prize <= 0 || !s.stopAfterWin) continue;
    for (int64_t id : PendingPeriods(db, s.mid))
      ReleasePeriod(db, *LoadPeriod(db, id), PeriodState::StoppedAfterWin, "中奖停追返款", now);
    FinishIfDone(db, s.mid);
  }
  return static_cast<int>(settled.size());
}

// With onePeriod the period id is used and mid is ignored; otherwise the plan's pending periods
// are stopped. Both paths check that the user and lotid own the record.
std::optional<std::string> StopChase(Db& db, int64_t userId, int lotid, bool onePeriod, int64_t mid,
                                     int64_t periodId, const std::string& now) {
  if (onePeriod) {
    // The window sends the period alone; its plan follows from it.
    Stmt stmt(db,
              "SELECT c.mid, c.cstate FROM chase_periods c JOIN chases h ON h.mid = c.mid "
              "WHERE c.id = ? AND h.user_id = ? AND h.lotid = ?");
    stmt.BindAll(periodId, userId, lotid);
    if (!stmt.Step()) return "该期追号记录不存在！";
    // Only a pending period can be stopped; a bought, failed or stopped one is refused.
    if (stmt.Int(1) != static_cast<int>(PeriodState::Pending)) return "该期追号已经执行或已撤销！";
    int64_t plan = stmt.Int(0);
    ReleasePeriod(db, *LoadPeriod(db, periodId), PeriodState::Stopped, "追号撤销解冻", now);
    FinishIfDone(db, plan);
    return std::nullopt;
  }
  Stmt plan(db, "SELECT state FROM chases WHERE mid = ? AND user_id = ? AND lotid = ?");
  plan.BindAll(mid, userId, lotid);
  if (!plan.Step()) return "该追号方案不存在！";
  std::vector<int64_t> pending = PendingPeriods(db, mid);
  // A plan that is no longer Running, or has nothing pending, is refused, so stopping twice gives
  // the second call a refusal.
  if (plan.Int(0) != static_cast<int>(PlanState::Running) || pending.empty())
    return "该追号方案已经结束！";
  for (int64_t id : pending)
    ReleasePeriod(db, *LoadPeriod(db, id), PeriodState::Stopped, "追号撤销解冻", now);
  // Set directly to Stopped; FinishIfDone would never change this plan afterwards.
  Stmt stop(db, "UPDATE chases SET state = ? WHERE mid = ?");
  stop.BindAll(static_cast<int>(PlanState::Stopped), mid).Run();
  return std::nullopt;
}

}  // namespace zer::sandbox
