// The hall's command texts and how the application window reads them back,
// and the texts of its status bar.

#include "core/hall/HallCommands.h"

#include <gtest/gtest.h>

#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"

namespace zer::hall {
namespace {

// Each text is made of fields joined by "|". The file-initiation title depends on the play, and
// plays 3 and 101 give different titles. LaterUploadText drops the fraction of the money, so
// 160.99 is written as 160.
TEST(HallCommandTexts, AsTheHallRaisesThem) {
  EXPECT_EQ(FileInitiationText(28, 3, "2026001"), "大乐透基本玩法单式发起|28|3|2026001");
  EXPECT_EQ(FileInitiationText(28, 101, "2026001"), "大乐透附加玩法单式发起|28|101|2026001");
  EXPECT_EQ(SubscribeText(28, 1, 42), "28|1|42");
  EXPECT_EQ(LaterUploadText("2026-01-01 20:00", 28, 3, 42, 160.99),
            "大乐透文件上传|2026-01-01 20:00|28|3|42|160");
  EXPECT_EQ(WebPageText(1, 28, 3, 42, "alice"), "1|28|3|42|alice");
  EXPECT_EQ(ProjectPageText(28, 3, 42), "5|28|3|42");
}

// ParseCommand reads a text back according to the command number. Fields that may hold "|", such
// as the issue, the deadline and the web-page function, are recovered whole. A lottery of 10028
// comes back as 28. Fields that are not numbers read as 0, extra trailing fields are ignored, and
// for command 23 a text with no separator becomes the title.
TEST(HallCommandTexts, ReadBackWithServiceTextHoldingBars) {
  struct Case {
    int cmd;
    std::string text;
    TCommandParts want;
  };
  const auto parts = [](std::string title, int kind, int lottery, int play, int id,
                        std::string issue, std::string deadline, int money, std::string fun) {
    TCommandParts p;
    p.title = std::move(title);
    p.pageKind = kind;
    p.lottery = lottery;
    p.play = play;
    p.projectId = id;
    p.issue = std::move(issue);
    p.deadline = std::move(deadline);
    p.money = money;
    p.function = std::move(fun);
    return p;
  };
  const Case cases[] = {
      {21, FileInitiationText(28, 3, "2026001"),
       parts("大乐透基本玩法单式发起", 0, 28, 3, 0, "2026001", "", 0, "")},
      {21, FileInitiationText(10028, 101, "20|26"),
       parts("大乐透附加玩法单式发起", 0, 28, 101, 0, "20|26", "", 0, "")},
      {22, SubscribeText(28, 135, 7), parts("", 0, 28, 135, 7, "", "", 0, "")},
      {22, "28|x|", parts("", 0, 28, 0, 0, "", "", 0, "")},
      {23, LaterUploadText("18:00", 28, 3, 9, 10),
       parts("大乐透文件上传", 0, 28, 3, 9, "", "18:00", 10, "")},
      {23, LaterUploadText("a|b|c", 28, 3, 9, 10),
       parts("大乐透文件上传", 0, 28, 3, 9, "", "a|b|c", 10, "")},
      {23, LaterUploadText("", 28, 3, 9, 10), parts("大乐透文件上传", 0, 28, 3, 9, "", "", 10, "")},
      {24, WebPageText(1, 28, 3, 9, "bob|5|6"), parts("", 1, 28, 3, 9, "", "", 0, "bob|5|6")},
      {25, WebPageText(2, 28, 1, 9, ""), parts("", 2, 28, 1, 9, "", "", 0, "")},
      {26, ProjectPageText(28, 3, 9), parts("", 5, 28, 3, 9, "", "", 0, "")},
      {26, "3|28|3|9|extra", parts("", 3, 28, 3, 9, "", "", 0, "")},
      {21, "", parts("", 0, 0, 0, 0, "", "", 0, "")},
      {23, "x", parts("x", 0, 0, 0, 0, "", "", 0, "")},
  };
  for (const Case& c : cases) {
    const TCommandParts p = ParseCommand(c.cmd, c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(p.title, c.want.title);
    EXPECT_EQ(p.pageKind, c.want.pageKind);
    EXPECT_EQ(p.lottery, c.want.lottery);
    EXPECT_EQ(p.play, c.want.play);
    EXPECT_EQ(p.projectId, c.want.projectId);
    EXPECT_EQ(p.issue, c.want.issue);
    EXPECT_EQ(p.deadline, c.want.deadline);
    EXPECT_EQ(p.money, c.want.money);
    EXPECT_EQ(p.function, c.want.function);
  }
}

// A default TUserInfo is logged out, and all three texts are empty. Once the user is logged in,
// the amounts show as asterisks until ShowMoney is set. After that they have two decimals, so a
// frozen amount of 0.004 shows as 0.00, and the second link's label switches.
TEST(HallStatusTexts, LoggedInShownHiddenAndLoggedOut) {
  TUserInfo u;
  EXPECT_EQ(UserCaption(u), "");
  EXPECT_EQ(MoneyLine(u), "");
  EXPECT_EQ(FrozenLine(u), "");
  u.IsLogin = true;
  u.UserName = "demo";
  u.Money = 1234.5;
  u.DMoney = 0.004;
  EXPECT_EQ(UserCaption(u), "用户: demo");
  EXPECT_EQ(MoneyLine(u), "可用余额: ****** 元 (<a herf =\"1\">刷新</a>)(<a herf =\"2\">显示</a>)");
  EXPECT_EQ(FrozenLine(u), "冻结资金: ****** 元 (<a herf =\"1\">冻结详情</a>)");
  u.ShowMoney = true;
  EXPECT_EQ(MoneyLine(u),
            "可用余额: 1234.50元 (<a herf =\"1\">刷新</a>)(<a herf =\"2\">不显示</a>)");
  EXPECT_EQ(FrozenLine(u), "冻结资金: 0.00元 (<a herf =\"1\">冻结详情</a>)");
}

// The crc is the MD5 of the salt, the URL-encoded name, the password hash, the lottery number and
// the play, in that order. Md5Str replaces its argument with the hash. Lottery 10001 is sent as
// lotid=1 with zctype=rcjc; 28 is sent unchanged with an empty zctype.
TEST(HallSelfFollow, QueryAndCheckValue) {
  TUserInfo u;
  u.UserName = "张 三";
  u.PassWordMd5 = "0123456789ABCDEF0123456789ABCDEF";
  std::string crc = "websalt-17-chars!" + UrlEncode(u.UserName) + u.PassWordMd5 + "1" + "3";
  TMd5Encrypt::Md5Str(crc);
  EXPECT_EQ(SelfFollowQuery(u, "websalt-17-chars!", 10001, 3),
            "type=13&UserName=" + UrlEncode(u.UserName) + "&password=" + u.PassWordMd5 +
                "&lotid=1&pid=3&zctype=rcjc&crc=" + crc);
  EXPECT_NE(SelfFollowQuery(u, "websalt-17-chars!", 28, 3).find("&lotid=28&pid=3&zctype=&crc="),
            std::string::npos);
  // The name holds a space, and the encoded form used in both the query and the crc must not.
  EXPECT_EQ(UrlEncode(u.UserName).find(' '), std::string::npos);
}

}  // namespace
}  // namespace zer::hall
