// The main window's help: the help button, F1, the help file's path, the
// hook it installs and what shut-down closes.
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <ostream>
#include <string>

#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"
#include "event_counter.h"
#include "help_fixture.h"
#include "helproute.h"
#include "hh_funcs.h"
#include "mainwindow_fixture.h"
#include "memo.h"
#include "waiting.h"

namespace {

using helptest::Calls;
using helptest::ExpectNotInstalledBox;
using helptest::HelpChm;
using helptest::OnlyViewer;

class CalcFrmHelpTest : public helptest::HelpTest {
 protected:
  void SetUp() override {
    helptest::HelpTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(other_.isValid());
  }
  void TearDown() override {
    frm_.reset();
    helptest::HelpTest::TearDown();
  }

  QString Folder() const { return dir_.path(); }
  void PutHelpFile() const {
    ASSERT_TRUE(QFile::copy(HelpChm(), dir_.filePath(QStringLiteral("dorvane.chm"))));
  }
  // The main window, created with the given working folder, shown and active.
  void CreateIn(const QString& folder) {
    ASSERT_TRUE(QDir::setCurrent(folder));
    ASSERT_TRUE(qvtest::MakeShownMainWindow(frm_));
  }
  void PressF1(Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(frm_->windowHandle(), Qt::Key_F1, mods);
  }
  // Each call so far was HH_DISPLAY_TOPIC of the help file with data 0.
  void ExpectDisplayCalls(size_t n, const QString& file) const {
    ASSERT_EQ(Calls().size(), n);
    for (const auto& c : Calls()) {
      EXPECT_EQ(c.command, hh::HH_DISPLAY_TOPIC);
      EXPECT_EQ(c.file, file);
      EXPECT_EQ(c.data, quintptr(0));
    }
  }

  QTemporaryDir dir_;
  QTemporaryDir other_;
  std::unique_ptr<TCalcFrm> frm_;
};

// FormCreate: the path from the working folder of that moment, and the hook
// with the same file, no window definition and host type 0.
TEST_F(CalcFrmHelpTest, FormCreateFixesPathAndInstallsHook) {
  ASSERT_FALSE(help::OnHelp());
  CreateIn(Folder());
  const QString expected = QDir::currentPath() + QStringLiteral("/dorvane.chm");
  EXPECT_EQ(HelpFilePath, expected);
  ASSERT_NE(HelpSystemHook, nullptr);
  EXPECT_EQ(HelpSystemHook->ChmFile(), expected);
  EXPECT_TRUE(HelpSystemHook->WinDef().isEmpty());
  EXPECT_EQ(HelpSystemHook->HostType(), 0);
  EXPECT_TRUE(help::OnHelp());
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
}

// The root folder gives two slashes in a row; no help file there, so the
// button opens nothing and the program shows nothing.
TEST_F(CalcFrmHelpTest, RootFolderGivesDoubleSlash) {
  CreateIn(QStringLiteral("/"));
  EXPECT_EQ(HelpFilePath, QStringLiteral("//dorvane.chm"));
  QTest::mouseClick(frm_->HelpBtn, Qt::LeftButton);
  ExpectDisplayCalls(1, QStringLiteral("//dorvane.chm"));
  if (!QFile::exists(QStringLiteral("/dorvane.chm"))) {
    EXPECT_TRUE(hh::OpenViewers().isEmpty());
  }
  ExpectNothingShown();
}

// A later change of the working folder moves neither the button's file nor
// the hook's.
TEST_F(CalcFrmHelpTest, PathKeptWhenWorkingFolderChanges) {
  PutHelpFile();
  CreateIn(Folder());
  const QString startup = HelpFilePath;
  ASSERT_TRUE(QDir::setCurrent(other_.path()));

  QTest::mouseClick(frm_->HelpBtn, Qt::LeftButton);
  ExpectDisplayCalls(1, startup);
  EXPECT_EQ(HelpFilePath, startup);
  hh::THelpViewer* viewer = OnlyViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->FileKey(), startup);
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/index.html"));
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Quellor Velsa Help"));

  EXPECT_TRUE(help::HelpCommand(help::HELP_CONTEXTPOPUP, 103));
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[1].file, startup);
  EXPECT_EQ(OnlyViewer(), viewer);
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/pd_pagerange.html"));
  ExpectNothingShown();
}

class CalcFrmF1Test : public CalcFrmHelpTest, public ::testing::WithParamInterface<Qt::KeyboardModifiers> {};

