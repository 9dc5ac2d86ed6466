#pragma once
// Logging a user into the website account and out again: the one sequence the
// login window, zerctl and the tests follow.

#include <string>

#include "core/protocol/UserInfo.h"

namespace zer {

class TecProtocol;

// The Login request for a name and a typed password (both trimmed). It reads
// only the client's user record, so it may run off the user-interface thread
// when that record is pinned.
bool SendLogin(TecProtocol& client, const std::string& userName, const std::string& password,
               std::string& reply);

// Reads the Login reply into UserInfo and completes the session with the
// password, its digest and the client code. False when the reply does not
// verify; UserInfo.IsLogin is then false.
bool AcceptLogin(TecProtocol& client, const std::string& reply, const std::string& password,
                 int clientCode);

// Tells the service which client version logged in; its failure changes nothing.
void ReportVersion(TecProtocol& client, const std::string& machineId);

// The whole sequence for callers without windows.
bool LogIn(TecProtocol& client, const std::string& userName, const std::string& password,
           int clientCode);

// Forgets the logged-in user; the session id, the machine identifier and the
// host's values stay (the host owns them).
void LogOut(TUserInfo& user);

}  // namespace zer
