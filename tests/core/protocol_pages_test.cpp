// Static pages read with GET (questions, bank list, team lists, match files)
// and the small protected files the protocol reads and writes.
#include <gtest/gtest.h>

#include "ProtocolTestServer.h"
#include "ProtocolTestSupport.h"
#include "core/common/FileUtil.h"
#include "core/common/ListFile.h"
#include "core/common/velGzip.h"
#include "core/protocol/ecProtocol.h"
#include "core/protocol/uParseXml.h"

using namespace zer;
using namespace zer::test;

namespace {

// Exact LastError text expected whenever a page GET fails, whether the page is missing (a 404) or
// is not well-formed XML.
const std::string kNetwork = "网络连接有误！暂时无法连接服务器或者服务器忙！";

// Serves fixed pages by path; anything else is a 404 page.
TAnswer Pages(const TRequest& r) {
  // Keyed by the request target, leading slash included, and built once. Any other target gets the
  // 404 page, including one that still carries "..". The two periodical paths are what kinds 1 and
  // 17 read. The just_26011_41 page has w1 and w3 but no w2, plus a trailing note element.
  // /broken.xml is left unclosed so that parsing fails.
  static const std::map<std::string, std::string> pages = {
      {"/q.xml", "<qs><q id=\"1\" msg=\"你的生日？\"/><q id=\"2\"/><q msg=\"x\" id=\"y\"/></qs>"},
      {"/bank.xml", "<b><Bank>工行|建行</Bank><Post>邮局</Post><Cash>现金</Cash></b>"},
      {"/teams.xml",
       "<t><MatchTeams><m OrderNum=\"1\" HomeTeamName=\"曼联\" GuestTeamName=\"拜仁慕尼黑\"/>"
       "<m OrderNum=\"2\"/><m><TeamName>阿森纳</TeamName></m></MatchTeams></t>"},
      {"/Info/sfc/Periodical/P_2026001_File.xml",
       "<p><DshmFaEndTime>F</DshmFaEndTime><DshmEndTime>E</DshmEndTime>"
       "<DshmUpEndTime>U</DshmUpEndTime><MatchTeams><m><OrderNum>1</OrderNum>"
       "<HomeTeamName>曼联</HomeTeamName><GuestTeamName>切尔西</GuestTeamName></m></MatchTeams></"
       "p>"},
      {"/Info/jq4/Periodical/P_2026001_File.xml",
       "<p><MatchTeams><m OrderNum=\"3\" TeamName=\"国际米兰\"/></MatchTeams></p>"},
      {"/b_trade/gd/public/just_26011_41.xml",
       "<m><w1 h=\"主一\" a=\"客一\"/><w3 h=\"主三\" a=\"客三\"/><note/></m>"},
      {"/b_trade/ay/xml/process.xml",
       "<p><t name=\"湖人\" s1=\"1\" s2=\"2\" s3=\"3\" s4=\"4\" r1=\"a\" r4=\"d\"/></p>"},
      {"/broken.xml", "<qs><q id=\"1\">"},
  };
  auto it = pages.find(r.target);
  if (it == pages.end()) return Status(404, "<html><body>无法找到该页<br></body></html>");
  return Ok(it->second);
}

// Each test gets a fresh temporary app folder, points the protocol at the local server and sets a
// session. SetUp does not create the data folder, so tests that write .dat files call MakeDirs
// first.
class ProtocolPages : public ::testing::Test {
 protected:
  void SetUp() override {
    appDir_ = MakeTempDir();
    SetAppFolder(appDir_);
    UseHost(server_.Host());
    SetSession();
  }
  void TearDown() override {
    // The protocol version is process-wide state that VersionFileChangesTheVersionOfLaterRequests
    // changes. Restoring "1.60" keeps later tests sending the default.
    SetProtocolVersion("1.60");
    std::filesystem::remove_all(appDir_);
  }
  // Where the protected data files (Agent.dat, Version.dat, SysSet.dat) live under the app folder.
  std::string DataFile(const char* name) const {
    return appDir_ + "/System/Data/LottClient/" + name;
  }

