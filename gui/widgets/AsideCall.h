#pragma once
// Long work (packing a large bet text, a request to the service) off the user-
// interface thread: the window keeps painting while it runs, and takes no user
// input until it is over.

#include <functional>

namespace zer {

// Runs work on a worker thread and waits for it in a local event loop that
// leaves out user input. Without an application object the work runs in place.
// An exception thrown by the work is thrown again here.
void RunAside(const std::function<void()>& work);

}  // namespace zer
