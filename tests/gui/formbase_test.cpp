// The frame and form bases: names, close handling, busy state, size notifications.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "gui/common/velAllFormParent.h"
#include "gui/common/velFrameParent.h"
#include "gui/widgets/MessageBoxes.h"

namespace zer {
namespace {

// Records which size hooks run, and in what order.
class SizeForm : public TfAllFormParent {
 public:
  QStringList calls;

 protected:
  void DoSizeChanged() override { calls << QStringLiteral("size"); }
  void DoWidthChanged() override { calls << QStringLiteral("width"); }
  void DoHeightChanged() override { calls << QStringLiteral("height"); }
};

// Counts InitFrame calls and still calls the base, so Inited() becomes true.
class ContentFrame : public TAllFrameParent {
 public:
  using TAllFrameParent::TAllFrameParent;
  int built = 0;
  void InitFrame() override {
    ++built;
    TAllFrameParent::InitFrame();
  }
};

// Create gives each frame under one owner a distinct "Frame_" name and runs InitFrame exactly
// once. DoneFrame clears Inited().
TEST(TAllFrameParent, FramesUnderOneOwnerHaveDistinctNamesAndAreInitialised) {
  QWidget owner;
  auto* a = TAllFrameParent::Create<ContentFrame>(&owner);
  auto* b = TAllFrameParent::Create<ContentFrame>(&owner);
  EXPECT_TRUE(a->objectName().startsWith(QStringLiteral("Frame_")));
  EXPECT_NE(a->objectName(), b->objectName());
  EXPECT_EQ(a->built, 1);
  EXPECT_TRUE(a->Inited());
  a->DoneFrame();
  EXPECT_FALSE(a->Inited());
}

// Counts are taken against the value at the start, so forms already alive do not matter. Numbers
// rise by one per construction, a given name becomes the objectName prefix, and a second SetListed
// adds no duplicate.
TEST(TfAllFormParent, NumbersNamesAndCountsForms) {
  const int live = TfAllFormParent::LiveFormCount();
  auto* a = new TfAllFormParent(nullptr, "TfSample");
  auto* b = new TfAllFormParent;
  EXPECT_EQ(b->FormNo(), a->FormNo() + 1);
  EXPECT_TRUE(a->objectName().startsWith(QStringLiteral("TfSample_")));
  EXPECT_TRUE(a->Has(TfAllFormParent::fsFreeOnClose));
  EXPECT_EQ(TfAllFormParent::LiveFormCount(), live + 2);
  a->SetListed(true, true);
  a->SetListed(true, true);
  EXPECT_EQ(std::count(TfAllFormParent::FormList().begin(), TfAllFormParent::FormList().end(), a),
            1);
  delete a;
  delete b;
  EXPECT_EQ(TfAllFormParent::LiveFormCount(), live);
  EXPECT_TRUE(TfAllFormParent::FormList().empty()) << "a listed form leaves the list when freed";
}

// A default form frees itself on close. Flushing DeferredDelete runs the pending deletion without
// an event loop. After SetListed(false, false) the closed form survives, hidden, marked closing
// and unable to work, so the test deletes it.
TEST(TfAllFormParent, ClosedFormIsFreedUnlessKeptByTheOwner) {
  QPointer<TfAllFormParent> freed = new TfAllFormParent;
  freed->show();
  freed->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(freed.isNull());

  QPointer<TfAllFormParent> kept = new TfAllFormParent;
  kept->SetListed(false, false);
  kept->show();
  kept->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(kept.isNull());
  EXPECT_FALSE(kept->isVisible());
  EXPECT_TRUE(kept->Has(TfAllFormParent::fsClosing));
  EXPECT_FALSE(kept->CanWork());
  delete kept.data();
}

// Closing a protected or locked form asks a question first. A "no" refuses the close and sets no
// closing flag; a "yes" closes.
TEST(TfAllFormParent, ProtectedOrLockedFormAsksBeforeClosing) {
  ScriptedMessages messages;
  TfAllFormParent form;
  form.SetListed(false, false);
  form.SetProtected(true);
  form.show();
  messages.queueAnswer(false);
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.Has(TfAllFormParent::fsClosing));
  ASSERT_EQ(messages.texts(),
            QStringList{QStringLiteral("当前窗口已经锁定或者被保护，确认要关闭吗？")});

  form.SetProtected(false);
  form.SetLocked(true);
  messages.queueAnswer(true);
  EXPECT_TRUE(form.close());
  EXPECT_EQ(messages.shown().size(), 2U);
  EXPECT_EQ(messages.shown()[1].kind, MessageKind::Question);
}

// Busy can be taken only once until EndBusy, and EndBusy reports whether busy was actually held.
TEST(TfAllFormParent, BusyStateIsTakenOnce) {
  TfAllFormParent form;
  EXPECT_TRUE(form.TryBeginBusy());
  EXPECT_FALSE(form.TryBeginBusy());
  EXPECT_TRUE(form.EndBusy());
  EXPECT_FALSE(form.EndBusy());
  EXPECT_TRUE(form.TryBeginBusy());
}

// Hooks run only after fsPainted is set. The first paint records the size without notifying.
// Afterwards the size hook runs first, then the hook for the dimension that changed, and
// fsSizeChanged is cleared again.
TEST(TfAllFormParent, SizeChangesAreToldOnlyAfterTheFirstPaint) {
  SizeForm form;
  form.resize(300, 200);
  // winId() creates the native window without showing or painting it.
  form.winId();  // the window exists but has not painted
  form.resize(320, 200);
  EXPECT_TRUE(form.calls.isEmpty());

  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.repaint();
  ASSERT_TRUE(form.Has(TfAllFormParent::fsPainted));
  EXPECT_TRUE(form.calls.isEmpty()) << "the first paint records the size silently";

  const int h = form.height();
  form.resize(form.width() + 40, h);
  EXPECT_EQ(form.calls, (QStringList{QStringLiteral("size"), QStringLiteral("width")}));
  form.calls.clear();
  form.resize(form.width(), h + 30);
  EXPECT_EQ(form.calls, (QStringList{QStringLiteral("size"), QStringLiteral("height")}));
  EXPECT_FALSE(form.Has(TfAllFormParent::fsSizeChanged));
}

}  // namespace
}  // namespace zer
