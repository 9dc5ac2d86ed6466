// TecProtocol: login, version, registration, personal data, statement, web addresses.
#include "core/common/Settings.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/protocol/RequestPack.h"
#include "core/protocol/ecProtocol.h"
#include "core/protocol/ecReaders.h"

namespace zer {

namespace {

// Gives the decimal text of a number. Where the same string goes into an element and into the
// signature inputs, both see identical characters.
std::string Int(long long value) {
  return std::to_string(value);
}

// Each '|' becomes two CR LF pairs, so "a|b" turns into "a", a blank line, then "b"; every other
// byte is copied unchanged.
std::string ReplaceBars(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '|')
      out += "\r\n\r\n";
    else
      out += c;
  }
  return out;
}

}  // namespace

bool TecProtocol::Login(const std::string& userName, const std::string& password,
                        std::string& reply) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  std::string pw = password;
  // The password is sent and signed as its MD5 digest. A digest that fails or is not 32 characters
  // long stops the login before anything is sent.
  if (!TMd5Encrypt::Md5Str(pw) || pw.size() != 32) {
    LastError = kPasswordDigestError;
    return false;
  }
  // The guid and vf come from the pinned copy when PinUser was called, otherwise from UserInfo.
  const TUserInfo& u = User();
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", userName).Add("pw", pw).Add("guid", u.Guid).Add("vf", u.Vf);
  pack.SignInline(SignatureOf(settings->requestSalt, {userName, pw, u.Guid, u.Vf}));
  return SendRead(100, pack, reply);
}

bool TecProtocol::ReadLoginReply(const std::string& reply) {
  std::vector<std::string> v;  // un, um, dm, ut, sid, crc
  // Only un, um and sid are signed; dm and ut are taken without a signature check. A reply that
  // lacks any value or fails the check marks the user logged out yet returns true, so callers
  // learn the outcome from UserInfo.IsLogin.
  if (!ReplyValues(reply, {"un", "um", "dm", "ut", "sid", "crc"}, v) ||
      !SignatureMatches(v[5], {v[0], v[1], v[4]})) {
    UserInfo.IsLogin = false;
    return true;
  }
  UserInfo.UserName = v[0];
  UserInfo.Money = WireFloat(v[1]);
  UserInfo.DMoney = WireFloat(v[2]);
  UserInfo.UserType = WireInt(v[3]);
  UserInfo.Sid = v[4];
  UserInfo.IsLogin = true;
  // Raised only after the balances are stored, so what it reports reads the new values.
  RaiseBalanceChanged();
  return true;
}

bool TecProtocol::CheckVersion(int startKind, const std::string& guid, std::string& reply) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  // Version.dat is read first so that the pack built below sends the version it holds. A failure
  // of either file step ends the check before anything is sent.
  if (!ReadVersionFile()) return false;
  std::string agent;
  if (!ReadAgentInfo(agent)) return false;
  TRequestPack pack(ProtocolVersion());
  pack.AddInt("st", startKind).AddTagText(agent).Add("guid", guid);
  pack.SignLine(SignatureOf(settings->requestSalt, {guid}));
  return SendRead(130, pack, reply);
}

bool TecProtocol::CheckUserName(const std::string& userName) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", userName);
  pack.SignInline(SignatureOf(settings->requestSalt, {userName}));
  std::string reply;
  // The reply is dropped: the result is only whether the type 140 request went through and its
  // envelope was accepted, so false covers network errors too, with the reason in LastError.
  return SendRead(140, pack, reply);
}

bool TecProtocol::GetRegQuestions(const std::string& url, TRegQuestions& questions) {
  questions.clear();
  std::string page;
  TXmlText doc;
  // A failed download and an unparsable page both end with the network message, replacing any
  // message HttpGet left.
  if (!HttpGet(url, page) || !doc.Load(std::move(page))) {
    LastError = kNetworkErrorMessage;
    return false;
  }
  // Every element child of the root becomes one question. Text and comment nodes are skipped, and
  // an id that is not a number gives 0.
  for (pugi::xml_node row = doc.Root().first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    TRegQuestion& q = questions.emplace_back();
    q.Id = WireInt(row.attribute("id").value());
    q.Msg = row.attribute("msg").value();
  }
  return true;
}

bool TecProtocol::Register(const TUserRegist& r, std::string& reply) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", r.un).Add("pw", r.pw).Add("pwf", r.pwf).Add("tn", r.tn).Add("ic", r.ic);
  pack.Add("sx", r.sx).Add("bd", r.bd).Add("mb", r.mb).Add("tp", r.tp).Add("wk", r.wk);
  pack.Add("ed", r.ed).Add("cu", r.cu).Add("pv", r.pv).Add("ct", r.ct).Add("ad", r.ad);
  pack.Add("pc", r.pc).Add("bc", r.bc).Add("bn", r.bn).Add("bz", r.bz).Add("bt", r.bt);
  pack.Add("em", r.em).Add("qq", r.qq).AddInt("que", r.que).Add("anw", r.anw);
  pack.Add("cf", r.cf).Add("cf2", r.cf2);
  // Only un, pw, pwf, tn and bc are signed; the other fields travel unsigned.
  pack.SignInline(SignatureOf(settings->requestSalt, {r.un, r.pw, r.pwf, r.tn, r.bc}));
  // Sent once: a lost reply must not turn a registration that worked into "name taken".
  return SendOnce(102, pack, reply, kCheckRegistrationAdvice);
}

bool TecProtocol::GetUserProfile(std::string& reply) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).AddInt("ut", u.UserType).Add("sid", u.Sid);
  pack.SignLine(SignatureOf(settings->requestSalt, {u.UserName, u.PassWordMd5, u.Sid}));
  return SendRead(144, pack, reply);
}

