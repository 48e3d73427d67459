// Print with no printer installed: the page is prepared, then the command
// ends without a dialog or a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>

#include <memory>

#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"
#include "errorbox.h"
#include "frclass.h"
#include "frprogress.h"
#include "mainwindow_fixture.h"
#include "messagebox.h"
#include "messagebox_capture.h"
#include "other_windows.h"

namespace {

TEST(NoPrinter, PrintShowsNoDialogAndNoMessage) {
  ASSERT_TRUE(QPrinterInfo::availablePrinters().isEmpty()) << "the test's print server must not exist";
  qvtest::MessageBoxCapture boxes;
  std::unique_ptr<TCalcFrm> w;
  ASSERT_TRUE(qvtest::MakeShownMainWindow(w));
  w->Data->setText(QStringLiteral("abc"));

  // Any window but the progress window that comes up is noted and closed.
  const QStringList shown =
      qvtest::WindowsShownDuring(w.get(), [&] { QTest::mouseClick(w->PrintBtn, Qt::LeftButton); });

  EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();
  EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(u',').toStdString();
  EXPECT_EQ(w->frReport1->PreparedPages().size(), 1) << "the page was prepared";
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Total->text(), QStringLiteral("6"));
}

}  // namespace
