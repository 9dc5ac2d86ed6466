#pragma once
// Tickets: when an issue closes, each bought project gets its tickets, each a
// page of up to a hundred codes with a serial number. Compound projects show
// their serial numbers; bet-file projects show links to the ticket pages.

#include <optional>
#include <string>

namespace zer::sandbox {

class Db;
struct Project;

// Tickets the project; false when its codes cannot be read (the project then
// stays unticketed).
bool TicketProject(Db& db, Project& project, size_t maxCodeBytes);

// The page of one ticket: its serial and codes, one a line; nothing when the
// ticket does not exist.
std::optional<std::string> TicketPage(Db& db, long long projectId, const std::string& serial);

}  // namespace zer::sandbox
