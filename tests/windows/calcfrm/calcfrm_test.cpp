// The main window driven as a person drives it: typing, tabbing, the buttons
// and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"
#include "jpegimage.h"
#include "mainwindow_fixture.h"
#include "memo.h"
#include "waiting.h"

namespace {

// Sends key and mouse events to the window `w` that the fixture supplies and compares its widgets
// with fixed expected values. Text that reaches `w->Data`, whether through Type or setText, must
// have refreshed `w->Total` and `w->Memo1` by the time the call returns, so the tests read them at
// once without running the event loop. The background test replaces the fixture's window with its
// own, and the Ending tests run the application's real message loop. Expected memo texts are
// joined with kCrLf because the memos' Text() separates lines with CR LF, while toPlainText() uses
// a single newline.
const QString kCrLf = QStringLiteral("\r\n");

class MainWindow : public qvtest::MainWindowTest {
 protected:
  // Sends one press and release per UTF-16 unit, so a character outside the basic plane arrives as
  // two events. The key code is Key_unknown and just the text carries the character, which keeps a
  // tab or a delete character from acting as the key of that name.
  void Type(const QString& text) {
    for (QChar c : text)
      QTest::sendKeyEvent(QTest::KeyAction::Click, w->Data, Qt::Key_unknown, c, Qt::NoModifier);
  }
};

TEST_F(MainWindow, StartsEmptyWithTheFocusInTheName) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Quellor Calculator Ver. 2.1"));
  // The global pointer must name the same window as the fixture's own pointer, as code outside the
  // form reaches it that way.
  EXPECT_EQ(CalcFrm, w.get());
  EXPECT_EQ(QApplication::focusWidget(), w->Data);
  EXPECT_TRUE(w->Data->text().isEmpty());
  EXPECT_EQ(w->Total->text(), QStringLiteral("0"));
  EXPECT_TRUE(w->Memo1->Text().isEmpty());
  EXPECT_EQ(TotalValue, 0);
  EXPECT_EQ(w->Data->maxLength(), 40);
  EXPECT_FALSE(w->Memo2->isVisible());
  EXPECT_EQ(w->Memo2->Text(), QStringLiteral("Memo2") + kCrLf);
}

TEST_F(MainWindow, HasAFixedSizeWithoutMaximize) {
  EXPECT_EQ(w->size(), QSize(586, 253));
  // Equal minimum and maximum sizes are what keep the user from resizing the window by its border.
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindow, OpensCentredOnTheScreen) {
  // Within the width of the frame that the window system adds, which is not
  // known before the window is first mapped.
  const QPoint centre = w->screen()->availableGeometry().center();
  const QPoint off = w->geometry().center() - centre;
  // If the frame is 4 pixels wide at the left and 24 high at the top, the slack is 1 + 24 = 25
  // pixels in both directions. Without a frame it is 1, which covers the rounding of centre().
  const int slack = 1 + std::max(w->geometry().left() - w->frameGeometry().left(),
                                 w->geometry().top() - w->frameGeometry().top());
  EXPECT_LE(std::abs(off.x()), slack);
  EXPECT_LE(std::abs(off.y()), slack);
}

TEST_F(MainWindow, LaysOutItsControlsAsStored) {
  struct Place {
    QWidget* widget;
    QRect rect;
  };
  for (const Place& p : {Place{w->Data, {20, 38, 451, 30}}, Place{w->Total, {504, 38, 61, 30}},
                         Place{w->Panel1, {20, 106, 549, 81}}, Place{w->Memo1, {3, 3, 543, 75}},
                         Place{w->PrintBtn, {20, 207, 75, 25}}, Place{w->ExportBtn, {112, 207, 75, 25}},
                         Place{w->InternetBtn, {205, 207, 75, 25}}, Place{w->HelpBtn, {305, 207, 30, 25}},
                         Place{w->PasteBtn, {348, 207, 30, 25}}, Place{w->CopyBtn, {388, 207, 30, 25}},
                         Place{w->ClearBtn, {431, 207, 30, 25}}, Place{w->ExitBtn, {496, 207, 75, 25}},
                         Place{w->Image1, {0, 0, 586, 253}}})
    EXPECT_EQ(p.widget->geometry(), p.rect) << p.widget->objectName().toStdString();

  // Fonts are pixel sizes at 96 pixels per inch.
  EXPECT_EQ(w->Data->font().pixelSize(), 19);
  EXPECT_TRUE(w->Data->font().bold());
  EXPECT_EQ(w->Memo1->font().pixelSize(), 15);
  EXPECT_FALSE(w->Memo1->font().bold());
  EXPECT_EQ(w->PrintBtn->font().pixelSize(), 11);
  EXPECT_EQ(w->Label1->font().pixelSize(), 13);

  // Each label text twice: white, then black 2 px right and lower over it.
  struct Pair {
    QLabel* white;
    QLabel* black;
    const char* text;
  };
  // The black label must sit exactly 2 pixels from its white partner in both directions, so moving
  // one label of a pair means moving the other too.
  for (const Pair& p : {Pair{w->Label2, w->Label5, "Data Entry"}, Pair{w->Label1, w->Label4, "Quellor Velsa"},
                        Pair{w->Label3, w->Label6, "Total"}}) {
    EXPECT_EQ(p.white->text(), QLatin1String(p.text));
    EXPECT_EQ(p.black->text(), QLatin1String(p.text));
    EXPECT_EQ(p.black->pos(), p.white->pos() + QPoint(2, 2));
  }
}

