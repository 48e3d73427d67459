#pragma once
// MainWindowTest: a fixture with the program's main window `w`, made, shown
// and active before each test and destroyed after it:
//
//   class Printing : public qvtest::MainWindowTest { ... };
//   TEST_F(Printing, ...) { QTest::mouseClick(w->PrintBtn, Qt::LeftButton); }
//
// A fixture that needs set-up before the window is made (a working folder, a
// hook) overrides SetUp, does that, then calls ShowMainWindow(). Link the
// test with qv_calcfrm.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "calcfrm.h"
#include "waiting.h"

namespace qvtest {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ShowMainWindow(); }
  void TearDown() override { w.reset(); }

  // Makes the main window, shows it and waits until it is the active window.
  void ShowMainWindow() {
    w = std::make_unique<TCalcFrm>();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), kDeadlineMs));
  }

  std::unique_ptr<TCalcFrm> w;
};

}  // namespace qvtest
