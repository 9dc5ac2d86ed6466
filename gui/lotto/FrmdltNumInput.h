#pragma once
// The number balls on one picture: the owner adds the balls with their place,
// row group and looks per state; the left button toggles a normal pick, the
// right button a banker pick in banker mode. The picks live in a TPickModel.

#include <QColor>
#include <QFont>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "core/lotto/PickModel.h"
#include "gui/common/velFrameParent.h"

class QPushButton;

namespace zer {

class HtmlLabel;
class TFramedltNumInput;

// Visual states of a ball.
enum TCellState { kCellNormal, kCellHot, kCellSelected, kCellBanker, kCellDisabled };
inline constexpr int kCellStates = 5;

// How a ball looks in each state.
struct TCellLook {
  std::array<QFont, kCellStates> fonts;
  std::array<QColor, kCellStates> textColors;
  std::array<QColor, kCellStates> fillColors;
  std::array<QColor, kCellStates> frameColors;
};

// The picture the balls are drawn on; its mouse events go to the frame.
class TNumPicture : public QWidget {
  Q_OBJECT
 public:
  explicit TNumPicture(TFramedltNumInput* frame);

 signals:
  // Once per left or right press released over the picture, after the press
  // changed the pick: the owner hears about every click here.
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  TFramedltNumInput* frame_;
};

class TFramedltNumInput : public TAllFrameParent {
  Q_OBJECT
 public:
  explicit TFramedltNumInput(QWidget* owner = nullptr);

  void InitFrame() override;

  void AddCell(int number, int x, int y, int group, int column, const TCellLook& look);
  void ClearCells();

  TPickModel& Picks() { return model_; }
  const TPickModel& Picks() const { return model_; }
  std::string GetSelectedText(int group) const { return model_.SelectedText(group); }
  std::string GetBankerText(int group) const { return model_.BankerText(group); }
  bool IsSelected(int index) const { return model_.IsSelected(index); }
  bool IsBanker(int index) const { return model_.IsBanker(index); }
  bool IsEnabled(int index) const { return model_.IsEnabled(index); }
  void SetSelected(int index, bool on);
  void SetGroupSelected(int group, bool on);
  void SetGroupBanker(int group, bool on);
  void ClearSelection();
  void UnselectLast();
  void SetDanMode(bool on) { model_.SetDanMode(on); }
  // Puts the picks back (Restore of the model) and repaints.
  void RestorePicks(const TPickState& state);
  int ToggleSelected(int index);
  int ToggleBanker(int index);

  // The first ball under the point (-1 for none); follows it as the hot ball.
  int HitTest(const QPoint& point);
  int HotIndex() const { return hotIndex_; }
  QRect CellRect(int index) const;
  // The centre of the ball with that number in that group, for clicks by script.
  QPoint CellCentre(int group, int number) const;

  TNumPicture* Image() const { return image_; }
  HtmlLabel* lb_1;
  HtmlLabel* lb_2;
  QPushButton* bt_ClearRed;
  QPushButton* bt_ClearBlue;

  // Before a press changes a ball; after it did; at the end of every press.
  std::function<void(TFramedltNumInput& sender, int index)> OnCellDown;
  std::function<void(TFramedltNumInput& sender, int column, int group)> OnCellClick;
  std::function<void(QWidget* sender)> OnAfterMouseDown;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class TNumPicture;

  void ImageMouseDown(QMouseEvent* event);
  void ImageMouseMove(QMouseEvent* event);
  void ImageMouseUp(QMouseEvent* event);
  void ImageMouseLeave();
  void HotChanged(int oldIndex, int newIndex);
  void Repaint(int index);
  void RepaintAll();
  void PaintCell(QPainter& painter, int index) const;

  TPickModel model_;
  std::vector<QRect> rects_;
  std::vector<TCellLook> looks_;
  int hotIndex_ = -1;
  QColor backColor_;
  TNumPicture* image_;
};

}  // namespace zer
