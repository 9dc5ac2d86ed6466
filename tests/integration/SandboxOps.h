/*
 * Builds each request the tests send as a PackWriter, with its elements in a fixed order and a crc
 * over a chosen subset of its fields, posts it through a SandboxClient under a numeric tp, and
 * hands back the parsed TestReply. Login is the entry point: it fills an Account, and later
 * requests copy that Account's name, password digest, ut and sid into their packs and signatures,
 * so a test logs in first and passes the Account on. Fen turns the yuan texts of replies into
 * whole fen for exact sums. The Admin-based helpers drive the sandbox's clock and draws through
 * its own form endpoints, outside the request protocol.
 */
#pragma once
// The operations the tests send, each pack written out with its elements in
// order and its signature inputs, as the client sends them.

#include <string>

#include "SandboxClient.h"

namespace zer::test {

// The plain password of the seeded users; Login sends only its MD5 digest.
constexpr const char* kDemoPassword = "demo123";

// "12.34" yuan as whole fen.
inline long long Fen(const std::string& yuan) {
  // Whole part times 100 plus the first two digits after the dot, padded with zeros: "12.34" gives
  // 1234, "12.3" gives 1200 + 30 = 1230, "7" gives 700, and "1.239" stops at 123.
  size_t dot = yuan.find('.');
  long long whole = std::stoll(yuan.substr(0, dot));
  std::string cents = dot == std::string::npos ? "00" : (yuan.substr(dot + 1) + "00").substr(0, 2);
  return whole * 100 + std::stoll(cents);
}

// The session a login leaves: the name as the reply returns it, the MD5 digest of the password, ut
// and sid from the reply, and the balances um and dm as yuan texts such as "0.00".
struct Account {
  std::string un, pw, ut, sid, um, dm;
};

inline TestReply Login(SandboxClient& c, const std::string& un, const std::string& password,
                       Account& account, WireForm form = WireForm::Double) {
  // The digest, not the password, goes both into the pack and into the signature, and it is kept
  // in Account for every later request.
  std::string pw = Md5Of(password);
  PackWriter p;
  p.Add("ver", "1.60").Add("un", un).Add("pw", pw).Add("guid", "GUID-TEST").Add("vf", "VF1");
  p.Sign(c.Salt(), {un, pw, "GUID-TEST", "VF1"});
  TestReply reply = c.Post(100, p, form);
  // Account is written only on a reply with state 1, so a refused login leaves the caller's
  // Account as it was.
  if (reply.Ok()) account = {reply["un"], pw, reply["ut"], reply["sid"], reply["um"], reply["dm"]};
  return reply;
}

inline TestReply IssueList(SandboxClient& c, int lotid, WireForm form = WireForm::Double) {
  PackWriter p;
  // This request carries no account and no crc.
  p.Add("ver", "1.60").Add("lotid", std::to_string(lotid)).Add("type", "0");
  return c.Post(104, p, form);
}

inline TestReply ProjectList(SandboxClient& c, const std::string& pid, const std::string& exp) {
  PackWriter p;
  p.Add("ver", "1.60").Add("lotid", "28").Add("pid", pid).Add("exp", exp);
  // The signature covers only lottery, play and issue, with no account data.
  p.Sign(c.Salt(), {"28", pid, exp});
  return c.Post(106, p);
}

struct NewProject {
  // Defaults for a purchase pack: play 1, multiple 1, open to all, no guarantee, isup and ishm 1;
  // exp, am, an, hn, pm and code start empty for each test to set.
  std::string pid = "1", exp, am, an, hn, pm, bs = "1", tl = "测试方案", ct = "说明",
              myuser = "all", isbd = "0", bdm = "0", isup = "1", code, isshow = "0", ishm = "1",
              isds = "0", isys = "0";
};

inline TestReply CreateProject(SandboxClient& c, const Account& a, const NewProject& n,
                               int tp = 160) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("ut", a.ut).Add("lotid", "28");
  p.Add("pid", n.pid).Add("exp", n.exp).Add("am", n.am).Add("an", n.an).Add("hn", n.hn);
  p.Add("pm", n.pm).Add("bs", n.bs).Add("tl", n.tl).Add("ct", n.ct).Add("myuser", n.myuser);
  // Code wraps the bet text in CDATA, so its separators reach the service unchanged; bm is fixed
  // at "19".
  p.Add("isbd", n.isbd).Add("bdm", n.bdm).Add("isup", n.isup).Code(n.code).Add("bm", "19");
  p.Add("isshow", n.isshow).Add("ishm", n.ishm).Add("isds", n.isds).Add("isys", n.isys);
  // The crc covers only name, digest, am, hn and pm, so a test may change the title, code or any
  // other field without changing the signature; tp lets the same pack go out under another request
  // number.
  p.Sign(c.Salt(), {a.un, a.pw, n.am, n.hn, n.pm});
  return c.Post(tp, p);
}

