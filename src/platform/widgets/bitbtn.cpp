/*
 * Turns an XPM resource into a button icon: SetGlyph calls LoadGlyph, which reads the picture
 * through LoadXpm and clears its background pixels.
 */
#include "bitbtn.h"

#include <QBitmap>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) { setIconSize(QSize(16, 16)); }

QImage LoadXpm(const QString& resourcePath) {
  // Naming the format spares the reader from asking every image plugin.
  QImageReader reader(resourcePath, "xpm");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

QPixmap TBitBtn::LoadGlyph(const QString& resourcePath) {
  QImage img = LoadXpm(resourcePath);
  if (img.isNull()) return {};
  img = img.convertToFormat(QImage::Format_ARGB32);
  // Read before the loop, which zeroes this very pixel on the last row. The comparison forces both
  // alphas to 0xff, so 0x00c0c0c0 and 0xffc0c0c0 count as the same colour.
  const QRgb background = img.pixel(0, img.height() - 1);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(line[x]) == 0 || (line[x] | 0xff000000u) == (background | 0xff000000u)) line[x] = 0;
  }
  return QPixmap::fromImage(img);
}

void TBitBtn::SetGlyph(const QString& resourcePath) {
  glyph_ = resourcePath;
  const QPixmap pm = LoadGlyph(resourcePath);
  QIcon icon;
  icon.addPixmap(pm, QIcon::Normal);
  icon.addPixmap(pm, QIcon::Active);
  setIcon(icon);
}
