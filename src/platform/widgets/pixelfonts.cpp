#include "pixelfonts.h"

#include <QApplication>
#include <QDynamicPropertyChangeEvent>
#include <QFontDatabase>
#include <QStringList>
#include <QVariant>
#include <QWidget>

void SubstituteWindowFonts() {
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Courier New"),
                             {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
  QFont::insertSubstitutions(QStringLiteral("Arial"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

QString InstalledFamily(const QString& family) {
  // A family the system lacks would send the font database looking through
  // every installed font for the nearest one; the substitutes named for it
  // are tried first.
  static const QStringList installed = QFontDatabase::families();
  auto find = [](const QString& name) -> qsizetype {
    for (qsizetype i = 0; i < installed.size(); ++i)
      if (installed[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  };
  if (find(family) >= 0) return family;
  for (const QString& substitute : QFont::substitutes(family))
    if (const qsizetype i = find(substitute); i >= 0) return installed[i];
  return family;
}

QFont ParsePixelFont(const QString& description, const QFont& base) {
  QFont f = base;
  f.setBold(false);
  f.setItalic(false);
  f.setUnderline(false);
  QStringList family;
  for (const QString& word : description.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (word == QLatin1String("bold")) {
      f.setBold(true);
    } else if (word == QLatin1String("italic")) {
      f.setItalic(true);
    } else if (word == QLatin1String("underline")) {
      f.setUnderline(true);
    } else if (word.endsWith(QLatin1String("px")) && word.chopped(2).toInt() > 0) {
      f.setPixelSize(word.chopped(2).toInt());
    } else {
      family << word;
    }
  }
  if (!family.isEmpty()) f.setFamilies({InstalledFamily(family.join(QLatin1Char(' ')))});
  return f;
}

PixelFontScope::PixelFontScope() : appFont_(QApplication::font()) {
  QCoreApplication::instance()->installEventFilter(this);
}

PixelFontScope::~PixelFontScope() {
  QCoreApplication::instance()->removeEventFilter(this);
  if (windowFontSet_) QApplication::setFont(appFont_);
}

bool PixelFontScope::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DynamicPropertyChange &&
      static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "pixelFont") {
    if (auto* w = qobject_cast<QWidget*>(watched)) {
      QFont f = ParsePixelFont(w->property("pixelFont").toString(), w->font());
      // The program's own texts are drawn in their font alone, without
      // looking through the system for fallback fonts; a field that the user
      // types into asks for them once it holds a character its font lacks.
      f.setStyleStrategy(QFont::NoFontMerging);
      w->setFont(f);
      // While the window is built its font is the default one too: some
      // controls lay out text in the default font before they take their own.
      if (w->isWindow() && !windowFontSet_) {
        windowFontSet_ = true;
        QApplication::setFont(f);
      }
    }
  }
  return false;
}
