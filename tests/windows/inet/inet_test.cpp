// The links window: its description, its keys, where it opens, and what its
// links open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "colours.h"
#include "inet.h"
#include "ovcurl.h"
#include "programinfo.h"
#include "waiting.h"

namespace {

using qvtest::kMaroon;
using qvtest::kNavy;
using qvtest::kRed;

// Builds a new links window for each test and checks its look, layout, links, keys and modal
// showings. SetUp swaps the opener and beeper that TOvcURL holds for the whole class, so a clicked
// link adds its address to `opened` instead of reaching the desktop. The parameterized fixtures
// further down derive from this one and run a single body over tables of controls, links and keys.
// Tests that need a modal showing pass their steps to ShowModalWhile, which blocks until the
// window closes; those steps must therefore end the showing themselves.
class InternetFrmTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The lambda holds `this`, while the opener is set on the class and outlives any one window,
    // so TearDown must take it out before the fixture dies.
    TOvcURL::SetOpener([this](const QString& a) {
      opened.push_back(a);
      return true;
    });
    TOvcURL::SetBeeper([] {});
    frm = std::make_unique<TInternetFrm>();
  }
  void TearDown() override {
    // The window goes first, while the hooks it may call are still in place; then the opener that
    // points into this fixture is dropped.
    frm.reset();
    TOvcURL::SetOpener(nullptr);
    TOvcURL::SetBeeper(nullptr);
  }

  // Shows the window modally; `during` runs inside the showing once the
  // window is up, and should end it. A showing still open after a while is
  // ended by force and counts as a failure.
  int ShowModalWhile(const std::function<void()>& during) {
    bool forced = false;
    // Queued before ShowModal blocks, the callback runs once the modal event loop turns. Capturing
    // locals by reference works because this function does not return until the showing has ended.
    QTimer::singleShot(0, frm.get(), [&] {
      // An EXPECT, not an ASSERT: even if the window never becomes active, `during` must still
      // run, since it is what closes the window.
      EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get(), qvtest::kDeadlineMs));
      during();
    });
    // A local timer, so it is destroyed together with this call. A static single shot would stay
    // pending and could force a later showing of the same window shut.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, frm.get(), [&] {
      forced = true;
      frm->done(QDialog::Accepted);
    });
    // The time starts before the showing, so the wait for activation and the steps in `during`
    // share one deadline.
    guard.start(qvtest::kDeadlineMs);
    const int result = frm->ShowModal();
    EXPECT_FALSE(forced) << "the showing did not end by itself";
    return result;
  }

  // A key as the window system delivers it: to the focused control.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyClick(frm->windowHandle(), key, mods); }

  // Where a control sits in the panel's client area.
  QPoint InPanel(const QWidget* w) const { return w->mapTo(frm->Panel1, QPoint(0, 0)) - QPoint(2, 2); }

  std::unique_ptr<TInternetFrm> frm;
  // Addresses passed to the opener, in the order of the clicks; empty at the start of each test,
  // as gtest makes a new fixture object every time.
  std::vector<QString> opened;
};

// --- The window ------------------------------------------------------------

TEST_F(InternetFrmTest, WindowFrameTitleAndSize) {
  EXPECT_EQ(frm->windowTitle(), QStringLiteral("Internet Resources"));
  EXPECT_EQ(frm->size(), QSize(362, 356));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(frm->minimumSize(), QSize(362, 356));
  EXPECT_EQ(frm->maximumSize(), QSize(362, 356));
  const Qt::WindowFlags f = frm->windowFlags();
  // The mask strips the hint bits and leaves the window type, so the hints can be checked one by
  // one below.
  EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_TRUE(f & Qt::WindowTitleHint);
  // With this hint Qt leaves out its default title bar buttons, so the ones listed below stay off
  // unless asked for.
  EXPECT_TRUE(f & Qt::CustomizeWindowHint);
  for (Qt::WindowType none :
       {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
        Qt::WindowCloseButtonHint, Qt::WindowContextHelpButtonHint})
    EXPECT_FALSE(f & none) << none;
  EXPECT_FALSE(frm->isVisible());
}

