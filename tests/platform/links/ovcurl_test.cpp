// The link label: what it shows, what a click opens, and the hover highlight.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "colours.h"
#include "event_counter.h"
#include "ovcurl.h"
#include "waiting.h"

namespace {

using qvtest::kMaroon;
using qvtest::kNavy;
using qvtest::kRed;

class OvcURLTest : public ::testing::Test {
 public:
  void SetUp() override {
    TOvcURL::SetOpener([this](const QString& a) {
      opened.push_back(a);
      events.push_back("open");
      return openSucceeds;
    });
    TOvcURL::SetBeeper([this] {
      ++beeps;
      events.push_back("beep");
    });
    host = std::make_unique<QWidget>();
    host->setStyleSheet(QStringLiteral("QWidget { background: white; }"));
    host->setGeometry(100, 100, 300, 120);
    link = new TOvcURL(host.get());
    link->setStyleSheet(QStringLiteral("font: bold 11px \"MS Sans Serif\";"));
    link->setAutoFillBackground(true);
    link->SetTextColor(kNavy);
    link->move(20, 30);
    link->SetCaption(QStringLiteral("Check for Program Update"));
    link->SetURL(QStringLiteral("https://quellor.example.com/velsa/"));
    link->OnClick = [this] {
      ++clicks;
      // The visited colour is taken only after OnClick.
      events.push_back(link->RestingColor() == kMaroon ? "onclick-visited" : "onclick");
    };
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get(), qvtest::kDeadlineMs));
    // The pointer starts well away from the link.
    QCursor::setPos(host->mapToGlobal(QPoint(250, 5)));
    QApplication::processEvents();
  }
  void TearDown() override {
    host.reset();
    TOvcURL::SetOpener(nullptr);
    TOvcURL::SetBeeper(nullptr);
  }

  QPoint Inside() const { return QPoint(5, link->height() / 2); }
  QPoint Outside() const { return QPoint(link->width() + 40, link->height() / 2); }

  // Puts the pointer at a point of the link (which may lie outside it), as a
  // move of the real pointer does: the screen position and a move event.
  void PointerTo(const QPoint& local) {
    QCursor::setPos(link->mapToGlobal(local));
    QTest::mouseMove(link, local);
    QApplication::processEvents();
  }

  // The host's window, and a point of the link in that window's coordinates.
  QWindow* Win() const { return host->windowHandle(); }
  QPoint At(const QPoint& local) const { return link->mapTo(host.get(), local); }

  int TimerCount() const { return static_cast<int>(link->findChildren<QTimer*>().size()); }
  // The check that ends the highlight once the pointer has gone.
  QTimer* HoverCheck() const { return link->findChild<QTimer*>(); }
  // Lets the event loop run until the hover check has ticked `n` times.
  bool WaitForTicks(int n) {
    QSignalSpy ticks(HoverCheck(), &QTimer::timeout);
    return qvtest::WaitFor([&] { return ticks.count() >= n; });
  }

  // Whether the link's drawn text contains a pixel of this colour.
  bool Shows(const QColor& c) const {
    const QImage img = link->grab().toImage();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y) == c) return true;
    return false;
  }

  std::unique_ptr<QWidget> host;
  TOvcURL* link = nullptr;
  std::vector<QString> opened;
  std::vector<std::string> events;
  bool openSucceeds = true;
  int beeps = 0;
  int clicks = 0;
};

// --- What it shows ---------------------------------------------------------

TEST_F(OvcURLTest, ShowsCaptionOrAddressWhenCaptionEmpty) {
  EXPECT_EQ(link->text(), QStringLiteral("Check for Program Update"));
  link->SetCaption(QString());
  EXPECT_EQ(link->text(), QStringLiteral("https://quellor.example.com/velsa/"));
  link->SetCaption(QStringLiteral("<b>Tag</b>"));
  EXPECT_EQ(link->text(), QStringLiteral("<b>Tag</b>"));
  EXPECT_EQ(link->textFormat(), Qt::PlainText);
}

TEST_F(OvcURLTest, SizedToItsTextAndFollowsIt) {
  const QSize before = link->size();
  EXPECT_EQ(before, link->sizeHint());
  EXPECT_EQ(link->font().pixelSize(), 11);
  EXPECT_GE(before.width(), link->fontMetrics().horizontalAdvance(link->text()));
  link->SetCaption(QString());  // the longer address shows instead
  EXPECT_GT(link->width(), before.width());
  EXPECT_EQ(link->size(), link->sizeHint());
}

TEST_F(OvcURLTest, UnderlinedHandCursorNoFocus) {
  EXPECT_TRUE(link->UnderlineURL());
  EXPECT_TRUE(link->font().underline());
  EXPECT_TRUE(link->font().bold());  // the style sheet's font keeps the underline
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(link->focusPolicy(), Qt::NoFocus);
  link->SetUnderlineURL(false);
  EXPECT_FALSE(link->font().underline());
}

