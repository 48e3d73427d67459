#include "frpaint.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace fr {

namespace {

// Draws `line` with its left end at `x` and its top at `top`, each glyph where
// the wrap's measure puts it: the glyphs are laid out in the measuring font,
// in whole pixels, so a line is exactly as wide on paper as the wrap found it.
void DrawLine(QPainter& p, const QFont& measure, double x, double top, const QString& line) {
  QTextLayout layout(line, measure);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) p.drawGlyphRun(QPointF(x, top), run);
}

void PaintMemo(QPainter& p, const MemoView& m) {
  const QStringList lines = WrapLines(m);
  if (lines.isEmpty()) return;
  const QFont font = MeasureFont(m.font);
  const QFontMetrics fm(font);
  const int height = FontPixelHeight(m.font);
  const double step = height + m.lineSpacing;

  p.save();
  p.setClipRect(m.box, Qt::IntersectClip);
  p.setPen(m.color);
  double top = m.box.top() + m.gapY;
  for (const QString& line : lines) {
    // A line that does not fit whole below the last one is not printed at
    // all, rather than cut through.
    if (top + height > m.box.bottom()) break;
    if (!line.trimmed().isEmpty()) {
      const double advance = fm.horizontalAdvance(line);
      double x = m.box.left() + m.gapX;
      if (m.align == HAlign::Right)
        x = m.box.right() - m.gapX - advance;
      else if (m.align == HAlign::Center)
        x = m.box.left() + (m.box.width() - advance) / 2;
      DrawLine(p, font, x, top, line);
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
