#include "pixelfonts.h"

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QStringList>
#include <QVariant>
#include <QWidget>

QFont ParsePixelFont(const QString& spec, const QFont& base) {
  QFont f = base;
  f.setBold(false);
  f.setItalic(false);
  f.setUnderline(false);
  QStringList family;
  for (const QString& word : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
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
  if (!family.isEmpty()) f.setFamilies({family.join(QLatin1Char(' '))});
  return f;
}

PixelFontScope::PixelFontScope() { QCoreApplication::instance()->installEventFilter(this); }

PixelFontScope::~PixelFontScope() { QCoreApplication::instance()->removeEventFilter(this); }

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
    }
  }
  return false;
}
