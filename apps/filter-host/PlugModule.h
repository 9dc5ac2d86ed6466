#pragma once
// The plug-in module opened with dlopen and the functions it exports.

#include <QString>

#include "gui/plugin/PlugApi.h"

namespace host {

class PlugModule {
 public:
  PlugModule() = default;
  ~PlugModule();
  PlugModule(const PlugModule&) = delete;
  PlugModule& operator=(const PlugModule&) = delete;

  // False with error() set when the file cannot be opened or lacks an export.
  bool Open(const QString& path);
  void Close();
  bool isOpen() const { return handle_ != nullptr; }
  const QString& error() const { return error_; }

  LoadPlugFunc LoadPlug = nullptr;
  ReleasePlugAFunc ReleasePlugA = nullptr;
  PlugStrAllocFunc StrAlloc = nullptr;
  PlugStrFreeFunc StrFree = nullptr;
  PlugStrLenFunc StrLen = nullptr;
  PlugUserInfoClearFunc UserInfoClear = nullptr;
  PlugLottArysAllocFunc LottArysAlloc = nullptr;
  PlugLottArysFreeFunc LottArysFree = nullptr;

  // Texts through the plug-in's allocator.
  PlugStr NewStr(const QString& text) const;
  QString ToQString(const PlugChar* text) const;
  // A deep copy of a record; the copy's texts belong to the caller.
  TUserInfo Copy(const TUserInfo& info) const;

 private:
  void* handle_ = nullptr;
  QString error_;
};

}  // namespace host
