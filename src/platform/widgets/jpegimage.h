#pragma once
// A picture control that shows a JPEG file from the program's resources,
// stretched over its whole rectangle. The file is decoded with libjpeg the
// first time the control is drawn; every later paint only draws the decoded
// image again.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

namespace jpeg {
// Decodes a baseline or progressive JPEG held in memory into a 32-bit RGB
// image. Returns a null image, and the decoder's message in *error, when the
// data is no JPEG libjpeg can read.
QImage Decode(const QByteArray& data, QString* error = nullptr);
}  // namespace jpeg

class TImage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString picture READ picture WRITE setPicture)
  Q_PROPERTY(bool stretch READ stretch WRITE setStretch)

 public:
  explicit TImage(QWidget* parent = nullptr);

  QString picture() const { return picture_; }
  void setPicture(const QString& resourcePath);
  bool stretch() const { return stretch_; }
  void setStretch(bool on);

  // The way the picture is decoded. Tests put their own in place to watch
  // the decoding; nullptr restores jpeg::Decode.
  using Decoder = std::function<QImage(const QByteArray& data)>;
  static void SetDecoder(Decoder decoder);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString picture_;
  bool stretch_ = true;
  bool decodeTried_ = false;
  QImage image_;
};