TEST_F(OvcURLTest, DefaultColours) {
  TOvcURL fresh;
  EXPECT_EQ(fresh.HighlightColor(), kRed);
  EXPECT_TRUE(fresh.UseVisitedColor());
  EXPECT_EQ(fresh.VisitedColor(), kMaroon);
  EXPECT_FALSE(fresh.RestingColor().has_value());
  EXPECT_FALSE(fresh.Highlighted());
}

// --- What a click opens ----------------------------------------------------

struct AddressCase {
  const char* name;
  QString url;
  QString expectedOpen;  // empty: nothing is opened
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class OvcURLAddressTest : public OvcURLTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(OvcURLAddressTest, ClickOpensAtMost1023CharactersThenOnClickThenVisited) {
  const AddressCase& c = GetParam();
  link->SetURL(c.url);
  QTest::mouseClick(link, Qt::LeftButton, {}, Inside());
  if (c.expectedOpen.isEmpty()) {
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"onclick"}));
  } else {
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], c.expectedOpen);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "onclick"}));
  }
  EXPECT_EQ(beeps, 0);  // an empty address beeps not
  EXPECT_EQ(link->RestingColor(), kMaroon);
}

const QString kLong2000 =
    QStringLiteral("https://quellor.example.com/?q=") + QString(2000 - 31, QLatin1Char('x'));
// An address with an escaped at sign and pairs joined by ampersands.
const QString kEscaped =
    QStringLiteral("https://payments.example.net/pay/to=someone%40example.com&item=A+B&no_shipping=1");

INSTANTIATE_TEST_SUITE_P(
    Addresses, OvcURLAddressTest,
    ::testing::Values(AddressCase{"Plain", QStringLiteral("https://quellor.example.com/velsa/"),
                                  QStringLiteral("https://quellor.example.com/velsa/")},
                      AddressCase{"PercentAndAmpersandsKept", kEscaped, kEscaped},
                      AddressCase{"Length2000", kLong2000, kLong2000.left(1023)},
                      AddressCase{"Length1023", kLong2000.left(1023), kLong2000.left(1023)},
                      AddressCase{"Length1024", kLong2000.left(1024), kLong2000.left(1023)},
                      AddressCase{"Empty", QString(), QString()}),
    [](const ::testing::TestParamInfo<AddressCase>& i) { return std::string(i.param.name); });

TEST_F(OvcURLTest, FailedOpeningBeepsOnceAndStillClicksAndVisits) {
  openSucceeds = false;
  QTest::mouseClick(link, Qt::LeftButton, {}, Inside());
  EXPECT_EQ(events, (std::vector<std::string>{"open", "beep", "onclick"}));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(link->RestingColor(), kMaroon);
}

TEST_F(OvcURLTest, WithoutVisitedColourTheRestingColourStays) {
  link->SetUseVisitedColor(false);
  PointerTo(Inside());
  QTest::mouseClick(link, Qt::LeftButton, {}, Inside());
  EXPECT_EQ(link->RestingColor(), kNavy);
}

