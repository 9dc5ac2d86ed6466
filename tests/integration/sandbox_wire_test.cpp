// What goes over the wire: both encodings of the pack, escaped values, large
// bodies, the static XML pages and the signed web pages.

#include <gtest/gtest.h>

#include "SandboxDb.h"
#include "SandboxOps.h"
#include "core/common/ListFile.h"

namespace zer::test {
namespace {

// Fixture for the wire tests: each test gets its own started sandbox, and both demo members are
// already logged in through the shared client, so their sessions and password digests are ready in
// alice and bob.
class SandboxWire : public ::testing::Test {
 protected:
  // An ASSERT in SetUp stops the test before its body runs, so no test talks to a sandbox that
  // failed to start or to members who are not logged in.
  void SetUp() override {
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    ASSERT_TRUE(Login(client, "alice", kDemoPassword, alice).Ok());
    ASSERT_TRUE(Login(client, "bob", kDemoPassword, bob).Ok());
  }

  // A single-bet project of alice with the given codes: a share a bet.
  TestReply SingleBets(const std::string& code, int bets, const std::string& isys,
                       const std::string& isshow, const std::string& title = "单式") {
    // The issue is read fresh from the active issue of play "3" on each call. The money is two a
    // bet and the share count equals the bet count, so SingleBets(code, 2, ...) sends am "4" and
    // an "2", and 20000 bets send am "40000".
    NewProject n;
    n.pid = "3";
    n.exp = ActiveIssue(client, "3").exp;
    n.am = std::to_string(2 * bets);
    n.an = std::to_string(bets);
    n.hn = "1";
    n.pm = "2";
    n.isds = "1";
    n.code = code;
    n.isys = isys;
    n.isshow = isshow;
    n.tl = title;
    return CreateProject(client, alice, n);
  }

  // The signed query of a member page; extra values are signed after the digest.
  std::string MemberQuery(const Account& a, int type, const std::string& tail,
                          const std::string& signedTail, const std::string& digest) {
    std::string name = UrlEncode(a.un);
    // Only the name, the digest and signedTail go into the crc; tail is sent unsigned. A signed
    // value must therefore appear in both tail and signedTail, as the payment and self-follow
    // cases do.
    std::string crc = Md5Of(client.WebSalt() + name + digest + signedTail);
    // Type 13 carries no session and spells its field "password", while every other type sends sid
    // and "Password".
    if (type == 13)
      return "type=13&UserName=" + name + "&password=" + digest + tail + "&crc=" + crc;
    return "type=" + std::to_string(type) + "&sid=" + a.sid + "&UserName=" + name +
           "&Password=" + digest + tail + "&crc=" + crc;
  }

