#pragma once
// Starting a joint purchase from picked numbers (compound, extra play,
// banker/drag) or from a file of single bets: plays and prices, the figures the
// windows show, the input checks in the order the user hears them, the texts
// of the question and the result, and the records sent. Values in, values out.

#include <string>
#include <string_view>

#include "core/common/InputCheck.h"
#include "core/lotto/FilterPurchase.h"
#include "core/protocol/ecDefine.h"

namespace zer {

inline constexpr int kSuperLottoId = 28;

// The additional bet (追加投注) turns 1 into 98, 3 into 99 and 135 into 143;
// taking it off turns them back. Other plays stay.
int AdditionalBetPlay(int play, bool additional);
// Yuan per bet of the picked plays: 3 with the additional bet, else 2.
int PricePerBet(int play);

// A pick may stand for at most this many bets.
inline constexpr int kMaxPickBets = 10000;
inline constexpr const char* kPickOverLimit = "您选择的投注金额不能超过20000元。";

// The bets of a picked code for plays 1, 98, 100, 135 and 143, and the error a
// banker/drag pick shows at once (too many front or back bankers; 0 bets then).
struct TPickBets {
  int bets = 0;
  std::string error;
};
TPickBets CountPickBets(int play, std::string_view code);

// The digit edits: empty (or not a number) reads 0, and an empty multiple 1.
int CountOfText(std::string_view text);
int MultipleOfText(std::string_view text);

// Money of a pick: bets x price x multiple, whole yuan.
long long PickMoney(int bets, int play, int multiple);

// What one share costs is what the service charges for it (CalcShareMoney:
// exact when it fits in thousandths, else rounded up to the fen); bought and
// guaranteed shares cost that many shares, rounded up to the fen. Everything
// per share is 0 while there are no shares.
TShareFigures ShareFigures(long long money, int shares, int baodiShares, int selfBuyShares);

// An amount with two decimals, rounded up to the fen as the service charges it.
std::string MoneyText(double yuan);

struct TInitiationInputs {
  std::string title;
  std::string description;
  int shares = 0;
  int baodiShares = 0;
  int selfBuyShares = 0;
  bool baodi = false;
};

// The control an input refusal sends the user back to.
enum class TInitiationField { None, Title, Shares, Baodi, SelfBuy, File };

// The first rule the inputs break: title, money per share, shares, guarantee,
// self-bought shares, guarantee and self-bought shares together.
TInputCheck<TInitiationField> CheckInitiationInputs(const TInitiationInputs& inputs,
                                                    long long money);

// The file check that follows the input check when the bets go with the
// project: a file name, and a file by that name.
TInputCheck<TInitiationField> CheckFileChoice(bool uploadNow, const std::string& fileName);

inline constexpr const char* kChooseUploadFile = "请选择上传文件。";
// The text of a bet file about to be sent; false with the error to show when
// the file is missing, unreadable, or holds nothing but blanks.
bool ReadUploadFile(const std::string& fileName, std::string& text, std::string& error);

// "本次发起方案总金额为…,请确认。" and "发起成功。\r您本次发起方案总金额为…。"
std::string ConfirmText(const TShareFigures& figures, int shares, int selfBuyShares);
std::string SuccessText(const TShareFigures& figures, int shares, int selfBuyShares);

// A joint purchase of a picked code (always lottery 28, bets sent now, public).
struct TPickProject {
  int play = 0;
  std::string issue;
  std::string code;
  int multiple = 1;
  TInitiationInputs inputs;
};
TNewProjectInfo PickRecord(const TPickProject& project, const TShareFigures& figures);

// A joint purchase of single bets whose money the user typed.
struct TFileProject {
  int lottery = 0;
  int play = 0;
  std::string issue;
  TInitiationInputs inputs;
  bool uploadNow = true;  // "现在上传": the file's text goes with the project
  bool openNow = true;    // "上传即公开"
  std::string text;       // the file's text when uploadNow
};
// Packs long texts: call it off the user-interface thread.
TNewProjectInfo FileRecord(const TFileProject& project, const TShareFigures& figures);

// The reply state after which the file window closes as if the project had
// been made, although the request failed and no project id came back.
inline constexpr int kClosesWithoutProjectState = 3;

// The bets of a file for a project that waits for them (packed when long).
TUploadRequest LaterUploadRequest(int lottery, int play, int projectId, std::string text,
                                  int isShow);

}  // namespace zer
