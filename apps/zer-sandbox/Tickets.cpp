/*
 * Splits a bought project's plain codes into ticket rows, records them, and stores the project's
 * shown ticket text in ph. It also serves a ticket's page back. TicketProject inserts nothing when
 * the play is unknown or the codes cannot be read. TicketPage finds a ticket only once its project
 * has issuc set.
 */
#include "Tickets.h"

#include <cstdio>
#include <vector>

#include "CodeRules.h"
#include "Db.h"
#include "Plays.h"
#include "Projects.h"

namespace zer::sandbox {

namespace {

constexpr int kCodesPerTicket = 100;

// For example, project id 42 and ticket 3 give the exp followed by "-00000042-003".
std::string Serial(const Project& project, int seq) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s-%08lld-%03d", project.exp.c_str(),
                static_cast<long long>(project.id), seq);
  return buffer;
}

std::string TicketPath(const Project& project, const std::string& serial) {
  return "/tickets/" + std::to_string(project.id) + "/" + serial + ".txt";
}

}  // namespace

bool TicketProject(Db& db, Project& project, size_t maxCodeBytes) {
  const PlayInfo* play = FindPlay(project.lotid, project.pid);
  std::string plain, error;
  if (!play || !PlainCodes(project.code, project.isys, maxCodeBytes, plain, error)) return false;
  std::vector<std::string> pages;
  // Starting at the limit makes the first code open a new page, so 250 codes give pages of 100,
  // 100 and 50.
  int onPage = kCodesPerTicket;
  if (play->kind == PlayKind::Match) {
    // Match plays keep all their codes on a single ticket.
    pages.push_back(plain);
  } else {
    ForEachCode(plain, [&](std::string_view code) {
      if (onPage == kCodesPerTicket) {
        pages.emplace_back();
        onPage = 0;
      }
      pages.back().append(pages.back().empty() ? "" : "\n").append(code);
      ++onPage;
      return true;
    });
  }
  std::vector<std::string> serials;
  for (size_t i = 0; i < pages.size(); ++i) {
    serials.push_back(Serial(project, static_cast<int>(i) + 1));
    Stmt insert(db, "INSERT INTO tickets(project_id, seq, serial, bets, codes) VALUES (?,?,?,?,?)");
    int64_t lines = 1;
    // bets counts lines: the newlines plus one.
    for (char c : pages[i]) lines += c == '\n';
    insert.BindAll(project.id, static_cast<int64_t>(i) + 1, serials.back(), lines, pages[i]).Run();
  }
  // A bet file's tickets are pages to open; a compound ticket is shown by its number.
  std::string ph;
  if (play->kind == PlayKind::SingleBets) {
    // Every path is prefixed with '|', so ph starts with a bar.
    for (const std::string& serial : serials) ph += "|" + TicketPath(project, serial);
  } else if (serials.size() == 1) {
    ph = serials.front();
  } else if (!serials.empty()) {
    // Several compound tickets show the first and last serial and their count.
    ph = serials.front() + " 至 " + serials.back() + "（共" + std::to_string(serials.size()) +
         "张）";
  }
  // With no pages, ph stays empty but the project is still marked ticketed.
  project.issuc = 1;
  project.ph = ph;
  Stmt save(db, "UPDATE projects SET issuc = 1, ph = ? WHERE id = ?");
  save.BindAll(ph, project.id).Run();
  return true;
}

std::optional<std::string> TicketPage(Db& db, long long projectId, const std::string& serial) {
  Stmt stmt(db,
            "SELECT t.codes FROM tickets t JOIN projects p ON p.id = t.project_id "
            "WHERE t.project_id = ? AND t.serial = ? AND p.issuc = 1");
  stmt.BindAll(static_cast<int64_t>(projectId), serial);
  if (!stmt.Step()) return std::nullopt;
  std::string page = "票号：" + serial + "\r\n";
  // Stored newlines become CRLF; the page opens with a serial line and ends with one more CRLF.
  for (char c : stmt.Text(0)) page += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return page + "\r\n";
}

}  // namespace zer::sandbox
