/*
 * Works out plays, prices, money figures, input checks, message texts and request records for a
 * joint Super Lotto purchase, from picked numbers or from a bet file. CountPickBets and PickMoney
 * give the money. ShareFigures takes each share's price from CalcShareMoney and rounds bought and
 * guaranteed amounts up to the fen, working in thousandths of a yuan. ConfirmText and SuccessText
 * print these figures through MoneyText. PickRecord and FileRecord share JointProject for the
 * common fields, and LaterUploadRequest reuses FilterPurchase's UploadRequest.
 */
#include "core/lotto/Initiation.h"

#include <cmath>
#include <cstdio>

#include "core/common/FileUtil.h"
#include "core/common/velFunctions.h"
#include "core/lotto/BetCount.h"
#include "core/lotto/CodeFile.h"
#include "core/protocol/ecProtocol.h"

namespace zer {
namespace {

constexpr long long kLiPerFen = 10;

// What a number of shares costs in fen: shares x price, rounded up.
long long SharesFen(int shares, long long shareLi) {
  // The multiplication is done in long long. For 3 shares at 3333 thousandths, 9999 becomes (9999
  // + 9) / 10 = 1000 fen.
  return (shares * shareLi + kLiPerFen - 1) / kLiPerFen;
}

std::string Format(const char* pattern, const TShareFigures& f, int shares, int selfBuyShares) {
  char buf[512];
  // Every pattern must take %s, %d, %s, %d and %s in this order. Output longer than 512 bytes is
  // cut off.
  std::snprintf(buf, sizeof buf, pattern, MoneyText(f.money).c_str(), shares,
                MoneyText(f.shareMoney).c_str(), selfBuyShares, MoneyText(f.selfBuyMoney).c_str());
  return buf;
}

}  // namespace

int AdditionalBetPlay(int play, bool additional) {
  struct Pair {
    int plain, added;
  };
  static constexpr Pair kPairs[] = {{1, 98}, {3, 99}, {135, 143}};
  // Each pair is searched in the requested direction only, so with additional set, 98 stays 98.
  for (const Pair& p : kPairs) {
    if (additional && play == p.plain) return p.added;
    if (!additional && play == p.added) return p.plain;
  }
  return play;
}

int PricePerBet(int play) {
  // Only plays 98 and 143 cost 3 yuan; every other play, 99 included, costs 2.
  return play == 98 || play == 143 ? 3 : 2;
}

TPickBets CountPickBets(int play, std::string_view code) {
  const TCodeBets counted = CountCodeBets(play, code);
  // Rule codes -1 and -2 carry a message, while any other negative code gives 0 bets and no
  // message. Non-banker plays take the count as it is, narrowed to int.
  if (play == 135 || play == 143) {
    if (counted.ruleCode == -1) return {0, "前区胆不能超过四个"};
    if (counted.ruleCode == -2) return {0, "后区胆不能超过一个"};
    if (counted.ruleCode < 0) return {};
  }
  return {static_cast<int>(counted.bets), {}};
}

int CountOfText(std::string_view text) {
  return StrToIntDef(text, 0);
}

int MultipleOfText(std::string_view text) {
  // Text that trims to empty reads 1; otherwise StrToIntDef gives 0 for text that is not a number.
  return Trim(text).empty() ? 1 : CountOfText(text);
}

long long PickMoney(int bets, int play, int multiple) {
  // The value is widened before multiplying: 5 bets of play 98 times 2 gives 30.
  return static_cast<long long>(bets) * PricePerBet(play) * multiple;
}

TShareFigures ShareFigures(long long money, int shares, int baodiShares, int selfBuyShares) {
  TShareFigures f;
  f.money = static_cast<double>(money);
  if (shares == 0) return f;
  f.shareMoney = CalcShareMoney(money, shares);
  // The share price is turned into thousandths of a yuan, so 3.333 becomes 3333.
  const long long shareLi = std::llround(f.shareMoney * 1000);
  f.baodiMoney = static_cast<double>(SharesFen(baodiShares, shareLi)) / 100;
  f.selfBuyMoney = static_cast<double>(SharesFen(selfBuyShares, shareLi)) / 100;
  return f;
}

std::string MoneyText(double yuan) {
  // The tolerance keeps 21.6 (binary 21.599999...) at 21.60.
  const long long fen = static_cast<long long>(std::ceil(yuan * 100 - 1e-6));
  char buf[32];
  // The sign is printed on its own and the digits come from the absolute value, so -150 fen shows
  // as "-1.50".
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld", fen < 0 ? "-" : "", std::llabs(fen) / 100,
                std::llabs(fen) % 100);
  return buf;
}

