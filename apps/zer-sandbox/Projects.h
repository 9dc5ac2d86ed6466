#pragma once
// Joint-purchase projects: loading, and the money steps every project goes
// through (bought when full and its codes are in, refunded when cancelled or
// failed at a deadline).

#include <cstdint>
#include <optional>
#include <string>

#include "Ledger.h"

namespace zer::sandbox {

class Db;

enum class ProjectState : int { Open = 0, Bought = 1, Cancelled = 2, Failed = 3 };

struct Project {
  int64_t id = 0;
  int lotid = 0;
  int pid = 0;
  std::string exp;
  std::string proid;
  int64_t userId = 0;
  std::string owner;
  std::string ftime, tl, ct, myuser;
  int64_t am = 0;    // fen
  int64_t an = 0;    // shares
  int64_t pmLi = 0;  // per share
  int64_t bs = 1;
  int64_t hn = 0;  // shares sold
  int isbd = 0;
  int64_t bdShares = 0;
  int64_t bdm = 0;       // guarantee amount, fen
  int64_t bdFrozen = 0;  // part of it still frozen
  int isup = 0;
  std::string code;
  int isys = 0, isshow = 0, ishm = 1, isds = 0;
  ProjectState state = ProjectState::Open;
  int uisrt = 0;
  int order = 0, click = 0;
  std::string gname, dm;
  int rr = 0;
  int64_t bets = 0;
  std::string rDeadline, uDeadline;
  int saleClosed = 0;
  int issuc = 0;  // ticketed
  std::string ph;
  int ispj = 0;       // prize worked out
  int64_t prize = 0;  // fen
  int64_t winBets = 0;
  std::string zjqk;

  bool Cancelled() const {
    return state == ProjectState::Cancelled || state == ProjectState::Failed;
  }
  bool Full() const { return hn >= an && !Cancelled(); }
  // Sales plus guarantee, in per cent of the shares.
  int64_t ProgressWithGuarantee() const { return (hn + bdShares) * 100 / an; }
};

constexpr int kCancelProgressLimit = 50;  // per cent; above it only customer service cancels
constexpr int64_t kMaxShares = 100000;
constexpr int64_t kMaxMultiple = 99;

// A project as it is first written.
struct ProjectRow {
  int lotid = 0, pid = 0;
  std::string exp;
  int64_t userId = 0;
  std::string ftime, tl, ct, myuser;
  int64_t amFen = 0, an = 1, pmLi = 0, bs = 1, hn = 1;
  int isbd = 0;
  int64_t bdShares = 0, bdm = 0;
  int isup = 0;
  std::string code;
  int isys = 0, isshow = 0, ishm = 1, isds = 0, order = 0;
  std::string gname, dm;
  int rr = 0;
  int64_t bets = 0;
  std::string rDeadline, uDeadline;
};

// Writes the project, its number and the initiator's subscription of hn shares
// (costing initiatorCost fen); the new project's id. Money is the caller's.
int64_t InsertProject(Db& db, const ProjectRow& row, int64_t initiatorCost);

std::optional<Project> LoadProject(Db& db, int64_t id);
std::string ProjectNumber(int lotid, int64_t id);
StatementRef ProjectRef(const Project& project, const std::string& what);

// Once every share is sold and the codes are in: the frozen subscriptions are
// paid out for the tickets and what is left of the guarantee is released.
void CompleteIfFull(Db& db, Project& project, const std::string& now);
// Refunds every subscription and the guarantee.
void RefundAll(Db& db, Project& project, ProjectState state, const std::string& now);
// At the subscription deadline: the guarantee buys the shares left when it
// covers them; otherwise the project fails and is refunded. True when it failed.
bool CloseSale(Db& db, Project& project, const std::string& now);
// At the upload deadline, a project still without its codes fails and is refunded.
void FailWithoutCodes(Db& db, Project& project, const std::string& now);

// Whether the viewer (0 = anonymous) may read the project's codes.
bool CodesVisibleTo(const Project& project, int64_t viewerId, const std::string& now);

}  // namespace zer::sandbox