TEST_F(InternetFrmTest, ColoursAsDrawn) {
  frm->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get(), qvtest::kDeadlineMs));
  const QImage img = frm->grab().toImage();
  EXPECT_EQ(img.pixelColor(5, 5), QColor(227, 227, 227));   // the window
  // Panel1 starts at (21, 11), so this is window pixel (31, 161). The leftmost labels begin at x =
  // 21 + 2 + 26 = 49, so the pixel shows bare panel and no text.
  EXPECT_EQ(img.pixelColor(21 + 10, 11 + 150), Qt::white);  // inside the panel
  EXPECT_NE(img.pixelColor(21, 11), Qt::white);             // its sunken edge
  // Each label and link fills its own box with white around its text.
  const QImage link = frm->OvcURL1->grab().toImage();
  EXPECT_EQ(link.pixelColor(link.width() - 1, 0), Qt::white);
  // Label11 is 261 by 51, so (260, 50) is its last pixel, at the bottom right corner.
  EXPECT_EQ(frm->Label11->grab().toImage().pixelColor(260, 50), Qt::white);
}

TEST_F(InternetFrmTest, PanelAndButtonPlaces) {
  // The outer size. Taking off the 2-pixel edge on each side leaves the 312 by 282 client area
  // that the overlap test uses.
  EXPECT_EQ(frm->Panel1->geometry(), QRect(21, 11, 316, 286));
  EXPECT_EQ(frm->Button1->geometry(), QRect(137, 315, 75, 25));
  EXPECT_EQ(frm->Button1->text(), QStringLiteral("Close"));
  EXPECT_EQ(frm->Button1->font().pixelSize(), 13);
  EXPECT_TRUE(frm->Button1->font().bold());
}

struct ControlCase {
  const char* name;
  // Measured in the panel's client area, not the window: OvcURL8 at (56, 45) sits at (21 + 2 + 56,
  // 11 + 2 + 45) = (79, 58) in the window.
  int left, top;
  int pixelSize;
  // Set it only for controls that really are TOvcURL, because the test casts on the strength of
  // this flag without a check.
  bool link;
};

// The base already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class InternetFrmControlTest : public InternetFrmTest, public ::testing::WithParamInterface<ControlCase> {};

// gtest finds this by argument lookup, so it must stay in the same namespace as the type; failures
// then show the name instead of raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

TEST_P(InternetFrmControlTest, AtItsPlaceWithItsFont) {
  const ControlCase& c = GetParam();
  auto* w = frm->findChild<QLabel*>(QString::fromLatin1(c.name));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(InPanel(w), QPoint(c.left, c.top));
  EXPECT_EQ(w->font().pixelSize(), c.pixelSize);
  EXPECT_TRUE(w->font().bold());
  EXPECT_EQ(w->font().underline(), c.link);
  EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
  // Label11 is the one wrapped label and has a fixed box, which LabelTextsAndTheWrappedBox checks.
  if (std::string(c.name) != "Label11") {
    EXPECT_EQ(w->size(), w->sizeHint()) << "sized to its text";
  }
  if (c.link) {
    auto* l = static_cast<TOvcURL*>(w);
    EXPECT_EQ(l->TextColor(), kNavy);
    EXPECT_EQ(l->HighlightColor(), kRed);
    EXPECT_TRUE(l->UseVisitedColor());
    EXPECT_EQ(l->VisitedColor(), kMaroon);
    EXPECT_EQ(l->cursor().shape(), Qt::PointingHandCursor);
  } else {
    EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(Qt::black));
  }
}

// One row for each of the nine labels in the panel, links included. The names also become test
// name suffixes, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, InternetFrmControlTest,
    ::testing::Values(ControlCase{"Label12", 26, 19, 13, false}, ControlCase{"OvcURL8", 56, 45, 11, true},
                      ControlCase{"Label9", 26, 73, 13, false}, ControlCase{"OvcURL2", 56, 94, 11, true},
                      ControlCase{"OvcURL3", 56, 114, 11, true}, ControlCase{"OvcURL5", 56, 136, 11, true},
                      ControlCase{"OvcURL6", 56, 159, 11, true}, ControlCase{"Label11", 26, 193, 13, false},
                      ControlCase{"OvcURL1", 56, 251, 11, true}),
    [](const ::testing::TestParamInfo<ControlCase>& i) { return std::string(i.param.name); });

