// Reply readers on small packed payloads built here, balance replies and
// their signatures, and the small pure rules of the protocol layer.
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "core/common/velGzip.h"
#include "core/protocol/XmlReading.h"
#include "core/protocol/ecProtocol.h"
#include "core/protocol/uParseXml.h"

using namespace zer;
using namespace zer::test;

namespace {

// Wraps gzip-packed XML in one element, the form the dt and exp payloads take inside an envelope.
std::string Packed(const std::string& element, const std::string& xml) {
  return "<" + element + ">" + TGZip::PackText(xml) + "</" + element + ">";
}

std::string Repeated(const std::string& piece, size_t count) {
  std::string text;
  // Reserving once matters for the large inputs built here, such as 100,000 rows or about 8 MB of
  // XML.
  text.reserve(piece.size() * count);
  for (size_t i = 0; i < count; ++i) text += piece;
  return text;
}

std::string Lower(std::string s) {
  // The cast to unsigned char keeps std::tolower defined for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class ProtocolReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    // No server is started for this fixture. Every reader here is handed reply text directly, so
    // the host only needs to be set. Port 9 on loopback is not expected to answer.
    UseHost("http://127.0.0.1:9");
    SetSession();
    // events_ counts OnBalanceChanged calls, so tests can check whether a reply changed the
    // balances.
    protocol_.OnBalanceChanged = [this](TecProtocol&) { ++events_; };
  }
  TecProtocol protocol_;
  int events_ = 0;
};

TEST_F(ProtocolReaders, ProjectRowsConvertFieldsByTheWireRules) {
  const std::string reply = Envelope(
      107, Packed("dt",
                  "<rows><r id=\"5\" lotid=\"28\" exp=\"2026140\" am=\"12.5\" an=\"abc\" pm=\"x\" "
                  "bs=\"1.5\" fname=\"王五\" gname=\"A&amp;B\" other=\"1\"/>\r\n"
                  "<r fn=\"3\" id=\"6\"/></rows>"));
  // Preset to 3 entries; a successful read replaces them with exactly the rows in the reply. The
  // CRLF between rows and the unknown "other" attribute are ignored, and gname's &amp; is decoded.
  TProjectInfos projects(3);
  ASSERT_TRUE(protocol_.ReadProjectListReply(reply, projects));
  ASSERT_EQ(projects.size(), 2u);
  EXPECT_EQ(projects[0].id, 5);
  EXPECT_EQ(projects[0].lotid, 28);
  EXPECT_EQ(projects[0].exp, "2026140");
  EXPECT_DOUBLE_EQ(projects[0].am, 12.5);
  EXPECT_EQ(projects[0].an, 0);          // not a number
  EXPECT_DOUBLE_EQ(projects[0].pm, 0);   // not a number
  EXPECT_EQ(projects[0].bs, 0);          // an integer written as 1.5
  EXPECT_EQ(projects[0].fname, "王五");  // GBK inside the payload, UTF-8 here
  EXPECT_EQ(projects[0].gname, "A&B");
  EXPECT_EQ(projects[1].id, 6);
  EXPECT_DOUBLE_EQ(projects[1].fn, 3);
  EXPECT_DOUBLE_EQ(projects[1].am, 0);  // absent: zero
}

TEST_F(ProtocolReaders, EmptyOrMissingPayloadGivesNoRows) {
  // An empty dt and an envelope with no payload at all are both a success with no rows.
  for (const std::string& reply : {Envelope(107, "<dt></dt>"), Envelope(107)}) {
    TProjectInfos projects(2);
    EXPECT_TRUE(protocol_.ReadProjectListReply(reply, projects));
    EXPECT_TRUE(projects.empty());
  }
}

