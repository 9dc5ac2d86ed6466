// TecProtocol: issues, projects, subscriptions and guarantees.
#include <cmath>

#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/protocol/RequestPack.h"
#include "core/protocol/ecProtocol.h"
#include "core/protocol/ecReaders.h"

namespace zer {

namespace {

// Gives the decimal text of a number; the same string goes into the element and the signature so
// the two cannot differ.
std::string Int(long long value) {
  return std::to_string(value);
}

// The issue fields of a row of the issue list; false for a lottery that is not a number.
template <class E>
bool FillIssue(int play, pugi::xml_node row, E& expect) {
  // Attributes that are missing leave the fields of expect as they were, except PlayType, which is
  // always set.
  if (pugi::xml_attribute attr = row.attribute("exp")) expect.exp = attr.value();
  if (pugi::xml_attribute attr = row.attribute("lotid")) {
    // lotid must parse as a whole number; otherwise the row is refused and the caller reports a
    // bad payload.
    if (!TryStrToInt(attr.value(), expect.lotid)) return false;
  }
  if (pugi::xml_attribute attr = row.attribute("st")) expect.st = attr.value();
  if (pugi::xml_attribute attr = row.attribute("et")) expect.et = attr.value();
  expect.CloseTime.PlayType = play;
  // The deadline attributes carry the play number as a suffix: for play 3 the row's r3, d3, f3 and
  // u3 fill CloseTime.r, d, f and u.
  const std::string suffix = std::to_string(play);
  const std::pair<const char*, std::string TCloseTime::*> deadlines[] = {
      {"r", &TCloseTime::r}, {"d", &TCloseTime::d}, {"f", &TCloseTime::f}, {"u", &TCloseTime::u}};
  for (const auto& [prefix, member] : deadlines)
    if (pugi::xml_attribute attr = row.attribute((prefix + suffix).c_str()))
      expect.CloseTime.*member = attr.value();
  return true;
}

// Returns the team address of the row, or an empty string when the row has no tmurl attribute,
// since pugixml returns "" for a missing attribute.
std::string TmUrl(pugi::xml_node row) {
  return row.attribute("tmurl").value();
}

// Reads an issue list into the record: every issue into issues, the active one
// (or, with wanted set, the first one of that number) into expect.
template <class E, class FetchTeams>
bool ReadIssues(TecProtocol& protocol, int play, pugi::xml_node root, E& expect,
                std::vector<std::string>* issues, const std::string* wanted,
                FetchTeams fetchTeams) {
  // Without wanted, every row is listed and each row marked active="1" is filled into expect, so
  // with several active rows the last one wins. With wanted, the first row whose exp matches is
  // filled and the loop stops there.
  for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    if (issues != nullptr) issues->push_back(row.attribute("exp").value());
    const bool chosen = wanted != nullptr
                            ? SameText(row.attribute("exp").value(), *wanted)
                            : std::string_view(row.attribute("active").value()) == "1";
    if (!chosen) continue;
    // A row with a bad lotid aborts the whole read with kBadPayloadMessage, even after earlier
    // rows were listed.
    if (!FillIssue(play, row, expect)) {
      protocol.LastError = kBadPayloadMessage;
      return false;
    }
    if (const std::string url = TmUrl(row); !url.empty()) {
      expect.tmurl = url;
      // Teams are fetched for every chosen row that has an address, except when a wanted issue is
      // looked up and expect.lotid is 9.
      if (wanted == nullptr || expect.lotid != 9) fetchTeams(expect);
    }
    if (wanted != nullptr) return true;
  }
  // Without wanted, the read succeeds even with no active row. With wanted, reaching here means no
  // row matched, so the result is false and no LastError is set.
  return wanted == nullptr;
}

template <class E, class FetchTeams>
bool ReadIssueListInto(TecProtocol& protocol, int play, const std::string& reply, E& expect,
                       std::vector<std::string>& issues, FetchTeams fetchTeams) {
  // Cleared first, so the list holds only this reply's issues, even on failure.
  issues.clear();
  TPayload payload;
  std::string error;
  if (!payload.Load(reply, "exp", error, true)) {
    protocol.LastError = error;
    return false;
  }
  if (!payload.Empty() &&
      !ReadIssues(protocol, play, payload.Root(), expect, &issues, nullptr, fetchTeams))
    return false;
  // The payload is kept with an XML declaration in front, so FindIssueIn can later pick another
  // issue from it without a new request.
  expect.XmlText = std::string(kXmlDeclaration) + payload.Text();
  return true;
}

template <class E, class FetchTeams>
bool FindIssueIn(TecProtocol& protocol, int play, const std::string& issue, E& expect,
                 FetchTeams fetchTeams) {
  TXmlText doc;
  // An XmlText that does not parse gives false and leaves LastError as it was.
  if (!doc.Load(expect.XmlText)) return false;
  return ReadIssues(protocol, play, doc.Root(), expect, nullptr, &issue, fetchTeams);
}

}  // namespace

