#pragma once
// The sandbox's own endpoints, for developers and tests (form posts, JSON
// answers): move the clock, draw an issue, start a chase plan, and book money
// that comes from outside the purchase service (deposits, software, fees).

#include <string>
#include <string_view>

#include "WebPages.h"

namespace zer::sandbox {

class Service;

// POST /sandbox/clock: now=yyyy-mm-dd hh:mm:ss or advance=SECONDS.
WebAnswer ClockRequest(Service& service, std::string_view form);
// POST /sandbox/draw: lotid, exp and, for the Super Lotto, numbers.
WebAnswer DrawRequest(Service& service, std::string_view form);
// POST /sandbox/chase: user, lotid, pid, code, periods, multiple, isstop, exp, title.
WebAnswer ChaseRequest(Service& service, std::string_view form);
// POST /sandbox/match: user, pid, code, gname, dm, multiple, shares, self, exp, title.
WebAnswer MatchRequest(Service& service, std::string_view form);
// POST /sandbox/money: user, kind (20 deposit, 136 software, 281 fee), amount, note.
WebAnswer MoneyRequest(Service& service, std::string_view form);

}  // namespace zer::sandbox
