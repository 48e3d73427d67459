// Where the two windows open on a desktop with a window manager: centred on
// the screen as the user sees them, frame included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

#include "bitbtn.h"
#include "calcfrm.h"
#include "inet.h"
#include "ovcurl.h"

namespace {

// Generous: a loaded machine may take long to frame a window. A window that
// is placed right is found at once.
constexpr int kDeadline = 20000;

// The distance of the window's frame from the centre of its screen, once the
// window manager has framed it.
QPoint FrameOffCentre(QWidget* w) {
  return w->frameGeometry().center() - w->screen()->availableGeometry().center();
}

bool Framed(QWidget* w) { return w->frameGeometry() != w->geometry(); }

bool CentredWithin1(QWidget* w) {
  const QPoint off = FrameOffCentre(w);
  return Framed(w) && std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
}

class OnTheDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TOvcURL::SetOpener([](const QString&) { return true; });
    calc = std::make_unique<TCalcFrm>();
    InternetFrm = new TInternetFrm;
  }
  void TearDown() override {
    delete InternetFrm;
    InternetFrm = nullptr;
    calc.reset();
    TOvcURL::SetOpener(nullptr);
  }
  std::unique_ptr<TCalcFrm> calc;
};

TEST_F(OnTheDesktop, TheMainWindowOpensCentredFrameIncluded) {
  calc->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Framed(calc.get()); }, kDeadline));
  // The window manager may report the frame before the window's own place.
  const bool centred = QTest::qWaitFor([&] { return CentredWithin1(calc.get()); }, kDeadline);
  EXPECT_TRUE(centred) << "frame " << FrameOffCentre(calc.get()).x() << "," << FrameOffCentre(calc.get()).y()
                       << " off centre";
  EXPECT_EQ(calc->size(), QSize(586, 253));
}

TEST_F(OnTheDesktop, TheLinksWindowOpensCentredFrameIncludedAtItsFirstShowing) {
  calc->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Framed(calc.get()); }, kDeadline));
  bool centred = false;
  QPoint off;
  QTimer::singleShot(0, InternetFrm, [&] {
    if (QTest::qWaitForWindowExposed(InternetFrm))
      centred = QTest::qWaitFor([&] { return CentredWithin1(InternetFrm); }, kDeadline);
    off = FrameOffCentre(InternetFrm);
    InternetFrm->Button1->click();
  });
  QTest::mouseClick(calc->InternetBtn, Qt::LeftButton);
  EXPECT_TRUE(centred) << "frame " << off.x() << "," << off.y() << " off centre";
  EXPECT_EQ(InternetFrm->size(), QSize(362, 356));
}

}  // namespace