  TTestServer server_{Pages};
  std::string appDir_;
  TecProtocol protocol_;
};

TEST_F(ProtocolPages, RegistrationQuestions) {
  // The vector starts with 5 entries to show the reader replaces the contents rather than
  // appending. The id "y" is not a number and reads as 0; a q without msg gives an empty Msg.
  TRegQuestions questions(5);
  ASSERT_TRUE(protocol_.GetRegQuestions(server_.Url("/q.xml"), questions));
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_EQ(questions[0].Id, 1);
  EXPECT_EQ(questions[0].Msg, "你的生日？");
  EXPECT_EQ(questions[1].Id, 2);
  EXPECT_EQ(questions[1].Msg, "");
  EXPECT_EQ(questions[2].Id, 0);

  // Both a parse failure and a 404 empty the list and set the same network message.
  for (const char* path : {"/broken.xml", "/missing.xml"}) {
    protocol_.LastError.clear();
    EXPECT_FALSE(protocol_.GetRegQuestions(server_.Url(path), questions)) << path;
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(protocol_.LastError, kNetwork);
  }
}

// Bank names separated by '|' are joined with an empty line between them ("\r\n\r\n"); Post and
// Cash are copied as they are.
TEST_F(ProtocolPages, BankListSplitsPartsWithBlankLines) {
  std::string bank, cash, post;
  ASSERT_TRUE(protocol_.GetBankList(server_.Url("/bank.xml"), bank, cash, post));
  EXPECT_EQ(bank, "工行\r\n\r\n建行");
  EXPECT_EQ(post, "邮局");
  EXPECT_EQ(cash, "现金");
  EXPECT_FALSE(protocol_.GetBankList(server_.Url("/broken.xml"), bank, cash, post));
  EXPECT_EQ(protocol_.LastError, kNetwork);
}

// The result always has 14 entries. Entries are filled in row order, and names can come from
// attributes or from a TeamName child. Names are shortened by ShortTeamName: "曼联" gains a
// full-width space and "拜仁慕尼黑" is cut to three characters. Unfilled entries stay empty.
TEST_F(ProtocolPages, IssueTeamsFillFourteenEntriesInOrder) {
  TVSTeams teams;
  ASSERT_TRUE(protocol_.GetIssueTeams(1, server_.Url("/teams.xml"), teams));
  ASSERT_EQ(teams.size(), 14u);
  EXPECT_EQ(teams[0].Home, "曼　联");
  EXPECT_EQ(teams[0].Guest, "拜仁慕");
  EXPECT_EQ(teams[1].Home, "阿森纳");  // the row without names takes no entry
  EXPECT_EQ(teams[2].Home, "");
}

TEST_F(ProtocolPages, ActiveIssueWithMatchListFetchesItsTeams) {
  // The rows go gzip-packed inside <exp>. Because the active row carries a match-list URL, the
  // reader also GETs that page and fills Teams from it.
  const std::string rows = "<e><i exp=\"26011\" active=\"1\" lotid=\"1\" tmurl=\"" +
                           server_.Url("/teams.xml") + "\"/></e>";
  TExpectInfo expect;
  std::vector<std::string> issues;
  ASSERT_TRUE(protocol_.ReadIssueListReply(
      1, Envelope(105, "<exp>" + TGZip::PackText(rows) + "</exp>"), expect, issues));
  EXPECT_EQ(expect.tmurl, server_.Url("/teams.xml"));
  ASSERT_EQ(expect.Teams.size(), 14u);
  EXPECT_EQ(expect.Teams[0].Home, "曼　联");
}

TEST_F(ProtocolPages, PeriodicalTeams) {
  std::string faEnd, end, upEnd;
  TMatchTeams teams;
  ASSERT_TRUE(protocol_.GetPeriodicalTeams(1, "2026001", faEnd, end, upEnd, teams));
  EXPECT_EQ(faEnd, "F");
  EXPECT_EQ(end, "E");
  EXPECT_EQ(upEnd, "U");
  ASSERT_EQ(teams.size(), 1u);
  EXPECT_EQ(teams[0].OrderNum, 1);
  EXPECT_EQ(teams[0].Home, "曼　联");
  EXPECT_EQ(teams[0].Guest, "切尔西");

  // Kind 17 reads the jq4 page, where OrderNum and TeamName are attributes; the TeamName goes to
  // Home, shortened to three characters. Kind 2 has no page here, so it fails.
  ASSERT_TRUE(protocol_.GetPeriodicalTeams(17, "2026001", faEnd, end, upEnd, teams));
  ASSERT_EQ(teams.size(), 1u);
  EXPECT_EQ(teams[0].OrderNum, 3);
  EXPECT_EQ(teams[0].Home, "国际米");
  EXPECT_FALSE(protocol_.GetPeriodicalTeams(2, "2026001", faEnd, end, upEnd, teams));
  // A period never leaves its folder.
  EXPECT_FALSE(protocol_.GetPeriodicalTeams(1, "../../q", faEnd, end, upEnd, teams));
  // The "../../q" request is still sent, but its target holds no "..", so it cannot reach /q.xml.
  EXPECT_EQ(server_.Requests().back().target.find(".."), std::string::npos);
}

TEST_F(ProtocolPages, ProcessTeamsOfBasketballIssues) {
  TJPLLKTeams teams;
  // No URL is passed: the reader always fetches /b_trade/ay/xml/process.xml. Attributes s1..s4 and
  // r1..r4 land at indexes 0..3, and an absent r2 leaves r[1] empty.
  ASSERT_TRUE(protocol_.GetProcessTeams(teams));
  ASSERT_EQ(teams.size(), 1u);
  EXPECT_EQ(teams[0].Name, "湖人");
  EXPECT_EQ(teams[0].s[3], "4");
  EXPECT_EQ(teams[0].r[0], "a");
  EXPECT_EQ(teams[0].r[1], "");
}

TEST_F(ProtocolPages, BasketballIssueListTakesTeamsFromTheProcessFile) {
  // The tmurl values "x" and "y" are not pages. Teams still arrive because this reader takes them
  // from the process file. For play 2, FindJPLLKIssue finds exp "1", takes its f2 into CloseTime.f
  // and refills Teams.
  const std::string rows =
      "<e><i exp=\"1\" lotid=\"32\" tmurl=\"x\" f2=\"F\"/><i exp=\"2\" active=\"1\" "
      "lotid=\"32\" tmurl=\"y\"/></e>";
  TJPLLKExpectInfo expect;
  std::vector<std::string> issues;
  ASSERT_TRUE(protocol_.ReadJPLLKIssueListReply(
      2, Envelope(105, "<exp>" + TGZip::PackText(rows) + "</exp>"), expect, issues));
  EXPECT_EQ(expect.exp, "2");
  ASSERT_EQ(expect.Teams.size(), 1u);
  EXPECT_EQ(expect.Teams[0].Name, "湖人");
  expect.Teams.clear();
  ASSERT_TRUE(protocol_.FindJPLLKIssue(2, "1", expect));
  EXPECT_EQ(expect.CloseTime.f, "F");
  EXPECT_EQ(expect.Teams.size(), 1u);
}

TEST_F(ProtocolPages, MatchRowsSkipGapsAndStopAtTheLastItem) {
  TParseXml parser;
  ArrayGameRecord rows;
  // Rows are numbered by their wN element, so the missing w2 leaves a gap. The note element yields
  // no row.
  BuildGameRecords(parser, "26011", 1, rows);  // kind 1 is lottery 41
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Num, 1);
  EXPECT_EQ(rows[0].Home, "主一");
  EXPECT_EQ(rows[1].Num, 3);
  EXPECT_EQ(rows[1].Away, "客三");

