#pragma once
// Export filters of the report engine: the base filter, the text export and
// the RTF export built on it.
//
// TfrReport::ExportTo (implemented with the filters) creates the file, has the
// filter write the document into it (its start, each prepared page, its end)
// and puts the file in place only once every byte is written: a failure at any
// point leaves an existing file of that name as it was and nothing behind
// (frexportfile.h). A name that holds anything but a regular file cannot be
// created.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <stdexcept>

#include "frpage.h"

class QIODevice;

// The file of an export cannot be created: "Cannot create file <full path>".
class EFCreateError : public std::runtime_error {
 public:
  explicit EFCreateError(const QString& path);
};

// Writing the file failed after it was created (the disk full, the folder
// gone): "Cannot write file <full path>: <the system's reason>".
class EFWriteError : public std::runtime_error {
 public:
  EFWriteError(const QString& path, const QString& reason);
};

class TfrExportFilter : public QObject {
  Q_OBJECT
 public:
  explicit TfrExportFilter(QObject* owner = nullptr) : QObject(owner) {}

  // Whether the export asks its options first; the engine has no such
  // dialog here, and the program sets it off, so the export starts at once.
  bool ShowDialog = false;
  // The path being written, set by the export.
  QString FileName;
  // Where the document goes while an export runs.
  QIODevice* Stream = nullptr;

  // The document, in this order: its start, each page, its end. A filter
  // that overrides OnBeginDoc calls this one first.
  virtual void OnBeginDoc() { writeFailed_ = false; }
  virtual void OnPage(const fr::PreparedPage& page) = 0;
  virtual void OnEndDoc() {}

  // The whole document of `pages` as bytes, written as an export writes it.
  QByteArray Render(const QList<fr::PreparedPage>& pages);

  // True once a write to Stream has failed since the document began; the
  // device's errorString() tells why.
  bool WriteFailed() const { return writeFailed_; }

 protected:
  // Writes all of `bytes` to Stream: a short write is taken up again, so
  // that a write that cannot go on leaves its reason in the device.
  void Write(const QByteArray& bytes);

 private:
  bool writeFailed_ = false;
};

namespace fr {

// One line of an object's text where the text export places it, in design
// units.
struct TextLine {
  double x = 0;
  double y = 0;
  QString text;
  ReportFont font;
  QColor color = Qt::black;
};

// The lines of a page that fall on one row, in the order of their left edges.
struct TextRow {
  int row = 0;
  QList<TextLine> lines;
};

// The row of a line at `y`: y / 14 (times the scale), to the nearest whole
// number, an exact half going to the even neighbour.
int RowOf(double y, double scaleY);

// The tab position in twips of a line starting at `x`: x / 1.3 x 20 (times
// the scale), to the nearest whole number.
int TabOf(double x, double scaleX);

// The Windows-1252 byte of `c`, or -1 when the code page has no such
// character.
int Win1252Byte(char16_t c);

// Appends `text` as RTF text: Windows-1252 bytes for the characters the code
// page has (a backslash and the braces escaped with a backslash) and \uN? for
// every other UTF-16 unit, N signed 16-bit.
void AppendRtfText(QByteArray& out, QStringView text);

}  // namespace fr

class TfrTextExport : public TfrExportFilter {
  Q_OBJECT
 public:
  explicit TfrTextExport(QObject* owner = nullptr) : TfrExportFilter(owner) {}
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  bool KillEmptyLines = true;
  bool PageBreaks = true;

  // The rows of a page that hold text, from the top; rows without text are
  // not in the list.
  QList<fr::TextRow> PageRows(const fr::PreparedPage& page) const;

  void OnBeginDoc() override {
    TfrExportFilter::OnBeginDoc();
    firstPage_ = true;
  }
  void OnPage(const fr::PreparedPage& page) override;

 protected:
  // Writes one page's rows; `first` tells whether it is the document's first
  // page.
  virtual void WriteRows(const QList<fr::TextRow>& rows, bool first) = 0;

 private:
  bool firstPage_ = true;
};

class TfrRTFExport : public TfrTextExport {
  Q_OBJECT
 public:
  explicit TfrRTFExport(QObject* owner = nullptr) : TfrTextExport(owner) {}
  // The filter's settings the program leaves at their defaults: no pictures
  // are written (the templates have none), and rows are paragraphs with tab
  // stops rather than table rows.
  bool ExportBitmaps = false;
  bool ConvertToTable = false;

  void OnBeginDoc() override;
  void OnEndDoc() override;

 protected:
  void WriteRows(const QList<fr::TextRow>& rows, bool first) override;

 private:
  int FontIndex(const QString& family);
  int ColorIndex(const QColor& color);

  QList<QString> fonts_;
  QList<QRgb> colors_;
  QByteArray body_;
};
