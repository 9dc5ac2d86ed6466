/* A host written in C that knows the plug-in only through PlugApi.h: it loads
   zer_avadid.so, drives the user-record slots and Logout, and frees it.
   Usage: abi_host PATH-TO-zer_avadid.so; exit status 0 when every check holds. */

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "gui/plugin/PlugApi.h"

/* Counts failed checks; main exits 1 when it is above zero. It also returns early after the symbol
   lookups, so nothing is called through a pointer that failed to resolve. */
static int failures = 0;
#define CHECK(cond)                                                \
  do {                                                             \
    if (!(cond)) {                                                 \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                  \
    }                                                              \
  } while (0)

/* These are filled by dlsym in main. Ascii, SameText and the host callbacks call them, so they may
   run only after the lookups succeed. */
static PlugStrAllocFunc StrAlloc;
static PlugStrFreeFunc StrFree;
static PlugStrLenFunc StrLen;
static PlugUserInfoClearFunc UserInfoClear;
static PlugLottArysAllocFunc LottArysAlloc;

/* A text from ASCII or from UTF-16 units. */
static PlugStr Ascii(const char* s) {
  /* Each byte becomes one unit by its byte value, with no UTF-8 decoding, and input past 64 bytes
     is cut off. The string comes from the plug-in's allocator, so it is released with StrFree or
     UserInfoClear. */
  PlugChar units[64];
  uint32_t n = 0;
  while (s[n] && n < 64) {
    units[n] = (PlugChar)(unsigned char)s[n];
    ++n;
  }
  return StrAlloc(units, n);
}

/* The length from StrLen must match before any units are compared. When n is 0, memcmp is skipped,
   so an empty text compares equal to an empty expectation. */
static int SameText(const PlugChar* text, const PlugChar* units, uint32_t n) {
  return StrLen(text) == n && (n == 0 || memcmp(text, units, n * sizeof(PlugChar)) == 0);
}

/* Widens s the same way Ascii does. For example, "host" becomes the four units h, o, s, t with n =
   4, which are then compared by SameText. */
static int SameAscii(const PlugChar* text, const char* s) {
  PlugChar units[64];
  uint32_t n = 0;
  while (s[n] && n < 64) {
    units[n] = (PlugChar)(unsigned char)s[n];
    ++n;
  }
  return SameText(text, units, n);
}

/* The host. */
static int getUserInfoCalls, getLottArysCalls, userInfoChanges;
/* Keeps only the scalar fields of the last UserInfoChange notice, so later checks can read IsLogin
   after the call has returned. */
static TUserInfo lastNotified;

/* Answers every iid with itself and success. The host is a static object, so HostNoCount serves as
   both AddRef and Release and returns -1 instead of a count. */
static int32_t HostQuery(IHostBase_filter* self, const PlugGuid* iid, void** object) {
  (void)iid;
  *object = self;
  return PLUG_S_OK;
}
static int32_t HostNoCount(IHostBase_filter* self) {
  (void)self;
  return -1;
}
static void HostUserInfoChange(IHostBase_filter* self, const TUserInfo* info) {
  (void)self;
  ++userInfoChanges;
  lastNotified = *info; /* fields only: the texts stay the plug-in's */
  /* With the pointers nulled, lastNotified never refers to strings that the plug-in may free once
     the notice returns. */
  lastNotified.UserName = lastNotified.PassWord = lastNotified.PassWordMd5 = NULL;
  lastNotified.Spare = lastNotified.Vf = lastNotified.Guid = lastNotified.Sid = NULL;
}
static void HostGetUserInfo(IHostBase_filter* self, TUserInfo* result) {
  (void)self;
  ++getUserInfoCalls;
  /* Zeroing first leaves every text not set below null and every number zero. Only the fields the
     checks after InitPlug read are filled in. */
  memset(result, 0, sizeof *result);
  result->UserName = Ascii("host");
  result->Vf = Ascii("VF-C");
  result->Guid = Ascii("GUID-C");
  result->ShowMoney = 1;
  result->ClientCode = 7;
}
static void HostGetLottArys(IHostBase_filter* self, TLottArys* result) {
  (void)self;
  ++getLottArysCalls;
  *result = LottArysAlloc(2);
  result->Items[0].LotId = 28;
  result->Items[0].LotName = Ascii("DLT");
  result->Items[0].LotGroup = 2;
  result->Items[1].LotId = 3;
  result->Items[1].LotName = Ascii("SSQ");
  result->Items[1].LotGroup = 3;
}
static void HostUnused(IHostBase_filter* self) {
  (void)self;
}