  // A missing file leaves the document as it was.
  parser.LoadJustFile("26012", 1);
  // ItemCount counts every child of the root, so w1, w3 and note give 3.
  EXPECT_EQ(parser.ItemCount(), 3);
}

TEST_F(ProtocolPages, AgentFileDecidesTheAgentElements) {
  std::string agent;
  // With no Agent.dat the reply holds the default agid, agname and agid2 elements.
  ASSERT_TRUE(protocol_.ReadAgentInfo(agent));
  EXPECT_EQ(agent, "<agid>0</agid>\r\n<agname>zenlot</agname>\r\n<agid2>0</agid2>\r\n");

  ASSERT_TRUE(MakeDirs(appDir_ + "/System/Data/LottClient"));
  // The file is written with the same agentKey the reader uses. Its agentName is trimmed and '&'
  // is escaped, and it replaces all three default elements with one agname.
  ASSERT_TRUE(SaveListText(DataFile("Agent.dat"), "<agentName> 代理&A </agentName>",
                           SettingsFor("").agentKey));
  ASSERT_TRUE(protocol_.ReadAgentInfo(agent));
  EXPECT_EQ(agent, "<agname>代理&amp;A</agname>");
}

TEST_F(ProtocolPages, VersionFileChangesTheVersionOfLaterRequests) {
  ASSERT_TRUE(MakeDirs(appDir_ + "/System/Data/LottClient"));
  ASSERT_TRUE(SaveListText(DataFile("Version.dat"), "<ver>2.05</ver>", SettingsFor("").versionKey));
  std::string reply;
  // CheckVersion reads Version.dat and sets the process-wide version whatever reply comes back.
  // GetIssueList then sends it percent-encoded, including '.' as %2E.
  protocol_.CheckVersion(2, "G", reply);
  EXPECT_EQ(ProtocolVersion(), "2.05");
  protocol_.GetIssueList(28, 0, reply);
  EXPECT_NE(protocol_.Params().find("%3Cver%3E2%2E05%3C%2Fver%3E"), std::string::npos);
}

