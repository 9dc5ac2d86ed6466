/*
 * The binary interface between the host program and the plug-in zer_avadid.so.
 * Plain C, shared by both sides; the host needs nothing else to load the plug-in.
 *
 * Calling convention: the platform's C convention for every function and method.
 * Booleans are one byte (0 false, anything else true).
 *
 * Texts (PlugStr) are length-prefixed UTF-16 strings: the pointer addresses the
 * first code unit, the 32-bit length in bytes sits just before it, and a 0 code
 * unit follows the last one. NULL is the empty text. There is one allocator for
 * all of them, in the plug-in: PlugStrAlloc and PlugStrFree, which the host takes
 * from the module beside LoadPlug. Each text is owned by exactly one record or
 * variable.
 *
 * Ownership rules:
 *  - Arguments passed to a method (records by pointer, texts) stay owned by the
 *    caller; the callee copies what it keeps.
 *  - A method result written through a result pointer (GetUserInfo, GetLottArys)
 *    belongs to the caller, who frees it with PlugUserInfoClear /
 *    PlugLottArysFree. The callee writes over the result without reading it.
 *  - The host allocates the texts and arrays it returns to the plug-in with the
 *    plug-in's allocator (PlugStrAlloc, PlugLottArysAlloc).
 *  - The interface pointers are not counted: AddRef and Release return -1 and
 *    keep nothing alive. The plug-in object lives from LoadPlug to FreePlug or
 *    ReleasePlugA (exactly one of the two per object).
 */
#ifndef ZER_PLUGAPI_H
#define ZER_PLUGAPI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#define PLUG_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define PLUG_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

typedef uint16_t PlugChar; /* one UTF-16 code unit */
typedef PlugChar* PlugStr; /* length-prefixed UTF-16 text, NULL = empty */
typedef uint8_t PlugBool;

typedef struct PlugGuid {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
} PlugGuid;

/* {C5F32C3D-2273-4E7A-99A1-C544BD46AC50} */
#define IID_IPlugBase_filter_INIT                    \
  {                                                  \
    0xC5F32C3D, 0x2273, 0x4E7A, {                    \
      0x99, 0xA1, 0xC5, 0x44, 0xBD, 0x46, 0xAC, 0x50 \
    }                                                \
  }
/* {5363811B-5005-49C3-B1EA-B36BB9C03B5D} */
#define IID_IHostBase_filter_INIT                    \
  {                                                  \
    0x5363811B, 0x5005, 0x49C3, {                    \
      0xB1, 0xEA, 0xB3, 0x6B, 0xB9, 0xC0, 0x3B, 0x5D \
    }                                                \
  }
/* {00000000-0000-0000-C000-000000000046} */
#define IID_IInterface_INIT                          \
  {                                                  \
    0x00000000, 0x0000, 0x0000, {                    \
      0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 \
    }                                                \
  }

#define PLUG_S_OK 0
#define PLUG_E_NOINTERFACE (-2147467262) /* 0x80004002 */

/* The logged-in user, exchanged by reference. Every text is owned by the record. */
typedef struct TUserInfo {
  PlugStr UserName;    /* account name */
  PlugStr PassWord;    /* the password as typed, trimmed */
  PlugStr PassWordMd5; /* MD5 of PassWord, 32 upper-case hex digits */
  double Money;        /* available balance, yuan */
  double DMoney;       /* frozen funds, yuan */
  int32_t UserType;
  PlugStr Spare; /* the host's; copied, never read */
  PlugStr Vf;    /* the host's; sent with the login */
  PlugStr Guid;  /* machine identifier sent with requests */
  PlugStr Sid;   /* session identifier */
  PlugBool IsLogin;
  PlugBool ShowMoney; /* balances shown in figures */
  int32_t ClientCode;
} TUserInfo;

PLUG_STATIC_ASSERT(sizeof(void*) != 8 || sizeof(TUserInfo) == 88, "TUserInfo layout");
PLUG_STATIC_ASSERT(sizeof(void*) != 8 || offsetof(TUserInfo, Spare) == 48, "TUserInfo layout");
PLUG_STATIC_ASSERT(sizeof(void*) != 8 || offsetof(TUserInfo, IsLogin) == 80, "TUserInfo layout");
PLUG_STATIC_ASSERT(sizeof(void*) != 8 || offsetof(TUserInfo, ClientCode) == 84, "TUserInfo layout");

/* One lottery of the host's list. */
typedef struct TLottAry {
  int32_t LotId;
  PlugStr LotName;
  PlugStr Reserved1; /* four texts of the host: copied, never read */
  PlugStr Reserved2;
  PlugStr Reserved3;
  PlugStr Reserved4;
  int32_t LotGroup; /* consecutive lotteries with one group number form a group */
} TLottAry;

/* The host's lottery list: Count records at Items (from PlugLottArysAlloc). */
typedef struct TLottArys {
  TLottAry* Items;
  int32_t Count;
} TLottArys;

/* The proxy the host hands over; texts are UTF-8. */
typedef struct TNetworkSetting {
  int32_t NetType; /* 1 = use the proxy, 0 = none */
  int32_t Port;
  const char* IP;
  const char* User;
  const char* Password;
} TNetworkSetting;

typedef struct IHostBase_filter IHostBase_filter;
typedef struct IPlugBase_filter IPlugBase_filter;

