// Copy and paste through a real X server's clipboard, read and written by
// another program (xclip).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <memory>

#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"

namespace {

// Runs xclip while the event loop keeps serving the clipboard.
QByteArray RunXclip(const QStringList& args, const QByteArray& input = {}) {
  QProcess p;
  p.start(QStringLiteral("xclip"), args);
  if (!p.waitForStarted(5000)) return "<xclip did not start>";
  if (!input.isNull()) {
    p.write(input);
    p.closeWriteChannel();
  }
  QElapsedTimer t;
  t.start();
  while (p.state() != QProcess::NotRunning && t.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    p.waitForFinished(20);
  }
  return p.readAllStandardOutput();
}

class X11Clipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    w = std::make_unique<TCalcFrm>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  std::unique_ptr<TCalcFrm> w;
};

TEST_F(X11Clipboard, AnotherProgramReadsExactlyWhatCopyWrote) {
  w->Data->setText(QStringLiteral("F\u00eate hope"));
  QTest::mouseClick(w->CopyBtn, Qt::LeftButton);
  const QByteArray got =
      RunXclip({QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                QStringLiteral("UTF8_STRING")});
  const QByteArray expected =
      "F\xc3\xaate hope     Total: 234\r\n"
      " 200. Irresolution.\r\n"
      "  34. Suffering, trouble of mind.\r\n";
  EXPECT_EQ(got.toStdString(), expected.toStdString());
}

TEST_F(X11Clipboard, PasteTakesTheTextAnotherProgramOffers) {
  RunXclip({QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
           QByteArray("F\xc3\xaate\r\nsecond line"));
  // Wait until the toolkit has seen the new owner of the clipboard.
  QElapsedTimer t;
  t.start();
  while (QGuiApplication::clipboard()->text() != QStringLiteral("F\u00eate\r\nsecond line") && t.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  QTest::mouseClick(w->PasteBtn, Qt::LeftButton);
  EXPECT_EQ(w->Data->text(), QStringLiteral("F\u00eate"));
  EXPECT_EQ(w->Total->text(), QStringLiteral("111"));
}

TEST_F(X11Clipboard, AMiddleClickPastesThePrimarySelectionByThePasteRule) {
  RunXclip({QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("primary")},
           QByteArray("hope\ndef ghi"));
  QElapsedTimer t;
  t.start();
  while (QGuiApplication::clipboard()->text(QClipboard::Selection) != QStringLiteral("hope\ndef ghi") &&
         t.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  // The press puts the caret at the end of the name, where the text goes.
  const QPoint end(w->Data->width() - 4, w->Data->height() / 2);
  w->Data->setText(QStringLiteral("x"));
  QTest::mouseClick(w->Data, Qt::MiddleButton, {}, end);
  EXPECT_EQ(w->Data->text().toStdString(), "xhope");
  EXPECT_EQ(w->Total->text().toInt(), TotalValue);
  // Near the limit only what fits goes in.
  w->Data->setText(QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijk"));
  QTest::mouseClick(w->Data, Qt::MiddleButton, {}, end);
  EXPECT_EQ(w->Data->text().toStdString(), "abcdefghijklmnopqrstuvwxyzabcdefghijkhop");
}

}  // namespace
