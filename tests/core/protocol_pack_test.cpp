// Request packs as they reach the wire, against packs written out by hand from
// each operation's element order and signature inputs.
#include <gtest/gtest.h>

#include <functional>

#include "ProtocolTestServer.h"
#include "ProtocolTestSupport.h"
#include "core/common/velFunctions.h"
#include "core/protocol/ecProtocol.h"

using namespace zer;
using namespace zer::test;

namespace {

// Every decoded pack must start with this declaration, followed by the xml element of the case.
const std::string kDecl = "<?xml version='1.0' encoding='gb2312'?>";
// The session elements the cases expect after SetSession, inserted after ver by most signed
// operations.
const std::string kSession = "<un>张三</un><pw>" + kPw + "</pw><ut>1</ut>";

// Answers every request with a success envelope of the matching reply type.
TAnswer EchoEnvelope(const TRequest& request) {
  // request.body starts with "tp=", so atoi from offset 3 reads the type digits and stops at '&';
  // 104 is answered with reply type 105.
  const int tp = std::atoi(request.body.c_str() + 3);
  return Ok(Envelope(tp + 1));
}

// call runs one operation on a fresh protocol; type is the tp expected on the wire and body the
// xml element content, signature included.
struct PackCase {
  const char* name;
  std::function<bool(TecProtocol&, std::string&)> call;
  int type;
  std::string body;  // the content of the xml element
};

// The signature element is the Md5Of digest of kSalt followed by the concatenated inputs; which
// inputs and in what order differ per operation and are spelled out in each case.
std::string Crc(const std::string& input) {
  return "<crc>" + Md5Of(kSalt + input) + "</crc>";
}
// Some operations wrap the signature in CRLF pairs; both forms are matched byte for byte.
std::string LineCrc(const std::string& input) {
  return "\r\n" + Crc(input) + "\r\n";
}

// tl holds '&', '<' and '>' to test escaping, and code holds "]]>", which cannot sit inside one
// CDATA section.
TNewProjectInfo SampleProject() {
  TNewProjectInfo p;
  p.lotid = 28;
  p.pid = 3;
  p.exp = "2026140";
  p.am = 10;
  p.an = 3;
  p.hn = 1;
  p.bs = 1;
  p.tl = "A&B<好>";
  p.ct = "说明";
  p.isbd = 1;
  p.bdm = 2.5;
  p.isup = 1;
  p.code = "01,02]]>03";
  p.ishm = 1;
  p.isds = 1;
  return p;
}

// pm is 3.34 though never set, matching 10 over 3 rounded up to the next fen. The "]]>" in code is
// split into "]]" closing one section and ">" opening the next. bm, myuser, isshow and isys are
// sent with fixed or empty values, and the signature is the user name, kPw, then 10, 1 and the
// computed pm.
const std::string kCreateBody =
    "<ver>1.60</ver>" + kSession +
    "<lotid>28</lotid><pid>3</pid><exp>2026140</exp><am>10</am><an>3</an><hn>1</hn>"
    "<pm>3.34</pm><bs>1</bs><tl>A&amp;B&lt;好&gt;</tl><ct>说明</ct><myuser></myuser>"
    "<isbd>1</isbd><bdm>2.5</bdm><isup>1</isup>"
    "<code> <![CDATA[01,02]]]]><![CDATA[>03]]></code><bm>19</bm>"
    "<isshow>0</isshow><ishm>1</ishm><isds>1</isds><isys>0</isys>" +
    Crc("张三" + kPw + "10" + "1" + "3.34");

// Fields left unset, such as tp, wk and qq, must still appear as empty elements in the Register
// body.
TUserRegist SampleRegist() {
  TUserRegist r;
  r.un = "王五";
  r.pw = "bet1";
  r.pwf = "log1";
  r.tn = "王小五";
  r.ic = "110";
  r.sx = "1";
  r.bd = "1990-01-02";
  r.mb = "139";
  r.ct = "北京";
  r.bc = "6222";
  r.bn = "工行";
  r.em = "w@x.cn";
  r.que = 3;
  r.anw = "猫";
  r.cf = "agent";
  r.cf2 = "7";
  return r;
}

const std::vector<PackCase>& Cases() {
  // Built on first call and reused afterwards. Patterns: list queries such as GetIssueList carry
  // no session; CreateProject with false keeps the body but sends tp 108 instead of 160;
  // UploadCodes keeps CRLF inside CDATA; Login sends a 32-digit upper-case hex value in pw and in
  // its signature, with G1 and V1 from the test setup.
  static const std::vector<PackCase> cases = {
      {"GetIssueList", [](TecProtocol& p, std::string& r) { return p.GetIssueList(28, 0, r); }, 104,
       "<ver>1.60</ver><lotid>28</lotid><type>0</type>"},
      {"GetProjectList",
       [](TecProtocol& p, std::string& r) { return p.GetProjectList(28, 3, r, "2026140"); }, 106,
       "<ver>1.60</ver><lotid>28</lotid><pid>3</pid><exp>2026140</exp>" + Crc("28"
                                                                              "3"
                                                                              "2026140")},
      {"GetProjectDetail",
       [](TecProtocol& p, std::string& r) { return p.GetProjectDetail(28, 3, r, 77); }, 110,
       "<ver>1.60</ver>" + kSession + "<lotid>28</lotid><pid>3</pid><id>77</id>" +
           LineCrc("张三" + kPw +
                   "28"
                   "3"
                   "77")},
      {"CreateProject",
       [](TecProtocol& p, std::string& r) { return p.CreateProject(SampleProject(), r); }, 160,
       kCreateBody},
      {"CreateProjectOlderType",
       [](TecProtocol& p, std::string& r) { return p.CreateProject(SampleProject(), r, false); },
       108, kCreateBody},
      {"UploadCodes",
       [](TecProtocol& p, std::string& r) { return p.UploadCodes(28, 3, r, 1, 0, "AB\r\nCD", 77); },
       124,
       "<ver>1.60</ver>" + kSession +
           "<lotid>28</lotid><pid>3</pid><id>77</id><code> <![CDATA[AB\r\nCD]]></code>"
           "<isshow>0</isshow><isys>1</isys>" +
           Crc("张三" + kPw +
               "1"
               "28"
               "77")},
      {"JoinProject",
       [](TecProtocol& p, std::string& r) { return p.JoinProject(28, 3, r, 12.5, 5, 77); }, 112,
       "<ver>1.60</ver>" + kSession +
           "<lotid>28</lotid><pid>3</pid><id>77</id><num>5</num><rm>12.5</rm><bm>19</bm>" +
           Crc("张三" + kPw +
               "77"
               "28"
               "5"
               "12.5")},
      {"JoinProjectAmountOfRoundedShares",
       // 3 x 1.1 is 3.3000000000000003 as a double: the wire and the signature say 3.3.
       [](TecProtocol& p, std::string& r) { return p.JoinProject(28, 3, r, 3 * 1.1, 3, 77); }, 112,
       "<ver>1.60</ver>" + kSession +
           "<lotid>28</lotid><pid>3</pid><id>77</id><num>3</num><rm>3.3</rm><bm>19</bm>" +
           Crc("张三" + kPw +
               "77"
               "28"
               "3"
               "3.3")},
      {"CancelProject",
       [](TecProtocol& p, std::string& r) { return p.CancelProject(28, 3, r, 77); }, 120,
       "<ver>1.60</ver>" + kSession + "<lotid>28</lotid><pid>3</pid><id>77</id>" +
           Crc("张三" + kPw +
               "1"
               "28"
               "77")},
      {"CancelJoin", [](TecProtocol& p, std::string& r) { return p.CancelJoin(28, 3, r, 88); }, 122,
       "<ver>1.60</ver>" + kSession + "<lotid>28</lotid><pid>3</pid><id>88</id>" +
           Crc("张三" + kPw +
               "1"
               "28"
               "88")},
      {"AddGuarantee",
       [](TecProtocol& p, std::string& r) { return p.AddGuarantee(28, 3, r, 4.5, 2, 77); }, 136,
       "<ver>1.60</ver>" + kSession +
           "<lotid>28</lotid><pid>3</pid><id>77</id><bn>2</bn><bm>4.5</bm>" +
           Crc("张三" + kPw +
               "1"
               "28"
               "77"
               "4.5")},
      {"Login", [](TecProtocol& p, std::string& r) { return p.Login("张三", "secret", r); }, 100,
       "<ver>1.60</ver><un>张三</un><pw>5EBE2294ECD0E0F08EAB7690D2A6EE69</pw><guid>G1</guid>"
       "<vf>V1</vf>" +
           Crc("张三"
               "5EBE2294ECD0E0F08EAB7690D2A6EE69"
               "G1"
               "V1")},
      {"Register", [](TecProtocol& p, std::string& r) { return p.Register(SampleRegist(), r); },
       102,
       "<ver>1.60</ver><un>王五</un><pw>bet1</pw><pwf>log1</pwf><tn>王小五</tn><ic>110</ic>"
       "<sx>1</sx><bd>1990-01-02</bd><mb>139</mb><tp></tp><wk></wk><ed></ed><cu></cu><pv></pv>"
       "<ct>北京</ct><ad></ad><pc></pc><bc>6222</bc><bn>工行</bn><bz></bz><bt></bt>"
       "<em>w@x.cn</em><qq></qq><que>3</que><anw>猫</anw><cf>agent</cf><cf2>7</cf2>" +
           Crc("王五"
               "bet1"
               "log1"
               "王小五"
               "6222")},
      {"GetUserProfile", [](TecProtocol& p, std::string& r) { return p.GetUserProfile(r); }, 144,
       "<ver>1.60</ver>" + kSession + "<sid>S1</sid>" + LineCrc("张三" + kPw + "S1")},
      {"GetUserProfileEscapesName",
       [](TecProtocol& p, std::string& r) {
         // This changes the global user name, and the loop calls SetSession before every case, so
         // later cases still see the session name. The body escapes the name, but the signature
         // uses it raw.
         UserInfo.UserName = "a<b>&c";
         return p.GetUserProfile(r);
       },
       144,
       "<ver>1.60</ver><un>a&lt;b&gt;&amp;c</un><pw>" + kPw + "</pw><ut>1</ut><sid>S1</sid>" +
           LineCrc("a<b>&c" + kPw + "S1")},
      {"ModifyUserInfo",
       [](TecProtocol& p, std::string& r) {
         // un is sent as given, but the signature starts with the session name, not m.un; pwf
         // travels as pwn, and unset fields are empty elements.
         TUserRegist m;
         m.un = "other";
         m.pw = "OLD";
         m.pwf = "NEW";
         m.tn = "张三丰";
         m.sx = "1";
         m.mb = "138";
         m.bc = "6222";
         m.bt = "5";
         return p.ModifyUserInfo(1, m, r);
       },
       142,
       "<ver>1.60</ver><type>1</type><un>other</un><pw>OLD</pw><pwn>NEW</pwn><sx>1</sx><bd></bd>"
       "<mb>138</mb><tp></tp><ad></ad><pc></pc><em></em><qq></qq><bc>6222</bc><bn></bn><bz></bz>"
       "<bt>5</bt><sid>S1</sid>" +
           Crc("张三"
               "OLD"
               "NEW"
               "张三丰"
               "6222"
               "S1")},
      {"GetAccountDetail",
       [](TecProtocol& p, std::string& r) {
         // Only tid enters the signature after the user name and kPw; the two dates are sent but
         // not signed.
         return p.GetAccountDetail(3, "2026-01-01", "2026-02-01", r);
       },
       116,
       "<ver>1.60</ver><un>张三</un><pw>" + kPw +
           "</pw><tid>3</tid><st>2026-01-01</st><et>2026-02-01</et>" + LineCrc("张三" + kPw + "3")},
      {"GetRecordTarget",
       [](TecProtocol& p, std::string& r) { return p.GetRecordTarget(28, 3, 9, "P100", "2", r); },
       154,
       "<ver>1.60</ver>" + kSession +
           "<lotid>28</lotid><pid>3</pid><bsort>2</bsort><bnum>P100</bnum><rid>9</rid>" +
           LineCrc("张三" + kPw +
                   "28"
                   "3"
                   "9")},
      {"GetWebUrl",
       [](TecProtocol& p, std::string& r) {
         // type is sent before the session elements, and the signature puts it in front of the
         // user name.
         return p.GetWebUrl(5, 28, r, "buy", "2026140", 77, 3);
       },
       126,
       "<ver>1.60</ver><type>5</type>" + kSession +
           "<lotid>28</lotid><pid>3</pid><id>77</id><exp>2026140</exp><sid>S1</sid><fun>buy</fun>" +
           Crc("5张三" + kPw +
               "S1"
               "buy")},
      {"CheckUserName", [](TecProtocol& p, std::string&) { return p.CheckUserName("李四"); }, 140,
       "<ver>1.60</ver><un>李四</un>" + Crc("李四")},
      {"CheckVersion", [](TecProtocol& p, std::string& r) { return p.CheckVersion(2, "GUID9", r); },
       130,
       "<ver>1.60</ver><st>2</st><agid>0</agid>\r\n<agname>zenlot</agname>\r\n<agid2>0</agid2>"
       "\r\n<guid>GUID9</guid>" +
           LineCrc("GUID9")},
      {"GetMyTrades",
       [](TecProtocol& p, std::string& r) { return p.GetMyTrades(28, 3, r, "2026140", 30, 1); },
       114,
       "<ver>1.60</ver><un>张三</un><pw>" + kPw +
           "</pw><lotid>28</lotid><pid>3</pid><isjs>1</isjs><exp>2026140</exp><day>30</day>" +
           Crc("张三" + kPw)},
      {"GetChaseList",
       [](TecProtocol& p, std::string& r) {
         // The fourth argument ends up in etm and the fifth in stm, while the body orders stm
         // first.
         return p.GetChaseList(28, 3, r, "2026-02-01", "2026-01-01", 5, 1);
       },
       146,
       "<ver>1.60</ver><un>张三</un><pw>" + kPw +
           "</pw><lotid>28</lotid><pid>3</pid><tt>1</tt><mid>5</mid><stm>2026-01-01</stm>"
           "<etm>2026-02-01</etm><sid>S1</sid>" +
           LineCrc("张三" + kPw +
                   "28"
                   "5"
                   "S1")},
      {"StopChase", [](TecProtocol& p, std::string& r) { return p.StopChase(28, 3, r, 9, 5, 1); },
       148,
       "<ver>1.60</ver><un>张三</un><pw>" + kPw +
           "</pw><lotid>28</lotid><pid>3</pid><tt>1</tt><mid>5</mid><cid>9</cid><sid>S1</sid>" +
           LineCrc("张三" + kPw +
                   "28"
                   "S1")},
      {"GetMatchInfo",
       [](TecProtocol& p, std::string& r) {
         // Only lotid and exp of the project are read; the body carries sid but no user elements
         // and no signature.
         TSingleProjectInfo project;
         project.lotid = 34;
         project.exp = "26011";
         return p.GetMatchInfo(project, r);
       },
       190, "<ver>1.60</ver><lotid>34</lotid><exp>26011</exp><sid>S1</sid>"},
  };
  return cases;
}

// Each test gets a temporary app folder, the local test server as host and protocol version 1.60,
// which every expected body has in ver.
class ProtocolPack : public ::testing::Test {
 protected:
  void SetUp() override {
    appDir_ = MakeTempDir();  // no Agent.dat, no Version.dat
    SetAppFolder(appDir_);
    UseHost(server_.Host());
    SetProtocolVersion("1.60");
  }
  void TearDown() override { std::filesystem::remove_all(appDir_); }