inline TestReply ProjectDetail(SandboxClient& c, const Account& a, const std::string& pid,
                               const std::string& id) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("ut", a.ut).Add("lotid", "28");
  // SignLine puts the crc between CR LF line breaks instead of inline, the form this request uses.
  p.Add("pid", pid).Add("id", id).SignLine(c.Salt(), {a.un, a.pw, "28", pid, id});
  return c.Post(110, p);
}

inline TestReply Join(SandboxClient& c, const Account& a, const std::string& pid,
                      const std::string& id, const std::string& num, const std::string& rm) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("ut", a.ut).Add("lotid", "28");
  p.Add("pid", pid).Add("id", id).Add("num", num).Add("rm", rm).Add("bm", "19");
  // The signature takes the id before the lottery, the reverse of the elements' order.
  p.Sign(c.Salt(), {a.un, a.pw, id, "28", num, rm});
  return c.Post(112, p);
}

inline TestReply AddGuarantee(SandboxClient& c, const Account& a, const std::string& pid,
                              const std::string& id, const std::string& bn, const std::string& bm) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("ut", a.ut).Add("lotid", "28");
  p.Add("pid", pid).Add("id", id).Add("bn", bn).Add("bm", bm);
  // Here ut and bm are signed, but bn is not.
  p.Sign(c.Salt(), {a.un, a.pw, a.ut, "28", id, bm});
  return c.Post(136, p);
}

// CancelProject (120) and CancelJoin (122) share their shape.
inline TestReply Cancel(SandboxClient& c, int tp, const Account& a, const std::string& pid,
                        const std::string& id) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("ut", a.ut).Add("lotid", "28");
  // One pack serves both requests; only tp tells them apart.
  p.Add("pid", pid).Add("id", id).Sign(c.Salt(), {a.un, a.pw, a.ut, "28", id});
  return c.Post(tp, p);
}

inline TestReply Upload(SandboxClient& c, const Account& a, const std::string& pid,
                        const std::string& id, const std::string& code, const std::string& isys) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("ut", a.ut).Add("lotid", "28");
  // isshow is always sent as "0", while isys comes from the caller.
  p.Add("pid", pid).Add("id", id).Code(code).Add("isshow", "0").Add("isys", isys);
  p.Sign(c.Salt(), {a.un, a.pw, a.ut, "28", id});
  return c.Post(124, p);
}

inline TestReply AccountDetail(SandboxClient& c, const Account& a, const std::string& tid,
                               const std::string& from, const std::string& to) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("tid", tid).Add("st", from);
  // No ut is sent, and the crc covers name, digest and tid only, so the date range st..et can
  // change freely.
  p.Add("et", to).SignLine(c.Salt(), {a.un, a.pw, tid});
  return c.Post(116, p);
}

inline TestReply UserProfile(SandboxClient& c, const Account& a) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("ut", a.ut).Add("sid", a.sid);
  // The sid from the login is both sent and signed, so an Account from an older login carries an
  // older sid.
  p.SignLine(c.Salt(), {a.un, a.pw, a.sid});
  return c.Post(144, p);
}

