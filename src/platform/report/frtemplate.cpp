/*
 * Turns the JSON text of a report template into a ReportTemplate, or throws TemplateError with a
 * message that names the object at fault. ParseTemplate checks the header, then the page size, and
 * only then reads margins, objects and dictionary, because the numbers of the margins and objects
 * are checked against that size. ReadObjects sorts the entries into memos, lines and bands and
 * calls itself once more for what a band holds. The small readers at the top share one rule: a
 * missing key takes its fallback unless it is required, and a value of the wrong type is refused.
 */
#include "frtemplate.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace fr {

namespace {

// Being noreturn, it lets the readers below check a value and go straight on to use it, with no
// return after a failure.
[[noreturn]] void Fail(const QString& message) { throw TemplateError(message); }

// The largest page the engine lays out: 100 inches a side. Every position,
// size, gap and line width of an object lies within the page, and a font is
// 1 to 1000 points, so that whatever a template holds turns into whole
// numbers and rows without overflow and into pages of a bounded size.
constexpr double kMaxPageSide = 100 * kUnitsPerInch;
constexpr double kMinFontSize = 1;
constexpr double kMaxFontSize = 1000;

// The page that the numbers of a template's objects must lie within.
struct PageBounds {
  double width = 0;
  double height = 0;
};

// Used for messages only. A name that is missing or not a string reads as empty here and gives "an
// object", so this works even before the name itself has been checked.
QString Where(const QJsonObject& o) {
  const QString name = o.value(QLatin1String("name")).toString();
  return name.isEmpty() ? QStringLiteral("an object") : QStringLiteral("object \"%1\"").arg(name);
}

double Number(const QJsonObject& o, const char* key, double fallback, bool required = false) {
  const QJsonValue v = o.value(QLatin1String(key));
  // Undefined means that the key is absent. An explicit null is not undefined, so it gets no
  // fallback and fails the type check below.
  if (v.isUndefined()) {
    if (required) Fail(QStringLiteral("%1 has no \"%2\"").arg(Where(o), QLatin1String(key)));
    return fallback;
  }
  if (!v.isDouble()) Fail(QStringLiteral("\"%1\" of %2 is not a number").arg(QLatin1String(key), Where(o)));
  return v.toDouble();
}

QString Text(const QJsonObject& o, const char* key, const QString& fallback = QString()) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isUndefined()) return fallback;
  if (!v.isString()) Fail(QStringLiteral("\"%1\" of %2 is not a text").arg(QLatin1String(key), Where(o)));
  return v.toString();
}

bool Flag(const QJsonObject& o, const char* key, bool fallback) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isUndefined()) return fallback;
  if (!v.isBool())
    Fail(QStringLiteral("\"%1\" of %2 is not true or false").arg(QLatin1String(key), Where(o)));
  return v.toBool();
}

QColor Colour(const QJsonObject& o, const QColor& fallback) {
  const QJsonValue v = o.value(QLatin1String("color"));
  if (v.isUndefined()) return fallback;
  const QColor c = QColor::fromString(v.toString());
  // A value that is not a string reads as an empty text above, so the type is tested here as well,
  // and both mistakes give the same message.
  if (!v.isString() || !c.isValid()) Fail(QStringLiteral("\"color\" of %1 is not a colour").arg(Where(o)));
  return c;
}

// A number of an object that lies from 0 to `limit` (a page's width or
// height); NaN lies nowhere.
double Within(const QJsonObject& o, const char* key, double fallback, double limit, bool required = false) {
  // A fallback goes through the range check too: on a page 1.5 units wide, a memo without "gapX"
  // takes 2 and is refused.
  const double v = Number(o, key, fallback, required);
  if (!(v >= 0 && v <= limit))
    Fail(QStringLiteral("\"%1\" of %2 lies outside the page").arg(QLatin1String(key), Where(o)));
  return v;
}

// Each of the four numbers is required and is checked alone, not as a sum: on a page 600 wide, x
// 500 with width 500 passes, though the right edge lies at 1000.
QRectF Box(const QJsonObject& o, const PageBounds& page) {
  return QRectF(Within(o, "x", 0, page.width, true), Within(o, "y", 0, page.height, true),
                Within(o, "width", 0, page.width, true), Within(o, "height", 0, page.height, true));
}