TEST_F(ProtocolReaders, MalformedPayloadFailsWithAMessage) {
  // notXml unpacks fine but holds unclosed XML. notGzip is valid base64 of bytes that are not
  // gzip. Both fail with the same message prefix.
  const std::string notXml = TGZip::PackText("<rows><r id=\"1\"></rows>");
  const std::string notGzip = TGZip::Base64Encode("plain bytes, no gzip", true);
  for (const std::string& dt : {notXml, notGzip}) {
    TProjectInfos projects;
    protocol_.LastError.clear();
    EXPECT_FALSE(protocol_.ReadProjectListReply(Envelope(107, "<dt>" + dt + "</dt>"), projects));
    EXPECT_TRUE(protocol_.LastError.starts_with("服务器返回的数据有误！")) << protocol_.LastError;
  }
}

// A record costs its full size however little text its row took: a list whose
// records would be far larger than its text is refused, and no rows are left.
TEST_F(ProtocolReaders, RowsFarSmallerThanTheirRecordsAreRefused) {
  struct Case {
    const char* name;
    std::string row;
    bool reads;
  };
  // Both cases repeat one row 100,000 times. Real rows fill most record fields from text of
  // similar size and are all read. Rows of unknown one-character attributes give full records from
  // little text, so the whole list is refused, leaving no rows even though projects started with
  // one.
  const Case cases[] = {
      {"real rows",
       "<r id=\"1\" lotid=\"28\" pid=\"3\" exp=\"2026140\" fname=\"lucky\" am=\"200\" "
       "an=\"100\" pm=\"2\" ftime=\"2026-05-01 12:00:00\"/>",
       true},
      {"rows of one-character attributes that name no field",
       "<r a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" i=\"9\" j=\"0\" "
       "k=\"1\" l=\"2\"/>",
       false},
  };
  constexpr size_t kRows = 100'000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TProjectInfos projects(1);
    protocol_.LastError.clear();
    const bool read = protocol_.ReadProjectListReply(
        Envelope(107, Packed("dt", "<rows>" + Repeated(c.row, kRows) + "</rows>")), projects);
    EXPECT_EQ(read, c.reads);
    EXPECT_EQ(projects.size(), c.reads ? kRows : 0);
    if (!c.reads) {
      EXPECT_TRUE(protocol_.LastError.starts_with("服务器返回的数据有误！")) << protocol_.LastError;
    }
  }
}

TEST_F(ProtocolReaders, ProjectDetailReadsProjectAndSubscriptions) {
  TSingleProjectInfo project;
  TMyBuyInfos buyers(4);
  // Attributes of the p element fill the project, and each b under row becomes one buyer. The
  // buyers list starts with 4 entries to show it is replaced.
  ASSERT_TRUE(protocol_.ReadProjectDetailReply(
      Envelope(111,
               Packed("dt",
                      "<d><p id=\"9\" tl=\"标题\" bdm=\"1.5\" state=\"2\"/>"
                      "<row><b un=\"a\" myid=\"1\" myn=\"2\" mym=\"4\"/><b un=\"b\" myid=\"2\"/>"
                      "</row></d>")),
      project, buyers));
  EXPECT_EQ(project.id, 9);
  EXPECT_EQ(project.tl, "标题");
  EXPECT_DOUBLE_EQ(project.bdm, 1.5);
  EXPECT_EQ(project.state, 2);
  ASSERT_EQ(buyers.size(), 2u);
  EXPECT_EQ(buyers[0].un, "a");
  EXPECT_EQ(buyers[0].myn, 2);
  EXPECT_DOUBLE_EQ(buyers[0].mym, 4);
  EXPECT_EQ(buyers[1].myid, 2);

  // A reply with no row element empties the buyers list while still updating the project.
  ASSERT_TRUE(protocol_.ReadProjectDetailReply(Envelope(111, Packed("dt", "<d><p id=\"10\"/></d>")),
                                               project, buyers));
  EXPECT_EQ(project.id, 10);
  EXPECT_TRUE(buyers.empty());
}

// Attributes ending in a digit belong to that play type: r3, d3, f3 and u3 to play 3, f1 to play
// 1. Only the second row is active.
const std::string kIssues =
    "<e><i exp=\"2026139\" lotid=\"28\" st=\"s1\" et=\"e1\" r3=\"R\" d3=\"D\" f3=\"F\" u3=\"U\" "
    "f1=\"F1\"/><i exp=\"2026140\" active=\"1\" lotid=\"28\" st=\"s2\" et=\"e2\" r3=\"R2\" "
    "f3=\"F2\"/></e>";

