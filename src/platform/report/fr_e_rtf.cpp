#include "fr_e_rtf.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "frclass.h"
#include "frexportfile.h"
#include "frprogress.h"

namespace {

std::string Utf8(const QString& s) { return s.toUtf8().toStdString(); }

// A path as the user should read it: absolute.
QString FullPath(const QString& path) {
  return QFileInfo(path).isRelative() ? QDir::current().absoluteFilePath(path) : path;
}

constexpr char kCrLf[] = "\r\n";

// The text export's grid: the page is cut into rows 14 design units high, and
// a left edge in design units becomes a tab stop in twips by 1.3 units to the
// point (the engine's round figure for 91.6256 / 72) and 20 twips to the
// point.
constexpr double kRowHeight = 14.0;
constexpr double kUnitsPerPoint = 1.3;
constexpr double kTwipsPerPoint = 20.0;

// The longest line of a table that the RTF readers of the engine's day take;
// a longer table goes on on the next line.
constexpr qsizetype kTableLineLimit = 255;

// The document's margins, in twips, on all four sides: a fixed setting of the
// filter (the page's own margins are not carried over).
constexpr int kMarginTwips = 600;

}  // namespace

EFCreateError::EFCreateError(const QString& path)
    : std::runtime_error(Utf8(QStringLiteral("Cannot create file ") + FullPath(path))) {}

EFWriteError::EFWriteError(const QString& path, const QString& reason)
    : std::runtime_error(
          Utf8(QStringLiteral("Cannot write file ") + FullPath(path) + QStringLiteral(": ") + reason)) {}

QByteArray TfrExportFilter::Render(const QList<fr::PreparedPage>& pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QIODevice* const before = Stream;
  Stream = &buffer;
  OnBeginDoc();
  for (const fr::PreparedPage& page : pages) OnPage(page);
  OnEndDoc();
  Stream = before;
  return bytes;
}

void TfrExportFilter::Write(const QByteArray& bytes) {
  if (writeFailed_) return;
  qsizetype done = 0;
  while (done < bytes.size()) {
    const qint64 n = Stream->write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) {
      writeFailed_ = true;
      return;
    }
    done += qsizetype(n);
  }
}

namespace fr {

int RowOf(double y, double scaleY) {
  // The default rounding mode takes an exact half to the even neighbour.
  return int(std::nearbyint(y * scaleY / kRowHeight));
}

int TabOf(double x, double scaleX) { return int(std::lround(x * scaleX / kUnitsPerPoint * kTwipsPerPoint)); }

int Win1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  // 0x80 to 0x9F; the five holes of the code page are 0.
  static constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       //
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

void AppendRtfText(QByteArray& out, QStringView text) {
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += '\\';
      out += char(c);
    } else if (const int b = Win1252Byte(c); b >= 0) {
      out += char(b);
    } else {
      // Beyond the code page: the reader's Unicode escape, one per UTF-16
      // unit (a surrogate pair for a character beyond the first plane), with
      // "?" for a reader that does not know it.
      out += "\\u";
      out += QByteArray::number(int(std::int16_t(c)));
      out += '?';
    }
  }
}

}  // namespace fr

