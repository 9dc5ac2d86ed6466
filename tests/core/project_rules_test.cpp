// What the subscription and project detail windows show of a project and which
// actions they offer: guarantee checks, the cancel rule, progress, texts, the
// bets view and the ticket addresses.

#include <gtest/gtest.h>

#include <string>

#include "core/hall/ProjectRules.h"

namespace zer {
namespace {

// am is set to an times pm, so Project(10, 3, 2) has am 20; fname is the name that the user
// comparisons below match or miss.
TSingleProjectInfo Project(int an, int hn, double pm) {
  TSingleProjectInfo p;
  p.id = 7;
  p.lotid = 28;
  p.pid = 3;
  p.fname = "Alice";
  p.an = an;
  p.hn = hn;
  p.pm = pm;
  p.am = an * pm;
  return p;
}

TEST(ProjectGuarantee, MinimumIsAFifthRoundedUp) {
  const struct {
    int an, least;
  } cases[] = {{10, 2}, {11, 3}, {5, 1}, {1, 1}, {14, 3}, {15, 3}, {16, 4}, {0, 0}, {-5, 0}};
  // A fifth rounded up: 11 / 5 = 2.2 gives 3, 15 gives exactly 3, 16 gives 4, and zero or negative
  // counts give 0.
  for (const auto& c : cases) EXPECT_EQ(GuaranteeMinimum(c.an), c.least) << c.an;
}

TEST(ProjectGuarantee, ChecksInOrderWithTheSystemsMessages) {
  const struct {
    int an, hn;
    long long shares;
    double money;
    const char* message;  // empty: passes
  } cases[] = {
      {10, 5, 0, 0, "保底份数不能为空."},
      {10, 5, 3, 0, "保底份数不能为空."},  // a share price of 0 gives no money
      {10, 5, 6, 12, "你要保底的份数不能大于该方案剩余的份数"},
      {10, 5, 1, 2, "您保底的份数至少为该方案的20%，份数：2份！"},
      {10, 5, 2, 4, ""},
      {10, 5, 5, 10, ""},
      {10, 8, 1, 2, "当剩余份数小于该方案的20%(2份)，您的保底份数必须等于剩余份数！"},
      {10, 8, 2, 4, ""},
      {11, 3, 2, 4, "您保底的份数至少为该方案的20%，份数：3份！"},
      {11, 3, 3, 6, ""},
      {10, 10, 1, 2, "你要保底的份数不能大于该方案剩余的份数"},  // nothing left
      {0, 0, 1, 2, "你要保底的份数不能大于该方案剩余的份数"},
  };
  // Every case uses a share price of 2. The zero-money check comes first, even before the
  // remaining count: 3 shares with money 0 get that message. With 5 of 10 taken, 6 shares are too
  // many, and 1 is below the minimum of 2. With 8 taken only 2 remain, and 1 share gets a
  // different message that names the minimum; 2 passes. When every share is taken, or an is 0, any
  // share is too many.
  for (const auto& c : cases) {
    const auto check = CheckGuarantee(Project(c.an, c.hn, 2), c.shares, c.money);
    EXPECT_EQ(check.message, c.message) << c.an << "/" << c.hn << "/" << c.shares;
    // Only a failing check names the shares field; a passing one names none.
    EXPECT_EQ(check.field, check.Passed() ? TGuaranteeField::None : TGuaranteeField::Shares);
  }
}

TEST(ProjectGuarantee, OfferedToTheInitiatorOfAnOpenUnguaranteedProject) {
  TSingleProjectInfo p = Project(10, 3, 2);
  EXPECT_TRUE(GuaranteeOffered(p, "alice")) << "the name without regard to letter case";
  EXPECT_FALSE(GuaranteeOffered(p, "bob"));
  // Pointers to members let one loop set each of the four flags alone on a fresh copy. Any one of
  // them withdraws the offer, even for the initiator's exact name.
  for (int TSingleProjectInfo::*field : {&TSingleProjectInfo::isbd, &TSingleProjectInfo::ismy,
                                         &TSingleProjectInfo::isrt, &TSingleProjectInfo::uisrt}) {
    TSingleProjectInfo q = p;
    q.*field = 1;
    EXPECT_FALSE(GuaranteeOffered(q, "Alice"));
  }
}

TEST(ProjectCancel, ButtonWhileBoughtAndGuaranteedStayUnderTheLimit) {
  struct Case {
    const char* what;
    int an, hn;
    double pm, bdm;
    int ar, ap, isrt, uisrt;
    const char* user;
    bool button, notice;
  };
  const Case cases[] = {
      {"3 sold + 2 guaranteed of 10 is 50%", 10, 3, 2, 4, 1, 50, 0, 0, "Alice", false, true},
      {"3 sold + 1 guaranteed is 40%", 10, 3, 2, 2, 1, 50, 0, 0, "Alice", true, false},
      {"a part of a share guaranteed counts as none", 10, 4, 2, 1.9, 1, 50, 0, 0, "Alice", true,
       false},
      {"without the rule", 10, 1, 2, 0, 0, 50, 0, 0, "Alice", false, true},
      {"cancelled", 10, 1, 2, 0, 1, 50, 1, 0, "Alice", false, false},
      {"cancelled by the service", 10, 1, 2, 0, 1, 50, 0, 1, "Alice", false, false},
      {"no shares", 0, 0, 2, 0, 1, 50, 0, 0, "Alice", false, true},
      {"no share price", 10, 1, 0, 0, 1, 50, 0, 0, "Alice", false, true},
      {"a negative share price", 10, 1, -2, 4, 1, 50, 0, 0, "Alice", false, true},
      {"another user", 10, 1, 2, 0, 1, 50, 0, 0, "bob", false, false},
  };
  // Trace with 10 shares at 2: 3 taken plus bdm 4, worth two shares, is 50%, which reaches ap 50,
  // so there is no button, only the notice. bdm 2 is one share, 40%, so the button shows. bdm 1.9
  // is short of one share and counts as none. ar 0, zero shares and a zero or negative price give
  // only the notice. isrt or uisrt, or another user, give neither.
  for (const Case& c : cases) {
    TSingleProjectInfo p = Project(c.an, c.hn, c.pm);
    p.bdm = c.bdm;
    p.ar = c.ar;
    p.ap = c.ap;
    p.isrt = c.isrt;
    p.uisrt = c.uisrt;
    const TCancelView view = CancelView(p, c.user);
    EXPECT_EQ(view.button, c.button) << c.what;
    EXPECT_EQ(view.notice, c.notice) << c.what;
  }
}

TEST(ProjectProgress, SharesWithoutAnyGiveNoDivision) {
  // 1 of 3 gives 33; a zero or negative total gives 0 instead of dividing.
  EXPECT_EQ(SalesProgress(3, 10), 30);
  EXPECT_EQ(SalesProgress(1, 3), 33);
  EXPECT_EQ(SalesProgress(5, 0), 0);
  EXPECT_EQ(SalesProgress(5, -2), 0);
  // With an of 0 the label shows 0%, and the buyable count is 0 minus 4, shown as -4 with no
  // clamping.
  TSingleProjectInfo p = Project(0, 4, 0);
  const TProjectLabels l = ProjectLabels(p);
  EXPECT_EQ(l.progress, "销售进度： <FONT color=\"#FF0000\">0%</FONT>");
  EXPECT_EQ(l.canBuy, "可购份数： <FONT color=\"#FF0000\">-4 份</FONT>");
}

TEST(ProjectMoney, SharesCostWhatTheServiceCharges) {
  const struct {
    double am;
    int an;
    long long shares;
    double share, cost;
  } cases[] = {
      {10, 3, 3, 3.34, 10.02},  // rounded up to the next fen per share
      {12, 4, 5, 3, 15},
      {1, 8, 1, 0.125, 0.13},  // a third decimal: the service rounds the
                               // cost up
      {1, 8, 3, 0.125, 0.38},
      {1, 8, 8, 0.125, 1},
      {7, 7, 999999999, 1, 999999999},
      {0, 7, 1, 0, 0},
      {10, 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    TSingleProjectInfo p = Project(c.an, 0, 0);
    p.am = c.am;
    p.pm = 3.33;  // a service's rounded display does not decide the price
    // The share price is am over an, rounded up to the next fen: 10 / 3 = 3.333 gives 3.34, and
    // three shares cost 10.02. 1 / 8 = 0.125 keeps its third decimal, and SharesCost rounds the
    // product up: 0.13 for one share, 0.375 to 0.38 for three. An am or an of 0 gives a price of
    // 0.
    const double share = ProjectShareMoney(p);
    EXPECT_DOUBLE_EQ(share, c.share) << c.am << "/" << c.an;
    EXPECT_DOUBLE_EQ(SharesCost(c.shares, share), c.cost) << c.am << "/" << c.an;
  }
  // Negative share counts cost nothing.
  EXPECT_EQ(SharesCost(-1, 2), 0);
  TSingleProjectInfo huge = Project(10, 0, 0);
  huge.am = 1e300;
  EXPECT_EQ(ProjectShareMoney(huge), 0);
  // A zero amount is still shown with two decimals.
  EXPECT_EQ(SharesMoneyLabel(0), "份　<FONT color=\"#FF0000\">0.00 元</FONT>");
}

TEST(ProjectTexts, StatusAwardAndTicketState) {
  TSingleProjectInfo p = Project(10, 3, 2);
  // The cancel text outranks the full text: uisrt is set while ismy is still 1.
  EXPECT_EQ(ProjectStatusText(p), "热卖中!");
  p.ismy = 1;
  EXPECT_EQ(ProjectStatusText(p), "该方案已满员!");
  p.uisrt = 1;
  EXPECT_EQ(ProjectStatusText(p), "该方案已撤单!");

  const struct {
    int ispj;
    const char* zjqk;
    double gm;
    const char* text;
  } awards[] = {
      {0, "一等奖:1", 10, "等待开奖"},
      {1, "一等奖:0;二等奖:2", 0, "二等奖<FONT color=\"#800000\">2 注</FONT>"},
      {1, "一等奖:0;二等奖:2;", 0, "二等奖<FONT color=\"#800000\">2 注</FONT>"},
      {1, "一等奖:0;二等奖:2", 10,
       "二等奖<FONT color=\"#800000\">2 注</FONT>;税后奖金: <FONT color=\"#800000\">10.00 "
       "元</FONT>"},
      {1, "一等奖:0;二等奖:0", 10, "未中奖"},
      {1, "", 0, "未中奖"},
      {1, "三等奖;四等奖:x", 5, "未中奖"},
      {1, "<b>奖</b>:1", 0, "&lt;b&gt;奖&lt;/b&gt;<FONT color=\"#800000\">1 注</FONT>"},
  };
  // Before ispj is set, zjqk and gm are ignored. Afterwards zjqk is read as name:count pairs split
  // on ';', with a trailing ';' harmless. Zero counts and entries without a numeric count are
  // dropped, and names are HTML-escaped. gm above 0 appends the money with two decimals, but only
  // when some prize remains; with none the no-win text is shown alone.
  for (const auto& a : awards) {
    p.ispj = a.ispj;
    p.zjqk = a.zjqk;
    p.gm = a.gm;
    EXPECT_EQ(AwardText(p), a.text) << a.zjqk;
  }

  const struct {
    int ispj, issuc;
    const char* oc;
    const char* state;
  } tickets[] = {{1, 0, "", "已算奖"},
                 {0, 0, "01,02", "出票中"},
                 {0, 1, "01,02", "已开奖， 等待算奖"},
                 {0, 1, "", "已出票"}};
  // ispj set decides the text on its own, even with issuc 0 and an empty oc; otherwise issuc and
  // then oc choose among the three other texts.
  for (const auto& t : tickets) {
    p.ispj = t.ispj;
    p.issuc = t.issuc;
    p.oc = t.oc;
    EXPECT_EQ(TicketState(p), t.state);
  }
}

TEST(ProjectRows, ServiceTextsAreEscapedAndLinksCarryNoServiceText) {
  TSingleProjectInfo p = Project(10, 3, 2.5);
  p.am = 25;
  p.proid = "HM\"><a href=\"x";
  p.tl = "<script>alert(1)</script>";
  p.ct = "a & b";
  p.ph = "";
  p.fname = "<i>x</i>";
  // Every service field comes out HTML-escaped, and only the fixed copy link carries markup, with
  // the constant href fz. rows[5] is am 25, rows[7] is pm 2.5 with two decimals, and an empty ph
  // gives the not-yet-issued text in rows[13].
  const std::vector<std::string> rows = SubscriptionDetailRows(p);
  ASSERT_EQ(rows.size(), 14U);
  EXPECT_EQ(rows[0], "&lt;i&gt;x&lt;/i&gt;");
  EXPECT_EQ(JointDetailRows(p)[0], rows[0]);
  EXPECT_EQ(BehalfDetailRows(p)[0], rows[0]);
  EXPECT_EQ(rows[5], "25");
  EXPECT_EQ(rows[7], "2.50");
  EXPECT_EQ(rows[8], "未保底");
  EXPECT_EQ(rows[9], "HM&quot;&gt;&lt;a href=&quot;x  <a href=\"fz\">复制编号</A>");
  EXPECT_EQ(rows[10], "热卖中!");
  EXPECT_EQ(rows[11], "&lt;script&gt;alert(1)&lt;/script&gt;");
  EXPECT_EQ(rows[12], "a &amp; b");
  EXPECT_EQ(rows[13], "暂未出票");

  // A non-empty ph turns the last row into a link: the subscription rows use href cph and the
  // joint rows href 1.
  p.ph = " x|/t/a.jpg";
  EXPECT_EQ(SubscriptionDetailRows(p)[13], "<a href=\"cph\">查看出票号</A>");
  EXPECT_EQ(JointDetailRows(p)[13], "<a href=\"1\">查看出票号</A>");
  p.pid = 1;  // a compound play shows its numbers
  p.ph = "01<02";
  EXPECT_EQ(BehalfDetailRows(p)[10], "01&lt;02");
  p.ph = "";
  EXPECT_EQ(JointDetailRows(p)[13], "");
  // With isbd set, joint row 9 shows bdm as money and row 4 the not-drawn text while ispj is 0.
  // The behalf row 6 puts bs next to am as a multiplier and an amount.
  p.isbd = 1;
  p.bdm = 5;
  p.bs = 2;
  EXPECT_EQ(JointDetailRows(p)[9], "5.00 元");
  EXPECT_EQ(JointDetailRows(p)[4], "未开奖");
  EXPECT_EQ(BehalfDetailRows(p)[6],
            "投注倍数: <FONT color=\"#800000\">2 倍</FONT>，投注金额: <FONT "
            "color=\"#800000\">25.00 元</FONT>");
  // Behalf rows are 11 against the 14 subscription rows.
  EXPECT_EQ(BehalfDetailRows(p).size(), 11U);
}

TEST(ProjectRows, OwnSubscriptionsAreRedWithACancelLinkButTheLast) {
  // Own rows are those whose name equals the user exactly. They get red fonts, and row 1 gets a
  // cancel link with href 1, but the last row of the list gets no link even when it is the user's.
  const TMyBuyInfos buys = {{"alice", 1, 2, 5, "t1", 0},
                            {"demo", 2, 1, 2.5, "t2", 0},
                            {"Demo", 3, 1, 2.5, "t3", 0},
                            {"demo", 4, 3, 7.5, "t4", 0}};
  const auto rows = SubscriptionRows(buys, "demo");
  ASSERT_EQ(rows.size(), 4U);
  EXPECT_EQ(rows[0], (TSubscriptionRow{"alice", "2份", "￥5.00", "t1", ""}));
  EXPECT_EQ(rows[1][0], "<Font color=\"#FF0000\">demo</Font>");
  EXPECT_EQ(rows[1][1], "<Font color=\"#FF0000\">1 份</Font>");
  EXPECT_EQ(rows[1][2], "<Font color=\"#FF0000\">￥2.50</Font>");
  EXPECT_EQ(rows[1][4], "<A href=\"1\">撤单</A>");
  EXPECT_EQ(rows[2][4], "") << "the names are compared exactly";
  EXPECT_EQ(rows[3][4], "") << "the last row of the list";
  // An empty list still yields one blank row rather than none.
  EXPECT_EQ(SubscriptionRows({}, "demo"), (std::vector<TSubscriptionRow>{{}}));
  EXPECT_EQ(SubscriptionRows({{"<i>x</i>", 1, 1, 1, "", 0}}, "demo")[0][0], "&lt;i&gt;x&lt;/i&gt;");
}

TEST(ProjectBets, WhoSeesWhat) {
  struct Case {
    const char* what;
    int pid, isup, isshow;
    const char* oc;
    const char* code;
    const char* user;
    TBetsRule rule;
    TBetsShow show;
    const char* text;
  };
  // J and B name the two rules so that each table row stays on one line.
  const auto J = TBetsRule::Joint, B = TBetsRule::Behalf;
  const Case cases[] = {
      {"not uploaded", 3, 0, 0, "", "", "bob", J, TBetsShow::NotUploaded, "未上传"},
      {"public", 3, 1, 0, "", "01|02", "bob", J, TBetsShow::Text, "01|02"},
      {"secret", 3, 1, 1, "", "01|02", "bob", J, TBetsShow::Hidden, "未公开"},
      {"secret to its initiator", 3, 1, 1, "", "01|02", "Alice", J, TBetsShow::Text, "01|02"},
      {"the initiator by exact name", 3, 1, 1, "", "01|02", "alice", J, TBetsShow::Hidden,
       "未公开"},
      {"secret, drawn", 3, 1, 1, "01", "01|02", "bob", J, TBetsShow::Text, "01|02"},
      {"secret compound", 1, 0, 1, "", "01,02", "bob", J, TBetsShow::Text, "01,02"},
      {"banker/drag is compound", 135, 0, 1, "", "[D:01]", "bob", J, TBetsShow::Text, "[D:01]"},
      {"a file", 3, 1, 0, "", "up/a.txt", "bob", J, TBetsShow::Download, "下载地址: up/a.txt"},
      {"behalf, public", 3, 1, 0, "", "01|02", "bob", B, TBetsShow::Text, "01|02"},
      {"behalf, secret", 3, 1, 1, "", "01|02", "bob", B, TBetsShow::Hidden, "未公开"},
      {"behalf, secret compound", 1, 1, 1, "", "01,02", "bob", B, TBetsShow::Hidden, "未公开"},
      {"behalf, secret, drawn", 3, 1, 1, "01", "01|02", "bob", B, TBetsShow::Text, "01|02"},
  };
  // Trace: not uploaded shows its own text. isshow hides the code from everyone but the initiator
  // by exact name, until oc is non-empty. Under the joint rule the compound plays here, pid 1 and
  // 135, are shown even when secret or not uploaded, while the behalf rule hides them. A code such
  // as up/a.txt is shown as a download address.
  for (const Case& c : cases) {
    TSingleProjectInfo p = Project(10, 1, 2);
    p.pid = c.pid;
    p.isup = c.isup;
    p.isshow = c.isshow;
    p.oc = c.oc;
    p.code = c.code;
    const TBetsView view = BetsView(p, c.user, c.rule);
    EXPECT_EQ(view.show, c.show) << c.what;
    EXPECT_EQ(view.text, c.text) << c.what;
  }
}

TEST(ProjectBets, PlayTagsShowTheirNamesOnlyInTheLotteryThatHasThem) {
  TSingleProjectInfo p = Project(10, 1, 2);
  p.isup = 1;
  // Codes carry bracketed play tags and '$' separators. In lotid 29 tags 104 and 111 become names
  // and the digits after 111 become text, while lotid 28 leaves the code exactly as stored, under
  // both rules.
  p.code = "[104]12345$[111]12";
  for (const TBetsRule rule : {TBetsRule::Joint, TBetsRule::Behalf}) {
    p.lotid = 29;
    EXPECT_EQ(BetsView(p, "bob", rule).text, "[五星复式]12345$[大小单双]小大");
    p.lotid = 28;
    EXPECT_EQ(BetsView(p, "bob", rule).text, "[104]12345$[111]12");
  }
}

TEST(ProjectBets, PageShowsTheTextAsText) {
  // The page escapes the text, turns '$', "\r\n" and "\n\r" each into one <BR>, and wraps the
  // result in a UTF-8 page.
  EXPECT_EQ(BetsPageHtml("<script>x()</script>$a&b\r\nc\n\rd"),
            "<html><head><meta charset=\"utf-8\"></head><body>&lt;script&gt;x()&lt;/script&gt;"
            "<BR>a&amp;b<BR>c<BR>d</body></html>");
  // Double quotes become &quot;, so no attribute of the text can end up as markup.
  EXPECT_EQ(BetsPageHtml("<img src=x onerror=\"y()\">"),
            "<html><head><meta charset=\"utf-8\"></head><body>&lt;img src=x "
            "onerror=&quot;y()&quot;&gt;</body></html>");
}

TEST(ProjectTickets, PiecesAndTheirFileNames) {
  // The first character is dropped before splitting on '|', which turns "|/p/..." into three
  // pieces; the trailing '|' gives an empty third piece. File names take the part after the last
  // '/' or '\'.
  const auto pieces = TicketPieces("|/p/2024/a.jpg|b\\c.png|");
  ASSERT_EQ(pieces.size(), 3U);
  EXPECT_EQ(pieces[0].path, "/p/2024/a.jpg");
  EXPECT_EQ(pieces[0].fileName, "a.jpg");
  EXPECT_EQ(pieces[1].fileName, "c.png");
  EXPECT_EQ(pieces[2].path, "");
  EXPECT_EQ(TicketPieces("票/x.jpg")[0].path, "/x.jpg") << "a first character of several bytes";
  EXPECT_TRUE(TicketPieces("").empty());
}

TEST(ProjectTickets, AddressesStayOnTheMainHost) {
  const std::string host = "http://127.0.0.1:8700";
  const struct {
    const char* piece;
    const char* url;  // nullptr: refused
  } cases[] = {
      {"/ph/2024/a.jpg", "http://127.0.0.1:8700/ph/2024/a.jpg"},
      {"ph/a.jpg", "http://127.0.0.1:8700/ph/a.jpg"},
      {"a.jpg", "http://127.0.0.1:8700/a.jpg"},
      {"/ph/票号.jpg?x=1#y", "http://127.0.0.1:8700/ph/票号.jpg?x=1#y"},
      {"", nullptr},
      {"http://evil.example/a.jpg", nullptr},
      {"javascript:alert(1)", nullptr},
      {"//evil.example/a.jpg", nullptr},
      {"/ph//a.jpg", nullptr},
      {"@evil.example/a.jpg", nullptr},
      {".evil.example/a.jpg", nullptr},
      {"evil.example/a.jpg", nullptr},
      {"/\\evil.example/a.jpg", nullptr},
      {":9000/a.jpg", nullptr},
      {"/a b.jpg", nullptr},
      {"/a\n.jpg", nullptr},
  };
  // Host and piece are joined with exactly one '/', keeping query, fragment and non-ASCII
  // characters. Refused: empty pieces, schemes and any ':', a leading "//", '@' or '.', doubled
  // slashes, backslashes, spaces and control characters. A dotted first segment followed by a path
  // is also refused, though "a.jpg" alone passes.
  for (const auto& c : cases) {
    const std::optional<std::string> url = TicketUrl(host, c.piece);
    if (c.url == nullptr)
      EXPECT_FALSE(url.has_value()) << c.piece << " -> " << url.value_or("");
    else
      EXPECT_EQ(url.value_or("(refused)"), c.url) << c.piece;
  }
  // A host ending in '/' does not double the slash, and an empty host refuses every piece.
  EXPECT_EQ(TicketUrl("http://h/", "/a.jpg").value_or(""), "http://h/a.jpg");
  EXPECT_FALSE(TicketUrl("", "/a.jpg").has_value());
}

}  // namespace
}  // namespace zer
