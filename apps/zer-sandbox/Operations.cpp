/*
 * Holds the table of request types and the checks run against it. FindOp looks up an operation by
 * tp, ElementsInOrder tests a pack's element names against the operation's list, and
 * SignatureMatches recomputes the crc from a salt and the listed inputs. BalanceReply builds the
 * signed balance answer for account handlers. Entries are matched only by tp, so a new request
 * type needs one table entry and a handler declared in the header.
 */
#include "Operations.h"

#include <cstring>

#include "Money.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"

namespace zer::sandbox {

namespace {

// Shared by CreateProject under tp 108 and 160. crc comes last in the list of each signed
// operation in the table.
const std::vector<const char*> kCreateElements = {
    "ver",  "un", "pw",     "ut",   "lotid", "pid",    "exp",  "am",  "an",
    "hn",   "pm", "bs",     "tl",   "ct",    "myuser", "isbd", "bdm", "isup",
    "code", "bm", "isshow", "ishm", "isds",  "isys",   "crc"};
// CancelProject, CancelJoin and UploadCodes are all signed over the same five inputs.
const std::vector<const char*> kCancelElements = {"ver",   "un",  "pw", "ut",
                                                  "lotid", "pid", "id", "crc"};
const std::vector<const char*> kCancelSignature = {"un", "pw", "ut", "lotid", "id"};

const std::vector<Operation>& Table() {
  // Built on the first call only; C++ initializes a local static once, even when first calls run
  // at the same time. GetIssueList (104) and GetMatchInfo (190) carry neither a signature nor a
  // crc.
  static const std::vector<Operation> table = {
      {100,
       "Login",
       {"ver", "un", "pw", "guid", "vf", "crc"},
       {"un", "pw", "guid", "vf"},
       Access::Anyone,
       false,
       OpLogin},
      {102,
       "Register",
       {"ver", "un", "pw", "pwf", "tn", "ic", "sx", "bd", "mb", "tp",  "wk",  "ed", "cu",  "pv",
        "ct",  "ad", "pc", "bc",  "bn", "bz", "bt", "em", "qq", "que", "anw", "cf", "cf2", "crc"},
       {"un", "pw", "pwf", "tn", "bc"},
       Access::Anyone,
       false,
       OpRegister},
      {104, "GetIssueList", {"ver", "lotid", "type"}, {}, Access::Anyone, false, OpGetIssueList},
      {106,
       "GetProjectList",
       {"ver", "lotid", "pid", "exp", "crc"},
       {"lotid", "pid", "exp"},
       Access::Anyone,
       false,
       OpGetProjectList},
      {108,
       "CreateProject",
       kCreateElements,
       {"un", "pw", "am", "hn", "pm"},
       Access::User,
       false,
       OpCreateProject},
      {110,
       "GetProjectDetail",
       {"ver", "un", "pw", "ut", "lotid", "pid", "id", "crc"},
       {"un", "pw", "lotid", "pid", "id"},
       Access::User,
       false,
       OpGetProjectDetail},
      {112,
       "JoinProject",
       {"ver", "un", "pw", "ut", "lotid", "pid", "id", "num", "rm", "bm", "crc"},
       {"un", "pw", "id", "lotid", "num", "rm"},
       Access::User,
       false,
       OpJoinProject},
      {114,
       "GetMyTrades",
       {"ver", "un", "pw", "lotid", "pid", "isjs", "exp", "day", "crc"},
       {"un", "pw"},
       Access::User,
       false,
       OpGetMyTrades},
      {116,
       "GetAccountDetail",
       {"ver", "un", "pw", "tid", "st", "et", "crc"},
       {"un", "pw", "tid"},
       Access::User,
       false,
       OpGetAccountDetail},
      {120, "CancelProject", kCancelElements, kCancelSignature, Access::User, false,
       OpCancelProject},
      {122, "CancelJoin", kCancelElements, kCancelSignature, Access::User, false, OpCancelJoin},
      {124,
       "UploadCodes",
       {"ver", "un", "pw", "ut", "lotid", "pid", "id", "code", "isshow", "isys", "crc"},
       kCancelSignature,
       Access::User,
       false,
       OpUploadCodes},
      {126,
       "GetWebUrl",
       {"ver", "type", "un", "pw", "ut", "lotid", "pid", "id", "exp", "sid", "fun", "crc"},
       {"type", "un", "pw", "sid", "fun"},
       Access::AnyoneOrUser,
       false,
       OpGetWebUrl},
      {130,
       "CheckVersion",
       {"ver", "st", "agid?", "agname?", "agid2?", "guid", "crc"},
       {"guid"},
       Access::Anyone,
       false,
       OpCheckVersion},
      {136,
       "AddGuarantee",
       {"ver", "un", "pw", "ut", "lotid", "pid", "id", "bn", "bm", "crc"},
       {"un", "pw", "ut", "lotid", "id", "bm"},
       Access::User,
       false,
       OpAddGuarantee},
      {140, "CheckUserName", {"ver", "un", "crc"}, {"un"}, Access::Anyone, false, OpCheckUserName},
      {142,
       "ModifyUserInfo",
       {"ver", "type", "un", "pw", "pwn", "sx", "bd", "mb", "tp", "ad", "pc", "em", "qq", "bc",
        "bn", "bz", "bt", "sid", "crc"},
       {"un", "pw", "pwn", "tn", "bc", "sid"},
       Access::Session,
       true,
       OpModifyUserInfo},
      {144,
       "GetUserProfile",
       {"ver", "un", "pw", "ut", "sid", "crc"},
       {"un", "pw", "sid"},
       Access::Session,
       false,
       OpGetUserProfile},
      {146,
       "GetChaseList",
       {"ver", "un", "pw", "lotid", "pid", "tt", "mid", "stm", "etm", "sid", "crc"},
       {"un", "pw", "lotid", "mid", "sid"},
       Access::Session,
       false,
       OpGetChaseList},
      {148,
       "StopChase",
       {"ver", "un", "pw", "lotid", "pid", "tt", "mid", "cid", "sid", "crc"},
       {"un", "pw", "lotid", "sid"},
       Access::Session,
       false,
       OpStopChase},
      {154,
       "GetRecordTarget",
       {"ver", "un", "pw", "ut", "lotid", "pid", "bsort", "bnum", "rid", "crc"},
       {"un", "pw", "lotid", "pid", "rid"},
       Access::User,
       false,
       OpGetRecordTarget},
      {160,
       "CreateProject",
       kCreateElements,
       {"un", "pw", "am", "hn", "pm"},
       Access::User,
       false,
       OpCreateProject},
      {190,
       "GetMatchInfo",
       {"ver", "lotid", "exp", "sid"},
       {},
       Access::Anyone,
       false,
       OpGetMatchInfo},
  };
  return table;
}

}  // namespace

int OpContext::Int(const char* name, int def) const {
  int value = 0;
  return TryStrToInt(pack.Get(name), value) ? value : def;
}

const Operation* FindOp(int tp) {
  // Scans the table in order: the first entry with that tp wins, and an unknown tp gives nullptr.
  for (const Operation& op : Table())
    if (op.tp == tp) return &op;
  return nullptr;
}

bool ElementsInOrder(const Pack& pack, const Operation& op) {
  const auto& elements = pack.Elements();
  size_t i = 0;
  // Walks the list once with a cursor into the pack: a match consumes an element, an unmatched
  // optional name is skipped, and an unmatched required name fails. CheckVersion's pack ver, st,
  // guid, crc skips the three optional names and passes.
  for (const char* expected : op.elements) {
    std::string_view name(expected);
    bool optional = name.back() == '?';
    if (optional) name.remove_suffix(1);
    if (i < elements.size() && elements[i].first == name)
      ++i;
    else if (!optional)
      return false;
  }
  // Any leftover element fails the check, such as a repeated name or one added at the end.
  return i == elements.size();
}

bool SignatureMatches(const Pack& pack, const Operation& op, const std::string& salt,
                      const std::string& missingInput) {
  // Unsigned operations pass without any crc.
  if (op.signature.empty()) return true;
  std::string text = salt;
  // Inputs are joined in the table's order with no separator, and an input the pack lacks
  // contributes missingInput. ModifyUserInfo signs over tn, which its element list does not hold,
  // so a pack that passed ElementsInOrder always supplies missingInput in that place.
  for (const char* input : op.signature) text += pack.Has(input) ? pack.Get(input) : missingInput;
  TMd5Encrypt::Md5Str(text);
  // The digest of the text is compared by SameText with the request's crc.
  return SameText(text, pack.Get("crc"));
}

Reply BalanceReply(const OpContext& ctx, const User& user, const char* extraName,
                   const std::string& extraValue) {
  Reply reply = ctx.Ok();
  std::string um = FenText(user.um);
  // Signed over the same um text the reply carries, with two decimals such as "1000.00", plus the
  // extra value. dm and the extra's name are not signed.
  std::string signature = ctx.keys.requestSalt + user.name + um + extraValue;
  TMd5Encrypt::Md5Str(signature);
  // Elements go out as un, um, dm, the optional extra, then crc.
  reply.Set("un", user.name).Set("um", um).Set("dm", FenText(user.dm));
  if (extraName) reply.Set(extraName, extraValue);
  reply.Set("crc", signature);
  return reply;
}

}  // namespace zer::sandbox
