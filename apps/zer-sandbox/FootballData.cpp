/*
 * Generates repeatable football data from a period text. A small seeded generator picks distinct
 * teams for each match. With a second seed it produces half-time and full-time scores, each play's
 * outcome text and the odds in hundredths. The same period always gives the same matches and
 * results, so the period and just XML files, the result rows and the settlement in Football.cpp
 * agree without storing anything. Documents are built with pugixml and written raw after a fixed
 * utf-8 declaration.
 */
#include "FootballData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "Reply.h"

namespace zer::sandbox {

namespace {

// 28 names. Each match takes two distinct teams, so MatchesOf needs count at or below 14 for pick
// to always find a free one.
constexpr const char* kTeams[] = {
    "曼联",     "切尔西",     "阿森纳",   "利物浦",     "热刺",     "埃弗顿",   "皇家马德里",
    "巴塞罗那", "马德里竞技", "瓦伦西亚", "拜仁慕尼黑", "多特蒙德", "勒沃库森", "沙尔克04",
    "国际米兰", "AC米兰",     "尤文图斯", "罗马",       "那不勒斯", "拉齐奥",   "里昂",
    "马赛",     "摩纳哥",     "波尔图",   "本菲卡",     "阿贾克斯", "埃因霍温", "凯尔特人",
};
constexpr size_t kTeamCount = sizeof kTeams / sizeof kTeams[0];

// A small repeatable generator seeded by the period text.
class Draw {
 public:
  // Each byte of the seed is folded into the fixed starting state by multiplying by 131 and adding
  // it, so equal seeds give equal sequences.
  explicit Draw(std::string_view seed) {
    for (char c : seed) state_ = state_ * 131 + static_cast<unsigned char>(c);
  }
  // Advances the state, then takes the bits from 33 up modulo range. The result lies in [0,
  // range), so range must not be zero.
  unsigned Next(unsigned range) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>(state_ >> 33) % range;
  }

 private:
  unsigned long long state_ = 1469598103934665603ULL;
};

// The declaration is written by hand and pugixml is told to add none, so the output has exactly
// one declaration and no indentation.
std::string Save(const pugi::xml_document& doc) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

// Hundredths as a two-decimal text: 235 gives "2.35" and 1805 gives "18.05".
std::string Rate(unsigned hundredths) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%u.%02u", hundredths / 100, hundredths % 100);
  return buffer;
}

}  // namespace

std::vector<Match> MatchesOf(std::string_view period, int count) {
  Draw draw(period);
  std::vector<bool> used(kTeamCount, false);
  // When the drawn team is taken, it steps forward with wraparound to the next free one, so no
  // team appears twice in a period.
  auto pick = [&] {
    unsigned i = draw.Next(kTeamCount);
    while (used[i]) i = (i + 1) % kTeamCount;
    used[i] = true;
    return std::string(kTeams[i]);
  };
  std::vector<Match> matches;
  for (int i = 1; i <= count; ++i) {
    std::string home = pick();
    matches.push_back({i, home, pick()});
  }
  return matches;
}

