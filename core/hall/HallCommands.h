#pragma once
// The commands the hall raises to the application window, as texts whose parts
// are joined by "|", and the texts of the application window's status bar.
// Parts that come from the service (an issue, a deadline, a user name) may hold
// "|" themselves: each command has at most one such part, and the parser gives
// it whatever the fixed parts leave over.

#include <string>
#include <string_view>

#include "core/protocol/UserInfo.h"

namespace zer::hall {

enum HallCommand : int {
  kCmdFileInitiation = 21,  // single-bet initiation window
  kCmdSubscribe = 22,       // subscription window of a project
  kCmdLaterUpload = 23,     // upload window of a project started "稍后上传"
  kCmdInitiatorPage = 24,   // web page about the initiator; answers 1
  kCmdBadgePage = 25,       // web page about the initiator's badges; answers 0
  kCmdProjectPage = 26,     // the signed project page (its bets)
};

// The page kinds the hall asks GetWebUrl for.
inline constexpr int kInitiatorPageKind = 1;
inline constexpr int kBadgePageKind = 2;
inline constexpr int kProjectPageKind = 5;

// Command texts, in the order of their parts.
std::string FileInitiationText(int lottery, int play, std::string_view issue);
std::string SubscribeText(int lottery, int play, int projectId);
std::string LaterUploadText(std::string_view deadline, int lottery, int play, int projectId,
                            double projectMoney);
std::string WebPageText(int pageKind, int lottery, int play, int projectId,
                        std::string_view function);
std::string ProjectPageText(int lottery, int play, int projectId);

// A command text read back; numbers default to 0 and lottery is a base lottery.
struct TCommandParts {
  std::string title;  // 21, 23
  int pageKind = 0;   // 24, 25, 26
  int lottery = 0;
  int play = 0;
  int projectId = 0;     // 22 to 26
  std::string issue;     // 21
  std::string deadline;  // 23
  int money = 0;         // 23, whole yuan
  std::string function;  // 24, 25
};
TCommandParts ParseCommand(int cmd, std::string_view param);

// The query of the automatic-follow page (after its address and "?"): the
// check value covers the web salt, the encoded name, the digest, lottery and play.
std::string SelfFollowQuery(const TUserInfo& user, std::string_view webSalt, int lottery, int play);

// Status bar: the user pane (plain text) and the two money labels (markup).
std::string UserCaption(const TUserInfo& user);
std::string MoneyLine(const TUserInfo& user);
std::string FrozenLine(const TUserInfo& user);

}  // namespace zer::hall
