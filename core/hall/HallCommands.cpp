/*
 * Builds and reads the "|"-joined command texts and the status-bar texts of the hall. Each builder
 * writes its parts in the order in which ParseCommand reads them back for the same command number.
 * ParseCommand gives the one part that may hold "|" whatever the fixed parts leave over. The
 * follow-page query carries a check value computed over the web salt, user name, password digest,
 * lottery and play.
 */
#include "core/hall/HallCommands.h"

#include <cmath>
#include <vector>

#include "core/common/LotteryTables.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"

namespace zer::hall {
namespace {

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  // No "|" at either end: the parts a, b, c give "a|b|c".
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? "|" : "") + parts[i];
  return text;
}

// Parts first..last (inclusive) joined again: the one part that may hold "|".
std::string Span(const std::vector<std::string>& parts, size_t first, size_t last) {
  std::string text;
  for (size_t i = first; i <= last && i < parts.size(); ++i)
    text += (i > first ? "|" : "") + parts[i];
  return text;
}

// A missing part reads as 0, so a short command text still parses.
int Number(const std::vector<std::string>& parts, size_t index) {
  return index < parts.size() ? StrToIntDef(Trim(parts[index]), 0) : 0;
}

std::string Part(const std::vector<std::string>& parts, size_t index) {
  return index < parts.size() ? parts[index] : std::string();
}

}  // namespace

std::string FileInitiationText(int lottery, int play, std::string_view issue) {
  const char* title = play == 101 ? "大乐透附加玩法单式发起" : "大乐透基本玩法单式发起";
  return Joined({title, std::to_string(lottery), std::to_string(play), std::string(issue)});
}

std::string SubscribeText(int lottery, int play, int projectId) {
  return Joined({std::to_string(lottery), std::to_string(play), std::to_string(projectId)});
}

std::string LaterUploadText(std::string_view deadline, int lottery, int play, int projectId,
                            double projectMoney) {
  // Money is cut toward zero to whole yuan: 12.9 gives "12", -3.7 gives "-3", and NaN or infinity
  // gives "0".
  const double whole = std::isfinite(projectMoney) ? std::trunc(projectMoney) : 0;
  return Joined({"大乐透文件上传", std::string(deadline), std::to_string(lottery),
                 std::to_string(play), std::to_string(projectId),
                 std::to_string(static_cast<long long>(whole))});
}

std::string WebPageText(int pageKind, int lottery, int play, int projectId,
                        std::string_view function) {
  return Joined({std::to_string(pageKind), std::to_string(lottery), std::to_string(play),
                 std::to_string(projectId), std::string(function)});
}

std::string ProjectPageText(int lottery, int play, int projectId) {
  return Joined({std::to_string(kProjectPageKind), std::to_string(lottery), std::to_string(play),
                 std::to_string(projectId)});
}

TCommandParts ParseCommand(int cmd, std::string_view param) {
  const std::vector<std::string> p = SplitToStrs(param, "|");
  TCommandParts c;
  switch (cmd) {
    case kCmdFileInitiation:
      c.title = Part(p, 0);
      c.lottery = Number(p, 1);
      c.play = Number(p, 2);
      // The issue is everything from part 3 on, so an issue "x|y" comes back whole.
      c.issue = Span(p, 3, p.size() - 1);
      break;
    case kCmdSubscribe:
      c.lottery = Number(p, 0);
      c.play = Number(p, 1);
      c.projectId = Number(p, 2);
      break;
    case kCmdLaterUpload: {
      // The deadline sits between the title and four numbers.
      c.title = Part(p, 0);
      // With six or more parts, the last four are the numbers and the deadline is parts 1 to
      // size-5. Example: "T|a|b|1|2|3|4" gives deadline "a|b", lottery 1, play 2, project 3 and
      // money 4. With fewer parts the layout is read as title, deadline, then the numbers.
      const size_t numbers = p.size() >= 6 ? p.size() - 4 : 2;
      c.deadline = numbers > 1 ? Span(p, 1, numbers - 1) : std::string();
      c.lottery = Number(p, numbers);
      c.play = Number(p, numbers + 1);
      c.projectId = Number(p, numbers + 2);
      c.money = Number(p, numbers + 3);
      break;
    }
    case kCmdInitiatorPage:
    case kCmdBadgePage:
    case kCmdProjectPage:
      c.pageKind = Number(p, 0);
      c.lottery = Number(p, 1);
      c.play = Number(p, 2);
      c.projectId = Number(p, 3);
      // The project page text has no function part, so only the other two pages read parts 4
      // onward.
      if (cmd != kCmdProjectPage) c.function = Span(p, 4, p.size() - 1);
      break;
    default:
      break;
  }
  // The lottery of every command, known or not, goes through BaseLotteryId.
  c.lottery = BaseLotteryId(c.lottery);
  return c;
}

std::string SelfFollowQuery(const TUserInfo& user, std::string_view webSalt, int lottery,
                            int play) {
  const std::string name = UrlEncode(user.UserName);
  const std::string lotid = std::to_string(BaseLotteryId(lottery)), pid = std::to_string(play);
  // Md5Str receives, with no separators, the salt, the encoded name, the password digest, the base
  // lottery id and the play in this order. The same encoded name and base id also go into the
  // query.
  std::string crc = std::string(webSalt) + name + user.PassWordMd5 + lotid + pid;
  TMd5Encrypt::Md5Str(crc);
  // zctype is decided on the lottery as given, before it becomes a base lottery.
  const std::string zctype = lottery == 10001 ? "rcjc" : "";
  return "type=13&UserName=" + name + "&password=" + user.PassWordMd5 + "&lotid=" + lotid +
         "&pid=" + pid + "&zctype=" + zctype + "&crc=" + crc;
}

std::string UserCaption(const TUserInfo& user) {
  return user.IsLogin ? "用户: " + user.UserName : std::string();
}

std::string MoneyLine(const TUserInfo& user) {
  if (!user.IsLogin) return {};
  // The second link offers the opposite of the current ShowMoney state; a hidden balance shows as
  // asterisks.
  if (user.ShowMoney)
    return "可用余额: " + FormatMoney(user.Money) +
           "元 (<a herf =\"1\">刷新</a>)(<a herf =\"2\">不显示</a>)";
  return "可用余额: ****** 元 (<a herf =\"1\">刷新</a>)(<a herf =\"2\">显示</a>)";
}

std::string FrozenLine(const TUserInfo& user) {
  if (!user.IsLogin) return {};
  if (user.ShowMoney)
    return "冻结资金: " + FormatMoney(user.DMoney) + "元 (<a herf =\"1\">冻结详情</a>)";
  return "冻结资金: ****** 元 (<a herf =\"1\">冻结详情</a>)";
}

}  // namespace zer::hall
