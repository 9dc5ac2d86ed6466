/*
 * Defines the user record here only when Session.h declares its own.
 */
#include "gui/plugin/Session.h"

#ifdef ZER_LOCAL_USER_RECORD
namespace zer {
TUserInfo UserInfo;
}  // namespace zer
#endif
