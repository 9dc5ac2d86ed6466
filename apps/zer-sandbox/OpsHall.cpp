// The hall: issues, project lists and project details.

#include "Db.h"
#include "Issues.h"
#include "Money.h"
#include "Operations.h"
#include "Plays.h"
#include "Projects.h"

namespace zer::sandbox {

namespace {

// Closed issues still listed, so their projects and draws can be looked up.
constexpr int kClosedIssuesListed = 5;
// Upcoming issues listed after the one on sale.
constexpr int kUpcomingIssuesListed = 2;

// The code text a reader gets: compound codes when visible; for single bets the
// name of the bet file, which the signed project page serves to those allowed.
std::string CodeShown(const Project& project, int64_t viewerId, const std::string& now) {
  // Nothing is shown until the codes have been uploaded (isup 1).
  if (project.isup != 1) return {};
  const PlayInfo* play = FindPlay(project.lotid, project.pid);
  // For single-bet plays every viewer gets the file name, proid plus ".TXT", whatever
  // CodesVisibleTo would say.
  if (play && play->kind == PlayKind::SingleBets) return project.proid + ".TXT";
  // Compound codes are returned only when CodesVisibleTo allows this viewer at now; otherwise the
  // text is empty.
  return CodesVisibleTo(project, viewerId, now) ? project.code : std::string();
}

// The fields every project row begins with.
void AttrProjectHead(pugi::xml_node row, const Project& p) {
  // List rows and detail rows both open with these seven attributes, in this order.
  Attr(row, "id", p.id);
  Attr(row, "lotid", p.lotid);
  Attr(row, "pid", p.pid);
  Attr(row, "exp", p.exp);
  Attr(row, "proid", p.proid);
  Attr(row, "fname", p.owner);
  Attr(row, "ftime", p.ftime);
}

}  // namespace

// Lists up to 5 closed issues and up to 3 open ones: the issue on sale plus 2 upcoming.
Reply OpGetIssueList(OpContext& ctx) {
  int lotid = ctx.Int("lotid");
  Rows rows;
  // The inner subqueries take the newest closed issues (et DESC) and the earliest open ones (et).
  // The outer ORDER BY et then sorts the whole list oldest first, and ?1 is used in both halves.
  Stmt issues(
      ctx.db,
      "SELECT exp, st, et, active FROM (SELECT * FROM issues WHERE lotid = ?1 AND closed = 1 "
      "ORDER BY et DESC LIMIT ?2) UNION ALL SELECT exp, st, et, active FROM (SELECT * FROM "
      "issues WHERE lotid = ?1 AND closed = 0 ORDER BY et LIMIT ?3) ORDER BY et");
  // The + 1 counts the issue on sale, so at most 3 open issues are read.
  issues.BindAll(lotid, static_cast<int64_t>(kClosedIssuesListed),
                 static_cast<int64_t>(kUpcomingIssuesListed + 1));
  bool any = false;
  while (issues.Step()) {
    any = true;
    pugi::xml_node row = rows.Add();
    std::string exp = issues.Text(0);
    Attr(row, "lotid", lotid);
    Attr(row, "exp", exp);
    Attr(row, "st", issues.Text(1));
    Attr(row, "et", issues.Text(2));
    Attr(row, "active", issues.Int(3));
    // Each issue runs its own query for its per-play deadlines, and all of them are added to that
    // issue's row.
    Stmt times(ctx.db, "SELECT pid, r, d, f, u FROM issue_times WHERE lotid = ? AND exp = ?");
    times.Bind(1, lotid).Bind(2, exp);
    while (times.Step()) {
      std::string pid = std::to_string(times.Int(0));
      for (int c = 1; c <= 4; ++c) {
        // Each play adds four attributes, a letter followed by the pid. For pid 12 these are r12,
        // d12, f12 and u12, taken from the r, d, f and u columns.
        std::string name = std::string(1, "rdfu"[c - 1]) + pid;
        Attr(row, name.c_str(), times.Text(c));
      }
    }
  }
  Reply reply = ctx.Ok();
  // With no issues, exp is an empty string rather than an empty packed list.
  reply.Set("exp", any ? rows.Packed() : std::string());
  return reply;
}

Reply OpGetProjectList(OpContext& ctx) {
  int lotid = ctx.Int("lotid"), hallPid = ctx.Int("pid");
  // When exp is empty, the issue comes from ActiveIssue.
  std::string exp = ctx.Get("exp").empty() ? ActiveIssue(ctx.db, lotid) : ctx.Get("exp");
  // A hall pid can stand for several plays. When HallPlays returns none, the pid itself is the
  // only play.
  std::vector<int> plays = HallPlays(lotid, hallPid);
  if (plays.empty()) plays.push_back(hallPid);
  std::string in;
  // The IN list is built only from integers, so {1, 2, 5} gives "1,2,5".
  for (int pid : plays) in += (in.empty() ? "" : ",") + std::to_string(pid);
  // fn counts only subscriptions that are not cancelled. The badge columns come from the
  // initiator, and rows are sorted by order_value, then by newest id.
  Stmt stmt(ctx.db,
            "SELECT p.id, (SELECT COUNT(*) FROM subscriptions s WHERE s.project_id = p.id AND "
            "s.cancelled = 0), u.badge_au, u.badge_ag, u.badge_cu, u.badge_aud, u.badge_agd "
            "FROM projects p JOIN users u ON u.id = p.user_id WHERE p.lotid = ? AND p.exp = ? "
            "AND p.ishm = 1 AND p.pid IN (" +
                in + ") ORDER BY p.order_value DESC, p.id DESC");
  stmt.Bind(1, lotid).Bind(2, exp);
  Rows rows;
  while (stmt.Step()) {
    // Each row loads its full project, and a row whose load fails is skipped.
    std::optional<Project> p = LoadProject(ctx.db, stmt.Int(0));
    if (!p) continue;
    pugi::xml_node row = rows.Add();
    AttrProjectHead(row, *p);
    Attr(row, "isbd", p->isbd);
    Attr(row, "au", stmt.Int(2));
    Attr(row, "ag", stmt.Int(3));
    Attr(row, "cu", stmt.Int(4));
    Attr(row, "am", FenShort(p->am));
    Attr(row, "an", p->an);
    Attr(row, "pm", LiText(p->pmLi));
    Attr(row, "bs", p->bs);
    Attr(row, "hn", p->hn);
    Attr(row, "fn", stmt.Int(1));
    Attr(row, "click", p->click);
    Attr(row, "ismy", p->Full() ? 1 : 0);
    Attr(row, "isrt", p->Cancelled() ? 1 : 0);
    const PlayInfo* play = FindPlay(p->lotid, p->pid);
    bool compound = play && play->Compound();
    // The list passes viewer 0 and sends code only for compound plays. Single-bet projects get an
    // empty code here, although CodeShown would give the file name.
    Attr(row, "code", compound ? CodeShown(*p, 0, ctx.now) : std::string());
    Attr(row, "isup", p->isup);
    Attr(row, "order", p->order);
    Attr(row, "thew", 0);
    Attr(row, "aud", stmt.Int(5));
    Attr(row, "agd", stmt.Int(6));
    // rq is the percentage of shares sold, by integer division: 37 of 200 shares gives 18.
    Attr(row, "rq", p->hn * 100 / p->an);
    Attr(row, "isshow", p->isshow);
    Attr(row, "gname", p->gname);
    Attr(row, "ishm", p->ishm);
  }
  Reply reply = ctx.Ok();
  reply.Set("dt", rows.Packed());
  return reply;
}

Reply OpGetProjectDetail(OpContext& ctx) {
  std::optional<Project> p = LoadProject(ctx.db, ctx.Int("id"));
  if (!p || p->lotid != ctx.Int("lotid")) return ctx.Fail("该方案不存在！");
  // Each detail request adds one click. The click field of the p already loaded keeps its old
  // value.
  Stmt click(ctx.db, "UPDATE projects SET click = click + 1 WHERE id = ?");
  click.Bind(1, p->id).Run();
  std::string drawn;
  {
    Stmt issue(ctx.db, "SELECT oc FROM issues WHERE lotid = ? AND exp = ?");
    issue.Bind(1, p->lotid).Bind(2, p->exp);
    // oc stays empty when no issue row matches.
    if (issue.Step()) drawn = issue.Text(0);
  }
  const PlayInfo* play = FindPlay(p->lotid, p->pid);
  Rows rows;
  pugi::xml_node row = rows.Add("project");
  AttrProjectHead(row, *p);
  Attr(row, "tl", p->tl);
  Attr(row, "ct", p->ct);
  Attr(row, "am", FenShort(p->am));
  Attr(row, "an", p->an);
  Attr(row, "pm", LiText(p->pmLi));
  Attr(row, "bs", p->bs);
  Attr(row, "hn", p->hn);
  Attr(row, "isbd", p->isbd);
  Attr(row, "bdm", FenShort(p->bdm));
  Attr(row, "myuser", p->myuser);
  Attr(row, "ismy", p->Full() ? 1 : 0);
  Attr(row, "isrt", p->Cancelled() ? 1 : 0);
  Attr(row, "uisrt", p->uisrt);
  // Unlike the list, which passes viewer 0, this passes the real viewer id, so CodesVisibleTo
  // decides for this user.
  Attr(row, "code", CodeShown(*p, ctx.user->id, ctx.now));
  Attr(row, "isup", p->isup);
  Attr(row, "lock", 0);
  Attr(row, "ar", 1);
  // ap sends kCancelProgressLimit, the bound that OpCancelProject checks.
  Attr(row, "ap", kCancelProgressLimit);
  Attr(row, "lname", LotteryName(p->lotid));
  Attr(row, "pname", play ? play->name : "");
  Attr(row, "ishm", p->ishm);
  Attr(row, "isds", p->isds);
  Attr(row, "isshow", p->isshow);
  Attr(row, "zjqk", p->zjqk);
  Attr(row, "ispj", p->ispj);
  Attr(row, "gm", FenShort(p->prize));
  Attr(row, "oc", drawn);
  Attr(row, "issuc", p->issuc);
  Attr(row, "dm", p->dm);
  Attr(row, "gname", p->gname);
  Attr(row, "state", static_cast<int>(p->state));
  // The bets that won, once the prize is worked out.
  Attr(row, "sgdcount", p->winBets);
  Attr(row, "rr", p->rr);
  Attr(row, "ph", p->ph);

  // The buyers go in a second "row" element appended straight under the root after the project
  // element, with one "r" child per subscription that is not cancelled.
  pugi::xml_node buyers = rows.Root().append_child("row");
  // Newest first: the initiator's own first subscription comes last.
  Stmt subs(ctx.db,
            "SELECT u.name, s.id, s.shares, s.amount, s.time, s.guarantee FROM subscriptions s "
            "JOIN users u ON u.id = s.user_id WHERE s.project_id = ? AND s.cancelled = 0 "
            "ORDER BY s.time DESC, s.id DESC");
  subs.Bind(1, p->id);
  while (subs.Step()) {
    pugi::xml_node buyer = buyers.append_child("r");
    Attr(buyer, "un", subs.Text(0));
    Attr(buyer, "myid", subs.Int(1));
    Attr(buyer, "myn", subs.Int(2));
    Attr(buyer, "mym", FenShort(subs.Int(3)));
    Attr(buyer, "myt", subs.Text(4));
    Attr(buyer, "myar", subs.Int(5));
  }
  Reply reply = ctx.Ok();
  reply.Set("dt", rows.Packed());
  return reply;
}

}  // namespace zer::sandbox
