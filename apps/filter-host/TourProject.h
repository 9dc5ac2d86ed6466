#pragma once
// The tour's part for the project windows (pictures 40 to 59): buying shares
// of alice's project and cancelling one of demo's subscriptions, a guarantee
// on demo's own project, the detail of a drawn project, and the football bet
// and award frames with their split and prize windows.

namespace host {

class HostWindow;
class ModalScript;

// 0 when every step went as expected.
int TourProject(ModalScript& script, HostWindow& window);

}  // namespace host