bool IsPeriodText(std::string_view period) {
  if (period.empty() || period.size() > 16) return false;
  for (char c : period)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string PeriodFileXml(int lotid, std::string_view period) {
  // Only these three lotids have period files. Any other lotid, or a period that is not 1 to 16
  // digits, yields an empty string.
  int count = lotid == 1 ? 14 : lotid == 15 ? 6 : lotid == 17 ? 4 : 0;
  if (count == 0 || !IsPeriodText(period)) return {};
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Periodical");
  root.append_child("DshmFaEndTime").text() = "2099-12-31 18:00:00";
  root.append_child("DshmEndTime").text() = "2099-12-31 19:00:00";
  root.append_child("DshmUpEndTime").text() = "2099-12-31 20:00:00";
  pugi::xml_node list = root.append_child("MatchTeams");
  // The goals lottery lists each team of its matches on a row of its own.
  int order = 1;
  for (const Match& match : MatchesOf(period, count)) {
    // For lotid 17 the rows are numbered consecutively across teams: 4 matches give rows 1 to 8.
    if (lotid == 17) {
      for (const std::string& team : {match.home, match.guest}) {
        pugi::xml_node row = list.append_child("Match");
        row.append_attribute("OrderNum") = order++;
        row.append_attribute("TeamName") = team.c_str();
      }
    } else {
      pugi::xml_node row = list.append_child("Match");
      row.append_attribute("OrderNum") = match.order;
      row.append_attribute("HomeTeamName") = match.home.c_str();
      row.append_attribute("GuestTeamName") = match.guest.c_str();
    }
  }
  return Save(doc);
}

std::string JustFileXml(std::string_view period) {
  if (!IsPeriodText(period)) return {};
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("just");
  for (const Match& match : MatchesOf(period, kSingleMatches)) {
    // Rows are named w1, w2 and so on, after the match order.
    pugi::xml_node row = root.append_child(("w" + std::to_string(match.order)).c_str());
    row.append_attribute("h") = match.home.c_str();
    row.append_attribute("a") = match.guest.c_str();
  }
  return Save(doc);
}

std::string ProcessFileXml() {
  static constexpr const char* kClubs[] = {"湖人", "凯尔特人", "勇士", "公牛", "热火", "马刺"};
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("process");
  // A fixed seed, so this file's content never changes. Each s value lies in 18..37 and each r in
  // 0..8.
  Draw draw("process");
  for (const char* club : kClubs) {
    pugi::xml_node team = root.append_child("team");
    team.append_attribute("name") = club;
    for (int quarter = 1; quarter <= 4; ++quarter) {
      team.append_attribute(("s" + std::to_string(quarter)).c_str()) = 18 + draw.Next(20);
      team.append_attribute(("r" + std::to_string(quarter)).c_str()) = draw.Next(9);
    }
  }
  return Save(doc);
}

// Maps pid to the result field in the same way as ChoicesOf maps it to choice lists, so a pick's
// text can be compared with the result directly.
const std::string& MatchResult::ResultOf(int pid) const {
  switch (pid) {
    case 40:
      return jq;
    case 41:
      return ds;
    case 42:
      return bf;
    case 51:
      return bq;
    default:
      return sf;
  }
}

int MatchResult::OddsOf(int pid) const {
  switch (pid) {
    case 40:
      return jqrate;
    case 41:
      return dsrate;
    case 42:
      return bfrate;
    case 51:
      return bqrate;
    default:
      return zcrate;
  }
}

std::vector<MatchResult> ResultsOf(std::string_view period) {
  std::vector<MatchResult> results;
  if (!IsPeriodText(period)) return results;
  // A seed distinct from the team draw gives independent results that still repeat for the same
  // period.
  Draw draw(std::string(period) + "results");
  auto outcome = [](int a, int b) { return std::string(a > b ? "胜" : a == b ? "平" : "负"); };
  for (const Match& match : MatchesOf(period, kSingleMatches)) {
    MatchResult r;
    r.order = match.order;
    // Halves take 0..2 home goals and 0..1 guest goals, and the full time adds as much again, so
    // full scores stay within 4:2.
    r.halfHome = static_cast<int>(draw.Next(3));
    r.halfGuest = static_cast<int>(draw.Next(2));
    r.home = r.halfHome + static_cast<int>(draw.Next(3));
    r.guest = r.halfGuest + static_cast<int>(draw.Next(2));
    // A handicap of -1, 0 or 1 is added to the home goals for the win/draw/lose outcome only: 1:1
    // with -1 becomes 负.
    r.handicap = static_cast<int>(draw.Next(3)) - 1;
    int goals = r.home + r.guest;
    r.sf = outcome(r.home + r.handicap, r.guest);
    r.jq = goals >= 7 ? "7+" : std::to_string(goals);
    // Three or more goals is 上, and the parity picks 单 or 双: 3 goals give 上+单, 2 give 下+双.
    r.ds = std::string(goals >= 3 ? "上" : "下") + (goals % 2 ? "+单" : "+双");
    static const std::vector<std::string> kScores = {
        "1:0", "2:0", "2:1", "3:0", "3:1", "3:2", "4:0", "4:1", "4:2", "0:0", "1:1",
        "2:2", "3:3", "0:1", "0:2", "1:2", "0:3", "1:3", "2:3", "0:4", "1:4", "2:4"};
    std::string score = std::to_string(r.home) + ":" + std::to_string(r.guest);
    bool listed = std::find(kScores.begin(), kScores.end(), score) != kScores.end();
    // A score not in the list is shown as its outcome followed by 其他, matching the catch-all
    // choices of the score play.
    r.bf = listed ? score : outcome(r.home, r.guest) + "其他";
    r.bq = outcome(r.halfHome, r.halfGuest) + "-" + outcome(r.home, r.guest);
    // Odds in hundredths, e.g. zcrate spans 150..549, that is 1.50 to 5.49.
    r.zcrate = 150 + static_cast<int>(draw.Next(400));
    r.jqrate = 300 + static_cast<int>(draw.Next(900));
    r.dsrate = 170 + static_cast<int>(draw.Next(60));
    r.bfrate = 600 + static_cast<int>(draw.Next(3000));
    r.bqrate = 400 + static_cast<int>(draw.Next(2000));
    results.push_back(r);
  }
  return results;
}

void AddSingleMatchResults(Rows& rows, std::string_view period, bool drawn) {
  for (const MatchResult& r : ResultsOf(period)) {
    pugi::xml_node row = rows.Add();
    auto score = [&](int home, int guest) {
      // Before the draw, scores and odds show "0" and the outcome texts are empty, while the
      // handicap is always shown.
      return drawn ? std::to_string(home) + ":" + std::to_string(guest) : std::string("0");
    };
    auto odds = [&](int hundredths) {
      return drawn ? Rate(static_cast<unsigned>(hundredths)) : "0";
    };
    Attr(row, "exp", period);
    Attr(row, "ordernum", r.order);
    Attr(row, "bcresult", score(r.halfHome, r.halfGuest));
    Attr(row, "result", score(r.home, r.guest));
    Attr(row, "rq", r.handicap);
    Attr(row, "sf", drawn ? r.sf : "");
    Attr(row, "jq", drawn ? r.jq : "");
    Attr(row, "ds", drawn ? r.ds : "");
    Attr(row, "bf", drawn ? r.bf : "");
    Attr(row, "bq", drawn ? r.bq : "");
    Attr(row, "zcrate", odds(r.zcrate));
    Attr(row, "jqrate", odds(r.jqrate));
    Attr(row, "dsrate", odds(r.dsrate));
    Attr(row, "bfrate", odds(r.bfrate));
    Attr(row, "bqrate", odds(r.bqrate));
  }
}

}  // namespace zer::sandbox
