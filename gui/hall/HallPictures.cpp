/*
 * Paints every picture at run time onto transparent pixmaps with antialiasing, using small shape
 * helpers shared by the badge and toolbar functions.
 */
#include "gui/hall/HallPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>

namespace zer {
namespace {

constexpr int kBadgeSize = 14;
constexpr int kIconSize = 16;

QPixmap Blank(int w, int h) {
  QPixmap p(w, h);
  p.fill(Qt::transparent);
  return p;
}

// Alternates the outer and inner radius over 2 x points vertices, starting straight up; for 5
// points each step turns 36 degrees, giving five tips and five notches.
QPolygonF Star(QPointF centre, double outer, double inner, int points) {
  QPolygonF star;
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 ? inner : outer;
    const double angle = M_PI * i / points - M_PI / 2;
    star << QPointF(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
  }
  return star;
}

// A person: head and shoulders.
void Person(QPainter& g, const QColor& color) {
  g.setBrush(color);
  g.drawEllipse(QRectF(5, 1, 6, 6));
  // Qt angles are in sixteenths of a degree, so 0 to 180 * 16 draws the upper half of the 12-pixel
  // circle as the shoulders.
  g.drawChord(QRectF(2, 8, 12, 12), 0, 180 * 16);
}

void Coin(QPainter& g, const QColor& color) {
  g.setBrush(color);
  g.drawEllipse(QRectF(2, 2, 12, 12));
  // The white strokes are drawn over the filled disc with their own pen.
  g.setPen(QPen(Qt::white, 1.5));
  g.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
  g.drawLine(QPointF(5.5, 6), QPointF(10.5, 6));
}

}  // namespace

QPixmap BadgePicture(int index) {
  QPixmap p = Blank(kBadgeSize, kBadgeSize);
  // Any index outside 0..3 gets the transparent 14 x 14 picture.
  if (index < 0 || index >= kBadgePictures) return p;
  static const std::array<QColor, kBadgePictures> kColors = {
      QColor(230, 170, 0), QColor(210, 50, 40), QColor(40, 110, 210), QColor(40, 160, 80)};
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // The outline is the fill colour made darker with factor 140.
  g.setPen(QPen(kColors[static_cast<size_t>(index)].darker(140), 1));
  g.setBrush(kColors[static_cast<size_t>(index)]);
  const QPointF c(kBadgeSize / 2.0, kBadgeSize / 2.0);
  // Stars for the big honours (0, 2), diamonds for the small ones (1, 3).
  if (index % 2 == 0)
    g.drawPolygon(Star(c, 6.5, 2.8, 5));
  else
    g.drawPolygon(QPolygonF({QPointF(7, 1), QPointF(13, 7), QPointF(7, 13), QPointF(1, 7)}));
  return p;
}

QIcon ToolbarIcon(int image) {
  QPixmap p = Blank(kIconSize, kIconSize);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // There is no outline by default; only the statement sheet sets a pen of its own.
  g.setPen(Qt::NoPen);
  const QColor blue(31, 58, 135), green(40, 150, 70), orange(230, 140, 20), red(200, 50, 40);
  switch (image) {
    case 70:  // login: a person with a key
      Person(g, blue);
      break;
    case 71:  // registration: a person and a plus
      Person(g, green);
      g.setBrush(orange);
      g.drawRect(QRectF(11, 1, 4, 1.6));
      g.drawRect(QRectF(12.2, -0.2, 1.6, 4));
      break;
    case 72:  // recharge: a coin
      Coin(g, green);
      break;
    case 73:  // withdrawal: a coin leaving
      Coin(g, orange);
      break;
    case 13:  // statement: a ruled sheet
      g.setBrush(QColor(250, 250, 250));
      g.setPen(QPen(blue, 1));
      g.drawRect(QRectF(3, 1.5, 10, 13));
      for (int y = 5; y <= 11; y += 3) g.drawLine(QPointF(5, y), QPointF(11, y));
      break;
    case 74:  // my bets: a ticket
      g.setBrush(red);
      g.drawRoundedRect(QRectF(1, 4, 14, 8), 2, 2);
      g.setBrush(Qt::white);
      g.drawEllipse(QRectF(4, 6.5, 3, 3));
      g.drawEllipse(QRectF(9, 6.5, 3, 3));
      break;
    case 75:  // chase records: arrows in a row
      g.setBrush(blue);
      g.drawPolygon(QPolygonF({QPointF(1, 4), QPointF(7, 8), QPointF(1, 12)}));
      g.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(14, 8), QPointF(8, 12)}));
      break;
    // Any number without its own case, 78 included, gets the funnel.
    default:  // the filter program: a funnel
      g.setBrush(blue);
      g.drawPolygon(QPolygonF({QPointF(1, 2), QPointF(15, 2), QPointF(9.5, 8), QPointF(9.5, 14),
                               QPointF(6.5, 12), QPointF(6.5, 8)}));
      break;
  }
  // Painting is ended before the pixmap is turned into the icon.
  g.end();
  return QIcon(p);
}

QPixmap WideLogo() {
  QPixmap p = Blank(222, 20);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // Five 14-pixel circles, 15 pixels apart, three red then two blue; the last ends at x 76, just
  // before the text at x 80.
  for (int i = 0; i < 5; ++i) {
    g.setPen(Qt::NoPen);
    g.setBrush(i < 3 ? QColor(210, 50, 40) : QColor(40, 110, 210));
    g.drawEllipse(QRectF(2 + i * 15, 3, 14, 14));
  }
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(14);
  f.setBold(true);
  g.setFont(f);
  g.setPen(QColor(31, 58, 135));
  g.drawText(QRect(80, 0, 142, 20), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("大乐透合买大厅"));
  return p;
}

QPixmap ForumLogo() {
  QPixmap p = Blank(50, 20);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(31, 58, 135), 1));
  g.setBrush(QColor(235, 242, 250));
  // The half-pixel offset puts the 1-pixel outline on whole pixels inside the 50 x 20 pixmap.
  g.drawRoundedRect(QRectF(0.5, 0.5, 49, 19), 4, 4);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(12);
  g.setFont(f);
  g.drawText(QRect(0, 0, 50, 20), Qt::AlignCenter, QStringLiteral("论坛"));
  return p;
}

}  // namespace zer