// Gestures go through the window, as the window system delivers them: the
// toolkit itself turns a second press into a double-click and sends a release
// to the widget the button was pressed on.
struct GestureCase {
  const char* name;
  std::function<void(OvcURLTest&)> gesture;
  int opens;
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class OvcURLGestureTest : public OvcURLTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(OvcURLGestureTest, OnlyAPressAndReleaseOverTheLinkClicks) {
  qvtest::EventCounter doubles(link, [](QEvent* e) { return e->type() == QEvent::MouseButtonDblClick; });
  GetParam().gesture(*this);
  EXPECT_EQ(static_cast<int>(opened.size()), GetParam().opens);
  EXPECT_EQ(clicks, GetParam().opens);
  if (GetParam().opens == 0) {
    EXPECT_NE(link->RestingColor(), kMaroon);
  }
  if (std::string(GetParam().name) == "DoubleClickOpensOnce") {
    EXPECT_EQ(doubles.count, 1);  // the toolkit really saw a double-click
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, OvcURLGestureTest,
    ::testing::Values(
        GestureCase{"Click",
                    [](OvcURLTest& t) { QTest::mouseClick(t.Win(), Qt::LeftButton, {}, t.At(t.Inside())); },
                    1},
        GestureCase{"DoubleClickOpensOnce",
                    [](OvcURLTest& t) { QTest::mouseDClick(t.Win(), Qt::LeftButton, {}, t.At(t.Inside())); },
                    1},
        GestureCase{"ReleasedOutside",
                    [](OvcURLTest& t) {
                      QTest::mousePress(t.Win(), Qt::LeftButton, {}, t.At(t.Inside()));
                      QTest::mouseRelease(t.Win(), Qt::LeftButton, {}, t.At(t.Outside()));
                    },
                    0},
        GestureCase{"PressedOutsideReleasedOver",
                    [](OvcURLTest& t) {
                      QTest::mousePress(t.Win(), Qt::LeftButton, {}, t.At(t.Outside()));
                      QTest::mouseRelease(t.Win(), Qt::LeftButton, {}, t.At(t.Inside()));
                    },
                    0},
        GestureCase{"RightButton",
                    [](OvcURLTest& t) { QTest::mouseClick(t.Win(), Qt::RightButton, {}, t.At(t.Inside())); },
                    0}),
    [](const ::testing::TestParamInfo<GestureCase>& i) { return std::string(i.param.name); });

TEST_F(OvcURLTest, TwoSeparateClicksOpenTwice) {
  QTest::mouseClick(link, Qt::LeftButton, {}, Inside());
  QTest::mouseClick(link, Qt::LeftButton, {}, Inside());
  EXPECT_EQ(opened.size(), 2u);
}

// --- The hover highlight ---------------------------------------------------

TEST_F(OvcURLTest, NoTimerWhileThePointerIsElsewhere) {
  EXPECT_EQ(TimerCount(), 0);
  QApplication::processEvents();
  EXPECT_FALSE(link->Highlighted());
  EXPECT_EQ(link->TextColor(), kNavy);
}

TEST_F(OvcURLTest, HighlightLastsWhileOverAndEndsAtTheNextTick) {
  PointerTo(Inside());
  EXPECT_TRUE(link->Highlighted());
  EXPECT_EQ(link->TextColor(), kRed);
  EXPECT_EQ(link->RestingColor(), kNavy);
  ASSERT_EQ(TimerCount(), 1);
  EXPECT_EQ(link->findChild<QTimer*>()->interval(), 100);
  EXPECT_TRUE(Shows(kRed));

  // Further moves over the link start no second check.
  PointerTo(Inside() + QPoint(3, 0));
  EXPECT_EQ(TimerCount(), 1);

  // Several ticks pass with the pointer over the link: still red.
  ASSERT_TRUE(WaitForTicks(3));
  EXPECT_EQ(link->TextColor(), kRed);

  // The pointer leaves without the link seeing a move: only the timer can
  // notice, at its next tick.
  QCursor::setPos(link->mapToGlobal(Outside()));
  ASSERT_TRUE(WaitForTicks(1));
  EXPECT_FALSE(link->Highlighted());
  EXPECT_EQ(link->TextColor(), kNavy);
  EXPECT_TRUE(Shows(kNavy));
  EXPECT_FALSE(Shows(kRed));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(TimerCount(), 0);
}

TEST_F(OvcURLTest, AfterAClickRedWhileOverThenMaroonForGood) {
  PointerTo(Inside());
  QTest::mouseClick(link, Qt::LeftButton, {}, Inside());
  ASSERT_TRUE(WaitForTicks(2));
  EXPECT_EQ(link->TextColor(), kRed);  // the pointer is still over it

  QCursor::setPos(link->mapToGlobal(Outside()));
  ASSERT_TRUE(qvtest::WaitFor([&] { return link->TextColor() == kMaroon; }));
  EXPECT_TRUE(Shows(kMaroon));

  // A later highlight returns to maroon too.
  PointerTo(Inside());
  EXPECT_EQ(link->TextColor(), kRed);
  PointerTo(Outside());
  ASSERT_TRUE(qvtest::WaitFor([&] { return link->TextColor() == kMaroon; }));
}

TEST_F(OvcURLTest, FailedOpeningStillEndsMaroon) {
  openSucceeds = false;
  PointerTo(Inside());
  QTest::mouseClick(link, Qt::LeftButton, {}, Inside());
  PointerTo(Outside());
  ASSERT_TRUE(qvtest::WaitFor([&] { return link->TextColor() == kMaroon; }));
  EXPECT_EQ(beeps, 1);
}

TEST_F(OvcURLTest, PointerStraightOntoANeighbourLeavesBothRedForAMoment) {
  auto* next = new TOvcURL(host.get());
  next->SetTextColor(kNavy);
  next->SetCaption(QStringLiteral("Next"));
  next->move(link->x(), link->y() + link->height());
  next->show();
  PointerTo(Inside());
  // The pointer jumps onto the neighbour, which sees the move at once; no
  // event loop runs in between, so the link's check cannot have ticked.
  QSignalSpy ticks(HoverCheck(), &QTimer::timeout);
  const QPoint onNext(5, next->height() / 2);
  QCursor::setPos(next->mapToGlobal(onNext));
  QMouseEvent move(QEvent::MouseMove, QPointF(onNext), QPointF(next->mapToGlobal(onNext)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(next, &move);
  ASSERT_EQ(ticks.count(), 0);
  EXPECT_EQ(next->TextColor(), kRed);
  EXPECT_EQ(link->TextColor(), kRed);
  ASSERT_TRUE(qvtest::WaitFor([&] { return link->TextColor() == kNavy; }));
  EXPECT_EQ(next->TextColor(), kRed);
}

}  // namespace
