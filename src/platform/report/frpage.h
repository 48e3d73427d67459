#pragma once
// Pages as the report engine lays them out. Positions and sizes are in report
// units of 1/91.6256 inch (93/1.015 to the inch), from the paper's top-left
// corner.
#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QFont;

namespace fr {

constexpr double kUnitsPerInch = 93.0 / 1.015;

struct ReportFont {
  QString family;
  int pointSize = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool ansiCharset = false;  // the ANSI character set, else the default set
};

enum class HAlign { Left, Right, Center };

// A text object: its box, font and text (with its variables filled in on a
// prepared page).
struct MemoView {
  QString name;
  QRectF box;
  QString text;
  ReportFont font;
  QColor color = Qt::black;
  HAlign align = HAlign::Left;
  double gapX = 2;         // inner gap at the left and at the right
  double gapY = 1;         // inner gap at the top
  double lineSpacing = 2;  // extra space between lines
  bool wordWrap = true;
};

// A horizontal rule.
struct LineView {
  QString name;
  QRectF box;  // height 0 for a horizontal rule
  QColor color = Qt::black;
  double width = 2;
};

struct PreparedPage {
  QSizeF size;  // the paper, in units
  QList<MemoView> memos;
  QList<LineView> lines;
};

// Height of one line of a font at 96 pixels per inch: the point size x 96/72,
// to the nearest whole number (19 for 14 points).
int FontPixelHeight(const ReportFont& font);

// The font at 96 pixels per inch in its design widths (a 14-point Courier New
// character is about 11.4 pixels).
QFont ScreenFont(const ReportFont& font);

// The font as the screen measures it at 96 pixels per inch: every character
// a whole number of pixels wide (a 14-point Courier New character is 11
// pixels, so a 40-character name fills 440 of them). The engine wraps, places
// and prints text in this measure.
QFont MeasureFont(const ReportFont& font);

// The lines of a memo's text: broken at each run of CR and LF characters and
// word-wrapped to the box's width less its two side gaps, measured in the
// font at 96 pixels per inch in whole pixels per character, as the screen
// draws it. A line breaks at
// the last blank that still fits (the blank is dropped); a word wider than
// the line is cut at the character that would overflow.
QStringList WrapLines(const MemoView& memo);

}  // namespace fr