QList<fr::TextRow> TfrTextExport::PageRows(const fr::PreparedPage& page) const {
  // The export's objects stretch: one whose lines need more room than its box
  // (a name that wraps) grows downwards, and every object below it moves down
  // with it, so that no line of one object lands on another object's row.
  const qsizetype count = page.memos.size();
  QList<QStringList> wrapped(count);
  QList<double> growth(count, 0.0);
  for (qsizetype i = 0; i < count; ++i) {
    const fr::MemoView& memo = page.memos[i];
    wrapped[i] = fr::WrapLines(memo);
    if (wrapped[i].isEmpty()) continue;
    const int height = fr::FontPixelHeight(memo.font);
    const double needed = memo.gapY + double(wrapped[i].size() - 1) * (height + memo.lineSpacing) + height;
    growth[i] = std::max(0.0, needed - memo.box.height());
  }
  // An object keeps its distance below the bottom of each object that lies
  // wholly above it; taken from the top, so that moves add up down the page.
  QList<qsizetype> order(count);
  for (qsizetype i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
    return page.memos[a].box.top() < page.memos[b].box.top();
  });
  QList<double> shift(count, 0.0);
  for (qsizetype k = 0; k < count; ++k) {
    const qsizetype i = order[k];
    for (qsizetype l = 0; l < k; ++l) {
      const qsizetype j = order[l];
      if (page.memos[j].box.bottom() <= page.memos[i].box.top())
        shift[i] = std::max(shift[i], shift[j] + growth[j]);
    }
  }

  std::map<int, QList<fr::TextLine>> rows;
  for (qsizetype m = 0; m < count; ++m) {
    const fr::MemoView& memo = page.memos[m];
    const QStringList& lines = wrapped[m];
    const double step = fr::FontPixelHeight(memo.font) + memo.lineSpacing;
    std::optional<QFontMetrics> fm;  // measured only for aligned text
    if (memo.align != fr::HAlign::Left) fm.emplace(fr::MeasureFont(memo.font));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // A line without text shows nothing: it places nothing on its row.
      if (lines[i].isEmpty()) continue;
      fr::TextLine line;
      line.y = memo.box.y() + shift[m] + memo.gapY + double(i) * step;
      switch (memo.align) {
        case fr::HAlign::Left:
          line.x = memo.box.x() + memo.gapX;
          break;
        case fr::HAlign::Right:
          line.x = memo.box.right() - memo.gapX - fm->horizontalAdvance(lines[i]);
          break;
        case fr::HAlign::Center:
          line.x = memo.box.x() + (memo.box.width() - fm->horizontalAdvance(lines[i])) / 2;
          break;
      }
      line.text = lines[i];
      line.font = memo.font;
      line.color = memo.color;
      rows[fr::RowOf(line.y, ScaleY)].append(line);
    }
  }
  QList<fr::TextRow> out;
  for (auto& [row, lines] : rows) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const fr::TextLine& a, const fr::TextLine& b) { return a.x < b.x; });
    out.append(fr::TextRow{row, lines});
  }
  return out;
}

void TfrTextExport::OnPage(const fr::PreparedPage& page) {
  WriteRows(PageRows(page), firstPage_);
  firstPage_ = false;
}

namespace {

// Adds `entry` to a table's line, ending the line first when the entry would
// bring it to kTableLineLimit characters or more.
void AppendEntry(QByteArray& out, QByteArray& line, const QByteArray& entry) {
  if (line.size() + entry.size() >= kTableLineLimit) {
    out += line;
    out += kCrLf;
    line.clear();
  }
  line += entry;
}

}  // namespace

void TfrRTFExport::OnBeginDoc() {
  TfrTextExport::OnBeginDoc();
  fonts_.clear();
  colors_.clear();
  body_.clear();
}

int TfrRTFExport::FontIndex(const QString& family) {
  qsizetype i = fonts_.indexOf(family);
  if (i < 0) {
    i = fonts_.size();
    fonts_.append(family);
  }
  return int(i);
}

int TfrRTFExport::ColorIndex(const QColor& color) {
  const QRgb rgb = color.rgb();
  qsizetype i = colors_.indexOf(rgb);
  if (i < 0) {
    i = colors_.size();
    colors_.append(rgb);
  }
  return int(i) + 1;  // entry 0 is the reader's automatic colour
}

