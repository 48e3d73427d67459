// The links window shown modally from the main window's Internet button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"
#include "inet.h"
#include "mainwindow_fixture.h"
#include "ovcurl.h"
#include "waiting.h"

namespace {

// The program's two windows, as start-up creates them.
class ModalShowingTest : public ::testing::Test {
 public:
  void SetUp() override {
    TOvcURL::SetOpener([](const QString&) { return true; });
    InternetFrm = new TInternetFrm;
    ASSERT_TRUE(qvtest::MakeShownMainWindow(calc));
  }
  void TearDown() override {
    delete InternetFrm;
    InternetFrm = nullptr;
    calc.reset();
    TOvcURL::SetOpener(nullptr);
  }

  // A click as the window system delivers it, subject to modal blocking.
  void ClickOnMain(QWidget* w) {
    QTest::mouseClick(calc->windowHandle(), Qt::LeftButton, {}, w->mapTo(calc.get(), w->rect().center()));
  }

  std::unique_ptr<TCalcFrm> calc;
};

TEST_F(ModalShowingTest, InternetButtonShowsTheLinksWindowModallyUntilEsc) {
  QTest::keyClicks(calc->Data, QStringLiteral("abc"));
  const QString total = calc->Total->text();
  ASSERT_NE(total, QStringLiteral("0"));

  bool wasShown = false, wasModal = false, forced = false;
  QSignalSpy clearPressed(calc->ClearBtn, &QPushButton::pressed);
  QSignalSpy internetPressed(calc->InternetBtn, &QPushButton::pressed);
  QTimer::singleShot(0, [&] {
    wasShown = InternetFrm->isVisible() && QTest::qWaitForWindowActive(InternetFrm, qvtest::kDeadlineMs);
    wasModal = QApplication::activeModalWidget() == InternetFrm;
    // The main window takes neither the mouse nor keys meanwhile.
    ClickOnMain(calc->ClearBtn);
    ClickOnMain(calc->InternetBtn);
    QTest::keyClick(calc->windowHandle(), Qt::Key_X);
    QApplication::processEvents();
    QTest::keyClick(InternetFrm->windowHandle(), Qt::Key_Escape);
  });
  // Should Esc not close it, the window is closed after a long while and the
  // test fails instead of hanging; the timer goes with the test.
  QTimer safetyNet;
  safetyNet.setSingleShot(true);
  QObject::connect(&safetyNet, &QTimer::timeout, [&] {
    if (InternetFrm->isVisible()) {
      forced = true;
      InternetFrm->done(0);
    }
  });
  safetyNet.start(qvtest::kDeadlineMs);
  internetPressed.clear();
  ClickOnMain(calc->InternetBtn);  // returns once the links window has closed

  EXPECT_FALSE(forced) << "Esc did not close the links window";
  EXPECT_TRUE(wasShown);
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(clearPressed.count(), 0);
  EXPECT_EQ(internetPressed.count(), 1);  // only the click that opened it
  EXPECT_FALSE(InternetFrm->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(calc->Data->text(), QStringLiteral("abc"));
  EXPECT_EQ(calc->Total->text(), total);

  // The same window shows again at the next click.
  TInternetFrm* same = InternetFrm;
  QTimer::singleShot(0, [&] {
    wasShown = InternetFrm->isVisible();
    InternetFrm->Button1->click();
  });
  ClickOnMain(calc->InternetBtn);
  EXPECT_TRUE(wasShown);
  EXPECT_EQ(InternetFrm, same);
  // And the main window takes input again.
  ClickOnMain(calc->ClearBtn);
  EXPECT_EQ(clearPressed.count(), 1);
}

}  // namespace
