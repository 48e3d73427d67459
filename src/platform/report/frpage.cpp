/*
 * Turns a report font into Qt fonts at 96 pixels per inch and cuts a memo's text into lines.
 * MeasureFont builds on ScreenFont, which takes its height from FontPixelHeight. WrapLines
 * measures with MeasureFont, so code that places the lines must use the same font, or they come
 * out wider or narrower than the wrap found them.
 */
#include "frpage.h"

#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>

#include <cmath>

namespace fr {

int FontPixelHeight(const ReportFont& font) { return int(std::lround(font.pointSize * 96.0 / 72.0)); }

QFont ScreenFont(const ReportFont& font) {
  QFont f(font.family);
  f.setPixelSize(FontPixelHeight(font));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QFont MeasureFont(const ReportFont& font) {
  QFont f = ScreenFont(font);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

QStringList WrapLines(const MemoView& memo) {
  QStringList out;
  if (memo.text.isEmpty()) return out;

  // A run counts as one break: "a\r\n\r\nb" gives two lines with no blank one between.
  static const QRegularExpression kBreaks(QStringLiteral("[\\r\\n]+"));
  QStringList paragraphs = memo.text.split(kBreaks);
  if (paragraphs.size() > 1 && paragraphs.back().isEmpty()) paragraphs.removeLast();

  const QFontMetrics fm(MeasureFont(memo.font));
  const double width = memo.box.width() - 2 * memo.gapX;

  for (const QString& para : paragraphs) {
    if (!memo.wordWrap || fm.horizontalAdvance(para) <= width) {
      out << para;
      continue;
    }
    qsizetype start = 0;
    while (start < para.size()) {
      // The first character that no longer fits on this line.
      qsizetype end = start;
      while (end < para.size() && fm.horizontalAdvance(para.mid(start, end - start + 1)) <= width) ++end;
      if (end == para.size()) {
        out << para.mid(start);
        break;
      }
      qsizetype blank = -1;
      // The search begins at the character that overflowed, since a blank there is dropped and
      // needs no room: with space for three characters, "abc de" has end 3 and gives "abc", then
      // "de".
      for (qsizetype i = end; i > start; --i) {
        if (para[i] == QLatin1Char(' ')) {
          blank = i;
          break;
        }
      }
      if (blank > start) {
        out << para.mid(start, blank - start);
        start = blank + 1;
      } else {
        if (end == start) end = start + 1;  // at least one character per line
        out << para.mid(start, end - start);
        start = end;
      }
    }
  }
  return out;
}

}  // namespace fr