inline TestReply WebUrl(SandboxClient& c, const Account& a, const std::string& type,
                        const std::string& pid = "0", const std::string& id = "0",
                        const std::string& fun = "") {
  PackWriter p;
  p.Add("ver", "1.60").Add("type", type).Add("un", a.un).Add("pw", a.pw).Add("ut", a.ut);
  p.Add("lotid", "28").Add("pid", pid).Add("id", id).Add("exp", "").Add("sid", a.sid);
  // exp always goes empty; fun defaults to empty and is signed either way.
  p.Add("fun", fun).Sign(c.Salt(), {type, a.un, a.pw, a.sid, fun});
  return c.Post(126, p);
}

inline TestReply Register(SandboxClient& c, const std::string& un, const std::string& password,
                          const std::string& realName, WireForm form = WireForm::Double) {
  PackWriter p;
  // Unlike Login, the password goes in plain, once as pw and once as pwf.
  p.Add("ver", "1.60").Add("un", un).Add("pw", password).Add("pwf", password).Add("tn", realName);
  p.Add("ic", "").Add("sx", "1");
  // Twelve profile fields go as empty elements, each still written out in the pack.
  for (const char* empty : {"bd", "mb", "tp", "wk", "ed", "cu", "pv", "ct", "ad", "pc", "bc", "bn"})
    p.Add(empty, "");
  p.Add("bz", "0").Add("bt", "0").Add("em", "user@example.com").Add("qq", "").Add("que", "2");
  p.Add("anw", "红色").Add("cf", "zenlot").Add("cf2", "0");
  // The last signature input is the empty identity-card number sent as ic.
  p.Sign(c.Salt(), {un, password, password, realName, ""});
  return c.Post(102, p, form);
}

inline TestReply CheckUserName(SandboxClient& c, const std::string& un) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", un).Sign(c.Salt(), {un});
  return c.Post(140, p);
}

// ModifyUserInfo: kind 1 password, 2 contact data, 3 bank card. The signature
// covers the record's real name, which the request does not carry (empty here).
struct Change {
  // All fields default to empty except sx, bz and bt, which default to "0"; which fields matter
  // depends on kind.
  std::string kind, pwn, sx = "0", tp, ad, pc, em, qq, bc, bn, bz = "0", bt = "0";
};

inline TestReply ModifyUserInfo(SandboxClient& c, const Account& a, const Change& m) {
  PackWriter p;
  p.Add("ver", "1.60").Add("type", m.kind).Add("un", a.un).Add("pw", a.pw).Add("pwn", m.pwn);
  p.Add("sx", m.sx).Add("bd", "").Add("mb", "").Add("tp", m.tp).Add("ad", m.ad).Add("pc", m.pc);
  p.Add("em", m.em).Add("qq", m.qq).Add("bc", m.bc).Add("bn", m.bn).Add("bz", m.bz);
  // The empty string stands in the signature where the real name would be; pwn and bc are signed
  // whatever the kind.
  p.Add("bt", m.bt).Add("sid", a.sid).Sign(c.Salt(), {a.un, a.pw, m.pwn, "", m.bc, a.sid});
  return c.Post(142, p);
}

// GetChaseList (kind 0, plans) and GetChaseDetail (kind 1, one plan's periods).
inline TestReply ChaseList(SandboxClient& c, const Account& a, const std::string& kind,
                           const std::string& mid) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("lotid", "28").Add("pid", "0");
  // kind 0 with mid "0" lists the plans; kind 1 with a plan's mpid as mid lists its periods; the
  // date bounds stm and etm go empty.
  p.Add("tt", kind).Add("mid", mid).Add("stm", "").Add("etm", "").Add("sid", a.sid);
  p.SignLine(c.Salt(), {a.un, a.pw, "28", mid, a.sid});
  return c.Post(146, p);
}

inline TestReply StopChase(SandboxClient& c, const Account& a, const std::string& kind,
                           const std::string& mid, const std::string& cid) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("lotid", "28").Add("pid", "0");
  p.Add("tt", kind).Add("mid", mid).Add("cid", cid).Add("sid", a.sid);
  // The crc leaves out tt, mid and cid, so the same signature stops either one period (kind 1, its
  // id as cid) or a whole plan (kind 0, its mpid as mid).
  p.SignLine(c.Salt(), {a.un, a.pw, "28", a.sid});
  return c.Post(148, p);
}

