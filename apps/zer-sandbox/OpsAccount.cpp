// Account operations: login, registration, personal data, statement, addresses.

#include <cctype>

#include "Clock.h"
#include "Db.h"
#include "Ledger.h"
#include "Money.h"
#include "Operations.h"
#include "Secrets.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"

namespace zer::sandbox {

namespace {

// Caps the rows that one statement query returns. It is bound as the LIMIT of a query sorted
// newest first, so only the newest 2000 matching rows are sent.
constexpr int kMaxStatementRows = 2000;

// The e-mail rules of the registration window.
bool IsValidEmail(std::string_view email) {
  size_t at = email.find('@');
  if (email.empty() || at == std::string_view::npos || email.find('@', at + 1) != email.npos)
    return false;
  // Rejects text that ends at the '@' (such as "a@"), a leading dot, and a doubled dot anywhere.
  if (at + 1 >= email.size() || email.front() == '.' || email.find("..") != email.npos)
    return false;
  if ((at > 0 && email[at - 1] == '.') || email[at + 1] == '.') return false;
  // Only ASCII letters, digits, '-', '_', '.' and '@' pass. The cast to unsigned char keeps
  // multibyte UTF-8 bytes out of isalnum's negative range, and such bytes fail.
  for (char c : email)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
          c == '@'))
      return false;
  size_t dot = email.rfind('.');
  return dot != email.npos && dot > at && dot + 1 < email.size();
}