TEST_F(InternetFrmTest, LabelTextsAndTheWrappedBox) {
  EXPECT_EQ(frm->Label12->text(), QStringLiteral("Quellor Velsa"));
  EXPECT_EQ(frm->Label9->text(), PublisherHeading);
  EXPECT_EQ(
      frm->Label11->text(),
      QStringLiteral("If you would like to help support our programming efforts, please consider making a "
                     "donation."));
  EXPECT_EQ(frm->Label11->size(), QSize(261, 51));
  EXPECT_TRUE(frm->Label11->wordWrap());
  // The text needs more than one line at that width, and fits the box.
  const int lineHeight = frm->Label11->fontMetrics().height();
  const int needed = frm->Label11->heightForWidth(261);
  EXPECT_GT(needed, lineHeight);
  EXPECT_LE(needed, 51);
}

TEST_F(InternetFrmTest, NoTwoControlsOverlapAndAllFitThePanel) {
  const QList<QLabel*> all = frm->Panel1->findChildren<QLabel*>();
  // Stops here if a label is missing, since the loops below would pass on an empty list.
  ASSERT_EQ(all.size(), 9);
  const QRect client(0, 0, 312, 282);
  for (QLabel* a : all) {
    const QRect ra(InPanel(a), a->size());
    EXPECT_TRUE(client.contains(ra)) << a->objectName().toStdString();
    for (QLabel* b : all) {
      if (a == b) continue;
      // Boxes that merely touch do not intersect. Label11, for one, covers rows 193 to 243, and
      // OvcURL1 starts below it at 251.
      EXPECT_FALSE(ra.intersects(QRect(InPanel(b), b->size())))
          << a->objectName().toStdString() << " " << b->objectName().toStdString();
    }
  }
}

// --- The links and the built-in settings ------------------------------------

struct LinkCase {
  const char* name;
  QString caption;
  QString url;
};

class InternetFrmLinkTest : public InternetFrmTest, public ::testing::WithParamInterface<LinkCase> {};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

TEST_P(InternetFrmLinkTest, ShowsItsCaptionAndAClickOpensExactlyItsAddress) {
  const LinkCase& c = GetParam();
  auto* l = frm->findChild<TOvcURL*>(QString::fromLatin1(c.name));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Caption(), c.caption);
  EXPECT_EQ(l->text(), c.caption);
  EXPECT_EQ(l->URL(), c.url);
  // Every address lies under one of the reserved example domains, securely.
  const QUrl u(c.url);
  EXPECT_EQ(u.scheme(), QStringLiteral("https"));
  const QString host = u.host();
  // The suffixes keep their leading dot, so a host such as notexample.com does not pass as a
  // subdomain.
  EXPECT_TRUE(host == "example.com" || host.endsWith(".example.com") || host == "example.org" ||
              host.endsWith(".example.org") || host == "example.net" || host.endsWith(".example.net"))
      << host.toStdString();

  frm->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get(), qvtest::kDeadlineMs));
  // The click goes to the native window at the link's position, so Qt's own hit testing has to
  // find the link.
  QTest::mouseClick(frm->windowHandle(), Qt::LeftButton, {}, l->mapTo(frm.get(), QPoint(3, 3)));
  // Must hold before opened[0] is read; it also shows that one click opens one address.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], c.url);
  // Reads the resting colour because TextColor gives the highlight while the pointer is over the
  // link.
  EXPECT_EQ(l->RestingColor(), kMaroon);
  EXPECT_TRUE(frm->isVisible());  // a link's handler changes nothing else
}

INSTANTIATE_TEST_SUITE_P(
    Links, InternetFrmLinkTest,
    ::testing::Values(LinkCase{"OvcURL8", QStringLiteral("Check for Program Update"), ProgramWebAddress},
                      LinkCase{"OvcURL2", SoftwarePageCaption, SoftwarePageWebAddress},
                      LinkCase{"OvcURL3", OtherProduct1Caption, OtherProduct1WebAddress},
                      LinkCase{"OvcURL5", OtherProduct2Caption, OtherProduct2WebAddress},
                      LinkCase{"OvcURL6", OtherProduct3Caption, OtherProduct3WebAddress},
                      LinkCase{"OvcURL1", QStringLiteral("Make Donation"), DonationWebAddress()}),
    [](const ::testing::TestParamInfo<LinkCase>& i) { return std::string(i.param.name); });

