// TecProtocol: the user's purchases and chase plans, match data and team lists.
#include "core/common/GbkCodec.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/protocol/RequestPack.h"
#include "core/protocol/ecProtocol.h"
#include "core/protocol/ecReaders.h"

namespace zer {

namespace {

std::string Int(long long value) {
  return std::to_string(value);
}

// Length of the GBK character starting at byte i.
size_t GbkCharLength(std::string_view gbk, size_t i) {
  // A lead byte of 0x81 or above counts as two bytes only when another byte follows it, so a lone
  // lead byte at the very end counts as one and the walk never reads past the string.
  return static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size() ? 2 : 1;
}

// The longest whole-character prefix of at most limit bytes.
size_t GbkPrefixLength(std::string_view gbk, size_t limit) {
  // Steps one whole character at a time and stops before the character that would end past limit,
  // so a two-byte character is never split. Example: a one-byte character then two-byte
  // characters, limit 6: i goes 0, 1, 3, 5, and the next end would be 7, so the result is 5.
  size_t i = 0;
  while (i < gbk.size()) {
    size_t next = i + GbkCharLength(gbk, i);
    if (next > limit) break;
    i = next;
  }
  return i;
}

// Fetches a static page and parses it; false when either fails.
bool FetchPage(TecProtocol& protocol, const std::string& url, TXmlText& doc) {
  std::string page;
  // The short-circuit skips parsing when the fetch fails, and the page is moved into the parser
  // rather than copied.
  return protocol.HttpGet(url, page) && doc.Load(std::move(page));
}

// The value AttrOrChild reads for that name, passed through ShortTeamName.
std::string TeamName(pugi::xml_node row, const char* name) {
  return ShortTeamName(AttrOrChild(row, name));
}

}  // namespace

// Lengths are measured in GBK bytes. Seven or more bytes are cut to the longest whole-character
// prefix of at most 6 bytes, for example a four-character name of 8 bytes keeps its first three
// characters. Exactly 4 bytes with a character boundary at byte 2, such as a two-character name,
// get a full-width space between the halves. Every other name comes back unchanged.
std::string ShortTeamName(std::string_view name) {
  const std::string gbk = Utf8ToGbk(name);
  if (gbk.size() >= 7) return GbkToUtf8(std::string_view(gbk).substr(0, GbkPrefixLength(gbk, 6)));
  if (gbk.size() == 4 && GbkPrefixLength(gbk, 2) == 2)
    return GbkToUtf8(gbk.substr(0, 2)) + "　" + GbkToUtf8(gbk.substr(2));
  return std::string(name);
}

// Request 114 is signed with the salt over the user name and password hash only. A missing
// settings object returns false with LastError already set by Settings().
bool TecProtocol::GetMyTrades(int lottery, int play, std::string& reply, const std::string& period,
                              int days, int settled) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).AddInt("lotid", lottery).AddInt("pid", play);
  pack.AddInt("isjs", settled).Add("exp", period).AddInt("day", days);
  pack.SignInline(SignatureOf(settings->requestSalt, {u.UserName, u.PassWordMd5}));
  return SendRead(114, pack, reply);
}

// Rows are cleared first. An empty payload gives true with no records, and any failure copies the
// payload error into LastError.
bool TecProtocol::ReadMyTradesReply(const std::string& reply, TSearchBuyRecords& records) {
  std::string error;
  return ReadPackedRows(reply, "dt", records, error) || ReadPayloadFailed(error);
}

// The lottery and plan id are turned into text once so that the pack and the signature carry the
// same strings. The parameters take endDate before startDate, but they go out as "stm" = startDate
// and "etm" = endDate.
bool TecProtocol::GetChaseList(int lottery, int play, std::string& reply,
                               const std::string& endDate, const std::string& startDate, int planId,
                               int kind) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  const std::string lotid = Int(lottery), mid = Int(planId);
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).Add("lotid", lotid).AddInt("pid", play);
  pack.AddInt("tt", kind).Add("mid", mid).Add("stm", startDate).Add("etm", endDate);
  pack.Add("sid", u.Sid);
  pack.SignLine(SignatureOf(settings->requestSalt, {u.UserName, u.PassWordMd5, lotid, mid, u.Sid}));
  return SendRead(146, pack, reply);
}

bool TecProtocol::ReadChaseListReply(const std::string& reply, TSuperAddRecs& plans) {
  std::string error;
  return ReadPackedRows(reply, "dt", plans, error) || ReadPayloadFailed(error);
}

// The payload's first element is the plan: its attributes fill plan and its child elements become
// the periods. An empty payload returns true with periods emptied and plan untouched.
bool TecProtocol::ReadChaseDetailReply(const std::string& reply, TSuperAddRec& plan,
                                       TSuperAddDetails& periods) {
  periods.clear();
  TPayload payload;
  std::string error;
  if (!payload.Load(reply, "dt", error)) return ReadPayloadFailed(error);
  if (payload.Empty()) return true;
  pugi::xml_node planRow = FirstElement(payload.Root());
  FillRecord(planRow, plan);
  // ReadRows appends nothing when it fails, so the periods stay empty after clear().
  return ReadRows(payload, planRow, periods, error) || ReadPayloadFailed(error);
}

