#pragma once
// TecProtocol: the one client of the lottery website's purchase service. Each
// operation builds a signed request pack, posts it, checks the reply envelope
// and returns whether it succeeded; on failure LastError holds the text to show.
// The session lives in UserInfo, not in the object.

#include <atomic>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/velAllObjParent.h"
#include "core/protocol/HttpTransport.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecDefine.h"

namespace zer {

struct ServiceSettings;
class TRequestPack;

inline constexpr const char* kNetworkErrorMessage =
    "网络连接有误！暂时无法连接服务器或者服务器忙！";
// Added when a request that moves money was lost after it may have been taken.
inline constexpr const char* kCheckRecordsAdvice =
    "请先查看您的投注记录或账户明细，确认本次操作是否已经成功，再决定是否重试。";
// The same for a registration and a change of the user's data.
inline constexpr const char* kCheckRegistrationAdvice =
    "请先用“检测用户名是否可用”或登录确认该用户名是否已经注册成功，再决定是否重试。";
inline constexpr const char* kCheckChangeAdvice =
    "请先重新登录或查看您的个人资料，确认本次修改是否已经成功，再决定是否重试。";
inline constexpr const char* kPasswordDigestError = "密码出现未知错误！";

// The version every request sends as "ver"; CheckVersion replaces it from Version.dat.
const std::string& ProtocolVersion();
void SetProtocolVersion(std::string version);

// The record windows' sizes and tab indexes, kept in SysSet.dat.
struct TWindowSettings {
  int Width = 1000;
  int Height = 700;
  int MyBuyIndex = 0;
  int SuperAddIndex = 0;
  int WinIndex = 0;
};
void ReadWindowSettings(TWindowSettings& settings);
void WriteWindowSettings(const TWindowSettings& settings);

// Per-share money: exact when 1000 * total is divisible by the shares, else
// rounded up to the next fen.
double CalcShareMoney(long long total, int shares);

// Team names cut for display: 7 bytes (GBK) or more keep their first 6; a
// name of 4 bytes gets a full-width blank between its halves.
std::string ShortTeamName(std::string_view name);

class TecProtocol : public TAllObjParent {
 public:
  TecProtocol();
  ~TecProtocol() override;

  std::function<void(TecProtocol& sender)> OnBalanceChanged;
  std::string LastError;
  int State = 0;  // the state of the last reply envelope

  // The form line of the last POST.
  const std::string& Params() const { return params_; }

  // Requests read the user record from a copy taken here instead of UserInfo,
  // so a request off the user-interface thread never reads what that thread
  // writes. Readers still update UserInfo: call them on the thread that owns it.
  void PinUser(const TUserInfo& user) { pinned_ = user; }
  // Lets another thread stop the read-only requests of this client.
  void SetCancelFlag(TCancelFlag flag) { http_.SetCancelFlag(std::move(flag)); }
  const TCancelFlag& CancelFlag() const { return http_.CancelFlag(); }
  // Whether the request under way may be stopped (it moves no money); any thread may ask.
  bool Stoppable() const { return stoppable_.load(); }
  // Whether the last request ended because the cancel flag was set (LastError is then empty).
  bool Canceled() const { return canceled_; }

  // Transport. HttpPost posts Params; both leave the network message in
  // LastError on failure (HttpGet of a missing file leaves LastError alone).
  bool HttpPost(const std::string& url, std::string& reply);
  bool HttpGet(const std::string& url, std::string& reply);
  // Posts Params to the request endpoint and checks the envelope against replyType.
  bool SendRequest(int replyType, std::string& reply);

  // Hall and projects.
  bool GetIssueList(int lottery, int kind, std::string& reply);
  bool ReadIssueListReply(int play, const std::string& reply, TExpectInfo& expect,
                          std::vector<std::string>& issues);
  bool FindIssue(int play, const std::string& issue, TExpectInfo& expect);
  bool ReadJPLLKIssueListReply(int play, const std::string& reply, TJPLLKExpectInfo& expect,
                               std::vector<std::string>& issues);
  bool FindJPLLKIssue(int play, const std::string& issue, TJPLLKExpectInfo& expect);
  bool GetProjectList(int lottery, int play, std::string& reply, const std::string& issue);
  bool ReadProjectListReply(const std::string& reply, TProjectInfos& projects);
  bool GetProjectDetail(int lottery, int play, std::string& reply, int id);
  bool ReadProjectDetailReply(const std::string& reply, TSingleProjectInfo& project,
                              TMyBuyInfos& buyers);
  // alternative true (every caller) sends type 160, false the older 108.
  bool CreateProject(const TNewProjectInfo& info, std::string& reply, bool alternative = true);
  bool ReadCreateProjectReply(const std::string& reply, int& id);
  bool UploadCodes(int lottery, int play, std::string& reply, int compressed, int secrecy,
                   const std::string& codes, int id);
  bool JoinProject(int lottery, int play, std::string& reply, double amount, int shares, int id);
  bool CancelProject(int lottery, int play, std::string& reply, int id);
  bool CancelJoin(int lottery, int play, std::string& reply, int myid);
  bool AddGuarantee(int lottery, int play, std::string& reply, double amount, int shares, int id);
  bool ReadBalanceReply(const std::string& reply);