TEST_F(MainWindow, ButtonsShowTheirHintsAndGlyphs) {
  struct Button {
    TBitBtn* b;
    const char* caption;
    const char* hint;
  };
  for (const Button& x :
       {Button{w->PrintBtn, "Print", "Print Report"}, Button{w->ExitBtn, "Close", "Exit Program"},
        Button{w->InternetBtn, "Internet", "Internet Sites"},
        Button{w->ExportBtn, "Export", "Export Results to RTF file."}, Button{w->HelpBtn, "", "Open Help"},
        Button{w->PasteBtn, "", "Paste from Clipboard"}, Button{w->ClearBtn, "", "Clear Data"},
        Button{w->CopyBtn, "", "Copy to Clipboard"}}) {
    EXPECT_EQ(x.b->text(), QLatin1String(x.caption));
    EXPECT_EQ(x.b->toolTip(), QLatin1String(x.hint));
    EXPECT_FALSE(x.b->icon().isNull()) << x.hint;
    // A default button would be pressed by Enter in the name field, which
    // EnterAndEscInTheNamePressNoButton rules out as well.
    EXPECT_FALSE(x.b->isDefault());
    EXPECT_FALSE(x.b->text().contains(QLatin1Char('&')));
  }
}

TEST_F(MainWindow, GlyphBackgroundIsTransparent) {
  const QImage g = TBitBtn::LoadGlyph(w->PrintBtn->Glyph()).toImage();
  ASSERT_EQ(g.size(), QSize(16, 16));
  // The bottom-left pixel belongs to the background, so its alpha must be 0.
  EXPECT_EQ(qAlpha(g.pixel(0, 15)), 0);
  int opaque = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) opaque += qAlpha(g.pixel(x, y)) == 255;
  // Of the 256 pixels more than 20 must be fully opaque, otherwise a glyph that came out wholly
  // transparent would pass the check above.
  EXPECT_GT(opaque, 20);
}

TEST_F(MainWindow, BackgroundIsDecodedOnceAndDrawnStretched) {
  // A window of its own, whose decoding is watched from the start.
  w.reset();
  int decodes = 0;
  QSize decoded;
  // Takes the lambda out again however the test ends, a failed ASSERT included. It is declared
  // after the counters that the lambda refers to, so it is destroyed before them, and the
  // fixture's window outlives all three.
  struct Restore {
    ~Restore() { TImage::SetDecoder(nullptr); }
  } restore;
  TImage::SetDecoder([&](const QByteArray& data) {
    ++decodes;
    const QImage image = jpeg::Decode(data);
    decoded = image.size();
    return image;
  });
  w = std::make_unique<TCalcFrm>();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->repaint();
  w->repaint();
  // Lets pending paint events run before the count is read. The grab below draws once more, so the
  // single decoding has to serve the showing, both repaints and the grab.
  QApplication::processEvents();
  // What is drawn fills the whole client area with the pale texture.
  const QImage shot = w->Image1->grab().toImage();
  EXPECT_EQ(decodes, 1);
  EXPECT_EQ(decoded, QSize(522, 259));
  ASSERT_EQ(shot.size(), QSize(586, 253));
  // The picture is 522 pixels wide and the window 586, so drawn at its own size it would leave 64
  // columns bare at the right. The point (585, 252) is the last pixel of the client area and
  // catches that.
  for (QPoint p : {QPoint(0, 0), QPoint(585, 252), QPoint(300, 5)})
    EXPECT_GT(qGray(shot.pixel(p)), 180) << p.x() << "," << p.y();
}