// The signature covers the user name, password hash, lottery text and session id. It is sent with
// SendOnce, not SendRead like the other requests here.
bool TecProtocol::StopChase(int lottery, int play, std::string& reply, int periodId, int planId,
                            int kind) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  const std::string lotid = Int(lottery);
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).Add("lotid", lotid).AddInt("pid", play);
  pack.AddInt("tt", kind).AddInt("mid", planId).AddInt("cid", periodId).Add("sid", u.Sid);
  pack.SignLine(SignatureOf(settings->requestSalt, {u.UserName, u.PassWordMd5, lotid, u.Sid}));
  return SendOnce(148, pack, reply);
}

// The balances are taken only from a signed reply, like every other balance reply.
bool TecProtocol::ReadStopChaseReply(const std::string& reply) {
  return ReadBalanceReply(reply);
}

// Only the project's lottery, period and session id are sent. The pack is unsigned and no settings
// are read here.
bool TecProtocol::GetMatchInfo(const TSingleProjectInfo& project, std::string& reply) {
  TRequestPack pack(ProtocolVersion());
  pack.AddInt("lotid", project.lotid).Add("exp", project.exp).Add("sid", User().Sid);
  return SendRead(190, pack, reply);
}

bool TecProtocol::ReadMatchInfoReply(const std::string& reply, TBdSearchInfos& matches) {
  std::string error;
  return ReadPackedRows(reply, "dt", matches, error) || ReadPayloadFailed(error);
}

bool TecProtocol::GetPeriodicalTeams(int lottery, const std::string& period,
                                     std::string& initiationEnd, std::string& end,
                                     std::string& uploadEnd, TMatchTeams& teams) {
  // Only lotteries 1, 15 and 17 have a page. Any other value returns false before anything is
  // fetched, leaving every output untouched.
  const char* pattern = lottery == 1    ? "/Info/sfc/Periodical/P_%s_File.xml"
                        : lottery == 15 ? "/Info/ZC6/Periodical/p_%s_file.xml"
                        : lottery == 17 ? "/Info/jq4/Periodical/P_%s_File.xml"
                                        : nullptr;
  if (pattern == nullptr) return false;
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  // The period goes into a path: encoded, so it can name no other file.
  std::string path = pattern;
  path.replace(path.find("%s"), 2, UrlEncode(period));
  TXmlText doc;
  // A failed fetch or parse returns false before teams is cleared, so the caller's old list
  // survives.
  if (!FetchPage(*this, settings->mainHost + path, doc)) return false;
  pugi::xml_node root = doc.Root();
  initiationEnd = ChildText(root, "DshmFaEndTime");
  end = ChildText(root, "DshmEndTime");
  uploadEnd = ChildText(root, "DshmUpEndTime");
  teams.clear();
  for (pugi::xml_node row = root.child("MatchTeams").first_child(); row; row = row.next_sibling()) {
    // Text and comment nodes between rows are skipped.
    if (row.type() != pugi::node_element) continue;
    TMatchTeam& team = teams.emplace_back();
    team.OrderNum = WireInt(AttrOrChild(row, "OrderNum"));
    // Lottery 17 rows name a single team, so Guest keeps its default.
    if (lottery == 17) {
      team.Home = TeamName(row, "TeamName");
    } else {
      team.Home = TeamName(row, "HomeTeamName");
      team.Guest = TeamName(row, "GuestTeamName");
    }
  }
  return true;
}

// The list is reset to 14 blank teams before fetching, so even a failed fetch leaves 14 blanks.
// Valid rows fill the slots in order and extra rows append. Example: 9 valid rows fill slots 0 to
// 8 and leave 9 to 13 blank, while 16 rows give 16 entries.
bool TecProtocol::GetIssueTeams(int /*lottery*/, const std::string& url, TVSTeams& teams) {
  teams.assign(14, TVSTeam());
  TXmlText doc;
  if (!FetchPage(*this, url, doc)) return false;
  size_t next = 0;
  for (pugi::xml_node row = doc.Root().child("MatchTeams").first_child(); row;
       row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    bool single = false, home = false, guest = false;
    AttrOrChild(row, "TeamName", &single);
    AttrOrChild(row, "HomeTeamName", &home);
    AttrOrChild(row, "GuestTeamName", &guest);
    // A row counts only when it names a single team or both a home and a guest team.
    if (!single && !(home && guest)) continue;
    if (next == teams.size()) teams.emplace_back();
    TVSTeam& team = teams[next++];
    if (single) {
      team.Home = TeamName(row, "TeamName");
    } else {
      team.Home = TeamName(row, "HomeTeamName");
      team.Guest = TeamName(row, "GuestTeamName");
    }
  }
  return true;
}

bool TecProtocol::GetProcessTeams(TJPLLKTeams& teams) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  TXmlText doc;
  if (!FetchPage(*this, settings->mainHost + "/b_trade/ay/xml/process.xml", doc)) return false;
  teams.clear();
  // Each element row gives a name and four pairs read from "s1".."s4" and "r1".."r4". Index i
  // holds number i + 1.
  for (pugi::xml_node row = doc.Root().first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    TJPLLKTeam& team = teams.emplace_back();
    team.Name = AttrOrChild(row, "name");
    for (size_t i = 0; i < 4; ++i) {
      team.s[i] = AttrOrChild(row, ("s" + std::to_string(i + 1)).c_str());
      team.r[i] = AttrOrChild(row, ("r" + std::to_string(i + 1)).c_str());
    }
  }
  return true;
}

}  // namespace zer
