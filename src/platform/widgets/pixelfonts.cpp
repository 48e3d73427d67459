#include "pixelfonts.h"

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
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
      // Only a field the user types into can hold characters that the font
      // lacks; every other control shows the program's own texts, drawn in
      // their font alone, without looking through the system for fallbacks.
      auto* edit = qobject_cast<QLineEdit*>(w);
      auto* memo = qobject_cast<QPlainTextEdit*>(w);
      const bool typedInto = (edit && !edit->isReadOnly()) || (memo && !memo->isReadOnly());
      f.setStyleStrategy(typedInto ? QFont::PreferDefault : QFont::NoFontMerging);
      w->setFont(f);
    }
  }
  return false;
}