TEST_F(ProtocolReaders, IssueListFillsTheActiveIssueForThePlayAndFindsOthers) {
  TExpectInfo expect;
  expect.CloseTime.d = "kept";
  std::vector<std::string> issues = {"stale"};
  // For play 3 the reader replaces issues with every exp in order, fills expect from the active
  // row, and sets only the CloseTime fields that row carries. XmlText keeps the unpacked rows
  // behind a gb2312 declaration.
  ASSERT_TRUE(
      protocol_.ReadIssueListReply(3, Envelope(105, Packed("exp", kIssues)), expect, issues));
  EXPECT_EQ(issues, (std::vector<std::string>{"2026139", "2026140"}));
  EXPECT_EQ(expect.exp, "2026140");
  EXPECT_EQ(expect.lotid, 28);
  EXPECT_EQ(expect.st, "s2");
  EXPECT_EQ(expect.CloseTime.PlayType, 3);
  EXPECT_EQ(expect.CloseTime.r, "R2");
  EXPECT_EQ(expect.CloseTime.f, "F2");
  EXPECT_EQ(expect.CloseTime.d, "kept");  // the active row has no d3
  EXPECT_TRUE(expect.XmlText.starts_with("<?xml version='1.0' encoding='gb2312'?><e>"));

  // FindIssue refills expect from the named row for the play given: play 3 takes d3 and u3, play 1
  // takes f1. An unknown issue returns false and leaves expect as it was.
  ASSERT_TRUE(protocol_.FindIssue(3, "2026139", expect));
  EXPECT_EQ(expect.exp, "2026139");
  EXPECT_EQ(expect.et, "e1");
  EXPECT_EQ(expect.CloseTime.d, "D");
  EXPECT_EQ(expect.CloseTime.u, "U");
  ASSERT_TRUE(protocol_.FindIssue(1, "2026139", expect));
  EXPECT_EQ(expect.CloseTime.f, "F1");
  EXPECT_FALSE(protocol_.FindIssue(3, "2099001", expect));
  EXPECT_EQ(expect.exp, "2026139");
}

TEST_F(ProtocolReaders, IssueListWithoutActiveRowLeavesTheRecord) {
  TExpectInfo expect;
  expect.exp = "old";
  std::vector<std::string> issues;
  ASSERT_TRUE(protocol_.ReadIssueListReply(
      3, Envelope(105, Packed("exp", "<e><i exp=\"1\"/><i exp=\"2\" active=\"0\"/></e>")), expect,
      issues));
  EXPECT_EQ(expect.exp, "old");
  EXPECT_EQ(issues.size(), 2u);
  EXPECT_NE(expect.XmlText.find("<i exp=\"2\""), std::string::npos);
}

TEST_F(ProtocolReaders, IssueListWithNonNumericLotteryIsAnError) {
  TExpectInfo expect;
  std::vector<std::string> issues;
  // A non-numeric lotid on the active row fails the whole read and sets LastError.
  EXPECT_FALSE(protocol_.ReadIssueListReply(
      3, Envelope(105, Packed("exp", "<e><i exp=\"1\" active=\"1\" lotid=\"x\"/></e>")), expect,
      issues));
  EXPECT_FALSE(protocol_.LastError.empty());
}

