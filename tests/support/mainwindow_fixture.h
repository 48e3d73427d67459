#pragma once
// MainWindowTest: a fixture with the program's main window `w`, made, shown
// and active before each test and destroyed after it:
//
//   class Printing : public qvtest::MainWindowTest { ... };
//   TEST_F(Printing, ...) { QTest::mouseClick(w->PrintBtn, Qt::LeftButton); }
//
// A fixture that needs set-up before the window is made (a working folder, a
// hook) overrides SetUp, does that, then calls ShowMainWindow(). A fixture
// with another base uses the same steps through
// ASSERT_TRUE(qvtest::MakeShownMainWindow(myWindow)). Link the test with
// qv_calcfrm.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "calcfrm.h"
#include "waiting.h"

namespace qvtest {

// Makes the main window, shows it and waits until it is the active window;
// false if it never became active.
inline bool MakeShownMainWindow(std::unique_ptr<TCalcFrm>& w) {
  w = std::make_unique<TCalcFrm>();
  w->show();
  w->activateWindow();
  return QTest::qWaitForWindowActive(w.get(), kDeadlineMs);
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ShowMainWindow(); }
  void TearDown() override { w.reset(); }

  void ShowMainWindow() { ASSERT_TRUE(MakeShownMainWindow(w)); }

  std::unique_ptr<TCalcFrm> w;
};

}  // namespace qvtest
