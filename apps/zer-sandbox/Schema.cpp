/*
 * Holds the service's whole SQLite script of tables and indexes and applies it to a Db. Every
 * statement is CREATE ... IF NOT EXISTS, so a new file gets everything and an up-to-date one keeps
 * its rows as they are. A file whose projects table lacks the issuc column is refused with DbError
 * instead. The tables are tied by keys: sessions, projects, subscriptions, statements and chases
 * refer to users; projects and issue_times refer to issues through (lotid, exp); tickets and
 * subscriptions refer to projects; chase_periods refer to chases through mid.
 */
#include "Schema.h"

#include "Db.h"

namespace zer::sandbox {

namespace {

// The database itself enforces these row rules. User names are unique regardless of ASCII case. um
// and dm stay non-negative, and a project's am, an and pm_li stay positive, with hn from 0 to an.
// Prizes, bd_frozen and subscription amounts never go below 0, statement amounts stay above 0, and
// each ticket serial occurs once. The partial indexes (issues_open, projects_sale_due,
// projects_upload_due, chase_periods_pending) hold only the rows that meet their WHERE clause. A
// query gets their help only when it states the same condition, such as state = 0 AND sale_closed
// = 0.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  pw_salt TEXT NOT NULL,
  pw_hash TEXT NOT NULL,
  pay_salt TEXT NOT NULL,
  pay_hash TEXT NOT NULL,
  um INTEGER NOT NULL DEFAULT 0 CHECK (um >= 0),
  dm INTEGER NOT NULL DEFAULT 0 CHECK (dm >= 0),
  ut INTEGER NOT NULL DEFAULT 1,
  rt TEXT NOT NULL DEFAULT '',
  ic TEXT NOT NULL DEFAULT '',
  sx INTEGER NOT NULL DEFAULT 1,
  bd TEXT NOT NULL DEFAULT '',
  mb TEXT NOT NULL DEFAULT '',
  tp TEXT NOT NULL DEFAULT '',
  wk TEXT NOT NULL DEFAULT '',
  ed TEXT NOT NULL DEFAULT '',
  cu TEXT NOT NULL DEFAULT '',
  pv TEXT NOT NULL DEFAULT '',
  ct TEXT NOT NULL DEFAULT '',
  ad TEXT NOT NULL DEFAULT '',
  pc TEXT NOT NULL DEFAULT '',
  bc TEXT NOT NULL DEFAULT '',
  bn TEXT NOT NULL DEFAULT '',
  bz INTEGER NOT NULL DEFAULT 0,
  bt INTEGER NOT NULL DEFAULT 0,
  em TEXT NOT NULL DEFAULT '',
  qq TEXT NOT NULL DEFAULT '',
  que INTEGER NOT NULL DEFAULT 0,
  anw_salt TEXT NOT NULL DEFAULT '',
  anw_hash TEXT NOT NULL DEFAULT '',
  cf TEXT NOT NULL DEFAULT '',
  cf2 TEXT NOT NULL DEFAULT '',
  badge_au INTEGER NOT NULL DEFAULT 0,
  badge_ag INTEGER NOT NULL DEFAULT 0,
  badge_cu INTEGER NOT NULL DEFAULT 0,
  badge_aud INTEGER NOT NULL DEFAULT 0,
  badge_agd INTEGER NOT NULL DEFAULT 0,
  wins INTEGER NOT NULL DEFAULT 0,      -- own projects that won, for the badges
  big_wins INTEGER NOT NULL DEFAULT 0,  -- of them with 1000 yuan or more
  created TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS sessions (
  sid TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  guid TEXT NOT NULL DEFAULT '',
  vf TEXT NOT NULL DEFAULT '',
  created TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_user ON sessions(user_id, created);

CREATE TABLE IF NOT EXISTS issues (
  lotid INTEGER NOT NULL,
  exp TEXT NOT NULL,
  st TEXT NOT NULL,
  et TEXT NOT NULL,
  active INTEGER NOT NULL DEFAULT 0,
  closed INTEGER NOT NULL DEFAULT 0,  -- sales closed, tickets out
  oc TEXT NOT NULL DEFAULT '',        -- drawn numbers
  drawn_at TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (lotid, exp)
);
CREATE INDEX IF NOT EXISTS issues_open ON issues(lotid, et) WHERE closed = 0;
CREATE INDEX IF NOT EXISTS issues_calendar ON issues(lotid, et);

CREATE TABLE IF NOT EXISTS issue_times (
  lotid INTEGER NOT NULL,
  exp TEXT NOT NULL,
  pid INTEGER NOT NULL,
  r TEXT NOT NULL,
  d TEXT NOT NULL,
  f TEXT NOT NULL,
  u TEXT NOT NULL,
  PRIMARY KEY (lotid, exp, pid),
  FOREIGN KEY (lotid, exp) REFERENCES issues(lotid, exp)
);

CREATE TABLE IF NOT EXISTS projects (
  id INTEGER PRIMARY KEY,
  lotid INTEGER NOT NULL,
  pid INTEGER NOT NULL,
  exp TEXT NOT NULL,
  proid TEXT NOT NULL DEFAULT '',
  user_id INTEGER NOT NULL REFERENCES users(id),
  ftime TEXT NOT NULL,
  tl TEXT NOT NULL DEFAULT '',
  ct TEXT NOT NULL DEFAULT '',
  myuser TEXT NOT NULL DEFAULT '',
  am INTEGER NOT NULL CHECK (am > 0),
  an INTEGER NOT NULL CHECK (an > 0),
  pm_li INTEGER NOT NULL CHECK (pm_li > 0),
  bs INTEGER NOT NULL DEFAULT 1,
  hn INTEGER NOT NULL DEFAULT 0,
  isbd INTEGER NOT NULL DEFAULT 0,
  bd_shares INTEGER NOT NULL DEFAULT 0,
  bdm INTEGER NOT NULL DEFAULT 0,
  bd_frozen INTEGER NOT NULL DEFAULT 0 CHECK (bd_frozen >= 0),
  isup INTEGER NOT NULL DEFAULT 0,
  code TEXT NOT NULL DEFAULT '',
  isys INTEGER NOT NULL DEFAULT 0,
  isshow INTEGER NOT NULL DEFAULT 0,
  ishm INTEGER NOT NULL DEFAULT 1,
  isds INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 0,
  uisrt INTEGER NOT NULL DEFAULT 0,
  order_value INTEGER NOT NULL DEFAULT 0,
  click INTEGER NOT NULL DEFAULT 0,
  gname TEXT NOT NULL DEFAULT '',
  dm TEXT NOT NULL DEFAULT '',   -- bankers of a match project
  rr INTEGER NOT NULL DEFAULT 0,
  bets INTEGER NOT NULL DEFAULT 0,
  r_deadline TEXT NOT NULL,
  u_deadline TEXT NOT NULL,
  sale_closed INTEGER NOT NULL DEFAULT 0,  -- the subscription deadline has been dealt with
  issuc INTEGER NOT NULL DEFAULT 0,        -- ticketed
  ph TEXT NOT NULL DEFAULT '',             -- ticket numbers or ticket pages
  ispj INTEGER NOT NULL DEFAULT 0,         -- prize worked out
  prize INTEGER NOT NULL DEFAULT 0 CHECK (prize >= 0),
  win_bets INTEGER NOT NULL DEFAULT 0,
  zjqk TEXT NOT NULL DEFAULT '',
  CHECK (hn >= 0 AND hn <= an),
  FOREIGN KEY (lotid, exp) REFERENCES issues(lotid, exp)
);
CREATE INDEX IF NOT EXISTS projects_hall ON projects(lotid, exp, pid);
CREATE INDEX IF NOT EXISTS projects_sale_due ON projects(r_deadline)
  WHERE state = 0 AND sale_closed = 0;
CREATE INDEX IF NOT EXISTS projects_upload_due ON projects(u_deadline) WHERE state = 0 AND isup = 0;

CREATE TABLE IF NOT EXISTS tickets (
  id INTEGER PRIMARY KEY,
  project_id INTEGER NOT NULL REFERENCES projects(id),
  seq INTEGER NOT NULL,
  serial TEXT NOT NULL UNIQUE,
  bets INTEGER NOT NULL,
  codes TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS tickets_project ON tickets(project_id, seq);

CREATE TABLE IF NOT EXISTS subscriptions (
  id INTEGER PRIMARY KEY,
  project_id INTEGER NOT NULL REFERENCES projects(id),
  user_id INTEGER NOT NULL REFERENCES users(id),
  shares INTEGER NOT NULL CHECK (shares > 0),
  amount INTEGER NOT NULL CHECK (amount >= 0),
  time TEXT NOT NULL,
  cancelled INTEGER NOT NULL DEFAULT 0,
  guarantee INTEGER NOT NULL DEFAULT 0,
  prize INTEGER NOT NULL DEFAULT 0 CHECK (prize >= 0)
);
CREATE INDEX IF NOT EXISTS subscriptions_project ON subscriptions(project_id);
CREATE INDEX IF NOT EXISTS subscriptions_user ON subscriptions(user_id);

CREATE TABLE IF NOT EXISTS statements (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  inout INTEGER NOT NULL,
  tid INTEGER NOT NULL,
  sn TEXT NOT NULL,
  pc TEXT NOT NULL DEFAULT '',
  amount INTEGER NOT NULL CHECK (amount > 0),
  fee INTEGER NOT NULL DEFAULT 0,
  balance INTEGER NOT NULL,
  time TEXT NOT NULL,
  con TEXT NOT NULL DEFAULT '',
  lotid INTEGER NOT NULL DEFAULT 0,
  playid INTEGER NOT NULL DEFAULT 0,
  target_kind INTEGER NOT NULL DEFAULT 0,
  target_id INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS statements_user ON statements(user_id, time);

CREATE TABLE IF NOT EXISTS chases (
  mid INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  lotid INTEGER NOT NULL,
  playid INTEGER NOT NULL,
  proid TEXT NOT NULL DEFAULT '',
  title TEXT NOT NULL DEFAULT '',
  code TEXT NOT NULL DEFAULT '',
  codetype INTEGER NOT NULL DEFAULT 0,
  isstop INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 0,
  addtime TEXT NOT NULL,
  firstexp TEXT NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS chase_periods (
  id INTEGER PRIMARY KEY,
  mid INTEGER NOT NULL REFERENCES chases(mid),
  exp TEXT NOT NULL,
  beishu INTEGER NOT NULL DEFAULT 1,
  amount INTEGER NOT NULL CHECK (amount >= 0),
  cstate INTEGER NOT NULL DEFAULT 0,
  suctime TEXT NOT NULL DEFAULT '',
  returntime TEXT NOT NULL DEFAULT '',
  prize INTEGER NOT NULL DEFAULT 0,
  isjprize INTEGER NOT NULL DEFAULT 0,
  proid TEXT NOT NULL DEFAULT '',
  opencode TEXT NOT NULL DEFAULT '',
  project_id INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS chase_periods_plan ON chase_periods(mid);
CREATE INDEX IF NOT EXISTS chase_periods_pending ON chase_periods(exp) WHERE cstate = 0;
)sql";

}  // namespace

void CreateSchema(Db& db) {
  // A database of an older sandbox lacks the columns the service now relies on.
  bool oldProjects =
      db.ScalarInt("SELECT COUNT(*) FROM sqlite_master WHERE name = 'projects'") > 0 &&
      db.ScalarInt(
          "SELECT COUNT(*) FROM pragma_table_info('projects') "
          "WHERE name = 'issuc'") == 0;
  // The throw has to come before Exec. CREATE TABLE IF NOT EXISTS would skip the existing projects
  // table and leave it without the newer columns. The failure would then surface only later, in
  // statements that name those columns.
  if (oldProjects) throw DbError("it was made by an older zer-sandbox; start with a new --db file");
  // The whole multi-statement script goes in one call. On a complete database every statement is a
  // no-op, so repeating it on each start changes nothing.
  db.Exec(kSchema);
}

}  // namespace zer::sandbox
