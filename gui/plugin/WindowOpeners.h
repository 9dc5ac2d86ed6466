#pragma once
// Every window that others open by name registers here, once, when the plug-in starts.

namespace zer {

void RegisterWindowOpeners();

}  // namespace zer