MemoView ReadMemo(const QJsonObject& o, const PageBounds& page) {
  MemoView m;
  m.name = Text(o, "name");
  m.box = Box(o, page);

  const QJsonValue text = o.value(QLatin1String("text"));
  if (text.isArray()) {
    QStringList lines;
    for (const QJsonValue& line : text.toArray()) {
      if (!line.isString()) Fail(QStringLiteral("a line of \"text\" of %1 is not a text").arg(Where(o)));
      lines << line.toString();
    }
    // WrapLines breaks at CR and LF, so each entry that is not empty starts a line of its own, and
    // one that is too wide may still be wrapped further.
    m.text = lines.join(QStringLiteral("\r\n"));
  } else if (text.isString()) {
    m.text = text.toString();
  } else if (!text.isUndefined()) {
    Fail(QStringLiteral("\"text\" of %1 is neither a text nor a list of lines").arg(Where(o)));
  }

  const QJsonValue fontValue = o.value(QLatin1String("font"));
  if (!fontValue.isUndefined()) {
    if (!fontValue.isObject()) Fail(QStringLiteral("\"font\" of %1 is not an object").arg(Where(o)));
    const QJsonObject f = fontValue.toObject();
    m.font.family = Text(f, "name", QStringLiteral("Arial"));
    const double size = Number(f, "size", 10);
    // Tested before the cast below, so the size fits an int and cannot become 0. The negated form
    // would refuse NaN as well.
    if (!(size >= kMinFontSize && size <= kMaxFontSize))
      Fail(QStringLiteral("the font size of %1 is not from %2 to %3 points")
               .arg(Where(o))
               .arg(kMinFontSize)
               .arg(kMaxFontSize));
    // The fraction is cut off, not rounded: 10.7 points become 10.
    m.font.pointSize = int(size);
    m.font.bold = Flag(f, "bold", false);
    m.font.italic = Flag(f, "italic", false);
    m.font.underline = Flag(f, "underline", false);
    const QString charset = Text(f, "charset", QStringLiteral("default"));
    if (charset != QLatin1String("ansi") && charset != QLatin1String("default"))
      Fail(QStringLiteral("unknown charset \"%1\" of %2").arg(charset, Where(o)));
    m.font.ansiCharset = charset == QLatin1String("ansi");
  } else {
    // Without a "font" the other fields keep the defaults of ReportFont: 10 points, no style and
    // the default character set, the same as the fallbacks above.
    m.font.family = QStringLiteral("Arial");
  }

  const QString align = Text(o, "align", QStringLiteral("left"));
  if (align == QLatin1String("left"))
    m.align = HAlign::Left;
  else if (align == QLatin1String("right"))
    m.align = HAlign::Right;
  else if (align == QLatin1String("center"))
    m.align = HAlign::Center;
  else
    Fail(QStringLiteral("unknown alignment \"%1\" of %2").arg(align, Where(o)));

  m.color = Colour(o, Qt::black);
  m.gapX = Within(o, "gapX", 2, page.width);
  m.gapY = Within(o, "gapY", 1, page.height);
  m.lineSpacing = Within(o, "lineSpacing", 2, page.height);
  m.wordWrap = Flag(o, "wordWrap", true);
  return m;
}

LineView ReadLine(const QJsonObject& o, const PageBounds& page) {
  LineView l;
  l.name = Text(o, "name");
  l.box = Box(o, page);
  l.color = Colour(o, Qt::black);
  // The shorter side is the limit, so a rule is no thicker than the page in either direction: at
  // most 600 on a page of 600 by 800.
  l.width = Within(o, "lineWidth", 2, std::min(page.width, page.height));
  return l;
}

// Reads the memos and lines of an object list; bands only where allowed.
void ReadObjects(const QJsonValue& value, const PageBounds& page, QList<MemoView>& memos,
                 QList<LineView>& lines, QList<TemplateBand>* bands) {
  // A missing list counts as an empty one, both for the page and for a band.
  if (value.isUndefined()) return;
  if (!value.isArray()) Fail(QStringLiteral("\"objects\" is not a list"));
  for (const QJsonValue& v : value.toArray()) {
    if (!v.isObject()) Fail(QStringLiteral("an entry of \"objects\" is not an object"));
    const QJsonObject o = v.toObject();
    // A missing type reads as an empty text and ends in the unknown type failure below.
    const QString type = Text(o, "type");
    if (type == QLatin1String("memo")) {
      memos << ReadMemo(o, page);
    } else if (type == QLatin1String("line")) {
      lines << ReadLine(o, page);
    } else if (type == QLatin1String("band")) {
      // The null list passed for a band's own objects is what stops nesting, so the recursion goes
      // one level deep at most.
      if (!bands) Fail(QStringLiteral("%1: a band cannot lie inside a band").arg(Where(o)));
      TemplateBand b;
      b.name = Text(o, "name");
      const QString kind = Text(o, "band");
      if (kind != QLatin1String("pageFooter"))
        Fail(QStringLiteral("unknown band kind \"%1\" of %2").arg(kind, Where(o)));
      b.box = Box(o, page);
      // The objects of a band are checked against the whole page, not against the band's box.
      ReadObjects(o.value(QLatin1String("objects")), page, b.memos, b.lines, nullptr);
      *bands << b;
    } else {
      Fail(QStringLiteral("unknown object type \"%1\" of %2").arg(type, Where(o)));
    }
  }
}

}  // namespace

