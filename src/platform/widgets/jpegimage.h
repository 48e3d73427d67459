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
  Q_PROPERTY(QString picture READ Picture WRITE SetPicture)
  Q_PROPERTY(bool stretch READ Stretch WRITE SetStretch)

 public:
  explicit TImage(QWidget* parent = nullptr);

  QString Picture() const { return picture_; }
  void SetPicture(const QString& resourcePath);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);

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