  // The server answers through EchoEnvelope and records each request, so the tests read the last
  // body sent.
  TTestServer server_{EchoEnvelope};
  std::string appDir_;
};

TEST_F(ProtocolPack, EveryOperationSendsItsElementsInOrderWithItsSignature) {
  for (const PackCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The session is set again before each case because some cases change the global user name.
    SetSession();
    TecProtocol protocol;
    std::string reply;
    ASSERT_TRUE(c.call(protocol, reply)) << protocol.LastError;

    const std::string wire = server_.Requests().back().body;
    const std::string prefix = "tp=" + std::to_string(c.type) + "&RequestPack=";
    // The form has two fields: tp with the request type, then RequestPack.
    ASSERT_TRUE(wire.starts_with(prefix)) << wire.substr(0, 40);
    const std::string pack = wire.substr(prefix.size());
    // Only letters, digits and doubly encoded groups ("%25" and two hex digits).
    for (size_t i = 0; i < pack.size(); ++i) {
      if (pack[i] == '%') {
        ASSERT_EQ(pack.substr(i, 3), "%25") << "at " << i;
      } else {
        ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(pack[i]))) << "at " << i;
      }
    }
    const std::string once = PercentDecode(pack);  // "%25" -> "%"
    // Decoding twice gives GBK bytes, converted to UTF-8 so the expected bodies can be written as
    // UTF-8 literals.
    EXPECT_EQ(GbkToUtf8(PercentDecode(once)), kDecl + "<xml>" + c.body + "</xml>");
  }
}

