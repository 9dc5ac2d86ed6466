#pragma once
// Base of the embedded frames: a unique name under any owner and an
// initialisation hook pair.

#include <QFrame>
#include <utility>

namespace zer {

class TAllFrameParent : public QFrame {
  Q_OBJECT
 public:
  explicit TAllFrameParent(QWidget* owner = nullptr);

  bool Inited() const { return inited_; }

  // Builds the frame's content; overrides call the inherited one.
  virtual void InitFrame() { inited_ = true; }
  // Releases what InitFrame built. C++ runs a destructor after the derived part
  // is gone, so a descendant that overrides it calls it from its own destructor.
  virtual void DoneFrame() { inited_ = false; }

  // Creates a frame and runs its InitFrame once it is whole.
  template <typename Frame, typename... Args>
  static Frame* Create(Args&&... args) {
    auto* frame = new Frame(std::forward<Args>(args)...);
    frame->InitFrame();
    return frame;
  }

 private:
  bool inited_ = false;
};

}  // namespace zer
