/*
 * Checks that each TAllObjParent takes the next serial number, that the live count follows
 * construction and destruction, and that only objects built with true join the shared list until
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/common/velAllObjParent.h"

using zer::TAllObjParent;

TEST(AllObjParent, SerialNumbersLiveCountAndList) {
  const int live = TAllObjParent::LiveObjectCount();
  auto a = std::make_unique<TAllObjParent>(false);
  auto b = std::make_unique<TAllObjParent>(true);
  EXPECT_EQ(b->ObjNo(), a->ObjNo() + 1);
  EXPECT_EQ(TAllObjParent::LiveObjectCount(), live + 2);
  EXPECT_FALSE(a->Listed());
  EXPECT_TRUE(b->Listed());
  ASSERT_EQ(TAllObjParent::ObjectList().size(), 1u);
  EXPECT_EQ(TAllObjParent::ObjectList()[0], b.get());
  b.reset();
  EXPECT_TRUE(TAllObjParent::ObjectList().empty());
  a.reset();
  EXPECT_EQ(TAllObjParent::LiveObjectCount(), live);
}
