#pragma once
// WindowsShownDuring: runs an action (a click that may open a dialog) and
// notes every window other than `main` and the report's progress window that
// came up meanwhile; a dialog among them is rejected, so the action returns.
//
//   const QStringList shown = qvtest::WindowsShownDuring(w.get(), [&] {
//     QTest::mouseClick(w->PrintBtn, Qt::LeftButton);
//   });
//   EXPECT_TRUE(shown.isEmpty());
//
// The classes of those windows come back, in the order they were seen.
#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "frprogress.h"

namespace qvtest {

template <typename Action>
QStringList WindowsShownDuring(QWidget* main, Action&& action) {
  QStringList shown;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top == main || !top->isVisible() || qobject_cast<TfrProgressForm*>(top)) continue;
      shown << QString::fromLatin1(top->metaObject()->className());
      if (auto* d = qobject_cast<QDialog*>(top)) d->reject();
    }
  });
  watch.start(0);
  action();
  watch.stop();
  return shown;
}

}  // namespace qvtest