  // Account and user.
  bool Login(const std::string& userName, const std::string& password, std::string& reply);
  bool ReadLoginReply(const std::string& reply);
  bool CheckVersion(int startKind, const std::string& guid, std::string& reply);
  bool ReadAgentInfo(std::string& agentElements);
  bool CheckUserName(const std::string& userName);
  bool GetRegQuestions(const std::string& url, TRegQuestions& questions);
  bool Register(const TUserRegist& regist, std::string& reply);
  bool GetUserProfile(std::string& reply);
  bool ReadUserProfileReply(const std::string& reply, TUserDetail& detail);
  bool ModifyUserInfo(int kind, const TUserRegist& regist, std::string& reply);
  bool GetAccountDetail(int tradeType, const std::string& startDate, const std::string& endDate,
                        std::string& reply);
  bool ReadAccountDetailReply(const std::string& reply, TUserTradeInfos& trades);
  bool GetRecordTarget(int lottery, int play, int recordId, const std::string& businessNumber,
                       const std::string& businessSort, std::string& reply);
  bool ReadRecordTargetReply(const std::string& reply, int& id, int& idType);
  bool GetBankList(const std::string& url, std::string& bank, std::string& cash, std::string& post);
  bool GetWebUrl(int kind, int lottery, std::string& reply, const std::string& function,
                 const std::string& issue, int id, int play);
  bool ReadWebUrlReply(const std::string& reply, std::string& url);

  // Records and matches.
  bool GetMyTrades(int lottery, int play, std::string& reply, const std::string& period, int days,
                   int settled);
  bool ReadMyTradesReply(const std::string& reply, TSearchBuyRecords& records);
  // kind 0: the plans; kind 1: the periods of plan planId.
  bool GetChaseList(int lottery, int play, std::string& reply, const std::string& endDate,
                    const std::string& startDate, int planId, int kind);
  bool ReadChaseListReply(const std::string& reply, TSuperAddRecs& plans);
  bool ReadChaseDetailReply(const std::string& reply, TSuperAddRec& plan,
                            TSuperAddDetails& periods);
  // kind 1: one period (periodId); kind 0: the whole plan.
  bool StopChase(int lottery, int play, std::string& reply, int periodId, int planId, int kind);
  bool ReadStopChaseReply(const std::string& reply);
  bool GetMatchInfo(const TSingleProjectInfo& project, std::string& reply);
  bool ReadMatchInfoReply(const std::string& reply, TBdSearchInfos& matches);
  bool GetPeriodicalTeams(int lottery, const std::string& period, std::string& initiationEnd,
                          std::string& end, std::string& uploadEnd, TMatchTeams& teams);
  bool GetIssueTeams(int lottery, const std::string& url, TVSTeams& teams);
  // The teams of the basketball-style issues, from the main host's process file.
  bool GetProcessTeams(TJPLLKTeams& teams);

 private:
  const ServiceSettings* Settings();
  const TUserInfo& User() const { return pinned_ ? *pinned_ : UserInfo; }
  // Builds the form line of the pack and sends it; money requests are never
  // sent twice once the service may have taken them.
  // advice: what to tell the user when a request sent once may have been taken.
  bool Send(int requestType, const TRequestPack& pack, std::string& reply, const char* advice);
  bool SendOnce(int requestType, const TRequestPack& pack, std::string& reply,
                const char* advice = kCheckRecordsAdvice) {
    return Send(requestType, pack, reply, advice);
  }
  bool SendRead(int requestType, const TRequestPack& pack, std::string& reply) {
    return Send(requestType, pack, reply, nullptr);
  }
  // Version.dat's "ver" into ProtocolVersion, when the file exists.
  bool ReadVersionFile();
  bool PostWith(const std::string& url, TResendRule rule, std::string& reply);
  bool ReadPayloadFailed(const std::string& error);
  void RaiseBalanceChanged();
  // Whether crc is the signature of the inputs (letter case aside).
  bool SignatureMatches(std::string_view crc, std::initializer_list<std::string_view> inputs);

  THttpTransport http_;
  TResendRule resendRule_ = TResendRule::AfterAnyFailure;
  const char* advice_ = kCheckRecordsAdvice;
  std::string params_;
  std::optional<TUserInfo> pinned_;
  bool canceled_ = false;
  std::atomic<bool> stoppable_{false};
};

}  // namespace zer
