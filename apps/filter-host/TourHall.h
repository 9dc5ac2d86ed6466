#pragma once
// The tour's part in the joint-purchase hall (pictures 20-39).

namespace host {

class HostWindow;
class ModalScript;

// Opens the hall (slot 17) as demo: sorts by a column and back, filters
// "我的方案", searches, goes to pages 2 and 3, opens a project when the
// plug-in has a window for it; a PNG and a JSON snapshot of each state.
// 0 when every step went as expected.
int TourHall(ModalScript& script, HostWindow& window);

}  // namespace host