// F1 with or without modifiers, whichever control has the focus: the
// default topic once per key-down, and the key still reaches the control.
TEST_P(CalcFrmF1Test, OpensDefaultTopicOncePerPress) {
  PutHelpFile();
  CreateIn(Folder());
  size_t presses = 0;
  const QList<QWidget*> controls{frm_->Data, frm_->Memo1, frm_->HelpBtn, frm_->ExitBtn};
  for (QWidget* control : controls) {
    control->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), control);
    {
      // The F1 key-downs that reach the control.
      qvtest::EventCounter f1(control, [](QEvent* e) {
        return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1;
      });
      PressF1(GetParam());
      EXPECT_EQ(f1.count, 1) << control->objectName().toStdString();
    }
    ++presses;
    ExpectDisplayCalls(presses, HelpFilePath);
    hh::THelpViewer* viewer = OnlyViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->source().path(), QStringLiteral("/index.html"));
    // Back to the main window for the next key.
    frm_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm_.get(), qvtest::kDeadlineMs));
  }
  ExpectNothingShown();
}

INSTANTIATE_TEST_SUITE_P(Modifiers, CalcFrmF1Test,
                         ::testing::Values(Qt::KeyboardModifiers(Qt::NoModifier),
                                           Qt::KeyboardModifiers(Qt::ShiftModifier),
                                           Qt::KeyboardModifiers(Qt::ControlModifier),
                                           Qt::KeyboardModifiers(Qt::AltModifier),
                                           Qt::ControlModifier | Qt::ShiftModifier),
                         [](const auto& info) {
                           std::string name;
                           if (info.param & Qt::ShiftModifier) name += "Shift";
                           if (info.param & Qt::ControlModifier) name += "Ctrl";
                           if (info.param & Qt::AltModifier) name += "Alt";
                           return name.empty() ? std::string("Plain") : name;
                         });

// Holding F1: every auto-repeated key-down opens the topic again, in the one
// viewer window. Other keys open nothing.
TEST_F(CalcFrmHelpTest, AutoRepeatRepeatsTheCall) {
  PutHelpFile();
  CreateIn(Folder());
  QWidget* focus = QApplication::focusWidget();
  ASSERT_EQ(focus, static_cast<QWidget*>(frm_->Data));
  for (bool repeat : {false, true, true, true}) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(focus, &down);
  }
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(focus, &up);
  ExpectDisplayCalls(4, HelpFilePath);
  EXPECT_EQ(hh::OpenViewers().size(), 1);

  for (Qt::Key key : {Qt::Key_F2, Qt::Key_Escape, Qt::Key_Help, Qt::Key_A})
    QTest::keyClick(frm_->windowHandle(), key);
  EXPECT_EQ(Calls().size(), 4u);
}

// While a modal window is up, the main window gets no keys: F1 opens
// nothing, neither in the main window nor in the modal one.
TEST_F(CalcFrmHelpTest, NothingOpensWhileModalWindowIsUp) {
  PutHelpFile();
  CreateIn(Folder());
  QDialog modal;
  auto* button = new QPushButton(QStringLiteral("Close"), &modal);
  modal.setWindowModality(Qt::ApplicationModal);
  modal.show();
  button->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&modal, qvtest::kDeadlineMs));

  PressF1();
  QTest::keyClick(modal.windowHandle(), Qt::Key_F1);
  QTest::keyClick(modal.windowHandle(), Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(hh::OpenViewers().isEmpty());

  modal.close();
  frm_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frm_.get(), qvtest::kDeadlineMs));
  PressF1();
  EXPECT_EQ(Calls().size(), 1u);
}

// Without the help viewer the button and F1 show the help units' message
// and open nothing; shut-down has nothing to close.
TEST_F(CalcFrmHelpTest, NotInstalledShowsMessage) {
  StartUnits(Viewer::Missing);
  PutHelpFile();
  CreateIn(Folder());
  QTest::mouseClick(frm_->HelpBtn, Qt::LeftButton);
  ASSERT_EQ(Messages().size(), 1u);
  ExpectNotInstalledBox(Messages()[0]);
  frm_->Data->setFocus();
  PressF1(Qt::AltModifier);
  ASSERT_EQ(Messages().size(), 2u);
  ExpectNotInstalledBox(Messages()[1]);
  help::HelpCommand(help::HELP_CONTEXTPOPUP, 101);
  ASSERT_EQ(Messages().size(), 3u);
  ExpectNotInstalledBox(Messages()[2]);
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
  frm_.reset();
  EXPECT_EQ(Messages().size(), 3u);
  EXPECT_TRUE(Errors().empty());
}

