/*
 * Decodes JPEG data with libjpeg and paints the result in a widget. SetPicture only stores the
 * path and drops the old image; the next paintEvent reads the file and hands its bytes to the
 * installed decoder or, with none set, to jpeg::Decode. A libjpeg error jumps back into Decode and
 * becomes a null image, which paintEvent shows as the plain window colour.
 */
#include "jpegimage.h"

#include <QFile>
#include <QPainter>

#include <csetjmp>
#include <cstdio>
#include <utility>

extern "C" {
#include <jpeglib.h>
}

namespace jpeg {

namespace {

// `pub` must stay the first member: OnError casts the jpeg_error_mgr pointer that libjpeg holds
// back to the whole struct.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

extern "C" void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

extern "C" void OnMessage(j_common_ptr, int) {}

}  // namespace

QImage Decode(const QByteArray& data, QString* error) {
  if (data.isEmpty()) {
    if (error) *error = QStringLiteral("empty picture data");
    return {};
  }
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  err.message[0] = 0;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  // Kept outside the jump so that it survives a longjmp.
  QImage* volatile result = new QImage;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    if (error) *error = QString::fromLocal8Bit(err.message);
    delete result;
    return {};
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
               static_cast<unsigned long>(data.size()));
  // Reading the header sets the default output settings, so the choices below must come after it
  // and before jpeg_start_decompress.
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGRX;  // the byte order of QImage::Format_RGB32
  // The picture is a fine texture drawn stretched: the fast inverse DCT and
  // plain chroma upsampling give the same look in less time.
  cinfo.dct_method = JDCT_IFAST;
  cinfo.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&cinfo);
  *result = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
  if (result->isNull()) {
    jpeg_destroy_decompress(&cinfo);
    if (error) *error = QStringLiteral("picture too large");
    delete result;
    return {};
  }
  // jpeg_read_scanlines advances output_scanline itself, so the loop needs no counter.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = result->scanLine(int(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  QImage out = *result;
  delete result;
  return out;
}

}  // namespace jpeg

namespace {
TImage::Decoder& DecoderHook() {
  static TImage::Decoder decoder;
  return decoder;
}
}  // namespace

void TImage::SetDecoder(Decoder decoder) { DecoderHook() = std::move(decoder); }

TImage::TImage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TImage::SetPicture(const QString& resourcePath) {
  picture_ = resourcePath;
  decodeTried_ = false;
  image_ = QImage();
  update();
}

void TImage::SetStretch(bool on) {
  stretch_ = on;
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (!decodeTried_) {
    // Set before the file is opened, so a missing or unreadable picture is tried once, not on
    // every paint, until SetPicture clears the flag.
    decodeTried_ = true;
    QFile f(picture_);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray data = f.readAll();
      image_ = DecoderHook() ? DecoderHook()(data) : jpeg::Decode(data);
    }
  }
  QPainter p(this);
  if (image_.isNull()) {
    p.fillRect(rect(), palette().window());
    return;
  }
  if (stretch_)
    p.drawImage(rect(), image_);
  else
    p.drawImage(QPoint(0, 0), image_);
}