TInputCheck<TInitiationField> CheckInitiationInputs(const TInitiationInputs& in, long long money) {
  using F = TInitiationField;
  using Check = TInputCheck<F>;
  if (Trim(in.title).empty()) return Check::Refuse("标题不能为空", F::Title);
  // Each share must be at least 1 yuan. Unlike CheckJointInputs, the guarantee is checked before
  // the self-bought shares.
  if (in.shares > money) return Check::Refuse("每份金额至少大于1元", F::Shares);
  if (in.shares <= 0) return Check::Refuse("份数至少为1", F::Shares);
  if (in.baodi && in.baodiShares > in.shares)
    return Check::Refuse("保底份数不能大于总份数", F::Baodi);
  if (in.baodi && in.baodiShares <= 0) return Check::Refuse("保底份数至少为1", F::Baodi);
  if (in.selfBuyShares > in.shares) return Check::Refuse("自购份数不能大于总份数", F::SelfBuy);
  if (in.selfBuyShares <= 0) return Check::Refuse("自购份数至少为1", F::SelfBuy);
  if (in.baodi && static_cast<long long>(in.baodiShares) + in.selfBuyShares > in.shares)
    return Check::Refuse("保底份数与自购份数之和不能大于总份数", F::SelfBuy);
  return Check::Pass();
}

TInputCheck<TInitiationField> CheckFileChoice(bool uploadNow, const std::string& fileName) {
  using Check = TInputCheck<TInitiationField>;
  if (!uploadNow) return Check::Pass();
  if (fileName.empty()) return Check::Refuse("上传文件名不能为空", TInitiationField::File);
  if (!FileExists(fileName)) return Check::Refuse("您要上传的文件不存在", TInitiationField::File);
  return Check::Pass();
}

bool ReadUploadFile(const std::string& fileName, std::string& text, std::string& error) {
  // Clearing first means every failure returns an empty text.
  text.clear();
  if (!FileExists(fileName)) {
    error = "您要上传的文件不存在";
    return false;
  }
  if (!ReadCodeFile(fileName, text)) {
    error = "无法读取您要上传的文件";
    return false;
  }
  // Blank lines alone are no bets either.
  if (Trim(text).empty()) {
    error = "上传的文件不能为空";
    return false;
  }
  return true;
}

std::string ConfirmText(const TShareFigures& f, int shares, int selfBuyShares) {
  return Format("本次发起方案总金额为￥%s元，分为%d份，每份￥%s元，您认购了%d份，共￥%s元,请确认。",
                f, shares, selfBuyShares);
}

std::string SuccessText(const TShareFigures& f, int shares, int selfBuyShares) {
  return Format(
      "发起成功。\r您本次发起方案总金额为￥%s元，分为%d份，每份￥%s元，您认购了%d份，共￥%s元。", f,
      shares, selfBuyShares);
}

namespace {

// The fields both kinds of joint purchase fill alike.
TNewProjectInfo JointProject(int lottery, int play, const std::string& issue,
                             const TInitiationInputs& in, const TShareFigures& f) {
  TNewProjectInfo r;
  r.lotid = lottery;
  r.pid = play;
  r.exp = issue;
  r.am = f.money;
  r.an = in.shares;
  r.hn = in.selfBuyShares;
  r.tl = in.title;
  r.ct = in.description;
  r.myuser = "all";
  // bdm takes ShareFigures' guarantee money, already rounded up to the fen.
  if (in.baodi) {
    r.isbd = 1;
    r.bdm = f.baodiMoney;
  }
  r.ishm = 1;
  return r;
}

}  // namespace

TNewProjectInfo PickRecord(const TPickProject& p, const TShareFigures& f) {
  // The lottery is always kSuperLottoId, the multiple becomes bs, and the picked code is sent
  // unpacked.
  TNewProjectInfo r = JointProject(kSuperLottoId, p.play, p.issue, p.inputs, f);
  r.bs = p.multiple;
  r.isup = 1;
  r.code = p.code;
  return r;
}

TNewProjectInfo FileRecord(const TFileProject& p, const TShareFigures& f) {
  TNewProjectInfo r = JointProject(p.lottery, p.play, p.issue, p.inputs, f);
  r.bs = 1;
  r.isds = 1;
  // Here isshow is 0 when the bets are public on upload and 1 when they are public after the
  // deadline.
  r.isshow = p.openNow ? 0 : 1;
  // Without uploadNow, isup and code keep their defaults, so the project waits for its bets.
  if (p.uploadNow) {
    TPackedCode packed = PackCodeText(p.text);
    r.isup = 1;
    r.code = std::move(packed.code);
    r.isys = packed.compressed;
  }
  return r;
}

TUploadRequest LaterUploadRequest(int lottery, int play, int projectId, std::string text,
                                  int isShow) {
  // Only the ids and codes are filled; UploadRequest reads nothing else.
  TFilterResult bets;
  bets.LotteryId = lottery;
  bets.PlayId = play;
  bets.FilterCodes = std::move(text);
  return UploadRequest(bets, projectId, isShow);
}

}  // namespace zer