TEST_F(MainWindow, TypingUpdatesTheTotalAndTheReadingAtOnce) {
  Type(QStringLiteral("a"));
  EXPECT_EQ(w->Total->text(), QStringLiteral("1"));
  EXPECT_EQ(w->Memo1->Text(), QStringLiteral("   1. Passion, ambition, design."));
  QTest::keyClick(w->Data, Qt::Key_Backspace);
  EXPECT_EQ(w->Total->text(), QStringLiteral("0"));
  EXPECT_TRUE(w->Memo1->Text().isEmpty());
  EXPECT_EQ(TotalValue, 0);

  Type(QStringLiteral("hope"));
  EXPECT_EQ(w->Data->text(), QStringLiteral("hope"));  // no case conversion
  EXPECT_EQ(w->Total->text(), QStringLiteral("123"));
  // The reading splits the total into parts that add up to it, here 100 + 23 = 123. The numbers
  // are padded with blanks to four places, which lines up their full stops.
  EXPECT_EQ(w->Memo1->Text(), QStringLiteral(" 100. Divine favour.") + kCrLf +
                                  QStringLiteral("  23. Ignorance of the doctrines of Christianity."));
  // The memo shows the reading's lines one under the other.
  EXPECT_EQ(w->Memo1->toPlainText().count(QLatin1Char('\n')), 1);
}

TEST_F(MainWindow, ANameWithoutLettersShowsZeroAndNoReading) {
  Type(QStringLiteral("123 45 \u00e9!"));
  // Digits, blanks, punctuation and the accented letter count nothing, so the total is 0 and the
  // memo stays empty.
  EXPECT_EQ(w->Total->text(), QStringLiteral("0"));
  EXPECT_TRUE(w->Memo1->Text().isEmpty());
}

TEST_F(MainWindow, EveryRealChangeRecomputes) {
  Type(QStringLiteral("abc"));
  QTest::keyClick(w->Data, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w->Data, Qt::Key_X, Qt::ControlModifier);  // cut
  EXPECT_EQ(w->Total->text(), QStringLiteral("0"));
  // The undo has to come before the setText below, because setting the text from code clears the
  // line edit's undo history.
  QTest::keyClick(w->Data, Qt::Key_Z, Qt::ControlModifier);  // undo
  EXPECT_EQ(w->Data->text(), QStringLiteral("abc"));
  EXPECT_EQ(w->Total->text(), QStringLiteral("6"));
  w->Data->setText(QStringLiteral("WISDOM"));  // from code
  EXPECT_EQ(w->Total->text(), QStringLiteral("1583"));
}

TEST_F(MainWindow, TheFortyFirstCharacterIsRefusedAndRecomputesNothing) {
  // Fills the field to its limit of 40. One w counts 1400, so the total is 40 * 1400 = 56000.
  Type(QString(40, QLatin1Char('w')));
  ASSERT_EQ(w->Total->text(), QStringLiteral("56000"));
  // The spy is attached after the field is full, so it counts signals from the refused character
  // alone.
  QSignalSpy changes(w->Data, &QLineEdit::textChanged);
  Type(QStringLiteral("a"));
  EXPECT_EQ(w->Data->text().size(), 40);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(w->Total->text(), QStringLiteral("56000"));
}

