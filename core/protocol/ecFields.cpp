/*
 * Converts wire text to numbers and gives each record type of ecDefine.h that has one a table of
 * its fields. WireInt and WireFloat return 0 for any text the velFunctions parsers reject. Each
 * FieldsOf specialization returns a span over a function-local static array of TFieldDef entries.
 * Each entry pairs the member's own identifier, used as the wire name, with a pointer to that
 * member. The tables cover every member of their struct in declaration order, except Tag of
 * TBDSearchInfo.
 */
#include "core/protocol/ecFields.h"

#include "core/common/velFunctions.h"

namespace zer {

// Returns 0 whenever TryStrToInt reports failure, so malformed text and a literal "0" read alike:
// "12" gives 12 and "x" gives 0.
int WireInt(std::string_view text) {
  int value = 0;
  // Whatever TryStrToInt leaves in value on failure, the ternary still returns 0.
  return TryStrToInt(text, value) ? value : 0;
}

// The same rule applies to decimals: text that TryStrToFloat rejects reads as 0, while "2.5" gives
// 2.5.
double WireFloat(std::string_view text) {
  double value = 0;
  return TryStrToFloat(text, value) ? value : 0;
}

// The member's own name is its wire name.
#define ZER_FIELD(R, name) \
  TFieldDef<R> {           \
#name, &R::name        \
  }

// Thirty entries in the struct's declaration order. ZER_FIELD stringizes the member, so
// ZER_FIELD(R, am) gives the name "am" and the pointer &R::am.
template <>
std::span<const TFieldDef<TProjectInfo>> FieldsOf<TProjectInfo>() {
  using R = TProjectInfo;
  // As a static local, the array is built once on the first call, and that initialization is
  // thread-safe since C++11. The returned span points into it for the rest of the program.
  static const TFieldDef<R> fields[] = {
      ZER_FIELD(R, id),    ZER_FIELD(R, lotid), ZER_FIELD(R, pid),   ZER_FIELD(R, exp),
      ZER_FIELD(R, proid), ZER_FIELD(R, fname), ZER_FIELD(R, ftime), ZER_FIELD(R, isbd),
      ZER_FIELD(R, au),    ZER_FIELD(R, ag),    ZER_FIELD(R, cu),    ZER_FIELD(R, am),
      ZER_FIELD(R, an),    ZER_FIELD(R, pm),    ZER_FIELD(R, bs),    ZER_FIELD(R, hn),
      ZER_FIELD(R, fn),    ZER_FIELD(R, click), ZER_FIELD(R, ismy),  ZER_FIELD(R, isrt),
      ZER_FIELD(R, code),  ZER_FIELD(R, isup),  ZER_FIELD(R, order), ZER_FIELD(R, thew),
      ZER_FIELD(R, aud),   ZER_FIELD(R, agd),   ZER_FIELD(R, rq),    ZER_FIELD(R, isshow),
      ZER_FIELD(R, gname), ZER_FIELD(R, ishm),
  };
  // The span's size is deduced from the array, so adding an entry above needs no other change.
  return fields;
}

// Forty-one entries, matching every member of TSingleProjectInfo in order.
template <>
std::span<const TFieldDef<TSingleProjectInfo>> FieldsOf<TSingleProjectInfo>() {
  using R = TSingleProjectInfo;
  static const TFieldDef<R> fields[] = {
      ZER_FIELD(R, id),     ZER_FIELD(R, lotid),  ZER_FIELD(R, pid),      ZER_FIELD(R, exp),
      ZER_FIELD(R, proid),  ZER_FIELD(R, fname),  ZER_FIELD(R, ftime),    ZER_FIELD(R, tl),
      ZER_FIELD(R, ct),     ZER_FIELD(R, am),     ZER_FIELD(R, an),       ZER_FIELD(R, pm),
      ZER_FIELD(R, bs),     ZER_FIELD(R, hn),     ZER_FIELD(R, isbd),     ZER_FIELD(R, bdm),
      ZER_FIELD(R, myuser), ZER_FIELD(R, ismy),   ZER_FIELD(R, isrt),     ZER_FIELD(R, uisrt),
      ZER_FIELD(R, code),   ZER_FIELD(R, isup),   ZER_FIELD(R, lock),     ZER_FIELD(R, ar),
      ZER_FIELD(R, ap),     ZER_FIELD(R, lname),  ZER_FIELD(R, pname),    ZER_FIELD(R, ishm),
      ZER_FIELD(R, isds),   ZER_FIELD(R, isshow), ZER_FIELD(R, zjqk),     ZER_FIELD(R, ispj),
      ZER_FIELD(R, gm),     ZER_FIELD(R, oc),     ZER_FIELD(R, issuc),    ZER_FIELD(R, dm),
      ZER_FIELD(R, gname),  ZER_FIELD(R, state),  ZER_FIELD(R, sgdcount), ZER_FIELD(R, rr),
      ZER_FIELD(R, ph),
  };
  return fields;
}

// Six entries, one for each TMyBuyInfo member.
template <>
std::span<const TFieldDef<TMyBuyInfo>> FieldsOf<TMyBuyInfo>() {
  using R = TMyBuyInfo;
  static const TFieldDef<R> fields[] = {
      ZER_FIELD(R, un),  ZER_FIELD(R, myid), ZER_FIELD(R, myn),
      ZER_FIELD(R, mym), ZER_FIELD(R, myt),  ZER_FIELD(R, myar),
  };
  return fields;
}

// Eighteen entries, matching TNewProjectInfo member for member.
template <>
std::span<const TFieldDef<TNewProjectInfo>> FieldsOf<TNewProjectInfo>() {
  using R = TNewProjectInfo;
  static const TFieldDef<R> fields[] = {
      ZER_FIELD(R, lotid), ZER_FIELD(R, pid),    ZER_FIELD(R, exp),    ZER_FIELD(R, am),
      ZER_FIELD(R, an),    ZER_FIELD(R, hn),     ZER_FIELD(R, bs),     ZER_FIELD(R, tl),
      ZER_FIELD(R, ct),    ZER_FIELD(R, myuser), ZER_FIELD(R, isbd),   ZER_FIELD(R, bdm),
      ZER_FIELD(R, isup),  ZER_FIELD(R, code),   ZER_FIELD(R, isshow), ZER_FIELD(R, ishm),
      ZER_FIELD(R, isys),  ZER_FIELD(R, isds),
  };
  return fields;
}

// Twenty-six entries; que points at the one int member, and the rest point at strings.
template <>
std::span<const TFieldDef<TUserRegist>> FieldsOf<TUserRegist>() {
  using R = TUserRegist;
  static const TFieldDef<R> fields[] = {
      ZER_FIELD(R, un),  ZER_FIELD(R, pw), ZER_FIELD(R, pwf), ZER_FIELD(R, tn),  ZER_FIELD(R, ic),
      ZER_FIELD(R, sx),  ZER_FIELD(R, bd), ZER_FIELD(R, mb),  ZER_FIELD(R, tp),  ZER_FIELD(R, wk),
      ZER_FIELD(R, ed),  ZER_FIELD(R, cu), ZER_FIELD(R, pv),  ZER_FIELD(R, ct),  ZER_FIELD(R, ad),
      ZER_FIELD(R, pc),  ZER_FIELD(R, bc), ZER_FIELD(R, bn),  ZER_FIELD(R, bz),  ZER_FIELD(R, bt),
      ZER_FIELD(R, em),  ZER_FIELD(R, qq), ZER_FIELD(R, que), ZER_FIELD(R, anw), ZER_FIELD(R, cf),
      ZER_FIELD(R, cf2),
  };
  return fields;
}

// Nineteen entries; here sx, bz and bt point at int members.
template <>
std::span<const TFieldDef<TUserDetail>> FieldsOf<TUserDetail>() {
  using R = TUserDetail;
  static const TFieldDef<R> fields[] = {
      ZER_FIELD(R, un), ZER_FIELD(R, rt), ZER_FIELD(R, sx), ZER_FIELD(R, bd), ZER_FIELD(R, ad),
      ZER_FIELD(R, cu), ZER_FIELD(R, pv), ZER_FIELD(R, ct), ZER_FIELD(R, tp), ZER_FIELD(R, mb),
      ZER_FIELD(R, zc), ZER_FIELD(R, wk), ZER_FIELD(R, ed), ZER_FIELD(R, qq), ZER_FIELD(R, em),
      ZER_FIELD(R, bc), ZER_FIELD(R, bn), ZER_FIELD(R, bz), ZER_FIELD(R, bt),
  };
  return fields;
}

// Fifteen entries in declaration order.
template <>
std::span<const TFieldDef<TUserTradeInfo>> FieldsOf<TUserTradeInfo>() {
  using R = TUserTradeInfo;
  static const TFieldDef<R> fields[] = {
      ZER_FIELD(R, id),    ZER_FIELD(R, inout),  ZER_FIELD(R, tid),  ZER_FIELD(R, sid),
      ZER_FIELD(R, sn),    ZER_FIELD(R, un),     ZER_FIELD(R, pc),   ZER_FIELD(R, pm),
      ZER_FIELD(R, hm),    ZER_FIELD(R, hp),     ZER_FIELD(R, time), ZER_FIELD(R, con),
      ZER_FIELD(R, lotid), ZER_FIELD(R, playid), ZER_FIELD(R, pid),
  };
  return fields;
}

// Seventeen entries, ending with renqi as the struct does.
template <>
std::span<const TFieldDef<TSearchBuyRecord>> FieldsOf<TSearchBuyRecord>() {
  using R = TSearchBuyRecord;
  static const TFieldDef<R> fields[] = {
      ZER_FIELD(R, lotid), ZER_FIELD(R, lotn),  ZER_FIELD(R, pid),  ZER_FIELD(R, playn),
      ZER_FIELD(R, id),    ZER_FIELD(R, proid), ZER_FIELD(R, fn),   ZER_FIELD(R, am),
      ZER_FIELD(R, exp),   ZER_FIELD(R, at),    ZER_FIELD(R, rgm),  ZER_FIELD(R, allgm),
      ZER_FIELD(R, gm),    ZER_FIELD(R, my),    ZER_FIELD(R, code), ZER_FIELD(R, bs),
      ZER_FIELD(R, renqi),
  };
  return fields;
}

// Eighteen entries in declaration order.
template <>
std::span<const TFieldDef<TSuperAddRec>> FieldsOf<TSuperAddRec>() {
  using R = TSuperAddRec;
  static const TFieldDef<R> fields[] = {
      ZER_FIELD(R, lottype),  ZER_FIELD(R, playtype), ZER_FIELD(R, mpid),   ZER_FIELD(R, lotname),
      ZER_FIELD(R, playname), ZER_FIELD(R, proid),    ZER_FIELD(R, title),  ZER_FIELD(R, allmoney),
      ZER_FIELD(R, sucmoney), ZER_FIELD(R, expnum),   ZER_FIELD(R, sucnum), ZER_FIELD(R, cancelnum),
      ZER_FIELD(R, code),     ZER_FIELD(R, codetype), ZER_FIELD(R, isstop), ZER_FIELD(R, state),
      ZER_FIELD(R, addtime),  ZER_FIELD(R, firstexp),
  };
  return fields;
}

// Sixteen entries in declaration order.
template <>
std::span<const TFieldDef<TSuperAddDetail>> FieldsOf<TSuperAddDetail>() {
  using R = TSuperAddDetail;
  static const TFieldDef<R> fields[] = {
      ZER_FIELD(R, lottype),  ZER_FIELD(R, playtype), ZER_FIELD(R, allowcancel),
      ZER_FIELD(R, id),       ZER_FIELD(R, pid),      ZER_FIELD(R, mid),
      ZER_FIELD(R, exp),      ZER_FIELD(R, beishu),   ZER_FIELD(R, expmoney),
      ZER_FIELD(R, cstate),   ZER_FIELD(R, suctime),  ZER_FIELD(R, returntime),
      ZER_FIELD(R, getmoney), ZER_FIELD(R, isjprize), ZER_FIELD(R, proid),
      ZER_FIELD(R, opencode),
  };
  return fields;
}

// Fifteen entries. Tag is left out, so nothing driven by this table touches it. The five rate
// members are the doubles.
template <>
std::span<const TFieldDef<TBDSearchInfo>> FieldsOf<TBDSearchInfo>() {
  using R = TBDSearchInfo;
  static const TFieldDef<R> fields[] = {
      ZER_FIELD(R, exp),    ZER_FIELD(R, ordernum), ZER_FIELD(R, bcresult), ZER_FIELD(R, result),
      ZER_FIELD(R, rq),     ZER_FIELD(R, sf),       ZER_FIELD(R, jq),       ZER_FIELD(R, ds),
      ZER_FIELD(R, bf),     ZER_FIELD(R, bq),       ZER_FIELD(R, zcrate),   ZER_FIELD(R, jqrate),
      ZER_FIELD(R, dsrate), ZER_FIELD(R, bfrate),   ZER_FIELD(R, bqrate),
  };
  return fields;
}

#undef ZER_FIELD

}  // namespace zer
