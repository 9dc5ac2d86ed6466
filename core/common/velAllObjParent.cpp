/*
 * Each object gets a serial number from a process-wide counter, and a live count is logged on
 * every construction and destruction. Objects built with addToList also enter a pointer registry,
 * and their destructor takes them out of it.
 */
#include "core/common/velAllObjParent.h"

#include <algorithm>
#include <atomic>

#include "core/common/DebugLog.h"

namespace zer {
namespace {

std::atomic<int> serialCounter{0};
std::atomic<int> liveCount{0};

// The list is a function-local static, so it exists even for objects constructed during static
// initialization.
std::vector<TAllObjParent*>& List() {
  static std::vector<TAllObjParent*> list;
  return list;
}

}  // namespace

TAllObjParent::TAllObjParent(bool addToList) {
  const int live = ++liveCount;
  objNo_ = ++serialCounter;
  if (addToList) {
    auto& list = List();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    listed_ = true;
  }
  DebugLog("Object", "Object Count", live);
}

TAllObjParent::~TAllObjParent() {
  if (listed_) {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  DebugLog("Object", "Object Count", --liveCount);
}

int TAllObjParent::LiveObjectCount() {
  return liveCount;
}

const std::vector<TAllObjParent*>& TAllObjParent::ObjectList() {
  return List();
}

}  // namespace zer
