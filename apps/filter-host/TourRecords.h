#pragma once
// The records part of the tour (pictures 80-99): the statement, my bets and the
// chase records of the logged-in demo user.

namespace host {

class HostWindow;
class ModalScript;

// Expects a logged-in user; 0 when every step went as expected.
int TourRecords(ModalScript& script, HostWindow& window);

}  // namespace host