bool TecProtocol::ReadUserProfileReply(const std::string& reply, TUserDetail& detail) {
  TPayload payload;
  std::string error;
  if (!payload.Load(reply, "dt", error)) return ReadPayloadFailed(error);
  // An empty payload still counts as success and leaves detail as it was; otherwise only the first
  // element is read into it.
  if (!payload.Empty()) FillRecord(FirstElement(payload.Root()), detail);
  return true;
}

bool TecProtocol::ModifyUserInfo(int kind, const TUserRegist& r, std::string& reply) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  TRequestPack pack(ProtocolVersion());
  // r.pwf goes out as "pwn" here, while Register sends it as "pwf".
  pack.AddInt("type", kind).Add("un", r.un).Add("pw", r.pw).Add("pwn", r.pwf);
  pack.Add("sx", r.sx).Add("bd", r.bd).Add("mb", r.mb).Add("tp", r.tp).Add("ad", r.ad);
  pack.Add("pc", r.pc).Add("em", r.em).Add("qq", r.qq).Add("bc", r.bc).Add("bn", r.bn);
  pack.Add("bz", r.bz).Add("bt", r.bt).Add("sid", u.Sid);
  // The signature starts from the session's user name, not r.un, and includes r.tn although tn is
  // not among the sent elements.
  pack.SignInline(SignatureOf(settings->requestSalt, {u.UserName, r.pw, r.pwf, r.tn, r.bc, u.Sid}));
  // Sent once: a resent password change would be refused with the old password.
  return SendOnce(142, pack, reply, kCheckChangeAdvice);
}

bool TecProtocol::GetAccountDetail(int tradeType, const std::string& startDate,
                                   const std::string& endDate, std::string& reply) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  // tid is built once so the element and the signature see the same text; the dates are sent but
  // not signed.
  const std::string tid = Int(tradeType);
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).Add("tid", tid);
  pack.Add("st", startDate).Add("et", endDate);
  pack.SignLine(SignatureOf(settings->requestSalt, {u.UserName, u.PassWordMd5, tid}));
  return SendRead(116, pack, reply);
}

bool TecProtocol::ReadAccountDetailReply(const std::string& reply, TUserTradeInfos& trades) {
  std::string error;
  // On a read failure the result comes from ReadPayloadFailed, given the reader's error text.
  return ReadPackedRows(reply, "dt", trades, error) || ReadPayloadFailed(error);
}

bool TecProtocol::GetRecordTarget(int lottery, int play, int recordId,
                                  const std::string& businessNumber,
                                  const std::string& businessSort, std::string& reply) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  const std::string lotid = Int(lottery), pid = Int(play), rid = Int(recordId);
  TRequestPack pack(ProtocolVersion());
  pack.Add("un", u.UserName).Add("pw", u.PassWordMd5).AddInt("ut", u.UserType);
  pack.Add("lotid", lotid).Add("pid", pid).Add("bsort", businessSort);
  pack.Add("bnum", businessNumber).Add("rid", rid);
  // bsort and bnum are sent but not signed.
  pack.SignLine(SignatureOf(settings->requestSalt, {u.UserName, u.PassWordMd5, lotid, pid, rid}));
  return SendRead(154, pack, reply);
}

bool TecProtocol::ReadRecordTargetReply(const std::string& reply, int& id, int& idType) {
  TXmlText doc;
  // An unparsable reply returns true and leaves both outputs untouched. Each output is also
  // written only when its element is present, so callers set defaults beforehand.
  if (!doc.Load(reply)) return true;
  bool found = false;
  std::string text = ChildText(doc.Root(), "id", &found);
  if (found) id = WireInt(text);
  text = ChildText(doc.Root(), "idtype", &found);
  if (found) idType = WireInt(text);
  return true;
}

bool TecProtocol::GetBankList(const std::string& url, std::string& bank, std::string& cash,
                              std::string& post) {
  std::string page;
  TXmlText doc;
  if (!HttpGet(url, page) || !doc.Load(std::move(page))) {
    LastError = kNetworkErrorMessage;
    return false;
  }
  // In each of the three texts, every '|' separator is turned into a blank-line break.
  bank = ReplaceBars(ChildText(doc.Root(), "Bank"));
  post = ReplaceBars(ChildText(doc.Root(), "Post"));
  cash = ReplaceBars(ChildText(doc.Root(), "Cash"));
  return true;
}

bool TecProtocol::GetWebUrl(int kind, int lottery, std::string& reply, const std::string& function,
                            const std::string& issue, int id, int play) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TUserInfo& u = User();
  const std::string type = Int(kind);
  TRequestPack pack(ProtocolVersion());
  pack.Add("type", type).Add("un", u.UserName).Add("pw", u.PassWordMd5).AddInt("ut", u.UserType);
  pack.AddInt("lotid", lottery).AddInt("pid", play).AddInt("id", id).Add("exp", issue);
  pack.Add("sid", u.Sid).Add("fun", function);
  // type is signed first, then the user name, digest, sid and fun; lotid, pid, id and exp are not
  // signed.
  pack.SignInline(
      SignatureOf(settings->requestSalt, {type, u.UserName, u.PassWordMd5, u.Sid, function}));
  return SendRead(126, pack, reply);
}

bool TecProtocol::ReadWebUrlReply(const std::string& reply, std::string& url) {
  TXmlText doc;
  // An unparsable reply yields an empty url and still returns true, so callers test url rather
  // than the result.
  url = doc.Load(reply) ? ChildText(doc.Root(), "url") : std::string();
  return true;
}

}  // namespace zer
