/*
 * Loads, writes and settles joint-purchase projects. Every money step goes through MustMove, which
 * throws DbError when ApplyMove refuses a move, so one refused move stops the whole step. Each
 * step changes the Project in memory and then writes its money fields back through SaveMoneyState.
 * CloseSale can lead into CompleteIfFull or RefundAll, and both of those release whatever
 * guarantee is still frozen. ProjectRef builds the ledger reference that each move carries.
 */
#include "Projects.h"

#include <cstdio>
#include <vector>

#include "Db.h"
#include "Money.h"
#include "Plays.h"

namespace zer::sandbox {

namespace {

// Turns a refused ledger move into an exception that names the project, so callers need not check
// each move.
void MustMove(Db& db, int64_t userId, Move move, int64_t amount, const StatementRef& ref,
              const std::string& now) {
  if (!ApplyMove(db, userId, move, amount, ref, now))
    throw DbError("frozen money of project " + std::to_string(ref.targetId) + " is missing");
}

// Writes back only the five fields that the money steps change; every other column keeps its
// stored value.
void SaveMoneyState(Db& db, const Project& project) {
  Stmt stmt(db,
            "UPDATE projects SET hn = ?, state = ?, uisrt = ?, bd_frozen = ?, sale_closed = ? "
            "WHERE id = ?");
  stmt.BindAll(project.hn, static_cast<int>(project.state), project.uisrt, project.bdFrozen,
               project.saleClosed, project.id);
  stmt.Run();
}

void ReleaseGuarantee(Db& db, Project& project, const std::string& now) {
  // bdFrozen is zeroed only after MustMove returns, so a refused release leaves the field as it
  // was.
  MustMove(db, project.userId, Move::ReleaseGuarantee, project.bdFrozen,
           ProjectRef(project, "保底资金解冻"), now);
  project.bdFrozen = 0;
}

struct Subscription {
  int64_t id, userId, amount;
};

// Returns the uncancelled subscriptions in id order.
std::vector<Subscription> ActiveSubscriptions(Db& db, int64_t projectId) {
  Stmt stmt(db,
            "SELECT id, user_id, amount FROM subscriptions WHERE project_id = ? AND cancelled = 0 "
            "ORDER BY id");
  stmt.Bind(1, projectId);
  std::vector<Subscription> subscriptions;
  while (stmt.Step()) subscriptions.push_back({stmt.Int(0), stmt.Int(1), stmt.Int(2)});
  return subscriptions;
}

}  // namespace

std::optional<Project> LoadProject(Db& db, int64_t id) {
  // The column list and the c++ reads below must stay in the same order, so adding a column means
  // changing both. The inner join with users means a project whose user row is missing loads as
  // nullopt.
  Stmt stmt(
      db,
      "SELECT p.id, lotid, pid, exp, proid, user_id, u.name, ftime, tl, p.ct, myuser, am, "
      "an, pm_li, bs, hn, isbd, bd_shares, bdm, bd_frozen, isup, code, isys, isshow, ishm, "
      "isds, state, uisrt, order_value, click, gname, p.dm, rr, bets, r_deadline, u_deadline, "
      "sale_closed, issuc, ph, ispj, prize, win_bets, zjqk "
      "FROM projects p JOIN users u ON u.id = p.user_id WHERE p.id = ?");
  stmt.Bind(1, id);
  if (!stmt.Step()) return std::nullopt;
  Project p;
  int c = 0;
  p.id = stmt.Int(c++);
  p.lotid = static_cast<int>(stmt.Int(c++));
  p.pid = static_cast<int>(stmt.Int(c++));
  p.exp = stmt.Text(c++);
  p.proid = stmt.Text(c++);
  p.userId = stmt.Int(c++);
  p.owner = stmt.Text(c++);
  p.ftime = stmt.Text(c++);
  p.tl = stmt.Text(c++);
  p.ct = stmt.Text(c++);
  p.myuser = stmt.Text(c++);
  p.am = stmt.Int(c++);
  p.an = stmt.Int(c++);
  p.pmLi = stmt.Int(c++);
  p.bs = stmt.Int(c++);
  p.hn = stmt.Int(c++);
  p.isbd = static_cast<int>(stmt.Int(c++));
  p.bdShares = stmt.Int(c++);
  p.bdm = stmt.Int(c++);
  p.bdFrozen = stmt.Int(c++);
  p.isup = static_cast<int>(stmt.Int(c++));
  p.code = stmt.Text(c++);
  p.isys = static_cast<int>(stmt.Int(c++));
  p.isshow = static_cast<int>(stmt.Int(c++));
  p.ishm = static_cast<int>(stmt.Int(c++));
  p.isds = static_cast<int>(stmt.Int(c++));
  p.state = static_cast<ProjectState>(stmt.Int(c++));
  p.uisrt = static_cast<int>(stmt.Int(c++));
  p.order = static_cast<int>(stmt.Int(c++));
  p.click = static_cast<int>(stmt.Int(c++));
  p.gname = stmt.Text(c++);
  p.dm = stmt.Text(c++);
  p.rr = static_cast<int>(stmt.Int(c++));
  p.bets = stmt.Int(c++);
  p.rDeadline = stmt.Text(c++);
  p.uDeadline = stmt.Text(c++);
  p.saleClosed = static_cast<int>(stmt.Int(c++));
  p.issuc = static_cast<int>(stmt.Int(c++));
  p.ph = stmt.Text(c++);
  p.ispj = static_cast<int>(stmt.Int(c++));
  p.prize = stmt.Int(c++);
  p.winBets = stmt.Int(c++);
  p.zjqk = stmt.Text(c++);
  return p;
}

int64_t InsertProject(Db& db, const ProjectRow& r, int64_t initiatorCost) {
  Stmt insert(db,
              "INSERT INTO projects(lotid, pid, exp, user_id, ftime, tl, ct, myuser, am, an, "
              "pm_li, bs, hn, isbd, bd_shares, bdm, bd_frozen, isup, code, isys, isshow, ishm, "
              "isds, order_value, gname, dm, rr, bets, r_deadline, u_deadline) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  // bdm is bound twice because the whole guarantee starts out frozen as bd_frozen.
  insert.BindAll(r.lotid, r.pid, r.exp, r.userId, r.ftime, r.tl, r.ct, r.myuser, r.amFen, r.an,
                 r.pmLi, r.bs, r.hn, r.isbd, r.bdShares, r.bdm, r.bdm, r.isup, r.code, r.isys,
                 r.isshow, r.ishm, r.isds, r.order, r.gname, r.dm, r.rr, r.bets, r.rDeadline,
                 r.uDeadline);
  insert.Run();
  int64_t id = db.LastInsertId();
  Stmt number(db, "UPDATE projects SET proid = ? WHERE id = ?");
  // The project number is built from the row id, which exists only after the insert.
  number.BindAll(ProjectNumber(r.lotid, id), id).Run();
  Stmt sub(
      db,
      "INSERT INTO subscriptions(project_id, user_id, shares, amount, time) VALUES (?,?,?,?,?)");
  // The initiator's own subscription is recorded with hn shares at the ftime of the project.
  sub.BindAll(id, r.userId, r.hn, initiatorCost, r.ftime).Run();
  return id;
}

std::string ProjectNumber(int lotid, int64_t id) {
  char buffer[32];
  // Single-match projects get the prefix "BD" and all other lotteries "DLT", with the id padded to
  // eight digits: lotid 9 and id 42 give "BD00000042".
  std::snprintf(buffer, sizeof buffer, "%s%08lld", lotid == kSingleMatchLottery ? "BD" : "DLT",
                static_cast<long long>(id));
  return buffer;
}

StatementRef ProjectRef(const Project& project, const std::string& what) {
  StatementRef ref;
  ref.pc = project.proid;
  ref.lotid = project.lotid;
  ref.playid = project.pid;
  ref.target = Target::Project;
  ref.targetId = project.id;
  // The statement window opens the project through the link's five numbers:
  // lottery, play, kind of target, target, item.
  ref.con = what + " " + project.proid + " <a href=\"" + std::to_string(project.lotid) + "|" +
            std::to_string(project.pid) + "|" + std::to_string(static_cast<int>(Target::Project)) +
            "|" + std::to_string(project.id) + "|0\">详情</a>";
  return ref;
}

void CompleteIfFull(Db& db, Project& project, const std::string& now) {
  // Needs an open project with every share sold and its codes uploaded (isup 1); otherwise nothing
  // happens. This makes it callable after any sale or upload.
  if (project.state != ProjectState::Open || project.hn < project.an || project.isup != 1) return;
  // Deducts the frozen amount of each active subscription, then releases what remains of the
  // guarantee.
  for (const Subscription& s : ActiveSubscriptions(db, project.id))
    MustMove(db, s.userId, Move::DeductFrozen, s.amount, ProjectRef(project, "方案满员出票"), now);
  ReleaseGuarantee(db, project, now);
  project.state = ProjectState::Bought;
  SaveMoneyState(db, project);
}

void RefundAll(Db& db, Project& project, ProjectState state, const std::string& now) {
  // Refunds are paid before the cancel update because ActiveSubscriptions reads only uncancelled
  // rows.
  for (const Subscription& s : ActiveSubscriptions(db, project.id))
    MustMove(db, s.userId, Move::Refund, s.amount, ProjectRef(project, "方案撤单返款"), now);
  Stmt cancel(db, "UPDATE subscriptions SET cancelled = 1 WHERE project_id = ? AND cancelled = 0");
  cancel.Bind(1, project.id).Run();
  ReleaseGuarantee(db, project, now);
  project.state = state;
  SaveMoneyState(db, project);
}

bool CloseSale(Db& db, Project& project, const std::string& now) {
  // Runs only once: a project that is already closed or not open returns false with no change.
  if (project.state != ProjectState::Open || project.saleClosed) return false;
  project.saleClosed = 1;
  // For example, an = 100 and hn = 80 give left = 20. With bdShares of 30 and enough frozen money
  // to cover SharesCostFen(20, pmLi), the guarantee takes the 20 shares; with bdShares of 10 the
  // project fails.
  int64_t left = project.an - project.hn;
  int64_t cost = SharesCostFen(left, project.pmLi);
  if (left > 0 && project.bdShares >= left && project.bdFrozen >= cost) {
    // The guarantee's frozen money becomes the initiator's subscription.
    Stmt insert(db,
                "INSERT INTO subscriptions(project_id, user_id, shares, amount, time, guarantee) "
                "VALUES (?, ?, ?, ?, ?, 1)");
    insert.BindAll(project.id, project.userId, left, cost, now).Run();
    project.bdFrozen -= cost;
    // hn reaches an, so CompleteIfFull below can buy once the codes are in. The rest of bdFrozen
    // is released there.
    project.hn = project.an;
  } else if (left > 0) {
    // Shares the guarantee cannot cover fail the project: uisrt is set and everyone is refunded.
    project.uisrt = 1;
    RefundAll(db, project, ProjectState::Failed, now);
    return true;
  }
  // Reached when nothing was left or the guarantee covered it. The state is saved, completion is
  // tried, and the result is false because the project did not fail.
  SaveMoneyState(db, project);
  CompleteIfFull(db, project, now);
  return false;
}

void FailWithoutCodes(Db& db, Project& project, const std::string& now) {
  // Only an open project whose codes were never uploaded fails here.
  if (project.state != ProjectState::Open || project.isup == 1) return;
  project.uisrt = 1;
  project.saleClosed = 1;
  RefundAll(db, project, ProjectState::Failed, now);
}

bool CodesVisibleTo(const Project& project, int64_t viewerId, const std::string& now) {
  if (project.isup != 1) return false;
  // Needs uploaded codes. After that, the owner always sees them, anyone sees them when isshow is
  // 0, and everyone sees them once now reaches rDeadline. The times are compared as text.
  return viewerId == project.userId || project.isshow == 0 || now >= project.rDeadline;
}

}  // namespace zer::sandbox
