// The help viewer: its window, the topics it shows, the links it follows and
// closing every viewer.
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTextDocument>

#include "help_fixture.h"
#include "waiting.h"

namespace {

using helptest::Bytes;
using helptest::Fixture;
using helptest::HelpChm;
using helptest::OnlyViewer;

class ViewerTest : public helptest::HelpTest {
 protected:
  QWidget* Display(const QString& file) {
    return hh::HtmlHelpA(nullptr, Bytes(file).constData(), hh::HH_DISPLAY_TOPIC, 0);
  }
  QWidget* Context(const QString& file, quintptr context) {
    return hh::HtmlHelpA(hh::DesktopWindow, Bytes(file).constData(), hh::HH_HELP_CONTEXT, context);
  }
};

TEST_F(ViewerTest, LoadedAndInstalledAtStartUp) {
  ASSERT_NE(hh::HtmlHelpA, nullptr);
  EXPECT_TRUE(hh::HtmlHelpInstalled());
}

// The default topic in a top-level window of its own, titled with the help
// file's title.
TEST_F(ViewerTest, DefaultTopicInATopLevelWindow) {
  QWidget* w = Display(HelpChm());
  ASSERT_NE(w, nullptr);
  auto* viewer = qobject_cast<hh::THelpViewer*>(w);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(OnlyViewer(), viewer);
  EXPECT_EQ(viewer->parentWidget(), nullptr);
  EXPECT_TRUE(viewer->isWindow());
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Quellor Velsa Help"));
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/index.html"));
  EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("adds up the letter values")));
}

// Asking again for a file that is open shows its default topic in the same
// window.
TEST_F(ViewerTest, SameFileReusesItsWindow) {
  QWidget* first = Display(HelpChm());
  ASSERT_NE(first, nullptr);
  auto* viewer = qobject_cast<hh::THelpViewer*>(first);
  viewer->setSource(QUrl(QStringLiteral("export.html")));
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/export.html"));
  // The same file by another spelling of its path.
  const QString other = QFileInfo(HelpChm()).absolutePath() + QStringLiteral("/./dorvane.chm");
  EXPECT_EQ(Display(other), first);
  EXPECT_EQ(hh::OpenViewers().size(), 1);
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/index.html"));

  QWidget* second = Display(Fixture("plain.chm"));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(hh::OpenViewers().size(), 2);
}

// Links are followed inside the window, relative to the topic shown; links
// out of the help file are not followed.
TEST_F(ViewerTest, FollowsLinksInsideTheFile) {
  auto* viewer = qobject_cast<hh::THelpViewer*>(Display(Fixture("windowed.chm")));
  ASSERT_NE(viewer, nullptr);
  ASSERT_EQ(viewer->source().path(), QStringLiteral("/sub/home.html"));
  viewer->activateWindow();
  viewer->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(viewer, qvtest::kDeadlineMs));

  // The first link of the page, "../index.html", by the keyboard.
  QTest::keyClick(viewer, Qt::Key_Tab);
  QTest::keyClick(viewer, Qt::Key_Return);
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/index.html"));
  EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("Fixture index page.")));

  // A link to an anchor in a page of a subfolder.
  viewer->setSource(QUrl(QStringLiteral("sub/page.html#part")));
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/sub/page.html"));
  EXPECT_EQ(viewer->source().fragment(), QStringLiteral("part"));

  viewer->setSource(QUrl(QStringLiteral("../index.html")));
  viewer->setSource(QUrl(QStringLiteral("http://example.org/")));
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/index.html"));
  EXPECT_EQ(viewer->source().scheme(), QStringLiteral("chm"));
}