TEST_F(ProtocolReaders, ChaseDetailReadsThePlanAndItsPeriods) {
  TSuperAddRec plan;
  TSuperAddDetails periods(2);
  // The plan element's attributes fill the plan, and each p child becomes one period. The second
  // read has no p children, so the preset 2 periods become none.
  ASSERT_TRUE(protocol_.ReadChaseDetailReply(
      Envelope(147, Packed("dt",
                           "<d><plan mpid=\"5\" title=\"追号\" allmoney=\"24\"><p id=\"1\" "
                           "exp=\"2026140\" expmoney=\"2\"/><p id=\"2\"/></plan></d>")),
      plan, periods));
  EXPECT_EQ(plan.mpid, 5);
  EXPECT_EQ(plan.title, "追号");
  EXPECT_DOUBLE_EQ(plan.allmoney, 24);
  ASSERT_EQ(periods.size(), 2u);
  EXPECT_EQ(periods[0].exp, "2026140");
  EXPECT_DOUBLE_EQ(periods[0].expmoney, 2);

  ASSERT_TRUE(protocol_.ReadChaseDetailReply(
      Envelope(147, Packed("dt", "<d><plan mpid=\"6\"/></d>")), plan, periods));
  EXPECT_EQ(plan.mpid, 6);
  EXPECT_TRUE(periods.empty());
}

TEST_F(ProtocolReaders, UserProfileTakesTheFirstRowOnly) {
  TUserDetail detail;
  ASSERT_TRUE(protocol_.ReadUserProfileReply(
      Envelope(145, Packed("dt", "<d><u un=\"张三\" sx=\"1\" bz=\"x\"/><u un=\"second\"/></d>")),
      detail));
  EXPECT_EQ(detail.un, "张三");
  EXPECT_EQ(detail.sx, 1);
  EXPECT_EQ(detail.bz, 0);
}

// One balance reply variant: the crc text to send, whether a dm element is present, and whether
// the balances should be taken.
struct BalanceCase {
  const char* name;
  std::string crc;
  bool withDm;
  bool taken;
};

TEST_F(ProtocolReaders, BalanceReplyIsTakenOnlyWithItsSignature) {
  // The signature is MD5 of kSalt, the user name and the um text, so the crc hex is compared
  // without regard to case. dm is not signed but must be present. Either way the reader returns
  // true; a rejected reply just leaves Money and DMoney as they were and raises no event.
  const std::string good = Md5Of(kSalt + "张三" + "88.5");
  const BalanceCase cases[] = {
      {"signed", good, true, true},
      {"signed in lower case", Lower(good), true, true},
      {"signature of other values", Md5Of(kSalt + "张三" + "99"), true, false},
      {"no dm element", good, false, false},
  };
  // Stopping a chase answers with the same signed balances.
  for (const auto reader : {&TecProtocol::ReadBalanceReply, &TecProtocol::ReadStopChaseReply}) {
    for (const BalanceCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Balances and the event count are reset before every case, so each expectation reflects
      // only that case's reply.
      UserInfo.Money = 1;
      UserInfo.DMoney = 2;
      events_ = 0;
      const std::string reply =
          Envelope(113, "<un>张三</un><um>88.5</um>" + std::string(c.withDm ? "<dm>10</dm>" : "") +
                            "<crc>" + c.crc + "</crc>");
      EXPECT_TRUE((protocol_.*reader)(reply));
      EXPECT_DOUBLE_EQ(UserInfo.Money, c.taken ? 88.5 : 1);
      EXPECT_DOUBLE_EQ(UserInfo.DMoney, c.taken ? 10 : 2);
      EXPECT_EQ(events_, c.taken ? 1 : 0);
    }
  }
}