void TfrRTFExport::WriteRows(const QList<fr::TextRow>& rows, bool first) {
  QByteArray& b = body_;
  if (!first && PageBreaks) {
    b += "\\page";
    b += kCrLf;
  }
  if (rows.isEmpty()) return;

  auto row = rows.cbegin();
  for (int r = std::min(0, rows.front().row); r <= rows.back().row; ++r) {
    if (row->row != r) {
      if (!KillEmptyLines) {
        b += "{\\pard \\par}";
        b += kCrLf;
      }
      continue;
    }
    b += "\\pard";
    for (const fr::TextLine& line : row->lines) {
      b += "\\tx";
      b += QByteArray::number(fr::TabOf(line.x, ScaleX));
    }
    b += '{';
    const fr::TextLine* prev = nullptr;
    int prevFont = -1, prevColor = -1;
    for (const fr::TextLine& line : row->lines) {
      const int font = FontIndex(line.font.family);
      const int color = ColorIndex(line.color);
      const fr::ReportFont& f = line.font;
      b += "\\tab";
      if (!prev || font != prevFont) b += "\\f" + QByteArray::number(font);
      if (!prev || f.pointSize != prev->font.pointSize) b += "\\fs" + QByteArray::number(2 * f.pointSize);
      if (prev ? f.bold != prev->font.bold : f.bold) b += f.bold ? "\\b" : "\\b0";
      if (prev ? f.italic != prev->font.italic : f.italic) b += f.italic ? "\\i" : "\\i0";
      if (prev ? f.underline != prev->font.underline : f.underline) b += f.underline ? "\\ul" : "\\ul0";
      if (!prev || color != prevColor) b += "\\cf" + QByteArray::number(color);
      b += ' ';
      fr::AppendRtfText(b, line.text);
      prev = &line;
      prevFont = font;
      prevColor = color;
    }
    b += "\\par}";
    b += kCrLf;
    ++row;
  }
}

void TfrRTFExport::OnEndDoc() {
  QByteArray out = "{\\rtf1\\ansi";
  out += kCrLf;
  const QByteArray margin = QByteArray::number(kMarginTwips);
  out += "\\margl" + margin + "\\margr" + margin + "\\margt" + margin + "\\margb" + margin;
  out += kCrLf;

  QByteArray line = "{\\fonttbl";
  for (qsizetype i = 0; i < fonts_.size(); ++i) {
    QByteArray entry = "{\\f" + QByteArray::number(i) + ' ';
    fr::AppendRtfText(entry, fonts_[i]);
    entry += '}';
    AppendEntry(out, line, entry);
  }
  out += line + '}' + kCrLf;

  line = "{\\colortbl;";
  for (QRgb c : colors_) {
    AppendEntry(out, line,
                "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
                    QByteArray::number(qBlue(c)) + ';');
  }
  out += line + '}' + kCrLf;

  // A last empty paragraph, and the document's end.
  static constexpr char kEnd[] = "\\par}";
  out.reserve(out.size() + body_.size() + qsizetype(sizeof kEnd) - 1);
  out += body_;
  out += kEnd;
  Write(out);
  body_.clear();
}

void TfrReport::ExportTo(TfrExportFilter* filter, const QString& fileName) {
  filter->FileName = fileName;
  // Written beside the chosen name and put in its place only when complete;
  // a name that holds anything but a regular file cannot be created.
  fr::ExportFile file(fileName);
  if (!file.Open()) throw EFCreateError(fileName);

  {
    struct StreamScope {
      TfrExportFilter* filter;
      ~StreamScope() { filter->Stream = nullptr; }
    } scope{filter};
    const auto progress = fr::StartProgress(ShowProgress, QStringLiteral("Exporting report"));
    filter->Stream = &file.Device();
    filter->OnBeginDoc();
    for (qsizetype i = 0; i < pages_.size(); ++i) {
      if (progress) progress->SetPage(int(i) + 1);
      filter->OnPage(pages_[i]);
      // Cancel leaves out the pages not yet written; the document still ends.
      if (progress && progress->Cancelled()) break;
    }
    filter->OnEndDoc();
  }  // the progress window closes before any error is shown

  // A write that failed (the disk full) must not let the incomplete file take
  // the name.
  if (filter->WriteFailed()) {
    const QString reason = file.Device().errorString();
    file.Cancel();
    throw EFWriteError(fileName, reason);
  }
  if (!file.Commit()) throw EFWriteError(fileName, file.ErrorString());
}