inline TestReply MyTrades(SandboxClient& c, const Account& a, const std::string& settled) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("lotid", "28").Add("pid", "0");
  // settled "0" asks for open purchases and "1" for settled ones, over the last 30 days; only name
  // and digest are signed.
  p.Add("isjs", settled).Add("exp", "").Add("day", "30").Sign(c.Salt(), {a.un, a.pw});
  return c.Post(114, p);
}

inline TestReply RecordTarget(SandboxClient& c, const Account& a, const std::string& lotid,
                              const std::string& pid, const std::string& sort,
                              const std::string& record, const std::string& item) {
  PackWriter p;
  p.Add("ver", "1.60").Add("un", a.un).Add("pw", a.pw).Add("ut", a.ut).Add("lotid", lotid);
  p.Add("pid", pid).Add("bsort", sort).Add("bnum", item).Add("rid", record);
  // The signature covers lotid, pid and the record id, but not the sort or the item.
  p.SignLine(c.Salt(), {a.un, a.pw, lotid, pid, record});
  return c.Post(154, p);
}

// The sandbox's own endpoints: the answer's status and its JSON text.
struct AdminAnswer {
  int status = 0;
  std::string json;

  // A failed connection leaves status at 0, so Ok is false without any JSON to read.
  bool Ok() const { return status == 200; }
  // The text or number of a member of the answer ("" when absent).
  std::string operator[](const std::string& name) const {
    // Finds the member's key with its quotes and colon, then skips name.size() + 3 characters to
    // reach the value; in {"a":"x1","n":5}, "a" reads up to the next quote and gives x1, while "n"
    // reads up to the next comma or brace and gives 5.
    size_t at = json.find("\"" + name + "\":");
    if (at == std::string::npos) return {};
    at += name.size() + 3;
    if (json[at] == '"') return json.substr(at + 1, json.find('"', at + 1) - at - 1);
    return json.substr(at, json.find_first_of(",}", at) - at);
  }
};

inline AdminAnswer Admin(SandboxClient& c, const std::string& path, const std::string& form) {
  auto result = c.PostForm(path, form);
  // An empty result, such as a refused connection, gives the default answer with status 0.
  if (!result) return {};
  return {result->status, result->body};
}

// "yyyy-mm-dd hh:mm:ss" goes with "+" for the blank.
inline AdminAnswer ClockTo(SandboxClient& c, std::string time) {
  // The form body is url-encoded, where a blank goes as "+".
  for (char& ch : time)
    if (ch == ' ') ch = '+';
  return Admin(c, "/sandbox/clock", "now=" + time);
}

inline AdminAnswer ClockAdvance(SandboxClient& c, long long seconds) {
  return Admin(c, "/sandbox/clock", "advance=" + std::to_string(seconds));
}

inline AdminAnswer DrawIssue(SandboxClient& c, const std::string& exp, const std::string& numbers,
                             const std::string& lotid = "28") {
  // The draw numbers go into the form as the caller writes them, and the lottery defaults to 28.
  return Admin(c, "/sandbox/draw", "lotid=" + lotid + "&exp=" + exp + "&numbers=" + numbers);
}

// The current issue and its deadlines for a play, from GetIssueList.
struct Issue {
  std::string exp, f, r, u;
};

inline Issue ActiveIssue(SandboxClient& c, const std::string& pid) {
  // The exp element of GetIssueList holds a packed payload; the row with active "1" gives the
  // issue, and its deadlines are the attributes suffixed with the play id, so play "1" reads f1,
  // r1 and u1. A missing attribute makes at throw, and with no active row the Issue comes back
  // empty.
  for (const Row& row : UnpackRows(IssueList(c, 28)["exp"]))
    if (row.at("active") == "1")
      return {row.at("exp"), row.at("f" + pid), row.at("r" + pid), row.at("u" + pid)};
  return {};
}

}  // namespace zer::test
