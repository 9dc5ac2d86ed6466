#pragma once
// Base of the non-visual objects: a process-wide serial number and live count.

#include <vector>

namespace zer {

class TAllObjParent {
 public:
  explicit TAllObjParent(bool addToList = false);
  virtual ~TAllObjParent();
  TAllObjParent(const TAllObjParent&) = delete;
  TAllObjParent& operator=(const TAllObjParent&) = delete;

  int ObjNo() const { return objNo_; }
  bool Listed() const { return listed_; }

  static int LiveObjectCount();
  static const std::vector<TAllObjParent*>& ObjectList();

 private:
  int objNo_ = 0;
  bool listed_ = false;
};

}  // namespace zer
