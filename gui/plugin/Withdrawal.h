#pragma once
// The withdrawal page of the website: its address from the service, opened
// with the signed member query.

class QWidget;

namespace zer {

// Shows the page modally over owner; a failed request shows the client's error.
// Returns 1 when the page was shown, 0 when not.
int ShowWithdrawalPage(QWidget* owner);

}  // namespace zer
