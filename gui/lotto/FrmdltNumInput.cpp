/*
 * Draws a picture of numbered balls and turns mouse clicks on it into picks. TNumPicture is a
 * child widget that only forwards painting and mouse events to its owning frame. The frame keeps
 * three parallel per-index lists, the pick model, the cell rectangles and the cell looks; AddCell
 * appends to all three and ClearCells empties all three, so an index means the same ball in each.
 * hotIndex_ holds the ball under the mouse, -1 for none, and drives the raised drawing and the
 * cursor.
 */
#include "gui/lotto/FrmdltNumInput.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/Named.h"

namespace zer {
namespace {

const QColor kBackColor(245, 249, 250);

TPickButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return TPickButton::Left;
  if (button == Qt::RightButton) return TPickButton::Right;
  return TPickButton::Other;
}

}  // namespace

TNumPicture::TNumPicture(TFramedltNumInput* frame) : QWidget(frame), frame_(frame) {
  setMouseTracking(true);
  setCursor(Qt::ArrowCursor);
  setContextMenuPolicy(Qt::PreventContextMenu);
}

// Only the exposed area is filled and only cells whose rectangle meets the region are drawn, which
// pairs with Repaint invalidating single cells.
void TNumPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), frame_->backColor_);
  for (int i = 0; i < frame_->model_.Count(); ++i)
    if (event->region().intersects(frame_->CellRect(i))) frame_->PaintCell(painter, i);
}

void TNumPicture::mouseMoveEvent(QMouseEvent* event) {
  frame_->ImageMouseMove(event);
}

void TNumPicture::mousePressEvent(QMouseEvent* event) {
  frame_->ImageMouseDown(event);
}

void TNumPicture::mouseReleaseEvent(QMouseEvent* event) {
  frame_->ImageMouseUp(event);
}

void TNumPicture::leaveEvent(QEvent*) {
  frame_->ImageMouseLeave();
}

TFramedltNumInput::TFramedltNumInput(QWidget* owner)
    : TAllFrameParent(owner), backColor_(kBackColor) {
  setFrameShape(QFrame::NoFrame);
  image_ = Named(new TNumPicture(this), "Image");
  lb_1 = Named(new HtmlLabel(image_), "lb_1");
  lb_1->setText(QStringLiteral("前区 35 选 5"));
  lb_1->setGeometry(15, 9, 120, 18);
  lb_2 = Named(new HtmlLabel(image_), "lb_2");
  lb_2->setText(QStringLiteral("后区 12 选 2"));
  lb_2->setGeometry(15, 198, 120, 18);
  bt_ClearRed = Named(new QPushButton(QStringLiteral("清除"), image_), "bt_ClearRed");
  bt_ClearRed->setGeometry(300, 6, 42, 22);
  bt_ClearBlue = Named(new QPushButton(QStringLiteral("清除"), image_), "bt_ClearBlue");
  bt_ClearBlue->setGeometry(300, 196, 42, 22);
  for (QPushButton* b : {bt_ClearRed, bt_ClearBlue}) {
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
  }
}

void TFramedltNumInput::resizeEvent(QResizeEvent* event) {
  TAllFrameParent::resizeEvent(event);
  image_->setGeometry(rect());  // the picture fills the frame
}

// Clears cells and dan mode before the parent's initialisation runs.
void TFramedltNumInput::InitFrame() {
  ClearCells();
  model_.SetDanMode(false);
  TAllFrameParent::InitFrame();
}

void TFramedltNumInput::AddCell(int number, int x, int y, int group, int column,
                                const TCellLook& look) {
  model_.AddBall(number, group, column);
  rects_.emplace_back(x, y, kBallSize, kBallSize);  // every ball the same size
  looks_.push_back(look);
  Repaint(model_.Count() - 1);
}

void TFramedltNumInput::ClearCells() {
  model_.Clear();
  rects_.clear();
  looks_.clear();
  hotIndex_ = -1;
  image_->setCursor(Qt::ArrowCursor);
  RepaintAll();
}

void TFramedltNumInput::SetSelected(int index, bool on) {
  model_.SetSelected(index, on);
  Repaint(index);
}

void TFramedltNumInput::SetGroupSelected(int group, bool on) {
  model_.SetGroupSelected(group, on);
  RepaintAll();
}

void TFramedltNumInput::SetGroupBanker(int group, bool on) {
  model_.SetGroupBanker(group, on);
  RepaintAll();
}

void TFramedltNumInput::ClearSelection() {
  model_.ClearSelection();
  RepaintAll();
}

void TFramedltNumInput::UnselectLast() {
  // Read before the model drops the last pick, so the cell that changed can still be repainted.
  const int last = model_.LastIndex();
  model_.UnselectLast();
  Repaint(last);
}

void TFramedltNumInput::RestorePicks(const TPickState& state) {
  model_.Restore(state);
  RepaintAll();
}

int TFramedltNumInput::ToggleSelected(int index) {
  const int changed = model_.ToggleSelected(index);
  Repaint(index);
  return changed;
}

int TFramedltNumInput::ToggleBanker(int index) {
  const int changed = model_.ToggleBanker(index);
  Repaint(index);
  return changed;
}