double CalcShareMoney(long long total, int shares) {
  // Zero or negative shares give 0 instead of dividing.
  if (shares <= 0) return 0;
  // With total 10 and 8 shares, 10000 is divisible by 8, so the result is exactly 1.25. With 3
  // shares, 10000 leaves 1, so the next line gives (1000 / 3 + 1) / 100 = 3.34.
  if (total * 1000 % shares == 0) return static_cast<double>(total) / shares;
  // Integer division drops the part below a fen and the + 1 adds one fen back. Since 1000 * total
  // was not divisible, 100 * total is not either, so this branch always rounds up.
  return static_cast<double>(total * 100 / shares + 1) / 100;
}

bool TecProtocol::GetIssueList(int lottery, int kind, std::string& reply) {
  // The issue list sends no session fields and no signature, so no settings are read.
  TRequestPack pack(ProtocolVersion());
  pack.AddInt("lotid", lottery).AddInt("type", kind);
  return SendRead(104, pack, reply);
}

bool TecProtocol::ReadIssueListReply(int play, const std::string& reply, TExpectInfo& expect,
                                     std::vector<std::string>& issues) {
  // Each chosen issue with a team address gets its teams from that address.
  return ReadIssueListInto(*this, play, reply, expect, issues,
                           [this](TExpectInfo& e) { GetIssueTeams(e.lotid, e.tmurl, e.Teams); });
}

bool TecProtocol::FindIssue(int play, const std::string& issue, TExpectInfo& expect) {
  return FindIssueIn(*this, play, issue, expect,
                     [this](TExpectInfo& e) { GetIssueTeams(e.lotid, e.tmurl, e.Teams); });
}

bool TecProtocol::ReadJPLLKIssueListReply(int play, const std::string& reply,
                                          TJPLLKExpectInfo& expect,
                                          std::vector<std::string>& issues) {
  // These lists take their teams from GetProcessTeams; the row's tmurl is stored but not passed to
  // it.
  return ReadIssueListInto(*this, play, reply, expect, issues,
                           [this](TJPLLKExpectInfo& e) { GetProcessTeams(e.Teams); });
}

bool TecProtocol::FindJPLLKIssue(int play, const std::string& issue, TJPLLKExpectInfo& expect) {
  return FindIssueIn(*this, play, issue, expect,
                     [this](TJPLLKExpectInfo& e) { GetProcessTeams(e.Teams); });
}

bool TecProtocol::GetProjectList(int lottery, int play, std::string& reply,
                                 const std::string& issue) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const std::string lotid = Int(lottery), pid = Int(play);
  TRequestPack pack(ProtocolVersion());
  pack.Add("lotid", lotid).Add("pid", pid).Add("exp", issue);
  // Only lotid, pid and the issue are signed; the list request carries no user fields.
  pack.SignInline(SignatureOf(settings->requestSalt, {lotid, pid, issue}));
  return SendRead(106, pack, reply);
}

