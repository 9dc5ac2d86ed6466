// The input rules of the registration and personal data windows and the
// records they send.

#include <gtest/gtest.h>

#include <string>

#include "core/account/AccountRules.h"
#include "core/common/FileUtil.h"
#include "core/common/ListFile.h"
#include "core/common/Settings.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "support/GuiFixture.h"

namespace zer {
namespace {

// An address is valid only with exactly one "@", ASCII letters, digits, "_", "-" or "." as
// characters, no dot next to the "@" or at either end, and a dot after the "@".
TEST(AccountEmail, AcceptsNameAtDottedHostOnly) {
  const struct {
    const char* address;
    bool valid;
  } cases[] = {
      {"a.b@mail.example.com", true},
      {"user_1-x@163.com", true},
      {"@host.com", true},  // nothing before the "@" is not a rule of its own
      {"", false},
      {"user.mail.com", false},
      {"a@b@c.com", false},
      {"a@", false},
      {".a@b.com", false},
      {"a..b@c.com", false},
      {"a@b..com", false},
      {"a.@b.com", false},
      {"a@.b.com", false},
      {"a@bcom", false},
      {"a.b@com", false},  // the only dot stands before the "@"
      {"a@b.com.", false},
      {"a b@c.com", false},
      {"a@b.com ", false},
      {"a+b@c.com", false},
      {"张三@c.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidEmail(c.address), c.valid) << c.address;
}

// Every field passes. Each case below spoils one or two fields of this record, so the expected
// message comes only from those fields.
TRegisterInput GoodRegistration() {
  TRegisterInput in;
  in.userName = "newuser";
  in.loginPassword = in.loginConfirm = "login1";
  in.bettingPassword = in.bettingConfirm = "betting1";
  in.realName = "张三";
  in.email = "zs@example.com";
  in.questionIndex = 2;
  in.answer = "蓝色";
  in.termsAccepted = true;
  return in;
}

// The cases imply this check order: user name, login length, login match, betting length, betting
// match, real name, mail, question, answer, terms. The first failure sets both message and field.
// A name of blanks passes, so the name is tested for emptiness without trimming.
TEST(AccountRegister, FirstFailureInOrderNamesItsInput) {
  using F = RegisterField;
  const struct {
    const char* what;
    void (*spoil)(TRegisterInput&);
    const char* message;
    F field;
  } cases[] = {
      {"all good", [](TRegisterInput&) {}, "", F::None},
      {"blank name passes", [](TRegisterInput& in) { in.userName = "   "; }, "", F::None},
      {"no name and more", [](TRegisterInput& in) { in = TRegisterInput{}; }, "用户名不能为空!",
       F::UserName},
      {"login 5", [](TRegisterInput& in) { in.loginPassword = in.loginConfirm = "12345"; },
       "普通密码长度不正确!", F::LoginPassword},
      {"login 16",
       [](TRegisterInput& in) { in.loginPassword = in.loginConfirm = "1234567890123456"; },
       "普通密码长度不正确!", F::LoginPassword},
      {"login differs by a blank", [](TRegisterInput& in) { in.loginConfirm += " "; },
       "普通密码与其确认密码不一致!", F::LoginPassword},
      {"betting 5 with a bad mail",
       [](TRegisterInput& in) {
         in.bettingPassword = "12345";
         in.email = "x";
       },
       "投注密码长度不正确!", F::BettingPassword},
      {"betting differs", [](TRegisterInput& in) { in.bettingConfirm = "betting2"; },
       "投注密码与其确认密码不一致!", F::BettingPassword},
      {"no real name", [](TRegisterInput& in) { in.realName.clear(); }, "真实姓名不能为空!",
       F::RealName},
      {"bad mail", [](TRegisterInput& in) { in.email = "a..b@c.com"; }, "邮箱地址格式不正确!",
       F::Email},
      {"prompt item", [](TRegisterInput& in) { in.questionIndex = 0; }, "请选择密码提示问题!",
       F::Question},
      {"no answer", [](TRegisterInput& in) { in.answer.clear(); }, "提示问题回答不能为空!",
       F::Answer},
      {"terms", [](TRegisterInput& in) { in.termsAccepted = false; }, "请选择接受条款!", F::Terms},
      // Two wrong inputs at once: the one checked first is named.
      {"login 5 that differs",
       [](TRegisterInput& in) {
         in.loginPassword = "12345";
         in.loginConfirm = "54321";
       },
       "普通密码长度不正确!", F::LoginPassword},
      {"login differs and betting 5",
       [](TRegisterInput& in) {
         in.loginConfirm += "x";
         in.bettingPassword = in.bettingConfirm = "12345";
       },
       "普通密码与其确认密码不一致!", F::LoginPassword},
      {"betting 5 that differs",
       [](TRegisterInput& in) {
         in.bettingPassword = "12345";
         in.bettingConfirm = "54321";
       },
       "投注密码长度不正确!", F::BettingPassword},
      {"betting differs and no real name",
       [](TRegisterInput& in) {
         in.bettingConfirm += "x";
         in.realName.clear();
       },
       "投注密码与其确认密码不一致!", F::BettingPassword},
      {"no real name and a bad mail",
       [](TRegisterInput& in) {
         in.realName.clear();
         in.email = "x";
       },
       "真实姓名不能为空!", F::RealName},
      {"bad mail and no prompt item",
       [](TRegisterInput& in) {
         in.email = "x";
         in.questionIndex = 0;
       },
       "邮箱地址格式不正确!", F::Email},
      {"no prompt item and no answer",
       [](TRegisterInput& in) {
         in.questionIndex = 0;
         in.answer.clear();
       },
       "请选择密码提示问题!", F::Question},
      {"no answer and terms refused",
       [](TRegisterInput& in) {
         in.answer.clear();
         in.termsAccepted = false;
       },
       "提示问题回答不能为空!", F::Answer},
  };
  // Each case starts from a fresh good record, so spoils never carry over between cases.
  for (const auto& c : cases) {
    TRegisterInput in = GoodRegistration();
    c.spoil(in);
    const TInputCheck<F> check = CheckRegisterInput(in);
    EXPECT_EQ(check.message, c.message) << c.what;
    EXPECT_EQ(check.field, c.field) << c.what;
  }
}

TEST(AccountRegister, PasswordLengthCountsCharacters) {
  TRegisterInput in = GoodRegistration();
  // Length counts characters: six CJK characters take 18 UTF-8 bytes yet pass as 6.
  in.loginPassword = in.loginConfirm = "密码密码密码";  // 6 characters, 18 bytes
  EXPECT_TRUE(CheckRegisterInput(in).Passed());
  in.loginPassword = in.loginConfirm = "123456";
  EXPECT_TRUE(CheckRegisterInput(in).Passed());
}

TEST(AccountRegister, RecordCarriesPasswordsQuestionAndAgent) {
  TRegisterInput in = GoodRegistration();
  in.userName = " 带空格 ";
  // que takes the code passed in (42), not questionIndex (2). pw is the betting password and pwf
  // the login password. sx, bz and bt are fixed, cf and cf2 come from the agent, and the name
  // keeps its blanks.
  const TUserRegist r = RegisterRecord(in, 42, TRegisterAgent{"shop", "77"});
  EXPECT_EQ(r.un, " 带空格 ") << "sent as typed";
  EXPECT_EQ(r.pw, "betting1");
  EXPECT_EQ(r.pwf, "login1");
  EXPECT_EQ(r.tn, "张三");
  EXPECT_EQ(r.em, "zs@example.com");
  EXPECT_EQ(r.que, 42);
  EXPECT_EQ(r.anw, "蓝色");
  EXPECT_EQ(r.sx, "1");
  EXPECT_EQ(r.bz, "0");
  EXPECT_EQ(r.bt, "0");
  EXPECT_EQ(r.cf, "shop");
  EXPECT_EQ(r.cf2, "77");
  for (const std::string* empty : {&r.ic, &r.bd, &r.mb, &r.tp, &r.wk, &r.ed, &r.cu, &r.pv, &r.ct,
                                   &r.ad, &r.pc, &r.bc, &r.bn, &r.qq})
    EXPECT_TRUE(empty->empty());
}

// A null or empty text gives "zenlot" and "0". An empty agentName falls back to "zenlot" while a
// present agentID2 is still used.
TEST(AccountRegister, AgentComesFromAgentDatOrDefaults) {
  const struct {
    const char* what;
    const char* text;  // nullptr: no file
    const char* name;
    const char* id;
  } cases[] = {
      {"no file", nullptr, "zenlot", "0"},
      {"both", "<agentName>合作店</agentName><agentID2>15</agentID2>", "合作店", "15"},
      {"no id", "<agentName>shop</agentName>", "shop", "0"},
      {"empty name", "<agentName></agentName><agentID2>3</agentID2>", "zenlot", "3"},
      {"unreadable file", "", "zenlot", "0"},
  };
  for (const auto& c : cases) {
    const std::string text = c.text ? c.text : "";
    const TRegisterAgent agent = AgentOfText(c.text ? &text : nullptr);
    EXPECT_EQ(agent.name, c.name) << c.what;
    EXPECT_EQ(agent.id, c.id) << c.what;
  }

  // Before Agent.dat exists, the default name is read. The parent directory is then created so
  // SaveListText can write the file with the settings' agentKey. The rfind('/') call relies on
  // Path returning slash-separated paths.
  test::ProgramFolder folder;
  EXPECT_EQ(ReadRegisterAgent().name, "zenlot");
  const std::string path = folder.Path("System\\Data\\LottClient\\Agent.dat");
  MakeDirs(path.substr(0, path.rfind('/')));
  ASSERT_TRUE(SaveListText(path, "<agentName>合作店</agentName><agentID2>15</agentID2>",
                           CurrentSettings()->agentKey));
  EXPECT_EQ(ReadRegisterAgent().name, "合作店");
  EXPECT_EQ(ReadRegisterAgent().id, "15");
}

// Order of checks: each field empty, then each shorter than six, then old against stored, then new
// against confirm. " 12345 " fails length, so surrounding blanks do not count, while "oldpass "
// fails the stored comparison, which keeps the blank.
TEST(AccountPassword, FirstFailureInOrder) {
  using F = ChangeField;
  const std::string stored = "oldpass";
  const struct {
    const char* oldPassword;
    const char* newPassword;
    const char* confirm;
    const char* message;
    F field;
    bool cleared;
  } cases[] = {
      {"oldpass", "newpass", "newpass", "", F::None, false},
      {"", "", "", "请输入原来的投注密码!", F::OldPassword, false},
      {"oldpass", "", "", "请输入新的投注密码!", F::NewPassword, false},
      {"oldpass", "newpass", "", "请输入新密码确认!", F::Confirm, false},
      {"12345", "newpass", "newpass", "密码长度不能小于6位!", F::OldPassword, false},
      {"oldpass", " 12345 ", "newpass", "密码长度不能小于6位!", F::NewPassword, false},
      {"oldpass", "newpass", "12345", "密码长度不能小于6位!", F::Confirm, false},
      {"oldpass ", "newpass", "newpass", "投注密码与确认密码不正确!", F::OldPassword, false},
      {"other1", "newpass", "newpass2", "投注密码与确认密码不正确!", F::OldPassword, false},
      {"oldpass", "newpass", "newpass2", "新的投注密码和原始投注密码不一致!", F::OldPassword, true},
  };
  for (const auto& c : cases) {
    const TPasswordCheck check =
        CheckPasswordChange(c.oldPassword, c.newPassword, c.confirm, stored);
    EXPECT_EQ(check.message, c.message) << c.oldPassword << "/" << c.newPassword;
    EXPECT_EQ(check.field, c.field) << c.oldPassword << "/" << c.newPassword;
    EXPECT_EQ(check.clearPasswords, c.cleared) << c.oldPassword << "/" << c.newPassword;
  }
}

// Postcode may be empty or exactly six digits. Telephone takes digits and "-" only. The mail is
// required. The chat number takes up to eleven digits. The password must equal the stored one.
// Surrounding blanks are accepted, and the fields are checked in that order.
TEST(AccountContact, PostcodePhoneMailChatNumberAndPassword) {
  using F = ChangeField;
  const struct {
    const char* postcode;
    const char* telephone;
    const char* email;
    const char* qq;
    const char* password;
    const char* message;
    F field;
  } cases[] = {
      {"518000", "0755-1234", "a@b.cn", "12345678901", "secret1", "", F::None},
      {"", "", "a@b.cn", "", "secret1", "", F::None},
      {" 518000 ", " 0755 ", "a@b.cn", " 1 ", "secret1", "", F::None},
      {"51800", "", "a@b.cn", "", "secret1", "邮编格式不正确!", F::Postcode},
      {"51800a", "", "a@b.cn", "", "secret1", "邮编格式不正确!", F::Postcode},
      {"5180001", "", "a@b.cn", "", "secret1", "邮编格式不正确!", F::Postcode},
      {"", "0755 1234", "a@b.cn", "", "secret1", "联系电话格式不正确!", F::Telephone},
      {"", "+86-755", "a@b.cn", "", "secret1", "联系电话格式不正确!", F::Telephone},
      {"", "", "", "", "secret1", "邮箱格式不正确!", F::Email},
      {"", "", "a@b", "", "secret1", "邮箱格式不正确!", F::Email},
      {"", "", "a@b.cn", "123456789012", "secret1", "QQ号码格式不正确!", F::QQ},
      {"", "", "a@b.cn", "12a", "secret1", "QQ号码格式不正确!", F::QQ},
      {"", "", "a@b.cn", "", "secret2", "投注密码不正确!", F::Password},
      {"", "", "a@b.cn", "", "", "投注密码不正确!", F::Password},
  };
  for (const auto& c : cases) {
    TContactInput in{"深圳", c.postcode, c.telephone, c.email, c.qq, c.password};
    const TInputCheck<F> check = CheckContactChange(in, "secret1");
    EXPECT_EQ(check.message, c.message) << c.postcode << "|" << c.telephone << "|" << c.qq;
    EXPECT_EQ(check.field, c.field) << c.postcode << "|" << c.telephone << "|" << c.qq;
  }
  // A stored password shorter than six (set by the host) is still refused locally.
  TContactInput in{"", "", "", "a@b.cn", "", "12345"};
  // The length rule runs before the comparison, so an equal but five-character password is still
  // refused.
  EXPECT_EQ(CheckContactChange(in, "12345").message, "密码长度不能小于6位!");
}

TEST(AccountCard, NumberBankAndPassword) {
  using F = ChangeField;
  const struct {
    const char* number;
    const char* bank;
    const char* password;
    const char* message;
    F field;
  } cases[] = {
      {"6225880012345678", "招商银行深圳分行", "secret1", "", F::None},
      {"", "x", "secret1", "请输入银行卡号码!", F::CardNumber},
      {"1", "", "secret1", "请输入银行卡开户银行!", F::CardBank},
      {"1", "x", "secret", "投注密码不正确!", F::Password},
  };
  // The check order is number, bank, then password. "secret" has six characters but differs from
  // the stored value, so it fails the comparison.
  for (const auto& c : cases) {
    TCardInput in;
    in.number = c.number;
    in.bankName = c.bank;
    in.password = c.password;
    const TInputCheck<F> check = CheckCardChange(in, "secret1");
    EXPECT_EQ(check.message, c.message) << c.number;
    EXPECT_EQ(check.field, c.field) << c.number;
  }
}

TEST(AccountChange, RecordsSendDigestsAndTheirPageOnly) {
  // The digest is 32 characters long and ignores surrounding blanks, which is why " oldpass" and
  // "newpass " yield the trimmed digests in the record.
  const std::string oldDigest = PasswordDigest("oldpass");
  ASSERT_EQ(oldDigest.size(), 32U);
  EXPECT_EQ(PasswordDigest(" oldpass "), oldDigest);

  const TUserRegist pwd = PasswordChangeRecord("demo", " oldpass", "newpass ");
  EXPECT_EQ(pwd.un, "demo");
  EXPECT_EQ(pwd.pw, oldDigest);
  EXPECT_EQ(pwd.pwf, PasswordDigest("newpass")) << "the new password never travels in the clear";
  EXPECT_EQ(pwd.sx, "0");
  EXPECT_EQ(pwd.bz, "0");
  EXPECT_EQ(pwd.bt, "0");
  EXPECT_TRUE(pwd.em.empty() && pwd.bc.empty() && pwd.ad.empty());

  const TContactInput contact{" 地址 ", "518000", "0755-1", "a@b.cn", "123", "oldpass"};
  // The contact record sends the old password's digest and leaves pwf empty. The address keeps its
  // blanks.
  const TUserRegist info = ContactChangeRecord("demo", contact);
  EXPECT_EQ(info.pw, oldDigest);
  EXPECT_TRUE(info.pwf.empty());
  EXPECT_EQ(info.ad, " 地址 ");
  EXPECT_EQ(info.pc, "518000");
  EXPECT_EQ(info.tp, "0755-1");
  EXPECT_EQ(info.em, "a@b.cn");
  EXPECT_EQ(info.qq, "123");
  EXPECT_EQ(info.sx + info.bz + info.bt, "000");
  EXPECT_TRUE(info.bc.empty() && info.bn.empty());

  const struct {
    int bankCode;
    bool local;
    const char* bt;
    const char* bz;
  } cards[] = {
      {0, true, "0", "0"}, {1, false, "1", "1"}, {2, true, "2", "0"}, {3, false, "3", "1"}};
  for (const auto& c : cards) {
    TCardInput in;
    in.number = "6225880012345678";
    in.bankName = "建行";
    in.bankCode = c.bankCode;
    in.localRegion = c.local;
    in.password = "oldpass";
    const TUserRegist card = CardChangeRecord("demo", in);
    EXPECT_EQ(card.bc, "6225880012345678");
    EXPECT_EQ(card.bn, "建行");
    EXPECT_EQ(card.bt, c.bt);
    EXPECT_EQ(card.bz, c.bz);
    EXPECT_EQ(card.sx, "0");
    EXPECT_EQ(card.pw, oldDigest);
    EXPECT_TRUE(card.em.empty() && card.tp.empty());
  }
}

TEST(AccountCard, MaskHidesTheLastFourCharacters) {
  const struct {
    const char* number;
    const char* shown;
  } cases[] = {
      {"6225880012345678", "622588001234****"},
      {"12345", "1****"},
      {"1234", "****"},
      {"123", "****"},
      {"", ""},
      {"卡号一二三四五", "卡号一****"},
  };
  // The last four characters, not bytes, become "****". Numbers of four characters or fewer become
  // just "****" and an empty number stays empty, while the seven-character CJK number keeps its
  // first three characters.
  for (const auto& c : cases) EXPECT_EQ(MaskedCardNumber(c.number), c.shown) << c.number;
}

}  // namespace
}  // namespace zer