/* The host's service interface; the plug-in calls the 1st, 2nd and 4th methods. */
typedef struct IHostBase_filterVtbl {
  int32_t (*QueryInterface)(IHostBase_filter* self, const PlugGuid* iid, void** object);
  int32_t (*AddRef)(IHostBase_filter* self);
  int32_t (*Release)(IHostBase_filter* self);
  /* 1st: the plug-in changed who is logged in or refreshed its display. */
  void (*UserInfoChange)(IHostBase_filter* self, const TUserInfo* info);
  /* 2nd: the host's user record; texts from PlugStrAlloc, owned by the plug-in after. */
  void (*GetUserInfo)(IHostBase_filter* self, TUserInfo* result);
  void (*Reserved3)(IHostBase_filter* self);
  /* 4th: the host's lottery list, from PlugLottArysAlloc, owned by the plug-in after. */
  void (*GetLottArys)(IHostBase_filter* self, TLottArys* result);
  void (*Reserved5)(IHostBase_filter* self);
  void (*Reserved6)(IHostBase_filter* self);
  void (*Reserved7)(IHostBase_filter* self);
  void (*Reserved8)(IHostBase_filter* self);
  void (*Reserved9)(IHostBase_filter* self);
  void (*Reserved10)(IHostBase_filter* self);
  void (*Reserved11)(IHostBase_filter* self);
} IHostBase_filterVtbl;

struct IHostBase_filter {
  const IHostBase_filterVtbl* lpVtbl;
};

/* The plug-in interface, slots 3 to 18 after the three IInterface slots. */
typedef struct IPlugBase_filterVtbl {
  int32_t (*QueryInterface)(IPlugBase_filter* self, const PlugGuid* iid, void** object);
  int32_t (*AddRef)(IPlugBase_filter* self);
  int32_t (*Release)(IPlugBase_filter* self);
  PlugBool (*InitPlug)(IPlugBase_filter* self, IHostBase_filter* host, int32_t lotteryId);
  void (*SetUserInfo)(IPlugBase_filter* self, const TUserInfo* info);
  void (*GetUserInfo)(IPlugBase_filter* self, TUserInfo* result);
  PlugBool (*FreePlug)(IPlugBase_filter* self);
  int32_t (*ShowLogin)(IPlugBase_filter* self);
  void (*Logout)(IPlugBase_filter* self);
  int32_t (*ShowRegister)(IPlugBase_filter* self);
  void (*ShowChangeInfo)(IPlugBase_filter* self);
  void (*ShowAccountIn)(IPlugBase_filter* self);
  void (*ShowAccountOut)(IPlugBase_filter* self);
  void (*ShowAccountDetail)(IPlugBase_filter* self);
  void (*ShowMyTrade)(IPlugBase_filter* self);
  PlugBool (*ShowFilterFQ)(IPlugBase_filter* self, int32_t lotId, int32_t playType,
                           int32_t betCount, PlugStr lotName, PlugStr issue, PlugStr codes);
  PlugBool (*ShowFilterUpFile)(IPlugBase_filter* self, int32_t lotId, int32_t playType,
                               int32_t betCount, PlugStr lotName, PlugStr issue, PlugStr codes);
  void (*ShowHMApp)(IPlugBase_filter* self);
  void (*SetNetSetting)(IPlugBase_filter* self, int32_t netType, int32_t port, const char* ip,
                        const char* user, const char* password);
} IPlugBase_filterVtbl;

struct IPlugBase_filter {
  const IPlugBase_filterVtbl* lpVtbl;
};

PLUG_STATIC_ASSERT(sizeof(IPlugBase_filterVtbl) == 19 * sizeof(void*),
                   "16 methods after IInterface");
PLUG_STATIC_ASSERT(sizeof(IHostBase_filterVtbl) == 14 * sizeof(void*),
                   "11 methods after IInterface");

/* Exports of zer_avadid.so. Each has a typedef for dlsym. */

/* Creates the plug-in object and stores its interface in *plug. A second call
   replaces the remembered object without freeing the first. */
void LoadPlug(IPlugBase_filter** plug);
typedef void (*LoadPlugFunc)(IPlugBase_filter** plug);

/* Frees the remembered plug-in object, if any; always true. */
PlugBool ReleasePlugA(void);
typedef PlugBool (*ReleasePlugAFunc)(void);

/* A new text holding length code units of chars (NULL for length 0). */
PlugStr PlugStrAlloc(const PlugChar* chars, uint32_t length);
typedef PlugStr (*PlugStrAllocFunc)(const PlugChar* chars, uint32_t length);
/* Frees a text from PlugStrAlloc; NULL is allowed. */
void PlugStrFree(PlugStr text);
typedef void (*PlugStrFreeFunc)(PlugStr text);
/* The number of code units of a text (0 for NULL). */
uint32_t PlugStrLen(const PlugChar* text);
typedef uint32_t (*PlugStrLenFunc)(const PlugChar* text);

/* Frees every text of the record and sets them to NULL; other fields stay. */
void PlugUserInfoClear(TUserInfo* info);
typedef void (*PlugUserInfoClearFunc)(TUserInfo* info);

/* A list of count zeroed records; PlugLottArysFree frees the records' texts and the list. */
TLottArys PlugLottArysAlloc(int32_t count);
typedef TLottArys (*PlugLottArysAllocFunc)(int32_t count);
void PlugLottArysFree(TLottArys* list);
typedef void (*PlugLottArysFreeFunc)(TLottArys* list);

/* Test seam for hosts that drive the plug-in without a user: from now on the
   plug-in's message boxes are not shown; questions are answered from answers
   ('Y' yes, anything else no, one letter per question, no when used up) and every
   text is recorded. NULL restores the real boxes. */
void PlugScriptMessages(const char* answers);
typedef void (*PlugScriptMessagesFunc)(const char* answers);
/* The index-th text shown since PlugScriptMessages (UTF-8), or NULL. The text
   stays valid until the next call of PlugScriptMessages. */
const char* PlugScriptedText(int32_t index);
typedef const char* (*PlugScriptedTextFunc)(int32_t index);

#ifdef __cplusplus
}
#endif

#endif /* ZER_PLUGAPI_H */