  SandboxProcess sandbox;
  SandboxClient client{sandbox};
  Account alice, bob;
};

// The account is registered over one encoding, then login and the issue list must work over each
// of the three, so the service has to read every form the same way.
TEST_F(SandboxWire, BothWireFormsAreAccepted) {
  ASSERT_TRUE(Register(client, "李四", "secret99", "李四", WireForm::Single).Ok());
  for (WireForm form : {WireForm::Double, WireForm::Single, WireForm::SingleCrLf}) {
    // The trace tags each failure with the numeric form, since the loop body is shared by all
    // three forms.
    SCOPED_TRACE(static_cast<int>(form));
    Account user;
    TestReply login = Login(client, "李四", "secret99", user, form);
    ASSERT_TRUE(login.Ok()) << login.des;
    EXPECT_EQ(user.un, "李四");
    TestReply issues = IssueList(client, 28, form);
    ASSERT_TRUE(issues.Ok());
    EXPECT_EQ(issues.tp, "105");
    EXPECT_EQ(UnpackRows(issues["exp"]).size(), 8u);
  }
}

TEST_F(SandboxWire, EscapedValuesArriveAsText) {
  // The client escapes & < > and splits a code text with "]]>" across two CDATA
  // sections; the sections join again, line break and all.
  std::string code = "01,02,03,04,05|01,02]]><![CDATA[\r\n06,07,08,09,10|03,04";
  // The title arrives with its entities escaped, and the detail below must show it decoded.
  TestReply created = SingleBets(code, 2, "0", "0", "A&amp;B &lt;x&gt; ]]&gt;");
  ASSERT_TRUE(created.Ok()) << created.des;
  // Bob, not the initiator, reads the project, so the title and the row come from the shared
  // detail and not from alice's own view.
  std::vector<Row> project = UnpackRows(ProjectDetail(client, bob, "3", created["id"])["dt"]);
  ASSERT_EQ(project.size(), 1u);
  EXPECT_EQ(project[0]["tl"], "A&B <x> ]]>");
  EXPECT_EQ(QueryText(sandbox.DbPath(), "SELECT code FROM projects WHERE id = " + created["id"]),
            "01,02,03,04,05|01,02\r\n06,07,08,09,10|03,04");
}

TEST_F(SandboxWire, LargePackedBetFileIsTakenWhole) {
  std::string bets;
  unsigned seed = 12345;
  // The generator is a fixed-seed linear congruential step: the upper bits of the new seed, taken
  // modulo top, plus one. The bet file is therefore the same on every run, and the numbers stay in
  // 1..top.
  auto next = [&](int top) {
    return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % top + 1;
  };
  for (int i = 0; i < 20000; ++i) {
    // Five different front numbers and two different back numbers.
    int n[7];
    for (int k = 0; k < 7; ++k) {
      bool again = true;
      while (again) {
        n[k] = next(k < 5 ? 35 : 12);
        again = false;
        // The duplicate check starts at 0 for the five front numbers and at 5 for the two back
        // numbers, so front and back may share a value but no number repeats within its own part.
        for (int j = k < 5 ? 0 : 5; j < k; ++j) again = again || n[j] == n[k];
      }
    }
    // Each line is 20 characters, for example "01,02,03,04,05|06,07", so 40 bytes leaves room to
    // spare.
    char line[40];
    std::snprintf(line, sizeof line, "%02d,%02d,%02d,%02d,%02d|%02d,%02d", n[0], n[1], n[2], n[3],
                  n[4], n[5], n[6]);
    // Lines are joined by CRLF with none before the first line and none after the last, which is
    // the exact text the file page must return.
    bets += std::string(bets.empty() ? "" : "\r\n") + line;
  }
  std::string packed = TGZip::PackText(bets);
  // The packed text must exceed 100 KiB so that the request carries a truly large body.
  ASSERT_GT(packed.size(), 100u * 1024);
  TestReply created = SingleBets(packed, 20000, "1", "1");
  ASSERT_TRUE(created.Ok()) << created.des;
  // The length is compared inside SQL, so the packed text is not read back through the query
  // helper.
  EXPECT_EQ(QueryText(sandbox.DbPath(), "SELECT length(code) = " + std::to_string(packed.size()) +
                                            " FROM projects WHERE id = " + created["id"]),
            "1");

  // The bet file page gives the initiator the codes as they were packed.
  std::string url = WebUrl(client, alice, "5", "3", created["id"])["url"];
  ASSERT_EQ(url, sandbox.BaseUrl() + "/web/member.aspx");
  std::string tail = "&lotid=28&pid=3&id=" + created["id"];
  // No extra values are signed here; the lottery, play and id travel only in the unsigned tail.
  auto file = client.Get("/web/projectfile.aspx?" + MemberQuery(alice, 5, tail, "", alice.pw));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body, bets);
  // Not public: another member sees neither the codes nor the file.
  auto other = client.Get("/web/member.aspx?" + MemberQuery(bob, 5, tail, "", bob.pw));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 200);
  EXPECT_NE(other->body.find("未公开"), std::string::npos);
  auto denied = client.Get("/web/projectfile.aspx?" + MemberQuery(bob, 5, tail, "", bob.pw));
  ASSERT_TRUE(denied);
  EXPECT_EQ(denied->status, 403);
}

TEST_F(SandboxWire, SignedPagesCheckSignaturePasswordAndSession) {
  struct Case {
    const char* name;
    std::string query;
    int status;
    const char* text;
  };
  // Only the session differs from alice's, so a refusal can come from the session check alone.
  Account lost = alice;
  lost.sid = "0123456789ABCDEF0123456789ABCDEF";
  std::string wrongDigest = Md5Of("wrong");
  std::string goodWithdrawal = MemberQuery(alice, 4, "", "", alice.pw);
  std::string tampered = goodWithdrawal;
  // The crc is hex text, so flipping its last character between '0' and '1' always changes it
  // while keeping it well-formed.
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  // The self-follow signature "281" joins the lottery 28 and the play 1 from the tail. The payment
  // case signs "100" but sends 900, which must be refused.
  const Case cases[] = {
      {"withdrawal", goodWithdrawal, 200, "提取现金"},
      {"payment signs the amount", MemberQuery(alice, 6, "&deposit=100", "100", alice.pw), 200,
       "100 元"},
      {"payment amount changed after signing",
       MemberQuery(alice, 6, "&deposit=900", "100", alice.pw), 403, "禁止"},
      {"self-follow signs lottery and play",
       MemberQuery(alice, 13, "&lotid=28&pid=1&zctype=", "281", alice.pw), 200, "自动跟单"},
      {"crc changed", tampered, 403, "禁止"},
      {"digest of another password", MemberQuery(alice, 4, "", "", wrongDigest), 403, "禁止"},
      {"unknown session", MemberQuery(lost, 4, "", "", alice.pw), 403, "禁止"},
      {"unknown page type", "type=99", 404, "不存在"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = client.Get("/web/member.aspx?" + c.query);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, c.status);
    EXPECT_NE(page->body.find(c.text), std::string::npos) << page->body;
  }
}