TEST_F(ProtocolReaders, LoginReplySetsTheSessionOnlyWhenSigned) {
  UserInfo = TUserInfo();
  const std::string values = "<un>张三</un><um>100</um><dm>5.5</dm><ut>2</ut><sid>SID7</sid>";
  // The login signature covers un, um and sid; dm and ut are taken without being signed. One
  // accepted login raises one balance event.
  ASSERT_TRUE(protocol_.ReadLoginReply(Envelope(101, values + "<crc>" +
                                                         Md5Of(kSalt + "张三"
                                                                       "100"
                                                                       "SID7") +
                                                         "</crc>")));
  EXPECT_TRUE(UserInfo.IsLogin);
  EXPECT_EQ(UserInfo.UserName, "张三");
  EXPECT_DOUBLE_EQ(UserInfo.Money, 100);
  EXPECT_DOUBLE_EQ(UserInfo.DMoney, 5.5);
  EXPECT_EQ(UserInfo.UserType, 2);
  EXPECT_EQ(UserInfo.Sid, "SID7");
  EXPECT_EQ(events_, 1);

  UserInfo = TUserInfo();
  // With a wrong signature the reader still returns true, but UserInfo stays at its defaults and
  // no event is raised.
  ASSERT_TRUE(protocol_.ReadLoginReply(Envelope(101, values + "<crc>" +
                                                         Md5Of(kSalt + "张三"
                                                                       "100"
                                                                       "OTHER") +
                                                         "</crc>")));
  EXPECT_FALSE(UserInfo.IsLogin);
  EXPECT_EQ(UserInfo.UserName, "");
  EXPECT_DOUBLE_EQ(UserInfo.Money, 0);
  EXPECT_EQ(events_, 1);
}

TEST_F(ProtocolReaders, CreateProjectReplyGivesTheNewProject) {
  int id = -1;
  // This signature covers un, um and id. The second reply, with crc "00", leaves both the id and
  // the balance from the first.
  ASSERT_TRUE(protocol_.ReadCreateProjectReply(
      Envelope(161, "<un>张三</un><um>40</um><dm>0</dm><id>1234</id><crc>" +
                        Md5Of(kSalt + "张三"
                                      "40"
                                      "1234") +
                        "</crc>"),
      id));
  EXPECT_EQ(id, 1234);
  EXPECT_DOUBLE_EQ(UserInfo.Money, 40);
  EXPECT_EQ(events_, 1);

  ASSERT_TRUE(protocol_.ReadCreateProjectReply(
      Envelope(161, "<un>张三</un><um>30</um><id>99</id><crc>00</crc>"), id));
  EXPECT_EQ(id, 1234);
  EXPECT_DOUBLE_EQ(UserInfo.Money, 40);
}

TEST_F(ProtocolReaders, StopChaseReplyWithoutSignatureChangesNoBalance) {
  UserInfo.Money = 1;
  UserInfo.DMoney = 2;
  // A missing un, dm or crc leaves balances untouched and raises no event, even though the read
  // succeeds.
  for (const char* values :
       {"<um>7</um>", "<um>7</um><dm>3</dm>", "<un>张三</un><um>7</um><dm>3</dm>"}) {
    ASSERT_TRUE(protocol_.ReadStopChaseReply(Envelope(149, values)));
    EXPECT_DOUBLE_EQ(UserInfo.Money, 1) << values;
    EXPECT_DOUBLE_EQ(UserInfo.DMoney, 2) << values;
  }
  EXPECT_EQ(events_, 0);
}

TEST_F(ProtocolReaders, ValueReplies) {
  std::string url = "old";
  // With no url element the output is cleared to "" rather than kept; &amp; in a url is decoded.
  EXPECT_TRUE(protocol_.ReadWebUrlReply(Envelope(127), url));
  EXPECT_EQ(url, "");
  EXPECT_TRUE(protocol_.ReadWebUrlReply(Envelope(127, "<url>http://x/a?b=1&amp;c=2</url>"), url));
  EXPECT_EQ(url, "http://x/a?b=1&c=2");

  int id = 0, idType = 0;
  EXPECT_TRUE(
      protocol_.ReadRecordTargetReply(Envelope(155, "<id>42</id><idtype>3</idtype>"), id, idType));
  EXPECT_EQ(id, 42);
  EXPECT_EQ(idType, 3);
}