// The template is built in a local value and returned only at the end, so a failure at any step
// leaves the caller with no half-read result.
ReportTemplate ParseTemplate(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError)
    Fail(QStringLiteral("not a report template: %1 at offset %2").arg(error.errorString()).arg(error.offset));
  if (!doc.isObject()) Fail(QStringLiteral("not a report template"));
  const QJsonObject root = doc.object();
  if (root.value(QLatin1String("format")).toString() != QLatin1String("quellor-report"))
    Fail(QStringLiteral("not a report template: \"format\" is not \"quellor-report\""));
  // toInt gives 0 for a missing version, for a text such as "1" and for a fraction such as 1.5, so
  // only the number 1 passes.
  if (root.value(QLatin1String("version")).toInt() != 1)
    Fail(QStringLiteral("unsupported report template version"));

  ReportTemplate t;
  const QJsonValue pageValue = root.value(QLatin1String("page"));
  if (!pageValue.isObject()) Fail(QStringLiteral("the template has no \"page\""));
  const QJsonObject page = pageValue.toObject();
  t.size = QSizeF(Number(page, "width", 0, true), Number(page, "height", 0, true));
  // Zero and negative sides are refused here, before they can become the limits that Within
  // compares with.
  if (!(t.size.width() > 0 && t.size.height() > 0)) Fail(QStringLiteral("the page has no size"));
  // The limit is about 9162.6 units; a side of exactly that length is still accepted.
  if (t.size.width() > kMaxPageSide || t.size.height() > kMaxPageSide)
    Fail(QStringLiteral("the page is larger than 100 inches a side"));
  const PageBounds bounds{t.size.width(), t.size.height()};

  const QJsonValue marginsValue = page.value(QLatin1String("margins"));
  if (!marginsValue.isUndefined()) {
    if (!marginsValue.isObject()) Fail(QStringLiteral("\"margins\" is not an object"));
    const QJsonObject m = marginsValue.toObject();
    // QMarginsF takes left, top, right, bottom. Each margin is held to the page's side by itself;
    // their sums are not checked.
    t.margins = QMarginsF(Within(m, "left", 0, bounds.width), Within(m, "top", 0, bounds.height),
                          Within(m, "right", 0, bounds.width), Within(m, "bottom", 0, bounds.height));
  }

  // Passing the band list is what allows bands at this level.
  ReadObjects(page.value(QLatin1String("objects")), bounds, t.memos, t.lines, &t.bands);

  const QJsonValue dictValue = root.value(QLatin1String("dictionary"));
  if (!dictValue.isUndefined()) {
    if (!dictValue.isArray()) Fail(QStringLiteral("\"dictionary\" is not a list"));
    for (const QJsonValue& v : dictValue.toArray()) {
      if (!v.isObject()) Fail(QStringLiteral("an entry of \"dictionary\" is not an object"));
      const QJsonObject o = v.toObject();
      DictionaryEntry e;
      // The presence of "category" decides the kind of entry: its text becomes the name, and any
      // "name" or "value" beside it is ignored. Other entries need a name that is not empty, while
      // a missing value becomes an empty text. Repeated names are not refused here.
      if (o.contains(QLatin1String("category"))) {
        e.category = true;
        e.name = Text(o, "category");
      } else {
        e.name = Text(o, "name");
        if (e.name.isEmpty()) Fail(QStringLiteral("a dictionary entry has no \"name\""));
        e.value = Text(o, "value");
      }
      t.dictionary << e;
    }
  }
  return t;
}

ReportTemplate LoadTemplate(const QString& path) {
  QFile file(path);
  // This failure names the path itself and stays outside the try block, so the path is not put in
  // front twice.
  if (!file.open(QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read the report template %1").arg(path));
  try {
    return ParseTemplate(file.readAll());
  } catch (const TemplateError& e) {
    // Adds the path to a parse failure, giving for example "a.json: the page has no size".
    // Exceptions of other types pass through unchanged.
    Fail(QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what())));
  }
}

}  // namespace fr