TEST(WebSites, DonationAddressIsBuiltFromItsPieces) {
  // The fixed text around the three chosen pieces, the account's at sign
  // written "%40".
  QString account = DonationAccount;
  // Changes only the local copy; DonationAccount keeps its at sign.
  account.replace(QLatin1Char('@'), QStringLiteral("%40"));
  EXPECT_EQ(DonationWebAddress(),
            DonationSite + QStringLiteral("/xclick/business=") + account +
                QStringLiteral("&item_name=Software+Donation&item_number=") + DonationItemId +
                QStringLiteral("&no_shipping=1&cn=Optional+Note&tax=0&currency_code=USD"));
  EXPECT_TRUE(DonationWebAddress().startsWith(DonationSite + QStringLiteral("/xclick/business=")));
  EXPECT_FALSE(DonationWebAddress().contains(QLatin1Char('?')));
  EXPECT_FALSE(DonationWebAddress().contains(QLatin1Char('@')));
  // Without an at sign in the account, the replacement and the check just above would prove
  // nothing.
  EXPECT_TRUE(DonationAccount.contains(QLatin1Char('@')));
}

TEST(WebSites, ProgramWebAddressIsTheUpdateLinksAddress) {
  // Spelled out because the link test compares the link with this same constant and would not
  // notice a wrong value in it.
  EXPECT_EQ(ProgramWebAddress, QStringLiteral("https://quellor.example.com/velsa/"));
}

// --- Focus and keys --------------------------------------------------------

TEST_F(InternetFrmTest, OnlyTheCloseButtonTakesTheFocus) {
  for (QWidget* w : frm->findChildren<QWidget*>()) {
    if (w == frm->Button1)
      EXPECT_NE(w->focusPolicy(), Qt::NoFocus);
    else
      EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
  }
  // Focus is checked inside a showing because a control has it only while its window is active.
  const int result = ShowModalWhile([&] {
    EXPECT_TRUE(frm->Button1->hasFocus());
    // Tab finds nothing else to go to.
    Key(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_TRUE(frm->Button1->hasFocus());
    frm->Button1->click();
  });
  EXPECT_EQ(result, TInternetFrm::mrCancel);
}

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  // Whether this key alone should close the window; if not, the test follows it with a plain Esc.
  bool closes;
};

class InternetFrmKeyTest : public InternetFrmTest, public ::testing::WithParamInterface<KeyCase> {};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

TEST_P(InternetFrmKeyTest, EscAndEnterClickCloseOnlyWithoutShiftCtrlAlt) {
  const KeyCase& c = GetParam();
  QSignalSpy clicked(frm->Button1, &QPushButton::clicked);
  bool stillOpen = false;
  const int result = ShowModalWhile([&] {
    Key(c.key, c.mods);
    QApplication::processEvents();
    // Noted before the fallback Esc, since afterwards the window is closed in every case.
    stillOpen = frm->isVisible();
    if (stillOpen) Key(Qt::Key_Escape, Qt::NoModifier);  // a plain Esc still closes it
  });
  EXPECT_EQ(stillOpen, !c.closes);
  EXPECT_EQ(result, TInternetFrm::mrCancel);
  // QDialog's own Esc handling rejects the dialog without touching a button, which would leave
  // this count at 0. For ShiftEsc the single click comes from the fallback Esc.
  EXPECT_EQ(clicked.count(), 1);  // through the button, once
  EXPECT_FALSE(frm->isVisible());
}

// KeypadEnter closes although it carries KeypadModifier, while CtrlKeypadEnter does not: the
// keypad bit must be ignored and Ctrl must still count.
INSTANTIATE_TEST_SUITE_P(Keys, InternetFrmKeyTest,
                         ::testing::Values(KeyCase{"Esc", Qt::Key_Escape, Qt::NoModifier, true},
                                           KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, true},
                                           KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, true},
                                           KeyCase{"ShiftEsc", Qt::Key_Escape, Qt::ShiftModifier, false},
                                           KeyCase{"CtrlEsc", Qt::Key_Escape, Qt::ControlModifier, false},
                                           KeyCase{"AltEsc", Qt::Key_Escape, Qt::AltModifier, false},
                                           KeyCase{"ShiftReturn", Qt::Key_Return, Qt::ShiftModifier, false},
                                           KeyCase{"CtrlReturn", Qt::Key_Return, Qt::ControlModifier, false},
                                           KeyCase{"AltReturn", Qt::Key_Return, Qt::AltModifier, false},
                                           KeyCase{"CtrlKeypadEnter", Qt::Key_Enter,
                                                   Qt::ControlModifier | Qt::KeypadModifier, false},
                                           KeyCase{"OtherKey", Qt::Key_A, Qt::NoModifier, false}),
                         [](const ::testing::TestParamInfo<KeyCase>& i) {
                           return std::string(i.param.name);
                         });