TEST_F(SandboxWire, AddressesAndStaticPages) {
  Account nobody;  // registration asks for the question list before any login
  // The static pages must be reachable with an empty account, because registration asks for them
  // before any session exists.
  EXPECT_EQ(WebUrl(client, nobody, "7")["url"], sandbox.BaseUrl() + "/static/questions.xml");
  EXPECT_EQ(WebUrl(client, nobody, "9")["url"], sandbox.BaseUrl() + "/static/banks.xml");
  EXPECT_EQ(WebUrl(client, alice, "4", "3")["url"],
            sandbox.BaseUrl() + "/web/sample.aspx?lotid=28&pid=3");
  // An unknown type answers state "0" rather than a url.
  EXPECT_EQ(WebUrl(client, alice, "77").state, "0");

  auto questions = client.Get("/static/questions.xml");
  ASSERT_TRUE(questions);
  // The one document is reused, and each load_string replaces what it held before.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(questions->body.c_str()));
  pugi::xml_node first = doc.document_element().first_child();
  EXPECT_STREQ(first.attribute("id").value(), "1");
  EXPECT_STREQ(first.attribute("msg").value(), "我的宠物名字?");

  auto banks = client.Get("/static/banks.xml");
  ASSERT_TRUE(banks);
  ASSERT_TRUE(doc.load_string(banks->body.c_str()));
  // Each of the three parts must be a '|'-separated list, which the check reduces to containing at
  // least one '|'.
  for (const char* part : {"Bank", "Post", "Cash"})
    EXPECT_NE(std::string(doc.document_element().child_value(part)).find('|'), std::string::npos)
        << part;

  // A known issue file must list 14 matches, each with a home team name; a non-numeric issue must
  // give 404 with the service's own text.
  auto matches = client.Get("/Info/sfc/Periodical/P_2026001_File.xml");
  ASSERT_TRUE(matches);
  ASSERT_TRUE(doc.load_string(matches->body.c_str()));
  size_t rows = 0;
  for (pugi::xml_node match : doc.document_element().child("MatchTeams").children()) {
    ++rows;
    EXPECT_FALSE(std::string(match.attribute("HomeTeamName").value()).empty());
  }
  EXPECT_EQ(rows, 14u);
  auto missing = client.Get("/Info/sfc/Periodical/P_abc_File.xml");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_NE(missing->body.find("系统找不到指定的文件"), std::string::npos);
}

TEST_F(SandboxWire, InstallationFilesMatchTheService) {
  const ServiceSettings& s = client.Settings();
  EXPECT_EQ(s.requestUrl, sandbox.BaseUrl() + "/buyserver/RequestCenter.aspx");
  EXPECT_EQ(s.mainHost, sandbox.BaseUrl());
  // The request salt is measured in UTF-16 units rather than bytes, so its length holds even if it
  // contains non-ASCII characters.
  EXPECT_EQ(Utf8ToUtf16(s.requestSalt).size(), 20u);
  EXPECT_EQ(s.webSalt.size(), 17u);
  for (const std::string& key : {s.agentKey, s.versionKey, s.sysSetKey, s.userInfoKey})
    EXPECT_EQ(key.size(), 36u);
  std::string version, agent;
  std::string folder = sandbox.AppDir() + "/System/Data/LottClient/";
  // Each data file can only be read with its matching key from the settings, which ties the
  // installed files to the service's settings.
  ASSERT_TRUE(LoadListText(folder + "Version.dat", version, s.versionKey));
  EXPECT_NE(version.find("<ver>1.60</ver>"), std::string::npos);
  ASSERT_TRUE(LoadListText(folder + "Agent.dat", agent, s.agentKey));
  EXPECT_NE(agent.find("<agentName>zenlot</agentName>"), std::string::npos);
}

}  // namespace
}  // namespace zer::test
