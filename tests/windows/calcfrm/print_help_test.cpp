// F1 in the print dialog opens the help window, which the user can read,
// scroll and follow while the dialog stays open; the main window stays
// blocked. Printing goes to a print server of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>

#include "bitbtn.h"
#include "calcfrm.h"
#include "cupsenvironment.h"
#include "edit.h"
#include "frclass.h"
#include "help_fixture.h"
#include "waiting.h"

namespace {

cupstest::CupsServer* server = nullptr;

[[maybe_unused]] ::testing::Environment* const kCups = cupstest::AddProgramServer(&server);

// A click as the window system delivers it: through the window, so that a
// modal dialog that blocks the window swallows it.
void ClickAt(QWidget* widget, QPoint pos) {
  QWidget* top = widget->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, pos));
}

// The middle of the scroll bar's part below its handle: a click there pages
// down.
QPoint PageDownPoint(QScrollBar* bar) {
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.subControls = QStyle::SC_All;
  opt.orientation = bar->orientation();
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = bar->sliderPosition();
  opt.sliderValue = bar->value();
  opt.singleStep = bar->singleStep();
  opt.pageStep = bar->pageStep();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddPage, bar).center();
}

// Where a link's text shows in the viewer's viewport.
std::optional<QPoint> LinkPoint(hh::THelpViewer* viewer, const QString& text) {
  const QTextCursor found = viewer->document()->find(text);
  if (found.isNull() || !found.charFormat().isAnchor()) return std::nullopt;
  QTextCursor inside(viewer->document());
  inside.setPosition(found.selectionStart() + 1);
  return viewer->cursorRect(inside).center();
}

class PrintDialogHelp : public helptest::HelpTest {
 protected:
  void SetUp() override {
    helptest::HelpTest::SetUp();
    ASSERT_NE(server, nullptr) << "no print server";
    ASSERT_FALSE(QPrinterInfo::availablePrinters().isEmpty());
    fr::SetCurrentPrinterName(QString());
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QFile::copy(helptest::HelpChm(), dir_.filePath(QStringLiteral("dorvane.chm"))));
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    w_ = std::make_unique<TCalcFrm>();
    w_->show();
    w_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
  }
  void TearDown() override {
    w_.reset();
    helptest::HelpTest::TearDown();
  }

  // Clicks Print and runs `act` on the print dialog once it shows; the
  // dialog is cancelled afterwards. Returns whether the dialog showed.
  bool WithPrintDialog(const std::function<void(QPrintDialog&)>& act) {
    bool seen = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QPrintDialog*>(top);
        if (!d || !d->isVisible() || seen) continue;
        seen = true;
        timer.stop();
        act(*d);
        d->reject();
      }
    });
    timer.start(20);
    QTest::mouseClick(w_->PrintBtn, Qt::LeftButton);
    return seen;
  }

  QTemporaryDir dir_;
  std::unique_ptr<TCalcFrm> w_;
};

TEST_F(PrintDialogHelp, HelpWindowCanBeUsedWhileTheDialogStaysOpen) {
  w_->Data->setText(QStringLiteral("abc"));
  ASSERT_TRUE(WithPrintDialog([&](QPrintDialog& d) {
    auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    printers->setFocus();
    QTest::keyClick(printers, Qt::Key_F1);
    hh::THelpViewer* viewer = helptest::OnlyViewer();
    ASSERT_NE(viewer, nullptr) << "F1 opened no help window";
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("Print dialog: Printer")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    EXPECT_EQ(QApplication::activeModalWidget(), &d);

    // A link of the topic, clicked, is followed.
    const std::optional<QPoint> link = LinkPoint(viewer, QStringLiteral("Contents"));
    ASSERT_TRUE(link.has_value());
    ClickAt(viewer->viewport(), *link);
    EXPECT_TRUE(qvtest::WaitFor([&] {
      return viewer->source().path().endsWith(QLatin1String("index.html"));
    })) << viewer->source().toString().toStdString();

    // Made small, the window scrolls when its scroll bar is clicked.
    viewer->resize(260, 140);
    QScrollBar* bar = viewer->verticalScrollBar();
    ASSERT_TRUE(qvtest::WaitFor([&] { return bar->isVisible() && bar->maximum() > 0; }));
    const int before = bar->value();
    ClickAt(bar, PageDownPoint(bar));
    EXPECT_TRUE(qvtest::WaitFor([&] { return bar->value() > before; })) << "the help window did not scroll";

    // The main window stays blocked: its Clear button does nothing.
    ClickAt(w_->ClearBtn, w_->ClearBtn->rect().center());
    QCoreApplication::processEvents();
    EXPECT_EQ(w_->Data->text(), QStringLiteral("abc"));
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    EXPECT_EQ(QApplication::activeModalWidget(), &d);
  }));
  // Closing the dialog leaves the help window open.
  EXPECT_EQ(hh::OpenViewers().size(), 1);
  ExpectNothingShown();
}

}  // namespace