// --- Showing, closing and placement ----------------------------------------

TEST_F(InternetFrmTest, CloseEndsTheShowingWithCancelAndOnlyHides) {
  // Turns null if closing deletes the window; the second round then shows that the same object can
  // be shown again.
  QPointer<TInternetFrm> alive(frm.get());
  for (int round = 0; round < 2; ++round) {
    const int result = ShowModalWhile([&] {
      EXPECT_EQ(QApplication::activeModalWidget(), frm.get());
      // The button's geometry is used as window coordinates; its centre is (174, 327), below the
      // panel, which ends at y = 297.
      QTest::mouseClick(frm->windowHandle(), Qt::LeftButton, {}, frm->Button1->geometry().center());
    });
    EXPECT_EQ(result, TInternetFrm::mrCancel);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_FALSE(alive.isNull());
  }
}

TEST_F(InternetFrmTest, CentredAtFirstShowingThenWhereItWasLeft) {
  QRect first;
  ShowModalWhile([&] {
    first = frm->frameGeometry();
    frm->Button1->click();
  });
  const QRect screen = frm->screen()->availableGeometry();
  // Allows one pixel on each axis for the rounding of odd widths and heights.
  EXPECT_LE((first.center() - screen.center()).manhattanLength(), 2);

  // The user drags it elsewhere: the window manager moves it without the
  // program placing it.
  const QPoint dragged = screen.topLeft() + QPoint(37, 41);
  ShowModalWhile([&] {
    frm->move(dragged);
    // move() sets WA_Moved, which marks a position chosen by the program; clearing it leaves the
    // state a window manager's move would.
    frm->setAttribute(Qt::WA_Moved, false);
    QApplication::processEvents();
    frm->Button1->click();
  });
  QPoint reopened;
  ShowModalWhile([&] {
    // Read while the window is up, so it is the position this showing really used.
    reopened = frm->pos();
    frm->Button1->click();
  });
  EXPECT_EQ(reopened, dragged);
}

TEST_F(InternetFrmTest, VisitedLinksStayMaroonFromOneShowingToTheNext) {
  TOvcURL* l = frm->OvcURL2;
  ShowModalWhile([&] {
    const QPoint over(3, 3);
    // Moves the real pointer as well as sending the move event below, so the cursor position and
    // the event agree that the link is hovered.
    QCursor::setPos(l->mapToGlobal(over));
    QTest::mouseMove(frm->windowHandle(), l->mapTo(frm.get(), over));
    EXPECT_EQ(l->TextColor(), kRed);
    QTest::mouseClick(frm->windowHandle(), Qt::LeftButton, {}, l->mapTo(frm.get(), over));
    // The highlight hides the visited colour until the pointer leaves, so the pointer goes to bare
    // window, and the wait allows for the leave arriving later.
    QCursor::setPos(frm->mapToGlobal(QPoint(5, 5)));
    EXPECT_TRUE(qvtest::WaitFor([&] { return l->TextColor() == kMaroon; }));
    Key(Qt::Key_Escape, Qt::NoModifier);
  });
  ShowModalWhile([&] {
    EXPECT_EQ(l->TextColor(), kMaroon);
    EXPECT_EQ(frm->OvcURL3->TextColor(), kNavy);  // only the one clicked
    Key(Qt::Key_Escape, Qt::NoModifier);
  });
  // A new run starts with every link navy.
  TInternetFrm fresh;
  // The first window still exists with its maroon link, so this shows that the visited state
  // belongs to each window and is not shared.
  EXPECT_EQ(fresh.OvcURL2->TextColor(), kNavy);
  // An empty value means the link has not been visited.
  EXPECT_FALSE(fresh.OvcURL2->RestingColor().has_value());
}

}  // namespace
