#include "frpaint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace fr {

namespace {

void PaintMemo(QPainter& p, const MemoView& m) {
  const QStringList lines = WrapLines(m);
  if (lines.isEmpty()) return;
  const QFont font = ScreenFont(m.font);
  const QFontMetricsF fm(font);
  const double step = FontPixelHeight(m.font) + m.lineSpacing;

  p.save();
  p.setClipRect(m.box, Qt::IntersectClip);
  p.setFont(font);
  p.setPen(m.color);
  double top = m.box.top() + m.gapY;
  for (const QString& line : lines) {
    if (top >= m.box.bottom()) break;  // below the box: not printed
    if (!line.trimmed().isEmpty()) {
      const double advance = fm.horizontalAdvance(line);
      double x = m.box.left() + m.gapX;
      if (m.align == HAlign::Right)
        x = m.box.right() - m.gapX - advance;
      else if (m.align == HAlign::Center)
        x = m.box.left() + (m.box.width() - advance) / 2;
      p.drawText(QPointF(x, top + fm.ascent()), line);
    }
    top += step;
  }
  p.restore();
}

void PaintLine(QPainter& p, const LineView& l) {
  QPen pen(l.color);
  pen.setWidthF(l.width);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.drawLine(QLineF(l.box.topLeft(), l.box.bottomRight()));
}

}  // namespace

void PaintPage(QPainter& painter, const PreparedPage& page) {
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const LineView& l : page.lines) PaintLine(painter, l);
  for (const MemoView& m : page.memos) PaintMemo(painter, m);
  painter.restore();
}

QImage RenderPage(const PreparedPage& page, double dpi) {
  const double scale = dpi / kUnitsPerInch;
  QImage image(int(std::lround(page.size.width() * scale)), int(std::lround(page.size.height() * scale)),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  const int dpm = int(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  QPainter p(&image);
  p.scale(scale, scale);
  PaintPage(p, page);
  return image;
}

}  // namespace fr