// pugixml spends tens of bytes on every node: past a small size, a document
// of tiny elements is refused before it is parsed, while rows dense with short
// attributes, as real replies carry, still parse.
TEST(XmlReading, DocumentsOfTinyElementsAreRefused) {
  // 31 attributes of 7 or 8 bytes make a row of 242 bytes, so the last case repeats it 8,000,000 /
  // 242 = 33,057 times.
  std::string denseRow = "<r";
  for (int i = 0; i < 31; ++i) denseRow += " a" + std::to_string(i) + "=\"1\"";
  denseRow += "/>";
  struct Case {
    const char* name;
    std::string text;
    bool loads;
  };
  // The ten-empty-attribute row is 54 bytes, and 150,000 of them make about 8.1 MB. It is refused
  // because it carries many nodes per byte, like the tiny-element cases. 10,000 "<a/>" (40 KB) is
  // small enough to load.
  const Case cases[] = {
      {"a small document of tiny elements", "<x>" + Repeated("<a/>", 10'000) + "</x>", true},
      {"8 MB of tiny elements", "<x>" + Repeated("<a/>", 2'000'000) + "</x>", false},
      {"8 MB of tiny elements with text", "<x>" + Repeated("<a>1</a>", 1'000'000) + "</x>", false},
      {"8 MB of rows of empty attributes",
       "<x>" +
           Repeated("<r a=\"\" b=\"\" c=\"\" d=\"\" e=\"\" f=\"\" g=\"\" h=\"\" i=\"\" j=\"\"/>",
                    150'000) +
           "</x>",
       false},
      {"8 MB of rows dense with short attributes",
       "<x>" + Repeated(denseRow, 8'000'000 / denseRow.size()) + "</x>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TXmlText doc;
    EXPECT_EQ(doc.Load(c.text), c.loads);
  }
}

TEST(ProtocolRules, WebCheckValueSignsTheEncodedUserName) {
  TUserInfo user;
  user.UserName = "张 三";
  user.PassWordMd5 = kPw;
  // The check value is MD5 of the salt, then the user name percent-encoded byte by byte with the
  // space as %20, then the password MD5.
  EXPECT_EQ(WebCheckValue("webSalt0123456789", user),
            Md5Of("webSalt0123456789%D5%C5%20%C8%FD" + kPw));
}

TEST(ProtocolRules, CalcShareMoney) {
  const struct {
    long long total;
    int shares;
    double money;
  } cases[] = {{10, 3, 3.34}, {12, 4, 3}, {1, 8, 0.125}, {7, 7, 1}, {100, 7, 14.29}, {5, 0, 0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(CalcShareMoney(c.total, c.shares), c.money) << c.total << "/" << c.shares;
}

TEST(ProtocolRules, ShortTeamName) {
  const struct {
    const char* name;
    const char* shortName;
  } cases[] = {
      {"曼联", "曼　联"},     {"拜仁慕尼黑", "拜仁慕"}, {"阿森纳", "阿森纳"},
      {"Ajax", "Aj　ax"},     {"Arsenal", "Arsena"},    {"Roma", "Ro　ma"},
      {"AC米兰队", "AC米兰"}, {"A米兰", "A米兰"},       {"", ""},
  };
  // Width counts a Chinese character as 2 and an ASCII one as 1. Width 4 ("曼联", "Ajax") gets a
  // full-width space in the middle. Widths over 6 are cut to 6: "Arsenal" becomes "Arsena", and
  // "AC米兰队" (8) becomes "AC米兰". Widths 5 and 6 stay as they are.
  for (const auto& c : cases) EXPECT_EQ(ShortTeamName(c.name), c.shortName) << c.name;
}

TEST(ProtocolRules, MatchFileItems) {
  TParseXml parser;
  EXPECT_EQ(parser.ItemCount(), 0);
  parser.SetXmlText("<m><w1 h=\"主\" a=\"客\"/><w3 h=\"甲\"/><x/></m>");
  // ItemCount counts all three children of the root, x included.
  EXPECT_EQ(parser.ItemCount(), 3);
  std::string home, away;
  EXPECT_TRUE(parser.ReadItem(3, home, away));
  EXPECT_EQ(home, "甲");
  EXPECT_EQ(away, "");
  // There is no w2, so reading item 2 fails and clears both outputs. LargestItemNumber is still 3,
  // from w3.
  EXPECT_FALSE(parser.ReadItem(2, home, away));
  EXPECT_EQ(home, "");
  EXPECT_EQ(parser.LargestItemNumber(), 3);
}

}  // namespace