// Empty text passes. Only the length cap and ASCII '0'..'9' are checked, so a caller that needs an
// exact length must test the size itself.
bool AllDigits(std::string_view text, size_t maxLength) {
  if (text.size() > maxLength) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Length of a UTF-8 text in characters.
size_t CharCount(std::string_view text) {
  size_t count = 0;
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx). A two-character Chinese
  // name takes six bytes and counts as 2.
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

bool IsPasswordLength(std::string_view password) {
  size_t n = CharCount(password);
  // The bounds are in characters, not bytes: "密码123" is 5 characters and fails, although it is 9
  // bytes long.
  return n >= 6 && n <= 15;
}

// Accepts 32 hex characters in either case. OpModifyUserInfo takes such input as a digest that is
// already computed, not as a password.
bool IsHexDigest(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

Reply OpLogin(OpContext& ctx) {
  std::optional<User> user = FindUser(ctx.db, ctx.Get("un"));
  // An unknown name and a wrong password get the same failure text. A session is opened only after
  // the check passes.
  if (!user || !ctx.passwords.Check(ctx.db, *user, ctx.Get("pw"), Secret::Login))
    return ctx.Fail("用户名或密码错误！");
  std::string sid = OpenSession(ctx.db, user->id, ctx.Get("guid"), ctx.Get("vf"), ctx.now);
  // BalanceReply is given the new session id under "sid", and the user type ut is added
  // afterwards.
  Reply reply = BalanceReply(ctx, *user, "sid", sid);
  reply.Set("ut", user->ut);
  return reply;
}

// Makes the same two checks that OpRegister makes first, and answers without writing anything.
Reply OpCheckUserName(OpContext& ctx) {
  const std::string& name = ctx.Get("un");
  if (!IsValidUserName(name)) return ctx.Fail("用户名须为2到16个字母、数字、下划线或汉字！");
  if (FindUser(ctx.db, name)) return ctx.Fail("该用户名已被注册，请换一个！");
  return ctx.Ok();
}

// The checks run in this order and the first failure is answered. Nothing is written until every
// check has passed, and name uniqueness rests on the FindUser lookup.
Reply OpRegister(OpContext& ctx) {
  const std::string& name = ctx.Get("un");
  if (!IsValidUserName(name)) return ctx.Fail("用户名须为2到16个字母、数字、下划线或汉字！");
  if (FindUser(ctx.db, name)) return ctx.Fail("该用户名已被注册，请换一个！");
  // pwf carries the login password and pw the betting password. Both are trimmed before the length
  // rule and the hashing, so outer spaces are never part of either secret.
  std::string loginPassword = Trim(ctx.Get("pwf"));
  std::string bettingPassword = Trim(ctx.Get("pw"));
  if (!IsPasswordLength(loginPassword)) return ctx.Fail("普通密码长度不正确！");
  if (!IsPasswordLength(bettingPassword)) return ctx.Fail("投注密码长度不正确！");
  std::string realName = Trim(ctx.Get("tn"));
  // The 20 is counted in characters, so a name of 20 Chinese characters (60 bytes) passes.
  if (realName.empty() || CharCount(realName) > 20) return ctx.Fail("真实姓名不正确！");
  if (!IsValidEmail(ctx.Get("em"))) return ctx.Fail("邮箱地址格式不正确！");
  if (ctx.Int("que") <= 0) return ctx.Fail("请选择密码提示问题！");
  // The answer is trimmed for this test and again when it is hashed below, so the stored hash is
  // of the trimmed text.
  if (Trim(ctx.Get("anw")).empty()) return ctx.Fail("提示问题回答不能为空！");

  std::string pwSalt, pwHash, paySalt, payHash, anwSalt, anwHash;
  // Each of the three secrets is first digested with DigestOfPassword, and NewDigestHash then
  // fills its own salt and hash pair.
  NewDigestHash(DigestOfPassword(loginPassword), pwSalt, pwHash);
  NewDigestHash(DigestOfPassword(bettingPassword), paySalt, payHash);
  NewDigestHash(DigestOfPassword(Trim(ctx.Get("anw"))), anwSalt, anwHash);
  // Thirty columns match thirty placeholders. BindAll binds in argument order, so its arguments
  // must follow the column list exactly.
  Stmt insert(ctx.db,
              "INSERT INTO users(name, pw_salt, pw_hash, pay_salt, pay_hash, rt, ic, sx, bd, mb, "
              "tp, wk, ed, cu, pv, ct, ad, pc, bc, bn, bz, bt, em, qq, que, anw_salt, anw_hash, "
              "cf, cf2, created) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
              "?,?)");
  // sx defaults to 1 when absent. The other optional fields are stored as sent, without the format
  // checks that OpModifyUserInfo applies to pc, tp and qq.
  insert.BindAll(name, pwSalt, pwHash, paySalt, payHash, realName, ctx.Get("ic"), ctx.Int("sx", 1),
                 ctx.Get("bd"), ctx.Get("mb"), ctx.Get("tp"), ctx.Get("wk"), ctx.Get("ed"),
                 ctx.Get("cu"), ctx.Get("pv"), ctx.Get("ct"), ctx.Get("ad"), ctx.Get("pc"),
                 ctx.Get("bc"), ctx.Get("bn"), ctx.Int("bz"), ctx.Int("bt"), ctx.Get("em"),
                 ctx.Get("qq"), ctx.Int("que"), anwSalt, anwHash, ctx.Get("cf"), ctx.Get("cf2"),
                 ctx.now);
  insert.Run();
  Reply reply = ctx.Ok();
  reply.Set("un", name);
  return reply;
}

Reply OpCheckVersion(OpContext& ctx) {
  Reply reply = ctx.Ok();
  reply.Set("ver", "1.60");
  return reply;
}

Reply OpGetUserProfile(OpContext& ctx) {
  Stmt stmt(ctx.db,
            "SELECT name, rt, sx, bd, ad, cu, pv, ct, tp, mb, pc, wk, ed, qq, em, bc, bn, bz, bt "
            "FROM users WHERE id = ?");
  // ctx.user is dereferenced without a test, so this operation needs a logged-in user.
  stmt.Bind(1, ctx.user->id);
  if (!stmt.Step()) return ctx.Fail("用户不存在！");
  Rows rows;
  pugi::xml_node row = rows.Add();
  // The names follow the SELECT order one to one. The pc column alone is sent under another name,
  // "zc", and the 19 entries must match the loop bound.
  const char* names[] = {"un", "rt", "sx", "bd", "ad", "cu", "pv", "ct", "tp", "mb",
                         "zc", "wk", "ed", "qq", "em", "bc", "bn", "bz", "bt"};
  // Every column is sent through Text, including the numeric sx, bz and bt.
  for (int c = 0; c < 19; ++c) Attr(row, names[c], stmt.Text(c));
  Reply reply = ctx.Ok();
  reply.Set("dt", rows.Packed());
  return reply;
}

Reply OpModifyUserInfo(OpContext& ctx) {
  int64_t id = ctx.user->id;
  // type 1 changes the password, 2 the contact details and 3 the bank card. Any other value, or a
  // missing one, is refused.
  switch (ctx.Int("type")) {
    case 1: {
      std::string next = Trim(ctx.Get("pwn"));
      std::string digest;
      // A 32-hex-digit input is stored uppercased as the digest itself. Any other input must be a
      // 6 to 15 character password and is digested here, so a password that happens to be 32 hex
      // characters is taken as a digest.
      if (IsHexDigest(next))
        digest = UpperCase(next);
      else if (IsPasswordLength(next))
        digest = DigestOfPassword(next);
      else
        return ctx.Fail("新密码长度不正确！");
      // The client signs every later request with the new password.
      SetPassword(ctx.db, id, digest, Secret::Login);
      // The betting secret gets the same digest as the login secret, so after this change the two
      // passwords set separately at registration are one.
      SetPassword(ctx.db, id, digest, Secret::Betting);
      ctx.passwords.Forget(id);
      return ctx.Ok();
    }
    case 2: {
      std::string pc = Trim(ctx.Get("pc")), tp = Trim(ctx.Get("tp")), qq = Trim(ctx.Get("qq"));
      // The postcode is optional. When given it must be exactly six digits, since AllDigits(pc, 6)
      // alone would also accept "123".
      if (!pc.empty() && !(pc.size() == 6 && AllDigits(pc, 6))) return ctx.Fail("邮编格式不正确！");
      // The phone may be empty or any run of digits and '-', with no length limit.
      for (char c : tp)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-'))
          return ctx.Fail("联系电话格式不正确！");
      // Unlike the postcode, phone and QQ, the e-mail is required and must pass IsValidEmail.
      if (!IsValidEmail(ctx.Get("em"))) return ctx.Fail("邮箱格式不正确！");
      // QQ may be empty or up to 11 digits.
      if (!AllDigits(qq, 11)) return ctx.Fail("QQ号码格式不正确！");
      Stmt stmt(ctx.db, "UPDATE users SET ad = ?, pc = ?, tp = ?, em = ?, qq = ? WHERE id = ?");
      stmt.Bind(1, ctx.Get("ad")).Bind(2, pc).Bind(3, tp).Bind(4, ctx.Get("em")).Bind(5, qq);
      stmt.Bind(6, id).Run();
      return ctx.Ok();
    }
    case 3: {
      if (Trim(ctx.Get("bc")).empty()) return ctx.Fail("请输入银行卡号码！");
      if (Trim(ctx.Get("bn")).empty()) return ctx.Fail("请输入银行卡开户银行！");
      // The default of -1 makes a missing bz or bt fail the range check: bz must be 0 or 1, and bt
      // 0 to 3.
      int bz = ctx.Int("bz", -1), bt = ctx.Int("bt", -1);
      if (bz < 0 || bz > 1 || bt < 0 || bt > 3) return ctx.Fail("银行卡信息不正确！");
      Stmt stmt(ctx.db, "UPDATE users SET bc = ?, bn = ?, bz = ?, bt = ? WHERE id = ?");
      stmt.Bind(1, Trim(ctx.Get("bc"))).Bind(2, Trim(ctx.Get("bn"))).Bind(3, bz).Bind(4, bt);
      stmt.Bind(5, id).Run();
      return ctx.Ok();
    }
    default:
      return ctx.Fail("不支持的修改类型！");
  }
}

Reply OpGetAccountDetail(OpContext& ctx) {
  const std::string &from = ctx.Get("st"), &to = ctx.Get("et");
  // from > to compares the two texts byte by byte, and this runs only after both have passed
  // IsDateText.
  if (!IsDateText(from) || !IsDateText(to)) return ctx.Fail("查询日期格式不正确！");
  if (from > to) return ctx.Fail("开始日期不能晚于结束日期！");
  // tid 0 selects every transaction type through the ?4 = 0 test in the query. A missing tid
  // defaults to -1 and is refused.
  int tid = ctx.Int("tid", -1);
  if (tid < 0) return ctx.Fail("交易类型不正确！");
  // Numbered parameters let ?4 serve both the all-types test and the tid match. substr(time, 1,
  // 10) compares only the first ten characters of time with the bounds, so rows on both end dates
  // are included.
  Stmt stmt(ctx.db,
            "SELECT id, inout, tid, target_id, sn, pc, amount, fee, balance, time, con, lotid, "
            "playid, target_kind FROM statements WHERE user_id = ?1 AND substr(time, 1, 10) "
            "BETWEEN ?2 AND ?3 AND (?4 = 0 OR tid = ?4) ORDER BY time DESC, id DESC LIMIT ?5");
  stmt.Bind(1, ctx.user->id).Bind(2, from).Bind(3, to).Bind(4, tid).Bind(5, kMaxStatementRows);
  Rows rows;
  while (stmt.Step()) {
    pugi::xml_node row = rows.Add();
    Attr(row, "id", stmt.Int(0));
    Attr(row, "inout", stmt.Int(1));
    Attr(row, "tid", stmt.Int(2));
    Attr(row, "sid", stmt.Int(3));
    Attr(row, "sn", stmt.Text(4));
    // Every row carries the caller's own name, since the query reads only statements with their
    // user_id.
    Attr(row, "un", ctx.user->name);
    Attr(row, "pc", stmt.Text(5));
    // amount, fee and balance come from integer columns and are formatted by FenText.
    Attr(row, "pm", FenText(stmt.Int(6)));
    Attr(row, "hm", FenText(stmt.Int(7)));
    Attr(row, "hp", FenText(stmt.Int(8)));
    Attr(row, "time", stmt.Text(9));
    Attr(row, "con", stmt.Text(10));
    Attr(row, "lotid", stmt.Int(11));
    Attr(row, "playid", stmt.Int(12));
    // pid repeats target_id only when the row's target kind is Target::Project; rows of any other
    // kind send 0.
    Attr(row, "pid", stmt.Int(13) == static_cast<int>(Target::Project) ? stmt.Int(3) : 0);
  }
  Reply reply = ctx.Ok();
  reply.Set("dt", rows.Packed());
  return reply;
}

Reply OpGetRecordTarget(OpContext& ctx) {
  // The target counts as found only if one of the caller's own statements names this kind and id,
  // with the same lotid and playid.
  int kind = ctx.Int("bsort"), target = ctx.Int("rid");
  Stmt stmt(ctx.db,
            "SELECT 1 FROM statements WHERE user_id = ? AND target_kind = ? AND target_id = ? "
            "AND lotid = ? AND playid = ? LIMIT 1");
  stmt.Bind(1, ctx.user->id).Bind(2, kind).Bind(3, target).Bind(4, ctx.Int("lotid"));
  stmt.Bind(5, ctx.Int("pid"));
  // The Target::None kind is refused first, and the short circuit then skips the query.
  if (kind == static_cast<int>(Target::None) || !stmt.Step())
    return ctx.Fail("没有找到该记录对应的方案！");
  Reply reply = ctx.Ok();
  reply.Set("id", target).Set("idtype", kind);
  return reply;
}

Reply OpGetWebUrl(OpContext& ctx) {
  const std::string& base = ctx.baseUrl;
  int lotid = ctx.Int("lotid"), pid = ctx.Int("pid");
  std::string url;
  // A missing type defaults to -1 and reaches the failure. Only 1, 2, 4, 5, 7 and 9 give a page.
  switch (ctx.Int("type", -1)) {
    case 1:
    case 2:
      // The initiator's pages: record and badges.
      url = base + "/web/user.aspx?kind=" + ctx.Get("type") + "&name=" + UrlEncode(ctx.Get("fun"));
      break;
    case 4:
      // lotid and pid are written from their parsed integers, so non-numeric input becomes
      // whatever ctx.Int returned.
      url =
          base + "/web/sample.aspx?lotid=" + std::to_string(lotid) + "&pid=" + std::to_string(pid);
      break;
    case 5:
      url = base + "/web/member.aspx";
      break;
    case 7:
      url = base + "/static/questions.xml";
      break;
    case 9:
      url = base + "/static/banks.xml";
      break;
    default:
      return ctx.Fail("没有这种页面！");
  }
  Reply reply = ctx.Ok();
  reply.Set("url", url);
  return reply;
}

}  // namespace zer::sandbox