bool TecProtocol::ReadProjectListReply(const std::string& reply, TProjectInfos& projects) {
  std::string error;
  return ReadPackedRows(reply, "dt", projects, error) || ReadPayloadFailed(error);
}

bool TecProtocol::GetProjectDetail(int lottery, int play, std::string& reply, int id) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const std::string lotid = Int(lottery), pid = Int(play), sid = Int(id);
  const TUserInfo& u = User();
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).AddInt("ut", u.UserType);
  pack.Add("lotid", lotid).Add("pid", pid).Add("id", sid);
  pack.SignLine(SignatureOf(settings->requestSalt, {u.UserName, u.PassWordMd5, lotid, pid, sid}));
  return SendRead(110, pack, reply);
}

bool TecProtocol::ReadProjectDetailReply(const std::string& reply, TSingleProjectInfo& project,
                                         TMyBuyInfos& buyers) {
  // Cleared first, so an empty payload or a load failure leaves no old buyers. An empty payload
  // also leaves project untouched and returns true.
  buyers.clear();
  TPayload payload;
  std::string error;
  if (!payload.Load(reply, "dt", error)) return ReadPayloadFailed(error);
  if (payload.Empty()) return true;
  FillRecord(FirstElement(payload.Root()), project);
  // The project comes from the payload's first element, and the buyers from the row elements under
  // the root, starting at its first row child.
  return ReadRows(payload, payload.Root().child("row"), buyers, error) || ReadPayloadFailed(error);
}

bool TecProtocol::CreateProject(const TNewProjectInfo& info, std::string& reply, bool alternative) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  const std::string am = FloatToStr(info.am), hn = Int(info.hn);
  // The per-share money is derived from the integer part of am. For am 100.5 and an 3 this calls
  // CalcShareMoney(100, 3); 100000 % 3 = 1, so pm is (10000 / 3 + 1) / 100 = 33.34.
  const std::string pm =
      FloatToStr(CalcShareMoney(static_cast<long long>(std::trunc(info.am)), info.an));
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).AddInt("ut", u.UserType);
  pack.AddInt("lotid", info.lotid).AddInt("pid", info.pid).Add("exp", info.exp);
  pack.Add("am", am).AddInt("an", info.an).Add("hn", hn).Add("pm", pm).AddInt("bs", info.bs);
  pack.Add("tl", info.tl).Add("ct", info.ct).Add("myuser", info.myuser);
  pack.AddInt("isbd", info.isbd).AddFloat("bdm", info.bdm).AddInt("isup", info.isup);
  pack.AddCode(info.code);
  pack.AddInt("bm", u.ClientCode);
  pack.AddInt("isshow", info.isshow).AddInt("ishm", info.ishm).AddInt("isds", info.isds);
  pack.AddInt("isys", info.isys);
  // am, hn and pm are signed as the same strings sent above, so the elements and the signature
  // always agree on their formatting.
  pack.SignInline(SignatureOf(settings->requestSalt, {u.UserName, u.PassWordMd5, am, hn, pm}));
  // alternative picks request type 160, otherwise 108; both send the same pack.
  return SendOnce(alternative ? 160 : 108, pack, reply);
}

bool TecProtocol::ReadCreateProjectReply(const std::string& reply, int& id) {
  std::vector<std::string> v;  // un, um, id, crc
  // A reply without these values or with a bad signature still returns true and leaves id and
  // Money untouched, so callers should preset id.
  if (!ReplyValues(reply, {"un", "um", "id", "crc"}, v)) return true;
  if (!SignatureMatches(v[3], {v[0], v[1], v[2]})) return true;
  // Only Money is updated here; DMoney keeps its value.
  UserInfo.Money = WireFloat(v[1]);
  id = WireInt(v[2]);
  RaiseBalanceChanged();
  return true;
}