// Pictures and style sheets come from the help file, relative to the topic.
TEST_F(ViewerTest, LoadsPicturesAndStyleSheetsFromTheFile) {
  auto* viewer = qobject_cast<hh::THelpViewer*>(Display(Fixture("windowed.chm")));
  ASSERT_NE(viewer, nullptr);
  const QVariant png = viewer->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.png")));
  const QImage image = QImage::fromData(png.toByteArray());
  EXPECT_EQ(image.size(), QSize(4, 3));
  EXPECT_FALSE(
      viewer->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("none.png"))).isValid());

  viewer->setSource(QUrl(QStringLiteral("../index.html")));
  const QVariant css =
      viewer->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("look.css")));
  EXPECT_TRUE(css.toByteArray().contains("color"));
  // The page's own style sheet was applied.
  EXPECT_TRUE(viewer->toHtml().contains(QStringLiteral("#102030")));
  EXPECT_FALSE(
      viewer->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname")))
          .isValid());
}

// A context number opens its topic; a number the file does not map is the
// viewer's alone: nothing opens and an open window stays as it is.
TEST_F(ViewerTest, ContextNumbers) {
  auto* viewer = qobject_cast<hh::THelpViewer*>(Context(HelpChm(), 105));
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/pd_collate.html"));
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Quellor Velsa Help"));

  EXPECT_EQ(Context(HelpChm(), 9999), nullptr);
  EXPECT_EQ(OnlyViewer(), viewer);
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/pd_collate.html"));

  hh::HtmlHelpA(nullptr, nullptr, hh::HH_CLOSE_ALL, 0);
  EXPECT_EQ(Context(HelpChm(), 9999), nullptr);
  EXPECT_EQ(Context(Fixture("plain.chm"), 0), nullptr);
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
  ExpectNothingShown();
}

// A missing or corrupt file opens nothing and shows nothing.
TEST_F(ViewerTest, MissingOrCorruptFileOpensNothing) {
  QTemporaryDir dir;
  const QString garbage = dir.filePath(QStringLiteral("garbage.chm"));
  QFile g(garbage);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write(QByteArray(4096, 'x'));
  g.close();
  QFile whole(HelpChm());
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QString cut = dir.filePath(QStringLiteral("cut.chm"));
  QFile c(cut);
  ASSERT_TRUE(c.open(QIODevice::WriteOnly));
  c.write(whole.read(whole.size() / 3));
  c.close();

  for (const QString& path : {dir.filePath(QStringLiteral("none.chm")), garbage, cut, QString()}) {
    EXPECT_EQ(Display(path), nullptr) << path.toStdString();
    EXPECT_EQ(Context(path, 101), nullptr) << path.toStdString();
  }
  EXPECT_EQ(hh::HtmlHelpA(nullptr, nullptr, hh::HH_DISPLAY_TOPIC, 0), nullptr);
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
  ExpectNothingShown();
}

// Close-all closes and frees every viewer, of every file.
TEST_F(ViewerTest, CloseAllClosesEveryViewer) {
  QPointer<QWidget> a = Display(HelpChm());
  QPointer<QWidget> b = Display(Fixture("plain.chm"));
  QPointer<QWidget> c = Context(Fixture("windowed.chm"), 7);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(hh::OpenViewers().size(), 3);
  EXPECT_EQ(hh::HtmlHelpA(nullptr, nullptr, hh::HH_CLOSE_ALL, 0), nullptr);
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
  EXPECT_FALSE(a || b || c);
  // And with nothing open.
  hh::HtmlHelpA(nullptr, nullptr, hh::HH_CLOSE_ALL, 0);
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
}

// A viewer the user closed goes; the next request opens a new one.
TEST_F(ViewerTest, UserClosedViewerIsReplaced) {
  QPointer<QWidget> first = Display(HelpChm());
  ASSERT_TRUE(first);
  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first);
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
  QWidget* second = Display(HelpChm());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(OnlyViewer(), second);
}

// The end of the run takes every viewer still open with it before the
// library goes.
TEST_F(ViewerTest, UnitFinalizationDestroysOpenViewers) {
  QPointer<QWidget> w = Display(HelpChm());
  ASSERT_TRUE(w);
  hh::UnitFinalization();
  EXPECT_FALSE(w);
  EXPECT_EQ(hh::HtmlHelpA, nullptr);
  EXPECT_FALSE(hh::HtmlHelpInstalled());
}

}  // namespace
