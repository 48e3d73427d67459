// Print with no printer installed: the page is prepared, then the command
// ends without a dialog or a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>

#include <memory>

#include "messagebox.h"
#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"
#include "errorbox.h"
#include "frclass.h"
#include "frprogress.h"

namespace {

TEST(NoPrinter, PrintShowsNoDialogAndNoMessage) {
  ASSERT_TRUE(QPrinterInfo::availablePrinters().isEmpty()) << "the test's print server must not exist";
  QStringList messages;
  SetMessageBoxPresenter([&](const QString&, const QString& t, QMessageBox::Icon) { messages << t; });

  auto w = std::make_unique<TCalcFrm>();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->Data->setText(QStringLiteral("abc"));

  // Any window but the progress window that comes up is noted and closed.
  QStringList shown;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top == w.get() || !top->isVisible() || qobject_cast<TfrProgressForm*>(top)) continue;
      shown << QString::fromLatin1(top->metaObject()->className());
      if (auto* d = qobject_cast<QDialog*>(top)) d->reject();
    }
  });
  watch.start(0);
  QTest::mouseClick(w->PrintBtn, Qt::LeftButton);
  watch.stop();

  EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u',').toStdString();
  EXPECT_EQ(w->frReport1->PreparedPages().size(), 1) << "the page was prepared";
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Total->text(), QStringLiteral("6"));

  SetMessageBoxPresenter(nullptr);
}

}  // namespace