QRect TFramedltNumInput::CellRect(int index) const {
  return model_.Valid(index) ? rects_[static_cast<size_t>(index)] : QRect();
}

// Returns (-1, -1) when no ball has that group and number.
QPoint TFramedltNumInput::CellCentre(int group, int number) const {
  for (int i = 0; i < model_.Count(); ++i)
    if (model_.Ball(i).group == group && model_.Ball(i).number == number)
      return CellRect(i).center();
  return {-1, -1};
}

// The first rectangle containing the point wins; a change of hot ball repaints both the old and
// new cell.
int TFramedltNumInput::HitTest(const QPoint& point) {
  int result = -1;
  for (int i = 0; i < model_.Count() && result < 0; ++i)
    if (rects_[static_cast<size_t>(i)].contains(point)) result = i;
  if (result != hotIndex_) {
    const int old = hotIndex_;
    hotIndex_ = result;
    HotChanged(old, result);
  }
  image_->setCursor(model_.IsEnabled(result) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  return result;
}

void TFramedltNumInput::HotChanged(int oldIndex, int newIndex) {
  Repaint(oldIndex);
  Repaint(newIndex);
}

void TFramedltNumInput::ImageMouseMove(QMouseEvent* event) {
  HitTest(event->position().toPoint());
}

// Hit-testing first updates the hot ball and cursor, so a click without a prior move still acts on
// the right ball.
void TFramedltNumInput::ImageMouseDown(QMouseEvent* event) {
  const int index = HitTest(event->position().toPoint());
  if (model_.IsEnabled(index)) {
    // OnCellDown sees the ball before its toggle; OnCellClick sees it after, with its column and
    // group.
    if (OnCellDown) OnCellDown(*this, index);
    const TPickButton button = ButtonOf(event->button());
    // A right click toggles selection except in dan mode, where it toggles the banker mark; other
    // buttons toggle nothing.
    if (button == TPickButton::Left || (button == TPickButton::Right && !model_.DanMode()))
      ToggleSelected(index);
    else if (button == TPickButton::Right)
      ToggleBanker(index);
    const TBall& ball = model_.Ball(index);
    if (OnCellClick) OnCellClick(*this, ball.column, ball.group);
  }
  // Fires for every press, including one that misses a ball or hits a disabled one.
  if (OnAfterMouseDown) OnAfterMouseDown(image_);
}

void TFramedltNumInput::ImageMouseUp(QMouseEvent* event) {
  // clicked is emitted only when the release is still inside the picture and is a left or right
  // button.
  const bool over = image_->rect().contains(event->position().toPoint());
  if (over && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
    emit image_->clicked();
}

void TFramedltNumInput::ImageMouseLeave() {
  if (hotIndex_ < 0) return;
  const int old = hotIndex_;
  hotIndex_ = -1;
  Repaint(old);
}

void TFramedltNumInput::Repaint(int index) {
  if (model_.Valid(index)) image_->update(CellRect(index));
}

void TFramedltNumInput::RepaintAll() {
  image_->update();
}

void TFramedltNumInput::PaintCell(QPainter& painter, int index) const {
  const TBall& ball = model_.Ball(index);
  const TCellLook& look = looks_[static_cast<size_t>(index)];
  // Precedence is disabled, then selected, then banker, then hot, so a selected ball under the
  // mouse keeps the selected look.
  int state = kCellNormal;
  int shift = 0;
  if (!ball.Enabled) {
    state = kCellDisabled;
  } else if (ball.Selected) {
    state = kCellSelected;
  } else if (ball.Banker) {
    state = kCellBanker;
  } else if (index == hotIndex_) {
    state = kCellHot;
    shift = -1;  // drawn raised
  }
  const QRect cell = CellRect(index);
  painter.fillRect(cell, backColor_);
  QRect inner = cell.adjusted(1, 1, -1, -1).translated(shift, shift);
  painter.setPen(look.frameColors[state]);
  painter.setBrush(Qt::NoBrush);
  // drawRect with a one-pixel pen strokes one pixel past the width and height, so the -1 keeps the
  // outline inside the square; for a 24-pixel cell the outline covers the 22-pixel square inset by
  // 1 and the fill covers the 20-pixel square inside it.
  painter.drawRect(inner.adjusted(0, 0, -1, -1));
  inner.adjust(1, 1, -1, -1);
  painter.fillRect(inner, look.fillColors[state]);

  const QString caption = QString::number(ball.number);
  painter.setFont(look.fonts[state]);
  painter.setPen(look.textColors[state]);
  const QFontMetrics metrics(look.fonts[state]);
  const int nudge = state == kCellDisabled ? 1 : 0;
  // Centres the caption one pixel right and down; with a 20-pixel inner width and a 14-pixel
  // advance it starts 4 pixels in. Disabled text moves one more pixel, and drawText takes a
  // baseline, hence the ascent.
  const int left = inner.left() + (inner.width() - metrics.horizontalAdvance(caption)) / 2 + 1;
  const int top = inner.top() + (inner.height() - metrics.height()) / 2 + 1;
  painter.drawText(left + nudge, top + nudge + metrics.ascent(), caption);
}

}  // namespace zer
