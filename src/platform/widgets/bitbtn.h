#pragma once
// A push button with a 16 x 16 glyph beside (or instead of) its caption. The
// glyph is a picture from the program's resources; the colour of its
// bottom-left pixel is its background and is drawn transparent.
#include <QImage>
#include <QPushButton>

// Reads an XPM picture from the program's resources.
QImage LoadXpm(const QString& resourcePath);

class TBitBtn : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QString glyph READ Glyph WRITE SetGlyph)

 public:
  explicit TBitBtn(QWidget* parent = nullptr);

  QString Glyph() const { return glyph_; }
  void SetGlyph(const QString& resourcePath);

  // The glyph with its background made transparent.
  static QPixmap LoadGlyph(const QString& resourcePath);

 private:
  QString glyph_;
};
