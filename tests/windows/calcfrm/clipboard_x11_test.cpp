// Copy and paste through a real X server's clipboard, read and written by
// another program (xclip).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"
#include "mainwindow_fixture.h"
#include "waiting.h"

namespace {

// Runs xclip while the event loop keeps serving the clipboard.
QByteArray RunXclip(const QStringList& args, const QByteArray& input = {}) {
  QProcess p;
  p.start(QStringLiteral("xclip"), args);
  if (!p.waitForStarted(qvtest::kDeadlineMs)) return "<xclip did not start>";
  if (!input.isNull()) {
    p.write(input);
    p.closeWriteChannel();
  }
  QDeadlineTimer deadline(qvtest::kDeadlineMs);
  while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    p.waitForFinished(20);
  }
  return p.readAllStandardOutput();
}

QByteArray ReadClipboardWithXclip() {
  return RunXclip({QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                   QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
}

class X11Clipboard : public qvtest::MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ShowMainWindow();
  }
};

TEST_F(X11Clipboard, AnotherProgramReadsExactlyWhatCopyWrote) {
  w->Data->setText(QStringLiteral("F\u00eate hope"));
  QTest::mouseClick(w->CopyBtn, Qt::LeftButton);
  const QByteArray expected =
      "F\xc3\xaate hope     Total: 234\r\n"
      " 200. Irresolution.\r\n"
      "  34. Suffering, trouble of mind.\r\n";
  EXPECT_EQ(ReadClipboardWithXclip(), expected);
}

TEST_F(X11Clipboard, PasteTakesTheTextAnotherProgramOffers) {
  // What this program put there before, starting as xclip's text does, must
  // not pass for it.
  QGuiApplication::clipboard()->setText(QStringLiteral("F\u00eate hope     Total: 234\r\n"));

  const QByteArray offered("F\xc3\xaate\r\nsecond line");
  RunXclip({QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")}, offered);
  // xclip takes the selection in a child of its own once the command has
  // returned: wait until the clipboard holds exactly what it offers.
  ASSERT_TRUE(qvtest::WaitFor([&] { return ReadClipboardWithXclip() == offered; }));
  ASSERT_TRUE(
      qvtest::WaitFor([&] { return QGuiApplication::clipboard()->text() == QString::fromUtf8(offered); }));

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
