/*
 * Turns a filter program's result into the records for buying it outright, for starting a joint
 * purchase, or for sending its bets into an existing project. It also gives the money figures and
 * input checks the windows need. Money is always bets times kFilterBetPrice. Code texts pass
 * through PackCodeText, whose flag becomes isys. The checks return only the first refusal, and the
 * record builders do no checking of their own.
 */
#include "core/lotto/FilterPurchase.h"

#include <cmath>
#include <cstdint>

#include "core/common/LotteryTables.h"
#include "core/common/velFunctions.h"
#include "core/lotto/CodeFile.h"

namespace zer {
namespace {

std::string CompoundCodesOneALine(std::string_view codes) {
  std::string out;
  out.reserve(codes.size() + codes.size() / 8);
  for (const char c : codes) {
    // Existing CR and LF are copied as they are: "01 02$03 04" becomes "01 02", LF, CR, "03 04".
    if (c == '$')
      out += "\n\r";
    else
      out += c;
  }
  return out;
}

int64_t MoneyOfText(std::string_view text) {
  int64_t amount = 0;
  // Negative, zero or non-numeric text gives 0, so the division and remainder below see 0.
  return TryStrToInt64(text, amount) && amount > 0 ? amount : 0;
}

}  // namespace

bool IsCompoundResult(int lottery, int play) {
  return IsPlayOfLottery(lottery, play);
}

double FilterMoney(int betCount) {
  return static_cast<double>(betCount) * kFilterBetPrice;
}

int BetsForMoneyText(std::string_view text) {
  // Integer division truncates, so "7" pays for 3 bets. Huge amounts are clamped to INT32_MAX.
  const int64_t bets = MoneyOfText(text) / kFilterBetPrice;
  return bets > INT32_MAX ? INT32_MAX : static_cast<int>(bets);
}

bool IsOddMoneyText(std::string_view text) {
  // "7" gives 7 % 2 = 1, which is true. Empty text gives 0, which is false.
  return MoneyOfText(text) % kFilterBetPrice != 0;
}

TShareFigures FilterRecount(int betCount, int shares, int baodiShares, int selfBuyShares) {
  TShareFigures f;
  f.money = FilterMoney(betCount);
  // With 0 shares the per-share figures stay 0 instead of dividing by zero. For example, 10 bets
  // make 20 yuan; with 4 shares each share is 5, and 2 guaranteed shares make 10.
  if (shares != 0) {
    f.shareMoney = f.money / shares;
    f.baodiMoney = baodiShares * f.shareMoney;
    f.selfBuyMoney = selfBuyShares * f.shareMoney;
  }
  return f;
}

TInputCheck<TJointField> CheckJointInputs(const TJointInputs& in, int betCount) {
  const double money = FilterMoney(betCount);
  if (Trim(in.title).empty()) return {"标题不能为空", TJointField::Title};
  // The share count is compared with the money itself, so each share is at least 1 yuan. Twenty
  // yuan allow up to 20 shares.
  if (in.shares > money) return {"每份金额至少大于1元", TJointField::Shares};
  if (in.shares <= 0) return {"份数至少为1", TJointField::Shares};
  if (in.selfBuyShares > in.shares) return {"自购份数不能大于总份数", TJointField::SelfBuy};
  if (in.selfBuyShares <= 0) return {"自购份数至少为1", TJointField::SelfBuy};
  // The guarantee rules apply only when baodi is on. The sum is widened to int64 so that two large
  // counts cannot overflow.
  if (in.baodi) {
    if (in.baodiShares > in.shares) return {"保底份数不能大于总份数", TJointField::Baodi};
    if (in.baodiShares <= 0) return {"保底份数至少为1", TJointField::Baodi};
    if (static_cast<int64_t>(in.baodiShares) + in.selfBuyShares > in.shares)
      return {"保底份数与自购份数之和不能大于总份数", TJointField::SelfBuy};
  }
  return {};
}

TNewProjectInfo BuyRecord(const TFilterResult& result, const std::string& issue) {
  const bool compound = IsCompoundResult(result.LotteryId, result.PlayId);
  TNewProjectInfo r;
  r.lotid = result.LotteryId;
  // The play goes through MapPlayForLottery here. JointRecord sends result.PlayId unchanged.
  r.pid = MapPlayForLottery(result.LotteryId, result.PlayId);
  r.exp = issue;
  r.am = FilterMoney(result.BetCount);
  r.an = 1;
  r.hn = 1;
  r.bs = 1;
  r.tl = r.ct = "客户端代购";
  r.myuser = "all";
  r.isup = 1;
  TPackedCode packed = compound ? PackCodeText(CompoundCodesOneALine(result.FilterCodes))
                                : PackCodeText(result.FilterCodes);
  r.code = std::move(packed.code);
  r.isys = packed.compressed;
  // An isds of 0 marks compound codes and 1 marks single bets.
  r.isds = compound ? 0 : 1;
  return r;
}

TNewProjectInfo JointRecord(const TFilterResult& result, const std::string& issue,
                            const TJointInputs& in) {
  const double money = FilterMoney(result.BetCount);
  TNewProjectInfo r;
  r.lotid = result.LotteryId;
  r.pid = result.PlayId;
  r.exp = issue;
  r.am = money;
  r.an = in.shares;
  r.hn = in.selfBuyShares;
  r.bs = 1;
  r.tl = in.title;
  r.ct = in.description;
  r.myuser = "all";
  // The guarantee money is proportional: 3 of 10 shares of 40 yuan gives 12.
  if (in.baodi && in.shares != 0) {
    r.isbd = 1;
    r.bdm = in.baodiShares * money / in.shares;
  }
  r.ishm = 1;
  // Compound results return here. Their code keeps its "$" and is unpacked, isys keeps its
  // default, and isds and isshow are not set.
  if (IsCompoundResult(result.LotteryId, result.PlayId)) {
    r.isup = 1;
    r.code = result.FilterCodes;
    return r;
  }
  r.isds = 1;
  r.isshow = in.isOpenIndex;
  // With uploadLater, isup and code stay unset, which is what UploadCandidates looks for later.
  if (!in.uploadLater) {
    r.isup = 1;
    TPackedCode packed = PackCodeText(result.FilterCodes);
    r.code = std::move(packed.code);
    r.isys = packed.compressed;
  }
  return r;
}

TProjectInfos UploadCandidates(const TProjectInfos& projects, std::string_view userName, int play) {
  TProjectInfos out;
  for (const TProjectInfo& p : projects)
    if (p.fname == userName && p.pid == play && p.isup != 1 && p.isrt != 1) out.push_back(p);
  return out;
}

TInputCheck<TUploadField> CheckUpload(std::string_view codes, int betCount, int projectId,
                                      double projectMoney) {
  using Check = TInputCheck<TUploadField>;
  if (codes.empty()) return Check::Refuse(kNoUploadCodes, TUploadField::None);
  // Without a chosen project nothing may be sent, whatever the amounts say.
  if (projectId < 0 || std::fabs(FilterMoney(betCount) - projectMoney) > 0.0001)
    return Check::Refuse(kUploadMoneyMismatch, TUploadField::Project);
  return Check::Pass();
}

TUploadRequest UploadRequest(const TFilterResult& result, int projectId, int isShowIndex) {
  TPackedCode packed = PackCodeText(result.FilterCodes);
  return {result.LotteryId,       result.PlayId,     projectId,
          std::move(packed.code), packed.compressed, isShowIndex};
}

}  // namespace zer