bool TecProtocol::UploadCodes(int lottery, int play, std::string& reply, int compressed,
                              int secrecy, const std::string& codes, int id) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  const std::string ut = Int(u.UserType), lotid = Int(lottery), sid = Int(id);
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).Add("ut", ut);
  pack.Add("lotid", lotid).AddInt("pid", play).Add("id", sid);
  pack.AddCode(codes);
  // compressed travels as isys and secrecy as isshow; neither is signed.
  pack.AddInt("isshow", secrecy).AddInt("isys", compressed);
  pack.SignInline(SignatureOf(settings->requestSalt, {u.UserName, u.PassWordMd5, ut, lotid, sid}));
  return SendOnce(124, pack, reply);
}

bool TecProtocol::JoinProject(int lottery, int play, std::string& reply, double amount, int shares,
                              int id) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  const std::string lotid = Int(lottery), sid = Int(id), num = Int(shares);
  const std::string rm = FloatToStr(amount);
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).AddInt("ut", u.UserType);
  pack.Add("lotid", lotid).AddInt("pid", play).Add("id", sid);
  pack.Add("num", num).Add("rm", rm).AddInt("bm", u.ClientCode);
  pack.SignInline(
      SignatureOf(settings->requestSalt, {u.UserName, u.PassWordMd5, sid, lotid, num, rm}));
  return SendOnce(112, pack, reply);
}

namespace {

// CancelProject and CancelJoin share their elements and signature.
TRequestPack CancelPack(std::string_view salt, const TUserInfo& u, int lottery, int play, int id) {
  // UserType is turned into text once, so the ut element and the signature match.
  const std::string ut = Int(u.UserType), lotid = Int(lottery), sid = Int(id);
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).Add("ut", ut);
  pack.Add("lotid", lotid).AddInt("pid", play).Add("id", sid);
  pack.SignInline(SignatureOf(salt, {u.UserName, u.PassWordMd5, ut, lotid, sid}));
  return pack;
}

}  // namespace

bool TecProtocol::CancelProject(int lottery, int play, std::string& reply, int id) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  return SendOnce(120, CancelPack(settings->requestSalt, User(), lottery, play, id), reply);
}

bool TecProtocol::CancelJoin(int lottery, int play, std::string& reply, int myid) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  // myid is sent in the id element, just as CancelProject sends the project id; only the request
  // type differs.
  return SendOnce(122, CancelPack(settings->requestSalt, User(), lottery, play, myid), reply);
}

bool TecProtocol::AddGuarantee(int lottery, int play, std::string& reply, double amount, int shares,
                               int id) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  const std::string ut = Int(u.UserType), lotid = Int(lottery), sid = Int(id);
  const std::string bm = FloatToStr(amount);
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).Add("ut", ut);
  pack.Add("lotid", lotid).AddInt("pid", play).Add("id", sid);
  // The shares go out unsigned in bn, while the amount bm is signed.
  pack.AddInt("bn", shares).Add("bm", bm);
  pack.SignInline(
      SignatureOf(settings->requestSalt, {u.UserName, u.PassWordMd5, ut, lotid, sid, bm}));
  return SendOnce(136, pack, reply);
}

bool TecProtocol::ReadBalanceReply(const std::string& reply) {
  std::vector<std::string> v;  // un, um, dm, crc
  if (!ReplyValues(reply, {"un", "um", "dm", "crc"}, v)) return true;
  // Only un and um are signed; dm is stored without being covered by the signature. A bad or
  // missing reply still returns true with the balances unchanged.
  if (!SignatureMatches(v[3], {v[0], v[1]})) return true;
  UserInfo.Money = WireFloat(v[1]);
  UserInfo.DMoney = WireFloat(v[2]);
  RaiseBalanceChanged();
  return true;
}

bool TecProtocol::SignatureMatches(std::string_view crc,
                                   std::initializer_list<std::string_view> inputs) {
  const ServiceSettings* settings = Settings();
  // Without settings no signature can be computed, so every signed reply is then treated as not
  // matching.
  return settings != nullptr && SameText(crc, SignatureOf(settings->requestSalt, inputs));
}

}  // namespace zer
