#pragma once
// The tour's part through the initiation windows (pictures 60-79): a compound
// joint purchase picked on the balls with the additional bet, an extra-play
// project, a banker/drag project, a single-bet file sent with its project and
// one uploaded later. Needs a logged-in user.

namespace host {

class HostWindow;
class ModalScript;

// 0 when every step went as expected.
int TourInitiation(ModalScript& script, HostWindow& window);

}  // namespace host