/* A positional initializer: each function fills the slot at the same position in
   IHostBase_filterVtbl, so the order must follow the declaration in PlugApi.h. */
static const IHostBase_filterVtbl hostVtbl = {
    HostQuery,  HostNoCount, HostNoCount, HostUserInfoChange, HostGetUserInfo,
    HostUnused, HostGetLottArys, HostUnused, HostUnused,       HostUnused,
    HostUnused, HostUnused,  HostUnused,  HostUnused};
/* The object passed to InitPlug. Its only member is the vtable pointer. */
static IHostBase_filter host = {&hostVtbl};

int main(int argc, char** argv) {
  /* Exit status 2 marks a usage or load problem, apart from 1 for failed checks. */
  if (argc < 2) {
    fprintf(stderr, "usage: abi_host PATH-TO-zer_avadid.so\n");
    return 2;
  }
  /* RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here.
     RTLD_LOCAL keeps the module's symbols out of the global namespace. */
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  LoadPlugFunc LoadPlug = (LoadPlugFunc)dlsym(module, "LoadPlug");
  ReleasePlugAFunc ReleasePlugA = (ReleasePlugAFunc)dlsym(module, "ReleasePlugA");
  PlugScriptMessagesFunc ScriptMessages = (PlugScriptMessagesFunc)dlsym(module, "PlugScriptMessages");
  PlugScriptedTextFunc ScriptedText = (PlugScriptedTextFunc)dlsym(module, "PlugScriptedText");
  StrAlloc = (PlugStrAllocFunc)dlsym(module, "PlugStrAlloc");
  StrFree = (PlugStrFreeFunc)dlsym(module, "PlugStrFree");
  StrLen = (PlugStrLenFunc)dlsym(module, "PlugStrLen");
  UserInfoClear = (PlugUserInfoClearFunc)dlsym(module, "PlugUserInfoClear");
  LottArysAlloc = (PlugLottArysAllocFunc)dlsym(module, "PlugLottArysAlloc");
  CHECK(LoadPlug && ReleasePlugA && ScriptMessages && ScriptedText && StrAlloc && StrFree &&
        StrLen && UserInfoClear && LottArysAlloc);
  /* Nothing but the C entry points leaves the module. */
  CHECK(dlsym(module, "_ZN3zer8UserInfoE") == NULL);
  if (failures) return 1;

  IPlugBase_filter* plug = NULL;
  LoadPlug(&plug);
  CHECK(plug != NULL);
  const IPlugBase_filterVtbl* v = plug->lpVtbl;

  /* The interface answers for itself and does not count. */
  static const PlugGuid plugIid = IID_IPlugBase_filter_INIT;
  static const PlugGuid hostIid = IID_IHostBase_filter_INIT;
  void* object = NULL;
  CHECK(v->QueryInterface(plug, &plugIid, &object) == PLUG_S_OK && object == plug);
  /* object still holds plug from the call before, so the null check proves the refusal writes NULL
     into it. */
  CHECK(v->QueryInterface(plug, &hostIid, &object) == PLUG_E_NOINTERFACE && object == NULL);
  CHECK(v->AddRef(plug) == -1 && v->Release(plug) == -1);

  /* InitPlug takes the host's record and list once. */
  CHECK(v->InitPlug(plug, &host, 28) == 1);
  CHECK(getUserInfoCalls == 1 && getLottArysCalls == 1);
  TUserInfo info;
  /* The record holds copies that the caller must free, which UserInfoClear does below. */
  v->GetUserInfo(plug, &info);
  CHECK(SameAscii(info.UserName, "host") && SameAscii(info.Vf, "VF-C"));
  CHECK(info.ShowMoney == 1 && info.ClientCode == 7 && info.IsLogin == 0);
  UserInfoClear(&info);

  /* SetUserInfo copies everything but ShowMoney. */
  static const PlugChar name[] = {0x5F20, 0x4E09, ' ', 'x'}; /* "张三 x" */
  TUserInfo pushed;
  memset(&pushed, 0, sizeof pushed);
  pushed.UserName = StrAlloc(name, 4);
  pushed.PassWord = Ascii("secret");
  pushed.PassWordMd5 = Ascii("5EF50BDFAEBA5BE9DABDC9804099A663");
  pushed.Money = 12.5;
  pushed.DMoney = 3.25;
  pushed.UserType = 2;
  pushed.Vf = Ascii("VF-2");
  pushed.Guid = Ascii("GUID-2");
  pushed.Sid = Ascii("SID-9");
  pushed.IsLogin = 1;
  /* ShowMoney 0 is pushed, but the check after it still reads 1, the value taken from the host at
     InitPlug. */
  pushed.ShowMoney = 0;
  pushed.ClientCode = 19;
  v->SetUserInfo(plug, &pushed);
  UserInfoClear(&pushed); /* the plug-in keeps its own copies */
  v->GetUserInfo(plug, &info);
  CHECK(SameText(info.UserName, name, 4) && SameAscii(info.PassWord, "secret"));
  CHECK(info.Money == 12.5 && info.DMoney == 3.25 && info.UserType == 2 && info.IsLogin == 1);
  CHECK(info.ShowMoney == 1 && info.ClientCode == 19 && SameAscii(info.Sid, "SID-9"));
  UserInfoClear(&info);

  /* Logout asks; No keeps the user, Yes logs out and tells the host once. */
  ScriptMessages("NY");
  v->Logout(plug);
  /* Index 0 is the text of the first scripted box. Its comparison shows the two non-ASCII units of
     name reach the message as UTF-8. */
  const char* question = ScriptedText(0);
  CHECK(question && strcmp(question, "您是否确定要注销\"张三 x\"？") == 0);
  CHECK(userInfoChanges == 0);
  v->GetUserInfo(plug, &info);
  CHECK(info.IsLogin == 1);
  UserInfoClear(&info);

  v->Logout(plug);
  CHECK(ScriptedText(1) != NULL && userInfoChanges == 1 && lastNotified.IsLogin == 0);
  v->GetUserInfo(plug, &info);
  /* Logout clears the account texts, money, type and both flags, but keeps Vf, Guid, Sid and
     ClientCode. */
  CHECK(info.UserName == NULL && info.PassWord == NULL && info.PassWordMd5 == NULL);
  CHECK(info.Money == 0 && info.DMoney == 0 && info.UserType == 0);
  CHECK(info.IsLogin == 0 && info.ShowMoney == 0 && info.ClientCode == 19);
  CHECK(SameAscii(info.Vf, "VF-2") && SameAscii(info.Guid, "GUID-2") && SameAscii(info.Sid, "SID-9"));
  UserInfoClear(&info);

  /* Nobody logged in: no question, no notice. */
  v->Logout(plug);
  /* No box is shown, so no text exists at index 2. */
  CHECK(ScriptedText(2) == NULL && userInfoChanges == 1);

  /* Called only to show the slot returns. Nothing is checked afterwards. */
  v->SetNetSetting(plug, 1, 8080, "127.0.0.1", "u", "p");

  /* FreePlug frees the object; ReleasePlugA then has nothing left to free. */
  CHECK(v->FreePlug(plug) == 1);
  CHECK(ReleasePlugA() == 1);

  /* A second object, freed through ReleasePlugA. */
  LoadPlug(&plug);
  CHECK(plug != NULL && plug->lpVtbl->InitPlug(plug, &host, 28) == 1);
  CHECK(ReleasePlugA() == 1);

  /* Ends scripted answers. StrFree runs with null before unloading, and dlclose comes after every
     plug-in string has been released. */
  ScriptMessages(NULL);
  StrFree(NULL);
  dlclose(module);
  if (failures) fprintf(stderr, "%d check(s) failed\n", failures);
  return failures ? 1 : 0;
}
