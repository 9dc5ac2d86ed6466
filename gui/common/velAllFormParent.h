#pragma once
// Base of top-level windows that can be locked, protected, kept on close, and
// that tell their descendants about size changes after the first paint.

#include <QWidget>
#include <cstdint>
#include <vector>

namespace zer {

class TfAllFormParent : public QWidget {
  Q_OBJECT
 public:
  enum State : int {
    fsFreeOnClose = 0,
    fsLocked = 1,
    fsListed = 2,
    fsBusy = 3,
    fsPainted = 4,
    fsSizeChanged = 5,
    fsClosing = 6,
    fsProtected = 7,
    fsWidthChanged = 9,
    fsHeightChanged = 10,
    fsUpdateLocked = 12,
    fsDestroying = 13,
  };

  // className names the form ("TfKeyBoard"); the form's name is it, "_" and four
  // random numbers.
  explicit TfAllFormParent(QWidget* owner = nullptr, const char* className = "TfAllFormParent",
                           Qt::WindowFlags flags = Qt::Window);
  ~TfAllFormParent() override;

  int FormNo() const { return formNo_; }
  int LastWidth() const { return lastWidth_; }
  int LastHeight() const { return lastHeight_; }
  uint64_t States() const { return states_; }
  bool Has(State s) const { return (states_ >> s) & 1U; }

  virtual void SetProtected(bool on) { Put(fsProtected, on); }
  virtual void SetLocked(bool on) { Put(fsLocked, on); }
  // False while the application shuts down or the form is closing or going away.
  virtual bool CanWork() const;
  // True when the form was not busy; it is busy afterwards in any case.
  virtual bool TryBeginBusy();
  // The previous busy state; not busy afterwards.
  virtual bool EndBusy();
  // Nothing attaches forms here, so size notifications are always delivered.
  virtual bool IsDetached() const { return true; }
  virtual void FocusIfReady();
  virtual void SetListed(bool listed, bool freeOnClose);

  static int LiveFormCount();
  static const std::vector<TfAllFormParent*>& FormList();

 protected:
  virtual void DoSizeChanged() {}
  virtual void DoWidthChanged() {}
  virtual void DoHeightChanged() {}

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  void Put(State s, bool on);

 private:
  bool CloseQuery();

  int formNo_ = 0;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
  uint64_t states_ = 0;
};

}  // namespace zer
