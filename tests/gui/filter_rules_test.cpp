// The rules behind the filter-result windows and the recharge window: figures,
// input checks, the records sent, the projects a result may go into, the
// payment page query and the amount in capital numerals.

#include <gtest/gtest.h>

#include <string>

#include "core/account/AccountRules.h"
#include "core/common/MoneyWords.h"
#include "core/common/velEncrypt.h"
#include "core/common/velGzip.h"
#include "core/lotto/FilterPurchase.h"
#include "gui/account/AddMoney.h"

namespace zer {
namespace {

// Cases cover zeros inside the number (100005 gives a single 零 between 万 and 伍元), the 整 ending
// when there are no 角 or 分, and the 亿 and 万 groups. Both -1 and 1e12 give an empty string.
TEST(MoneyInCapitals, WritesAmountsAsOnACheque) {
  const struct {
    double amount;
    const char* words;
  } cases[] = {
      {0, "零元整"},
      {100, "壹佰元整"},
      {0.5, "伍角"},
      {100005, "壹拾万零伍元整"},
      {1234.5, "壹仟贰佰叁拾肆元伍角"},
      {5, "伍元整"},
      {0.05, "伍分"},
      {1.23, "壹元贰角叁分"},
      {100.05, "壹佰元零伍分"},
      {20.5, "贰拾元伍角"},
      {1001, "壹仟零壹元整"},
      {876.78, "捌佰柒拾陆元柒角捌分"},
      {60708, "陆万零柒佰零捌元整"},
      {10000000, "壹仟万元整"},
      {9999999999, "玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整"},
      {-1, ""},
      {1e12, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MoneyInCapitals(c.amount), c.words) << c.amount;
}

// Any fraction is dropped, and empty or non-numeric text gives 0.
TEST(Recharge, AmountIsTheWholeYuanTyped) {
  const struct {
    const char* text;
    int amount;
  } cases[] = {{"4", 4}, {"5", 5}, {"5.99", 5}, {"", 0}, {"abc", 0}, {"1000000", 1000000}};
  for (const auto& c : cases) EXPECT_EQ(RechargeAmount(c.text), c.amount) << c.text;
  // 4.99 becomes 4, which is below the least amount; 5 meets it. Together these fix kLeastRecharge
  // at 5.
  EXPECT_LT(RechargeAmount("4.99"), kLeastRecharge);
  EXPECT_GE(RechargeAmount("5"), kLeastRecharge);
}

// The query lists type, sid, the escaped name, the password digest and the deposit. The crc is the
// MD5 of salt, escaped name, digest and "50" joined together. The name is percent-escaped (space
// as %20), while sid keeps its '+', and the crc uses the escaped form.
TEST(Recharge, PaymentQuerySignsNameDigestAndAmount) {
  TUserInfo user;
  user.UserName = "张三 x";
  user.Sid = "S+1";
  user.PassWordMd5 = "0123456789ABCDEF0123456789ABCDEF";
  const std::string salt = "websalt-17-chars!";
  const std::string name = "%D5%C5%C8%FD%20x";
  EXPECT_EQ(
      MemberPageQuery(kPaymentPage, user, salt, {{"deposit", "50", true}}),
      "type=6&sid=S+1&UserName=" + name + "&Password=" + user.PassWordMd5 +
          "&deposit=50&crc=" + TMd5Encrypt::Md5OfBytes(salt + name + user.PassWordMd5 + "50"));
}

// Bets are the whole number of 2-yuan units: 25 gives 12 and 999999999 gives 499999999. Odd marks
// a numeric amount not divisible by 2, so "1" gives 0 bets yet is odd, while non-numeric text is 0
// and not odd.
TEST(FilterMoneyEdit, BetsAreHalfTheAmountAndOddAmountsAreFlagged) {
  const struct {
    const char* text;
    int bets;
    bool odd;
  } cases[] = {
      {"20", 10, false}, {"25", 12, true}, {"30", 15, false}, {"", 0, false},
      {"0", 0, false},   {"1", 0, true},   {"abc", 0, false}, {"999999999", 499999999, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(BetsForMoneyText(c.text), c.bets) << c.text;
    EXPECT_EQ(IsOddMoneyText(c.text), c.odd) << c.text;
  }
}

// money is bets times 2, and shareMoney is money divided by shares. Baodi and self-buy money are
// their share counts times shareMoney. Example: 10 bets, 10 shares gives 2 per share, so 4 for
// baodi and 6 for self-buy. Zero shares gives zero for all three.
TEST(FilterRecount, SharesSplitTwoYuanABet) {
  const struct {
    int bets, shares, baodi, self;
    double share, baodiMoney, selfMoney;
  } cases[] = {
      {10, 10, 2, 3, 2.0, 4.0, 6.0},
      {10, 0, 2, 3, 0, 0, 0},
      {5, 3, 1, 1, 10.0 / 3, 10.0 / 3, 10.0 / 3},
  };
  for (const auto& c : cases) {
    const TShareFigures f = FilterRecount(c.bets, c.shares, c.baodi, c.self);
    EXPECT_DOUBLE_EQ(f.money, c.bets * 2.0);
    EXPECT_DOUBLE_EQ(f.shareMoney, c.share);
    EXPECT_DOUBLE_EQ(f.baodiMoney, c.baodiMoney);
    EXPECT_DOUBLE_EQ(f.selfBuyMoney, c.selfMoney);
  }
}

// The title is trimmed, so " " counts as empty. With 20 yuan, 21 shares would be under 1 yuan each
// and are refused, while 20 shares of exactly 1 yuan pass. A baodi plus self-buy total above the
// shares is reported on the self-buy edit.
TEST(FilterInputCheck, FirstBrokenRuleNamesItsMessageAndEdit) {
  // 10 bets: 20 yuan.
  const struct {
    const char* title;
    int shares, baodi, self;
    bool baodiOn;
    const char* message;
    TJointField focus;
  } cases[] = {
      {" ", 0, 0, 0, true, "标题不能为空", TJointField::Title},
      {"t", 21, 1, 1, true, "每份金额至少大于1元", TJointField::Shares},
      {"t", 0, 1, 1, true, "份数至少为1", TJointField::Shares},
      {"t", 10, 1, 11, true, "自购份数不能大于总份数", TJointField::SelfBuy},
      {"t", 10, 1, 0, true, "自购份数至少为1", TJointField::SelfBuy},
      {"t", 10, 11, 1, true, "保底份数不能大于总份数", TJointField::Baodi},
      {"t", 10, 0, 1, true, "保底份数至少为1", TJointField::Baodi},
      {"t", 10, 6, 5, true, "保底份数与自购份数之和不能大于总份数", TJointField::SelfBuy},
      {"t", 10, 6, 5, false, "", TJointField::None},
      {"t", 10, 0, 5, false, "", TJointField::None},
      {"t", 20, 10, 10, true, "", TJointField::None},
  };
  // With baodi off, the baodi count is not checked: 0 passes, and 6 plus 5 above 10 shares also
  // passes.
  for (const auto& c : cases) {
    TJointInputs in;
    in.title = c.title;
    in.shares = c.shares;
    in.baodiShares = c.baodi;
    in.selfBuyShares = c.self;
    in.baodi = c.baodiOn;
    const TInputCheck<TJointField> r = CheckJointInputs(in, 10);
    EXPECT_EQ(r.message, c.message) << c.shares << "/" << c.baodi << "/" << c.self;
    EXPECT_EQ(r.field, c.focus) << c.message;
  }
}

// Lottery 28 with a fixed issue. In the tests below, play 1 comes out as compound (isds 0) and
// play 3 as single (isds 1).
TFilterResult Result(int play, int bets, std::string codes) {
  TFilterResult r;
  r.LotteryId = 28;
  r.PlayId = play;
  r.BetCount = bets;
  r.LotName = "大乐透";
  r.Issue = "2024001";
  r.FilterCodes = std::move(codes);
  return r;
}

// n single bets of 20 characters, one a line: 22n - 2 characters.
std::string SingleBets(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    char line[32];
    // The first number cycles through 01 to 30, so the lines differ.
    std::snprintf(line, sizeof line, "%02d,02,03,04,05|01,02", 1 + i % 30);
    if (i) text += "\r\n";
    text += line;
  }
  return text;
}

// An unpack failure is recorded with its error text, and the returned text is still compared.
std::string Unpacked(const std::string& code) {
  std::string text, error;
  EXPECT_TRUE(TGZip::UnpackPayload(code, text, error)) << error;
  return text;
}

// Seven bets at 2 yuan give am 14, in one share bought entirely by the buyer, with fixed title and
// text.
TEST(FilterRecords, BuyingCompoundBetsSendsOneCodeALine) {
  const TNewProjectInfo r =
      BuyRecord(Result(1, 7, "01,02,03,04,05,06|01,02$01,02,03,04,05|01,02"), "2024002");
  // Each '$' becomes "\n\r", line feed first.
  EXPECT_EQ(r.code, "01,02,03,04,05,06|01,02\n\r01,02,03,04,05|01,02");
  EXPECT_EQ(r.isys, 0);
  EXPECT_EQ(r.lotid, 28);
  EXPECT_EQ(r.pid, 1);
  EXPECT_EQ(r.exp, "2024002");
  EXPECT_DOUBLE_EQ(r.am, 14);
  EXPECT_EQ(r.an, 1);
  EXPECT_EQ(r.hn, 1);
  EXPECT_EQ(r.bs, 1);
  EXPECT_EQ(r.ishm, 0);
  EXPECT_EQ(r.isds, 0);
  EXPECT_EQ(r.isup, 1);
  EXPECT_EQ(r.isbd, 0);
  EXPECT_EQ(r.tl, "客户端代购");
  EXPECT_EQ(r.ct, "客户端代购");
  EXPECT_EQ(r.myuser, "all");
}

// Codes are built past 1100 characters, beyond the 1024 at which single bets get packed. Compound
// codes still go out as typed, '$' included. 300 bets give 600 yuan; 10 shares give 60 each, so 3
// baodi shares are 180.
TEST(FilterRecords, JointCompoundKeepsTheDollarsAndIsNeverPacked) {
  std::string codes;
  while (codes.size() <= 1100) codes += "01,02,03,04,05,06|01,02$";
  codes.pop_back();
  TJointInputs in;
  in.title = "标题";
  in.description = "描述";
  in.shares = 10;
  in.selfBuyShares = 2;
  in.baodiShares = 3;
  in.baodi = true;
  in.uploadLater = true;  // means nothing for compound bets
  in.isOpenIndex = 1;
  const TNewProjectInfo r = JointRecord(Result(1, 300, codes), "2024001", in);
  EXPECT_EQ(r.code, codes);
  EXPECT_EQ(r.isys, 0);
  EXPECT_EQ(r.isup, 1);
  EXPECT_EQ(r.isshow, 0);
  EXPECT_EQ(r.isds, 0);
  EXPECT_EQ(r.ishm, 1);
  EXPECT_DOUBLE_EQ(r.am, 600);
  EXPECT_EQ(r.an, 10);
  EXPECT_EQ(r.hn, 2);
  EXPECT_EQ(r.isbd, 1);
  EXPECT_DOUBLE_EQ(r.bdm, 180);
  EXPECT_EQ(r.tl, "标题");
  EXPECT_EQ(r.ct, "描述");
}

// 47 lines give 22 × 47 − 2 = 1032 characters. The 1024-character prefix goes out as is, while
// 1025 characters and the full text are packed (isys 1). Buy, joint and upload records all follow
// the same rule.
TEST(FilterRecords, SingleBetsArePackedFrom1025Characters) {
  const std::string longText = SingleBets(47);
  ASSERT_EQ(longText.size(), 1032U);
  const struct {
    std::string codes;
    int isys;
  } cases[] = {{longText.substr(0, 1024), 0}, {longText.substr(0, 1025), 1}, {longText, 1}};
  for (const auto& c : cases) {
    TJointInputs in;
    in.title = "t";
    in.shares = in.selfBuyShares = 1;
    const TNewProjectInfo buy = BuyRecord(Result(3, 47, c.codes), "2024001");
    const TNewProjectInfo joint = JointRecord(Result(3, 47, c.codes), "2024001", in);
    // Sends to project id 7.
    const TUploadRequest upload = UploadRequest(Result(3, 47, c.codes), 7, 1);
    for (const auto& [code, isys] :
         {std::pair{buy.code, buy.isys}, {joint.code, joint.isys}, {upload.code, upload.isys}}) {
      EXPECT_EQ(isys, c.isys) << c.codes.size();
      if (isys == 1)
        EXPECT_EQ(Unpacked(code), c.codes);
      else
        EXPECT_EQ(code, c.codes);
    }
    EXPECT_EQ(buy.isds, 1);
    EXPECT_EQ(joint.isds, 1);
    EXPECT_EQ(upload.id, 7);
    EXPECT_EQ(upload.isshow, 1);
  }
}

// Uploading later sends no codes and sets isup 0. With baodi off, isbd and bdm stay 0.
TEST(FilterRecords, SingleJointPurchaseUploadedLaterSendsNoCodes) {
  TJointInputs in;
  in.title = "t";
  in.shares = 4;
  in.selfBuyShares = 1;
  in.uploadLater = true;
  in.isOpenIndex = 1;
  const TNewProjectInfo r = JointRecord(Result(3, 2, "01,02,03,04,05|01,02$"), "2024001", in);
  EXPECT_EQ(r.isup, 0);
  EXPECT_EQ(r.code, "");
  EXPECT_EQ(r.isys, 0);
  EXPECT_EQ(r.isshow, 1);
  EXPECT_EQ(r.isds, 1);
  EXPECT_EQ(r.isbd, 0);
  EXPECT_DOUBLE_EQ(r.bdm, 0);
}

// A candidate's fname must match "demo" exactly ("Demo" is left out), with the same play, isup 0
// and isrt 0. List order is kept.
TEST(FilterUpload, CandidatesAreOwnWaitingProjectsOfThePlay) {
  const auto project = [](int id, const char* name, int pid, int isup, int isrt) {
    TProjectInfo p;
    p.id = id;
    p.fname = name;
    p.pid = pid;
    p.isup = isup;
    p.isrt = isrt;
    return p;
  };
  const TProjectInfos list = {project(1, "demo", 3, 0, 0),  project(2, "Demo", 3, 0, 0),
                              project(3, "alice", 3, 0, 0), project(4, "demo", 1, 0, 0),
                              project(5, "demo", 3, 1, 0),  project(6, "demo", 3, 0, 1),
                              project(7, "demo", 3, 0, 0)};
  std::vector<int> ids;
  for (const TProjectInfo& p : UploadCandidates(list, "demo", 3)) ids.push_back(p.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 7}));
}

// Empty codes are refused first. Otherwise the project money must match bets times 2 within a
// small tolerance (40.00001 passes). A project id of -1 is reported as a money mismatch even when
// both amounts are 0.
TEST(FilterUpload, RefusesEmptyCodesMismatchedMoneyAndNoProject) {
  const struct {
    const char* codes;
    int bets, projectId;
    double projectMoney;
    const char* refusal;
  } cases[] = {
      {"", 20, 5, 40, kNoUploadCodes},
      {"x", 20, 5, 42, kUploadMoneyMismatch},
      {"x", 0, -1, 0, kUploadMoneyMismatch},  // amounts agree, but there is no project
      {"x", 20, -1, 0, kUploadMoneyMismatch},
      {"x", 20, 5, 40.00001, ""},
      {"x", 20, 5, 40, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckUpload(c.codes, c.bets, c.projectId, c.projectMoney).message, c.refusal)
        << c.bets << " " << c.projectId << " " << c.projectMoney;
}

}  // namespace
}  // namespace zer
