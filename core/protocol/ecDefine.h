/*
 * Plain records holding the fields of the service's replies and requests. Numbers start at zero
 * and texts start empty until a reader fills them. Types that have a FieldsOf table in
 * ecFields.cpp are listed there by member name, so renaming a member here also changes the name
 * its table entry carries. The team, deadline, issue and question records have no such table.
 */
#pragma once
// Records of the purchase service's wire. Field names are the reply attributes
// or request elements that carry them; texts are UTF-8, money is in yuan.

#include <array>
#include <string>
#include <vector>

namespace zer {

// Holds just the two team names; TMatchTeam adds an order number to them.
struct TVSTeam {
  std::string Home;
  std::string Guest;
};
using TVSTeams = std::vector<TVSTeam>;

struct TMatchTeam {
  int OrderNum = 0;
  std::string Home;
  std::string Guest;
};
using TMatchTeams = std::vector<TMatchTeam>;

// PlayType is a number, while the four deadlines stay as unparsed text.
struct TCloseTime {
  int PlayType = 0;
  std::string r;  // subscription deadline
  std::string d;  // purchase on behalf deadline
  std::string f;  // initiation deadline
  std::string u;  // upload deadline
};

// An issue header with its teams and closing times. TJPLLKExpectInfo has the same members but uses
// TJPLLKTeams for Teams.
struct TExpectInfo {
  int lotid = 0;
  std::string exp;
  std::string st;
  std::string et;
  TVSTeams Teams;
  TCloseTime CloseTime;
  std::string tmurl;
  std::string XmlText;  // the whole issue list, for FindIssue
};

// One team of a basketball-style issue: its name and two groups of four texts.
struct TJPLLKTeam {
  // Besides Name, both arrays always hold four strings, which are empty until filled.
  std::string Name;
  std::array<std::string, 4> s;
  std::array<std::string, 4> r;
};
using TJPLLKTeams = std::vector<TJPLLKTeam>;

// XmlText keeps the whole issue list text, as in TExpectInfo.
struct TJPLLKExpectInfo {
  int lotid = 0;
  std::string exp;
  std::string st;
  std::string et;
  TJPLLKTeams Teams;
  TCloseTime CloseTime;
  std::string tmurl;
  std::string XmlText;
};

// Thirty members, each with an entry in FieldsOf<TProjectInfo> in the same order; am, pm and fn
// are its double members.
struct TProjectInfo {
  int id = 0;
  int lotid = 0;
  int pid = 0;
  std::string exp;
  std::string proid;
  std::string fname;
  std::string ftime;
  int isbd = 0;
  int au = 0;
  int ag = 0;
  int cu = 0;
  double am = 0;
  int an = 0;
  double pm = 0;
  int bs = 0;
  int hn = 0;
  double fn = 0;
  int click = 0;
  int ismy = 0;
  int isrt = 0;
  std::string code;
  int isup = 0;
  int order = 0;
  int thew = 0;
  int aud = 0;
  int agd = 0;
  int rq = 0;
  int isshow = 0;
  std::string gname;
  int ishm = 0;
};
using TProjectInfos = std::vector<TProjectInfo>;

// Forty-one members, all listed in its FieldsOf table; unlike TProjectInfo, it also carries texts
// such as tl, ct and myuser.
struct TSingleProjectInfo {
  int id = 0;
  int lotid = 0;
  int pid = 0;
  std::string exp;
  std::string proid;
  std::string fname;
  std::string ftime;
  std::string tl;
  std::string ct;
  double am = 0;
  int an = 0;
  double pm = 0;
  int bs = 0;
  int hn = 0;
  int isbd = 0;
  double bdm = 0;
  std::string myuser;
  int ismy = 0;
  int isrt = 0;
  int uisrt = 0;
  std::string code;
  int isup = 0;
  int lock = 0;
  int ar = 0;
  int ap = 0;
  std::string lname;
  std::string pname;
  int ishm = 0;
  int isds = 0;
  int isshow = 0;
  std::string zjqk;
  int ispj = 0;
  double gm = 0;
  std::string oc;
  int issuc = 0;
  std::string dm;
  std::string gname;
  int state = 0;
  int sgdcount = 0;
  int rr = 0;
  std::string ph;
};

// One row of six fields, all of which appear in its FieldsOf table.
struct TMyBuyInfo {
  std::string un;
  int myid = 0;
  int myn = 0;
  double mym = 0;
  std::string myt;
  int myar = 0;
};
using TMyBuyInfos = std::vector<TMyBuyInfo>;

// Eighteen members, all in its FieldsOf table; unlike TSingleProjectInfo, it has no id or proid.
struct TNewProjectInfo {
  int lotid = 0;
  int pid = 0;
  std::string exp;
  double am = 0;
  int an = 0;
  int hn = 0;
  int bs = 0;
  std::string tl;
  std::string ct;
  std::string myuser;
  int isbd = 0;
  double bdm = 0;
  int isup = 0;
  std::string code;
  int isshow = 0;
  int ishm = 0;
  int isys = 0;
  int isds = 0;
};

// Every member is text except que, which is an int; all twenty-six appear in its FieldsOf table.
struct TUserRegist {
  std::string un;
  std::string pw;
  std::string pwf;
  std::string tn;
  std::string ic;
  std::string sx;
  std::string bd;
  std::string mb;
  std::string tp;
  std::string wk;
  std::string ed;
  std::string cu;
  std::string pv;
  std::string ct;
  std::string ad;
  std::string pc;
  std::string bc;
  std::string bn;
  std::string bz;
  std::string bt;
  std::string em;
  std::string qq;
  int que = 0;
  std::string anw;
  std::string cf;
  std::string cf2;
};

// A pair of Id and Msg with no FieldsOf table.
struct TRegQuestion {
  int Id = 0;
  std::string Msg;
};
using TRegQuestions = std::vector<TRegQuestion>;

// sx, bz and bt are ints here, although TUserRegist keeps them as text.
struct TUserDetail {
  std::string un;
  std::string rt;
  int sx = 0;
  std::string bd;
  std::string ad;
  std::string cu;
  std::string pv;
  std::string ct;
  std::string tp;
  std::string mb;
  std::string zc;
  std::string wk;
  std::string ed;
  std::string qq;
  std::string em;
  std::string bc;
  std::string bn;
  int bz = 0;
  int bt = 0;
};

// Fifteen members; pm, hm and hp are its doubles.
struct TUserTradeInfo {
  int id = 0;
  int inout = 0;
  int tid = 0;
  int sid = 0;
  std::string sn;
  std::string un;
  std::string pc;
  double pm = 0;
  double hm = 0;
  double hp = 0;
  std::string time;
  std::string con;
  int lotid = 0;
  int playid = 0;
  int pid = 0;
};
using TUserTradeInfos = std::vector<TUserTradeInfo>;

// Seventeen members; am, rgm, allgm and gm are its doubles.
struct TSearchBuyRecord {
  int lotid = 0;
  std::string lotn;
  int pid = 0;
  std::string playn;
  int id = 0;
  std::string proid;
  std::string fn;
  double am = 0;
  std::string exp;
  std::string at;
  double rgm = 0;
  double allgm = 0;
  double gm = 0;
  int my = 0;
  std::string code;
  int bs = 0;
  int renqi = 0;
};
using TSearchBuyRecords = std::vector<TSearchBuyRecord>;

// Eighteen members; allmoney and sucmoney are its only doubles.
struct TSuperAddRec {
  int lottype = 0;
  int playtype = 0;
  int mpid = 0;
  std::string lotname;
  std::string playname;
  std::string proid;
  std::string title;
  double allmoney = 0;
  double sucmoney = 0;
  int expnum = 0;
  int sucnum = 0;
  int cancelnum = 0;
  std::string code;
  int codetype = 0;
  int isstop = 0;
  int state = 0;
  std::string addtime;
  std::string firstexp;
};
using TSuperAddRecs = std::vector<TSuperAddRec>;

// Sixteen members; expmoney and getmoney are its doubles.
struct TSuperAddDetail {
  int lottype = 0;
  int playtype = 0;
  int allowcancel = 0;
  int id = 0;
  int pid = 0;
  int mid = 0;
  std::string exp;
  int beishu = 0;
  double expmoney = 0;
  int cstate = 0;
  std::string suctime;
  std::string returntime;
  double getmoney = 0;
  int isjprize = 0;
  std::string proid;
  std::string opencode;
};
using TSuperAddDetails = std::vector<TSuperAddDetail>;

// Its FieldsOf table lists every member except Tag, in declaration order. The list alias is
// spelled TBdSearchInfos.
struct TBDSearchInfo {
  int Tag = 0;  // not filled by the reader
  std::string exp;
  int ordernum = 0;
  std::string bcresult;
  std::string result;
  int rq = 0;
  std::string sf;
  std::string jq;
  std::string ds;
  std::string bf;
  std::string bq;
  double zcrate = 0;
  double jqrate = 0;
  double dsrate = 0;
  double bfrate = 0;
  double bqrate = 0;
};
using TBdSearchInfos = std::vector<TBDSearchInfo>;

}  // namespace zer