TEST_F(MainWindow, KeysThatLeaveTheTextAsItWasRunNothing) {
  Type(QStringLiteral("ab"));
  QSignalSpy changes(w->Data, &QLineEdit::textChanged);
  QTest::keyClick(w->Data, Qt::Key_Left);
  // Home puts the caret before the first letter. Without it the Backspace that follows would
  // delete a letter and emit a change.
  QTest::keyClick(w->Data, Qt::Key_Home);
  QTest::keyClick(w->Data, Qt::Key_Backspace);  // at the start: nothing to delete
  QTest::keyClick(w->Data, Qt::Key_Shift);
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(MainWindow, AnyTextIsTakenUpToTheLimit) {
  // Mixes right-to-left letters, a combining accent, a surrogate pair, a direction mark, a tab and
  // a delete character. The plain e is the one letter that counts, which gives the total of 5.
  const QString odd = QStringLiteral("\u05e9\u05dc\u05d5\u05dd e\u0301 \U0001F600 \u202e\t") + QChar(0x7f);
  Type(odd);
  EXPECT_EQ(w->Total->text(), QStringLiteral("5"));
  w->Data->clear();
  // Five characters more than fit: the first 40 stay and the rest are refused. The accented letter
  // has no value, so the total is 0 although the field is full.
  Type(QString(45, QChar(0x00e9)));
  EXPECT_EQ(w->Data->text(), QString(40, QChar(0x00e9)));
  EXPECT_EQ(w->Total->text(), QStringLiteral("0"));
}

TEST_F(MainWindow, TabVisitsTheButtonsInTheirOrderBothWays) {
  // The name field stands at both ends of the list, so the step from the last button back to the
  // start is checked too.
  const QList<QWidget*> order = {w->Data,    w->PrintBtn, w->ExitBtn,  w->InternetBtn, w->ExportBtn,
                                 w->HelpBtn, w->PasteBtn, w->ClearBtn, w->CopyBtn,     w->Data};
  for (qsizetype i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
  }
  // The focus is back on the last entry, so the way back starts at the one before it: with ten
  // entries, at index 8, the copy button.
  for (qsizetype i = order.size() - 2; i >= 0; --i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
  }
}

TEST_F(MainWindow, ReadOnlyFieldsAreSkippedByTabButTakeAClick) {
  EXPECT_TRUE(w->Total->isReadOnly());
  EXPECT_TRUE(w->Memo1->isReadOnly());
  QTest::mouseClick(w->Total, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), w->Total);
  // A text edit takes its mouse events on the viewport, not on the widget itself, yet the focus
  // goes to the memo.
  QTest::mouseClick(w->Memo1->viewport(), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), w->Memo1);
}

TEST_F(MainWindow, EnterAndEscInTheNamePressNoButton) {
  int clicks = 0;
  // Listens to all push buttons of the window, since Enter or Esc could reach a default or cancel
  // button other than the one expected.
  for (QPushButton* b : w->findChildren<QPushButton*>())
    QObject::connect(b, &QPushButton::clicked, [&] { ++clicks; });
  Type(QStringLiteral("abc"));
  QTest::keyClick(w->Data, Qt::Key_Return);
  QTest::keyClick(w->Data, Qt::Key_Enter);
  QTest::keyClick(w->Data, Qt::Key_Escape);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(w->Data->text(), QStringLiteral("abc"));
}

TEST_F(MainWindow, EnterAndSpacePressTheFocusedButton) {
  Type(QStringLiteral("abc"));
  for (int key : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
    // The focus is set again for both keys, so the second round does not depend on where the first
    // click left it.
    w->ClearBtn->setFocus();
    QSignalSpy clicked(w->ClearBtn, &QPushButton::clicked);
    QTest::keyClick(w->ClearBtn, Qt::Key(key));
    EXPECT_EQ(clicked.count(), 1) << key;
  }
}

// The ways of ending the program all end the message loop with exit code 0.
class Ending : public MainWindow, public ::testing::WithParamInterface<int> {};

TEST_P(Ending, EndsTheMessageLoopWithoutAQuestion) {
  // Queued so that it runs inside exec(): a request to quit that comes before the loop has started
  // is lost, and the loop would then run until the safety net ends it.
  QTimer::singleShot(0, w.get(), [this] {
    switch (GetParam()) {
      case 0:
        QTest::mouseClick(w->ExitBtn, Qt::LeftButton);
        break;
      case 1:
        w->close();
        break;
    }
  });
  // A loop that does not end fails the test instead of hanging it; the
  // timer goes with the test.
  QTimer safetyNet;
  safetyNet.setSingleShot(true);
  // The code 99 differs from the expected 0, so a timeout shows up as a failed comparison.
  QObject::connect(&safetyNet, &QTimer::timeout, [] { QApplication::exit(99); });
  safetyNet.start(qvtest::kDeadlineMs);
  EXPECT_EQ(QApplication::exec(), 0);
}

// The suffix becomes part of the test's name, where letters and digits are allowed but no blanks.
INSTANTIATE_TEST_SUITE_P(Ways, Ending, ::testing::Values(0, 1), [](const auto& info) {
  return std::string(info.param == 0 ? "ExitButton" : "CloseWindow");
});

}  // namespace
