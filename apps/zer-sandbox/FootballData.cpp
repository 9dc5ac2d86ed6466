#include "FootballData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "Reply.h"

namespace zer::sandbox {

namespace {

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
  explicit Draw(std::string_view seed) {
    for (char c : seed) state_ = state_ * 131 + static_cast<unsigned char>(c);
  }
  unsigned Next(unsigned range) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>(state_ >> 33) % range;
  }

 private:
  unsigned long long state_ = 1469598103934665603ULL;
};

std::string Save(const pugi::xml_document& doc) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

std::string Rate(unsigned hundredths) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%u.%02u", hundredths / 100, hundredths % 100);
  return buffer;
}

}  // namespace

std::vector<Match> MatchesOf(std::string_view period, int count) {
  Draw draw(period);
  std::vector<bool> used(kTeamCount, false);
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
  for (const Match& match : MatchesOf(period, 10)) {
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

void AddSingleMatchResults(Rows& rows, std::string_view period) {
  if (!IsPeriodText(period)) return;
  Draw draw(std::string(period) + "results");
  static constexpr const char* kOutcome[] = {"3", "1", "0"};
  for (const Match& match : MatchesOf(period, 10)) {
    unsigned homeHalf = draw.Next(3), guestHalf = draw.Next(2);
    unsigned home = homeHalf + draw.Next(3), guest = guestHalf + draw.Next(2);
    int handicap = static_cast<int>(draw.Next(3)) - 1;
    auto outcome = [](int a, int b) { return kOutcome[a > b ? 0 : a == b ? 1 : 2]; };
    int adjusted = static_cast<int>(home) + handicap;
    pugi::xml_node row = rows.Add();
    Attr(row, "exp", period);
    Attr(row, "ordernum", match.order);
    Attr(row, "bcresult", std::to_string(homeHalf) + ":" + std::to_string(guestHalf));
    Attr(row, "result", std::to_string(home) + ":" + std::to_string(guest));
    Attr(row, "rq", handicap);
    Attr(row, "sf", outcome(adjusted, static_cast<int>(guest)));
    Attr(row, "jq", std::to_string(std::min(home + guest, 7u)));
    Attr(row, "ds", (home + guest) % 2 ? "单" : "双");
    Attr(row, "bf", std::to_string(home) + ":" + std::to_string(guest));
    Attr(row, "bq",
         std::string(outcome(static_cast<int>(homeHalf), static_cast<int>(guestHalf))) +
             outcome(static_cast<int>(home), static_cast<int>(guest)));
    Attr(row, "zcrate", Rate(150 + draw.Next(400)));
    Attr(row, "jqrate", Rate(300 + draw.Next(900)));
    Attr(row, "dsrate", Rate(170 + draw.Next(60)));
    Attr(row, "bfrate", Rate(600 + draw.Next(3000)));
    Attr(row, "bqrate", Rate(400 + draw.Next(2000)));
  }
}

}  // namespace zer::sandbox
