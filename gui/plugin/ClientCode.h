#pragma once
// The client code copied into the user record at every login: 6 until the host
// initialises the plug-in, 19 afterwards.

namespace zer {

int ProcessClientCode();
void SetProcessClientCode(int code);

}  // namespace zer