TEST_F(ProtocolPack, PrimaryWireFormIsTheFormLineEncodedTwiceWithoutLineBreak) {
  TecProtocol protocol;
  std::string reply;
  // No SetSession here: GetIssueList sends no session elements and still succeeds.
  ASSERT_TRUE(protocol.GetIssueList(28, 0, reply));
  const std::string once =
      "tp=104&RequestPack="
      "%3C%3Fxml%20version%3D%271%2E0%27%20encoding%3D%27gb2312%27%3F%3E%3Cxml%3E"
      "%3Cver%3E1%2E60%3C%2Fver%3E%3Clotid%3E28%3C%2Flotid%3E%3Ctype%3E0%3C%2Ftype%3E%3C%2Fxml%3E";
  // Params holds the once-encoded form, where even '.' becomes %2E; the wire body encodes it
  // again, so each '%' turns into "%25".
  EXPECT_EQ(protocol.Params(), once);
  const TRequest sent = server_.Requests().back();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/buyserver/RequestCenter.aspx");
  EXPECT_EQ(sent.body,
            "tp=104&RequestPack="
            "%253C%253Fxml%2520version%253D%25271%252E0%2527%2520encoding%253D%2527gb2312%2527"
            "%253F%253E%253Cxml%253E%253Cver%253E1%252E60%253C%252Fver%253E%253Clotid%253E28"
            "%253C%252Flotid%253E%253Ctype%253E0%253C%252Ftype%253E%253C%252Fxml%253E");
  EXPECT_NE(sent.headers.find("Content-Type: application/x-www-form-urlencoded"),
            std::string::npos);
}

TEST_F(ProtocolPack, ChineseUserNameTravelsAsTwoGroupsPerCharacter) {
  SetSession();
  TecProtocol protocol;
  std::string reply;
  ASSERT_TRUE(protocol.GetUserProfile(reply));
  // 张 is D5 C5 and 三 is C8 FD in GBK.
  EXPECT_NE(protocol.Params().find("%3Cun%3E%D5%C5%C8%FD%3C%2Fun%3E"), std::string::npos);
}

TEST_F(ProtocolPack, LoginRefusesAPasswordWithoutDigest) {
  TecProtocol protocol;
  std::string reply;
  // An empty password is refused before anything is sent, so the server records no request.
  EXPECT_FALSE(protocol.Login("张三", "", reply));
  EXPECT_EQ(protocol.LastError, "密码出现未知错误！");
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