enum class BadFile { Missing, Garbage, Truncated, Folder, Fifo, CompressionHeader };

std::string BadFileName(BadFile kind) {
  switch (kind) {
    case BadFile::Missing:
      return "Missing";
    case BadFile::Garbage:
      return "Garbage";
    case BadFile::Truncated:
      return "Truncated";
    case BadFile::Folder:
      return "Folder";
    case BadFile::Fifo:
      return "Fifo";
    case BadFile::CompressionHeader:
      return "CompressionHeader";
  }
  return "Unknown";
}
void PrintTo(BadFile kind, std::ostream* os) { *os << BadFileName(kind); }

class CalcFrmBadFileTest : public CalcFrmHelpTest, public ::testing::WithParamInterface<BadFile> {};

// A missing or corrupt help file: the viewer opens nothing, the program shows
// nothing of its own, and the main window stays as it was.
TEST_P(CalcFrmBadFileTest, ShowsNothing) {
  const QString target = dir_.filePath(QStringLiteral("dorvane.chm"));
  QFile whole(HelpChm());
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  QFile f(target);
  switch (GetParam()) {
    case BadFile::Missing:
      break;
    case BadFile::Garbage:
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QByteArray(5000, '\x5a'));
      break;
    case BadFile::Truncated:
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(whole.read(whole.size() / 4));
      break;
    case BadFile::Folder:
      ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("dorvane.chm")));
      break;
    // Opening a FIFO for reading would wait for a writer for good.
    case BadFile::Fifo:
      ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
      break;
    case BadFile::CompressionHeader: {
      // No windows per reset in the LZXC control data.
      QByteArray chm = whole.readAll();
      const qsizetype lzxc = chm.indexOf("LZXC");
      ASSERT_GT(lzxc, 0);
      chm[lzxc + 16] = 0;
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(chm);
      break;
    }
  }
  f.close();
  CreateIn(Folder());
  frm_->Data->setText(QStringLiteral("Anna"));
  const QString total = frm_->Total->text();

  QTest::mouseClick(frm_->HelpBtn, Qt::LeftButton);
  frm_->Data->setFocus();
  PressF1();
  help::HelpCommand(help::HELP_CONTEXT, 101);
  EXPECT_EQ(Calls().size(), 3u);
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
  ExpectNothingShown();
  EXPECT_EQ(QApplication::activeWindow(), frm_.get());
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(frm_->Data));
  EXPECT_EQ(frm_->Data->text(), QStringLiteral("Anna"));
  EXPECT_EQ(frm_->Total->text(), total);
}

INSTANTIATE_TEST_SUITE_P(Files, CalcFrmBadFileTest,
                         ::testing::Values(BadFile::Missing, BadFile::Garbage, BadFile::Truncated,
                                           BadFile::Folder, BadFile::Fifo, BadFile::CompressionHeader),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                           return BadFileName(info.param);
                         });

// Shut-down: FormDestroy frees the hook (close-all, handler back) and runs
// close-all again, so every viewer goes, whatever file it shows.
TEST_F(CalcFrmHelpTest, FormDestroyClosesEveryViewer) {
  PutHelpFile();
  CreateIn(Folder());
  QTest::mouseClick(frm_->HelpBtn, Qt::LeftButton);
  QPointer<QWidget> own = OnlyViewer();
  QPointer<QWidget> other = hh::HtmlHelpA(
      nullptr, helptest::Bytes(helptest::Fixture("plain.chm")).constData(), hh::HH_DISPLAY_TOPIC, 0);
  ASSERT_TRUE(own && other);
  Calls().clear();

  frm_.reset();
  ASSERT_EQ(Calls().size(), 2u);
  for (const auto& c : Calls()) {
    EXPECT_EQ(c.command, hh::HH_CLOSE_ALL);
    EXPECT_TRUE(c.file.isNull());
    EXPECT_EQ(c.data, quintptr(0));
  }
  EXPECT_FALSE(own || other);
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
  EXPECT_EQ(HelpSystemHook, nullptr);
  EXPECT_FALSE(help::OnHelp());
  EXPECT_FALSE(help::HelpCommand(help::HELP_CONTEXT, 101));
}

}  // namespace
