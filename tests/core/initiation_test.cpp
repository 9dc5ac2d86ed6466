/*
 * Checks the project-initiation helpers from pick counting to the request sent to the service.
 * Plays are switched to and from their additional-bet form, picks are counted into bets, and bets
 * and multiple are priced into money that ShareFigures splits into share figures. The inputs and
 * the upload file are checked before PickRecord, FileRecord or LaterUploadRequest builds the
 * request. The same share figures feed the confirmation texts and both record builders, so one
 * pricing rule is tested end to end.
 */
#include "core/lotto/Initiation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/common/velGzip.h"

namespace zer {
namespace {

// Each case maps a play and the on/off flag to the play expected. The pairs 1/98, 135/143 and 3/99
// switch both ways, 100 and 101 stay put, and a play already in the asked form comes back
// unchanged. The price checks pin 2 per bet for the base plays and 3 for the additional-bet plays
// 98 and 143.
TEST(Initiation, AdditionalBetSwitchesPlaysBothWays) {
  const struct {
    int play;
    bool on;
    int result;
  } cases[] = {
      {1, true, 98},  {98, false, 1},   {135, true, 143}, {143, false, 135}, {3, true, 99},
      {99, false, 3}, {100, true, 100}, {101, true, 101}, {98, true, 98},    {1, false, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AdditionalBetPlay(c.play, c.on), c.result) << c.play << " " << c.on;
  EXPECT_EQ(PricePerBet(1), 2);
  EXPECT_EQ(PricePerBet(100), 2);
  EXPECT_EQ(PricePerBet(135), 2);
  EXPECT_EQ(PricePerBet(98), 3);
  EXPECT_EQ(PricePerBet(143), 3);
}

// A front of six and a back of three gives 6 × 3 = 18 bets, since each bet takes 5 front and 2
// back numbers. A five-number front with an empty back counts 0 with no error. Banker (D) and drag
// (T) picks count the same way: two front bankers and four drags choose 3 of 4, giving 4, times
// the single back pair, giving 4 bets. Only the two banker-count limits give a message.
TEST(Initiation, PickBetsAndTheBankerRulesShownAtOnce) {
  const struct {
    int play;
    const char* code;
    int bets;
    const char* error;
  } cases[] = {
      {1, "01,02,03,04,05,06|01,02,03", 18, ""},
      {98, "01,02,03,04,05,06|01,02,03", 18, ""},
      {1, "01,02,03,04,05|", 0, ""},
      {100, "02,07,11", 3, ""},
      {135, "[D:01,02][T:03,04,05,06]|[D:][T:01,02]", 4, ""},
      {143, "[D:][T:01,02,03,04,05,06]|[D:][T:01,02]", 6, ""},
      {135, "[D:01,02,03,04,05][T:06,07]|[D:][T:01,02]", 0, "前区胆不能超过四个"},
      {143, "[D:][T:]|[D:01,02][T:03,04]", 0, "后区胆不能超过一个"},
      // The other rules only make the count 0.
      {135, "[D:01][T:02,03]|[D:][T:01,02]", 0, ""},
      {135, "[D:01][T:02,03,04,05,06]|[D:01][T:]", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const TPickBets b = CountPickBets(c.play, c.code);
    EXPECT_EQ(b.bets, c.bets);
    EXPECT_EQ(b.error, c.error);
  }
}

// Empty or non-numeric count text gives 0, while an empty multiple defaults to 1; an explicit 0
// stays 0 rather than taking that default.
TEST(Initiation, DigitEditsAndMultiple) {
  EXPECT_EQ(CountOfText(""), 0);
  EXPECT_EQ(CountOfText("12"), 12);
  EXPECT_EQ(CountOfText("x"), 0);
  EXPECT_EQ(MultipleOfText(""), 1);
  EXPECT_EQ(MultipleOfText("2"), 2);
  EXPECT_EQ(MultipleOfText("0"), 0);
}

// Joins total, per-share, guarantee and self-bought money as two-decimal texts, so one string
// compares all four figures.
std::string Shown(const TShareFigures& f) {
  return MoneyText(f.money) + "/" + MoneyText(f.shareMoney) + "/" + MoneyText(f.baodiMoney) + "/" +
         MoneyText(f.selfBuyMoney);
}

// PickMoney multiplies bets, price per bet and multiple: 18 × 2 × 2 = 72, and 18 × 3 × 2 = 108
// with the additional bet. ShareFigures divides the total by the share count and prices the
// guarantee and self-bought shares from that. A zero total gives all zeros, whatever the share
// counts.
TEST(Initiation, FiguresAreWhatTheServiceCharges) {
  const struct {
    int bets, play, multiple, shares, baodi, selfBuy;
    const char* shown;
  } cases[] = {
      // 18 bets, multiple 2: 72 yuan; with the additional bet 108.
      {18, 1, 2, 0, 0, 0, "72.00/0.00/0.00/0.00"},
      {18, 98, 2, 0, 0, 0, "108.00/0.00/0.00/0.00"},
      {18, 1, 2, 10, 2, 3, "72.00/7.20/14.40/21.60"},
      {18, 100, 1, 10, 0, 0, "36.00/3.60/0.00/0.00"},
      // 10 yuan in 3 shares: the service prices a share at 3.34, not 3.333...
      {5, 1, 1, 3, 1, 2, "10.00/3.34/3.34/6.68"},
      // 9 yuan in 8 shares: 1.125 a share, a single share costs 1.13, eight cost 9.
      {3, 98, 1, 8, 8, 1, "9.00/1.13/9.00/1.13"},
      {1, 1, 1, 4, 0, 3, "2.00/0.50/0.00/1.50"},
      {0, 1, 1, 10, 1, 1, "0.00/0.00/0.00/0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const long long money = PickMoney(c.bets, c.play, c.multiple);
    EXPECT_EQ(Shown(ShareFigures(money, c.shares, c.baodi, c.selfBuy)), c.shown);
  }
  EXPECT_DOUBLE_EQ(ShareFigures(9, 8, 0, 0).shareMoney, 1.125) << "sent and signed unrounded";
  EXPECT_EQ(MoneyText(21.6), "21.60");
  EXPECT_EQ(MoneyText(0), "0.00");
  // MoneyText rounds up at the second decimal rather than to nearest, so 3.341 shows as 3.35.
  EXPECT_EQ(MoneyText(3.341), "3.35");
}

// Each case fails one check or none, and both the message and the focused field are pinned. The
// order is title, share size, share count, guarantee, self-bought shares and their sum. A title of
// one space counts as empty. A share must cost at least 1 yuan: 72 in 100 shares fails, while 72
// in 72 passes. Guarantee counts are only checked with the guarantee on, so 6 + 5 of 10 passes
// without it.
TEST(Initiation, ChecksInOrderWithTheirMessagesAndFocus) {
  using F = TInitiationField;
  const struct {
    const char* title;
    int shares, baodi, selfBuy;
    bool guarantee;
    long long money;
    const char* message;
    F field;
  } cases[] = {
      {"", 0, 0, 0, false, 0, "标题不能为空", F::Title},
      {" ", 10, 0, 1, false, 72, "标题不能为空", F::Title},
      {"t", 100, 0, 1, false, 72, "每份金额至少大于1元", F::Shares},
      // An empty pick costs nothing, so any share count is too many.
      {"t", 1, 0, 1, false, 0, "每份金额至少大于1元", F::Shares},
      {"t", 0, 0, 0, false, 72, "份数至少为1", F::Shares},
      // The guarantee is checked before the bought shares.
      {"t", 10, 11, 11, true, 72, "保底份数不能大于总份数", F::Baodi},
      {"t", 10, 0, 0, true, 72, "保底份数至少为1", F::Baodi},
      {"t", 10, 0, 11, false, 72, "自购份数不能大于总份数", F::SelfBuy},
      {"t", 10, 0, 0, false, 72, "自购份数至少为1", F::SelfBuy},
      {"t", 10, 6, 5, true, 72, "保底份数与自购份数之和不能大于总份数", F::SelfBuy},
      {"t", 10, 6, 5, false, 72, "", F::None},
      {"t", 10, 5, 5, true, 72, "", F::None},
      {"t", 72, 0, 72, false, 72, "", F::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TInitiationInputs in;
    in.title = c.title;
    in.shares = c.shares;
    in.baodiShares = c.baodi;
    in.selfBuyShares = c.selfBuy;
    in.baodi = c.guarantee;
    const auto check = CheckInitiationInputs(in, c.money);
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.field, c.field);
  }
}

// Gives each test a fresh directory from mkdtemp. Write stores the bytes in binary mode so line
// breaks stay as given, and TearDown removes the whole tree.
class BetFiles : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_ = [] {
    char pattern[] = "/tmp/initiation-test-XXXXXX";
    return std::filesystem::path(mkdtemp(pattern));
  }();
};

// CheckFileChoice only demands a file when the upload happens now. An empty name, a missing path
// and a directory each fail, with the focus on the file field. ReadUploadFile then rejects empty
// content and missing files with their own messages.
TEST_F(BetFiles, FileChecksBeforeAnythingIsSent) {
  const std::string bets = Write("bets.txt", "01,02,03,04,05|01,02\r\n");
  const std::string empty = Write("empty.txt", "");
  const std::string missing = (dir_ / "missing.txt").string();
  EXPECT_EQ(CheckFileChoice(true, "").message, "上传文件名不能为空");
  EXPECT_EQ(CheckFileChoice(true, "").field, TInitiationField::File);
  EXPECT_EQ(CheckFileChoice(true, missing).message, "您要上传的文件不存在");
  EXPECT_EQ(CheckFileChoice(true, dir_.string()).message, "您要上传的文件不存在");
  EXPECT_TRUE(CheckFileChoice(true, bets).Passed());
  EXPECT_TRUE(CheckFileChoice(false, "").Passed()) << "no file is asked for when it comes later";

  std::string text, error;
  EXPECT_TRUE(ReadUploadFile(bets, text, error));
  EXPECT_EQ(text, "01,02,03,04,05|01,02\r\n");
  EXPECT_FALSE(ReadUploadFile(empty, text, error));
  EXPECT_EQ(error, "上传的文件不能为空");
  EXPECT_FALSE(ReadUploadFile(missing, text, error));
  EXPECT_EQ(error, "您要上传的文件不存在");
  // A byte-order mark and a line break leave nothing to send.
  error.clear();
  EXPECT_FALSE(ReadUploadFile(Write("bom.txt", "\xEF\xBB\xBF\r\n"), text, error));
  EXPECT_EQ(error, "上传的文件不能为空");
}

// Both texts use the display-rounded figures: 10 yuan in 3 shares shows 3.34 a share and 6.68 for
// the two shares bought.
TEST(Initiation, QuestionAndSuccessTexts) {
  const TShareFigures f = ShareFigures(10, 3, 0, 2);
  EXPECT_EQ(
      ConfirmText(f, 3, 2),
      "本次发起方案总金额为￥10.00元，分为3份，每份￥3.34元，您认购了2份，共￥6.68元,请确认。");
  EXPECT_EQ(SuccessText(ShareFigures(72, 10, 0, 3), 10, 3),
            "发起成功。\r您本次发起方案总金额为￥72.00元，分为10份，每份￥7.20元，您认购了3份，共"
            "￥21.60元。");
}

// Play 143 at multiple 2 gives 5 bets × 3 × 2 = 30 yuan, so the record carries am 30 and bdm 6 for
// 2 guarantee shares of 3.00. The lottery id, the all-users field and the flags for a hand-entered
// pick come from the builder. Turning the guarantee off zeroes both isbd and bdm even though
// baodiShares is still set.
TEST(Initiation, PickRecord) {
  TPickProject p;
  p.play = 143;
  p.issue = "2024001";
  p.code = "[D:01][T:02,03,04,05,06]|[D:][T:01,02]";
  p.multiple = 2;
  p.inputs.title = "胆拖";
  p.inputs.description = "描述";
  p.inputs.shares = 10;
  p.inputs.baodiShares = 2;
  p.inputs.selfBuyShares = 3;
  p.inputs.baodi = true;
  const long long money = PickMoney(5, 143, 2);
  const TNewProjectInfo r = PickRecord(p, ShareFigures(money, 10, 2, 3));
  EXPECT_EQ(r.lotid, 28);
  EXPECT_EQ(r.pid, 143);
  EXPECT_EQ(r.exp, "2024001");
  EXPECT_DOUBLE_EQ(r.am, 30);
  EXPECT_EQ(r.an, 10);
  EXPECT_EQ(r.hn, 3);
  EXPECT_EQ(r.bs, 2);
  EXPECT_EQ(r.tl, "胆拖");
  EXPECT_EQ(r.ct, "描述");
  EXPECT_EQ(r.myuser, "all");
  EXPECT_EQ(r.isbd, 1);
  EXPECT_DOUBLE_EQ(r.bdm, 6);
  EXPECT_EQ(r.isup, 1);
  EXPECT_EQ(r.code, p.code);
  EXPECT_EQ(r.isshow, 0);
  EXPECT_EQ(r.ishm, 1);
  EXPECT_EQ(r.isds, 0);
  EXPECT_EQ(r.isys, 0);

  p.inputs.baodi = false;
  const TNewProjectInfo noGuarantee = PickRecord(p, ShareFigures(money, 10, 2, 3));
  EXPECT_EQ(noGuarantee.isbd, 0);
  EXPECT_DOUBLE_EQ(noGuarantee.bdm, 0);
}

// File text of up to 1024 characters is sent as it is; from 1025 it is packed, and isys is set.
// The packed payload is unpacked and compared only as a prefix, with carriage returns removed from
// both sides.
TEST(Initiation, FileRecordPacksFrom1025Characters) {
  std::string bets;
  while (bets.size() < 1100) bets += "01,02,03,04,05|01,02\r\n";
  for (const size_t length : {size_t{1024}, size_t{1025}}) {
    TFileProject p;
    p.lottery = 28;
    p.play = 99;
    p.issue = "2024001";
    p.inputs.title = "单式";
    p.inputs.shares = 10;
    p.inputs.selfBuyShares = 1;
    p.openNow = false;
    p.text = bets.substr(0, length - 1) + "x";  // no line break to trim at the end
    const TNewProjectInfo r = FileRecord(p, ShareFigures(100, 10, 0, 1));
    EXPECT_EQ(r.pid, 99);
    EXPECT_DOUBLE_EQ(r.am, 100);
    EXPECT_EQ(r.bs, 1);
    EXPECT_EQ(r.isds, 1);
    EXPECT_EQ(r.isup, 1);
    EXPECT_EQ(r.isshow, 1);
    EXPECT_EQ(r.isys, length > 1024 ? 1 : 0);
    std::string sent = r.code;
    if (r.isys == 1) {
      std::string error;
      ASSERT_TRUE(TGZip::UnpackPayload(r.code, sent, error)) << error;
      std::erase(sent, '\r');
      std::string expected = p.text;
      std::erase(expected, '\r');
      EXPECT_EQ(sent.substr(0, expected.size()), expected);
    } else {
      EXPECT_EQ(sent, p.text);
    }
  }
  // With uploadNow false the bets wait for a later upload. The record has no code and is neither
  // packed nor shown, whatever text the project holds.
  TFileProject later;
  later.lottery = 28;
  later.play = 3;
  later.uploadNow = false;
  later.text = "ignored";
  const TNewProjectInfo r = FileRecord(later, ShareFigures(100, 10, 0, 1));
  EXPECT_EQ(r.isup, 0);
  EXPECT_EQ(r.code, "");
  EXPECT_EQ(r.isys, 0);
  EXPECT_EQ(r.isshow, 0);
}

// The later upload names the project by id together with lottery and play. This short code goes
// unpacked, with the shown flag set.
TEST(Initiation, LaterUploadRequest) {
  const TUploadRequest r = LaterUploadRequest(28, 101, 42, "02,07", 1);
  EXPECT_EQ(r.lotid, 28);
  EXPECT_EQ(r.pid, 101);
  EXPECT_EQ(r.id, 42);
  EXPECT_EQ(r.code, "02,07");
  EXPECT_EQ(r.isys, 0);
  EXPECT_EQ(r.isshow, 1);
}

}  // namespace
}  // namespace zer