TEST_F(ProtocolPages, WindowSettingsDefaultAndRoundTrip) {
  TWindowSettings window;
  // The width is preset to 1 to show that, with no SysSet.dat, ReadWindowSettings overwrites the
  // fields with the defaults 1000×700 and WinIndex 0.
  window.Width = 1;
  ReadWindowSettings(window);
  EXPECT_EQ(window.Width, 1000);
  EXPECT_EQ(window.Height, 700);
  EXPECT_EQ(window.WinIndex, 0);

  ASSERT_TRUE(MakeDirs(appDir_ + "/System/Data/LottClient"));
  // The fields go in the order Width, Height, MyBuyIndex, SuperAddIndex, WinIndex, matching the
  // CRLF-separated elements checked below.
  window = {1280, 800, 2, 1, 3};
  WriteWindowSettings(window);
  std::string text;
  ASSERT_TRUE(LoadListText(DataFile("SysSet.dat"), text, SettingsFor("").sysSetKey));
  EXPECT_EQ(TrimRight(text),
            "<Width>1280</Width>\r\n<Height>800</Height>\r\n<MyBuyIndex>2</MyBuyIndex>\r\n"
            "<SuperAddIndex>1</SuperAddIndex>\r\n<WinIndex>3</WinIndex>");
  TWindowSettings back;
  ReadWindowSettings(back);
  EXPECT_EQ(back.Width, 1280);
  EXPECT_EQ(back.Height, 800);
  EXPECT_EQ(back.MyBuyIndex, 2);
  EXPECT_EQ(back.SuperAddIndex, 1);
  EXPECT_EQ(back.WinIndex, 3);
}

}  // namespace
