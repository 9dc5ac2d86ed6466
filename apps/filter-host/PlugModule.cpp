/*
 * Opens a plug-in shared library with dlopen and resolves its exported functions into PlugModule's
 * public pointers. The text helpers wrap the plug-in's allocator, so texts the host creates or
 * copies can later be freed by the plug-in. Open must succeed before any helper or pointer is
 * used.
 */
#include "apps/filter-host/PlugModule.h"

#include <dlfcn.h>

namespace host {
namespace {

template <typename F>
bool Resolve(void* handle, const char* name, F& f, QString& error) {
  // Stores whatever dlsym finds; a missing export leaves the pointer null and puts that export's
  // name in the error.
  f = reinterpret_cast<F>(dlsym(handle, name));
  if (!f) error = QStringLiteral("插件缺少导出函数 %1").arg(QLatin1String(name));
  return f != nullptr;
}

}  // namespace

PlugModule::~PlugModule() {
  Close();
}

// The module stays mapped after Close: the web engine it started keeps threads
// and exit handlers that must not outlive its code.
bool PlugModule::Open(const QString& path) {
  Close();
  // RTLD_NOW resolves every symbol at open time, so unresolved dependencies fail here instead of
  // at a later call.
  handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle_) {
    error_ = QString::fromLocal8Bit(dlerror());
    return false;
  }
  // The chain stops at the first missing export, so error_ names only that one.
  if (Resolve(handle_, "LoadPlug", LoadPlug, error_) &&
      Resolve(handle_, "ReleasePlugA", ReleasePlugA, error_) &&
      Resolve(handle_, "PlugStrAlloc", StrAlloc, error_) &&
      Resolve(handle_, "PlugStrFree", StrFree, error_) &&
      Resolve(handle_, "PlugStrLen", StrLen, error_) &&
      Resolve(handle_, "PlugUserInfoClear", UserInfoClear, error_) &&
      Resolve(handle_, "PlugLottArysAlloc", LottArysAlloc, error_) &&
      Resolve(handle_, "PlugLottArysFree", LottArysFree, error_))
    return true;
  // A missing export closes the handle, so isOpen reports false.
  Close();
  return false;
}

void PlugModule::Close() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}

PlugStr PlugModule::NewStr(const QString& text) const {
  // The length is in UTF-16 units, so "FH-1.0" is passed as 6.
  return StrAlloc(reinterpret_cast<const PlugChar*>(text.utf16()),
                  static_cast<uint32_t>(text.size()));
}

QString PlugModule::ToQString(const PlugChar* text) const {
  if (!text) return {};
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), StrLen(text));
}

TUserInfo PlugModule::Copy(const TUserInfo& info) const {
  // Numbers and flags are copied as they are; only the text fields below get their own
  // allocations.
  TUserInfo r = info;
  // A null text stays null; any other text is reallocated with the length reported by the plug-in.
  const auto dup = [this](const PlugChar* s) { return s ? StrAlloc(s, StrLen(s)) : nullptr; };
  r.UserName = dup(info.UserName);
  r.PassWord = dup(info.PassWord);
  r.PassWordMd5 = dup(info.PassWordMd5);
  r.Spare = dup(info.Spare);
  r.Vf = dup(info.Vf);
  r.Guid = dup(info.Guid);
  r.Sid = dup(info.Sid);
  return r;
}

}  // namespace host
