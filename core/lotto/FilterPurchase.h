#pragma once
// The rules of turning the filter program's result into a purchase, a joint
// purchase or the bets of an own project: figures, input checks, the records
// sent and the projects a result may go into. Values in, values out.

#include <string>
#include <string_view>
#include <vector>

#include "core/common/InputCheck.h"
#include "core/protocol/ecDefine.h"

namespace zer {

// Every bet of a filter result costs 2 yuan: no additional bet, no multiple.
inline constexpr int kFilterBetPrice = 2;

// What the host hands over with its result.
struct TFilterResult {
  int LotteryId = 0;
  int PlayId = 0;
  int BetCount = 0;
  std::string LotName;
  std::string Issue;
  std::string FilterCodes;  // compound codes joined by "$"; single bets as the host gives them
};

// Compound (复式) when the play is one of the lottery's compound plays, else single (单式).
bool IsCompoundResult(int lottery, int play);

// The money of a number of bets.
double FilterMoney(int betCount);

// The money edit of single results: the bets an amount pays for (half of it,
// towards zero; 0 when empty or not a number) and whether it leaves a yuan over.
int BetsForMoneyText(std::string_view text);
bool IsOddMoneyText(std::string_view text);

struct TShareFigures {
  double money = 0;
  double shareMoney = 0;
  double baodiMoney = 0;
  double selfBuyMoney = 0;
};
// All figures are 0 per share while the share count is 0.
TShareFigures FilterRecount(int betCount, int shares, int baodiShares, int selfBuyShares);

// The joint-purchase inputs of the window.
struct TJointInputs {
  std::string title;
  std::string description;
  int shares = 0;
  int baodiShares = 0;
  int selfBuyShares = 0;
  bool baodi = false;
  bool uploadLater = false;  // single bets: "稍后上传"
  int isOpenIndex = 0;       // single bets: 0 "上传即公开", 1 "截止后公开"
};

// The edit an input refusal sends the user back to.
enum class TJointField { None, Title, Shares, SelfBuy, Baodi };

// The first rule the inputs break, in the order the user is told about them.
TInputCheck<TJointField> CheckJointInputs(const TJointInputs& inputs, int betCount);

// Buying the whole result for oneself: one share, not a joint purchase. Compound
// codes go one a line (each "$" becomes LF CR); long texts are packed.
TNewProjectInfo BuyRecord(const TFilterResult& result, const std::string& issue);
// Starting a joint purchase. Compound codes keep their "$" and are never packed.
TNewProjectInfo JointRecord(const TFilterResult& result, const std::string& issue,
                            const TJointInputs& inputs);

// The user's own projects of the play, in list order, that still wait for their
// bets and are not cancelled. Names must match exactly, letter case included.
TProjectInfos UploadCandidates(const TProjectInfos& projects, std::string_view userName, int play);

inline constexpr const char* kNoUploadCodes = "请选择上传文件。";
inline constexpr const char* kUploadMoneyMismatch = "上传方案的金额不相符！";

enum class TUploadField { None, Project };

// Whether a result may be uploaded into a project (id -1: none chosen).
TInputCheck<TUploadField> CheckUpload(std::string_view codes, int betCount, int projectId,
                                      double projectMoney);

struct TUploadRequest {
  int lotid = 0;
  int pid = 0;
  int id = 0;
  std::string code;
  int isys = 0;
  int isshow = 0;
};
TUploadRequest UploadRequest(const TFilterResult& result, int projectId, int isShowIndex);

}  // namespace zer
