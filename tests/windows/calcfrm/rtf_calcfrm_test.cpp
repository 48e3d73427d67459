// The main window's Export button: dialog, preparation, the file, and the
// failures shown in the error box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <optional>

#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"
#include "errorbox.h"
#include "frclass.h"
#include "frprogress.h"
#include "frtemplate.h"
#include "mainwindow_fixture.h"
#include "messagebox_capture.h"
#include "rtf_support.h"
#include "savedialog.h"

namespace {

using rtftest::Fixture;
using rtftest::ReadAll;

// Drives the Export button from click to finished file and compares the bytes written with stored
// fixtures. SetUp installs two process-wide hooks: one answers the save dialog with answer_, the
// other records progress window titles and can press Cancel. Export() sets the name and the
// answer, then clicks; message boxes gather in shown_ over the whole test. The hooks point into
// the fixture, so TearDown has to remove them.
bool ProgressWindowOpen() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TfrProgressForm*>(w) && w->isVisible()) return true;
  return false;
}

// Looks at the windows recorded with the box, so it tells what was open when the box came up, not
// what is open now.
bool ProgressWindowWasOpen(const qvtest::ShownBox& box) {
  return box.windows.contains(QLatin1String("TfrProgressForm"));
}

class ExportButton : public qvtest::MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    TfrProgressForm::SetObserver([this](TfrProgressForm& f) {
      progressShown_ << f.windowTitle();
      // Cancels only in the preparing stage; a window titled "Exporting report" is left to run.
      if (cancelPreparation_ && f.windowTitle() == QLatin1String("Preparing report")) f.CancelBtn->click();
    });
    // Stands in for the dialog: keeps the file name it would have proposed and returns the
    // prepared answer, where nullopt means the user cancelled.
    TSaveDialog::ExecuteHook = [this](TSaveDialog& d) -> std::optional<QString> {
      proposed_ = d.FileName;
      return answer_;
    };
    ShowMainWindow();
  }
  // The window goes first, while the hooks still work; after that they are cleared, because they
  // capture this.
  void TearDown() override {
    MainWindowTest::TearDown();
    TSaveDialog::ExecuteHook = nullptr;
    TfrProgressForm::SetObserver(nullptr);
  }

  // The engine's own box is captioned "Error"; the program's error box
  // carries the application title.
  std::vector<qvtest::ShownBox> ProgramBoxes() const { return Boxes(false); }
  std::vector<qvtest::ShownBox> EngineBoxes() const { return Boxes(true); }
  std::vector<qvtest::ShownBox> Boxes(bool engine) const {
    std::vector<qvtest::ShownBox> some;
    // Keeps a box when both sides agree: caption "Error" with engine true, or another caption such
    // as "Quellor Velsa" with engine false.
    for (const qvtest::ShownBox& b : shown_.boxes)
      if ((b.caption == QLatin1String("Error")) == engine) some.push_back(b);
    return some;
  }

  // The answer has to be in place before the click, because the dialog hook reads it while the
  // click is being handled.
  void Export(const QString& name, std::optional<QString> answer) {
    w->Data->setText(name);
    answer_ = std::move(answer);
    QTest::mouseClick(w->ExportBtn, Qt::LeftButton);
  }

  QString Path(const char* file) const { return dir_.filePath(QLatin1String(file)); }

  QTemporaryDir dir_;
  std::optional<QString> answer_;
  QString proposed_;
  qvtest::MessageBoxCapture shown_;
  QStringList progressShown_;
  bool cancelPreparation_ = false;
};

TEST_F(ExportButton, WritesWhatTheWindowShows) {
  const struct {
    const char16_t* name;
    const char* fixture;
  } cases[] = {{u"abc", "abc.rtf"}, {u"VJPC", "four_lines.rtf"}, {u"Év Łn €😀", "codepage.rtf"}};
  // All three cases write to the same path, so the second and third also show that an existing
  // file is fully replaced.
  for (const auto& c : cases) {
    progressShown_.clear();
    Export(QString::fromUtf16(c.name), Path("result.rtf"));
    EXPECT_EQ(ReadAll(Path("result.rtf")), Fixture(c.fixture)) << c.fixture;
    EXPECT_EQ(progressShown_, (QStringList{"Preparing report", "Exporting report"}));
  }
  EXPECT_TRUE(ProgramBoxes().empty());
  EXPECT_TRUE(EngineBoxes().empty());
  EXPECT_FALSE(ProgressWindowOpen());
  // The name field keeps what was typed.
  EXPECT_EQ(w->Data->text(), QString::fromUtf16(u"Év Łn €😀"));
}

TEST_F(ExportButton, CancelledDialogDoesNothing) {
  Export(QStringLiteral("abc"), std::nullopt);
  EXPECT_TRUE(QDir(dir_.path()).isEmpty());
  EXPECT_TRUE(progressShown_.isEmpty());
  EXPECT_TRUE(ProgramBoxes().empty());
}

TEST_F(ExportButton, PathThatCannotBeCreatedShowsTheBoxAndTheNextExportWorks) {
  // Nothing can be created under /proc, not even by root, so this path fails whoever runs the
  // test.
  const QString bad = QStringLiteral("/proc/qv-no-such-folder/result.rtf");
  Export(QStringLiteral("abc"), bad);
  ASSERT_EQ(ProgramBoxes().size(), 1u);
  EXPECT_EQ(ProgramBoxes()[0].caption, QStringLiteral("Quellor Velsa"));
  EXPECT_EQ(ProgramBoxes()[0].text, QStringLiteral("Cannot create file /proc/qv-no-such-folder/result.rtf."));
  EXPECT_FALSE(ProgressWindowWasOpen(ProgramBoxes()[0]));
  EXPECT_EQ(w->SaveDialog1->FileName, bad);
  // The page was prepared before the file could not be created, and it is still there.
  EXPECT_EQ(w->frReport2->PreparedPages().size(), 1);

  // The dialog proposes the failed path; a writable one then succeeds.
  Export(QStringLiteral("abc"), Path("ok.rtf"));
  EXPECT_EQ(proposed_, bad);
  // Boxes are never cleared within a test, so a count still at one means the second export added
  // none.
  EXPECT_EQ(ProgramBoxes().size(), 1u);
  EXPECT_EQ(ReadAll(Path("ok.rtf")), Fixture("abc.rtf"));
}

// A pipe that nobody reads, named like an RTF file: opened for writing it
// would hang the window; replaced, it would be lost to whoever made it.
TEST_F(ExportButton, APipeOfThatNameShowsTheBoxAndStaysAPipe) {
  const QString pipe = Path("result.rtf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  Export(QStringLiteral("abc"), pipe);
  ASSERT_EQ(ProgramBoxes().size(), 1u);
  EXPECT_EQ(ProgramBoxes()[0].caption, QStringLiteral("Quellor Velsa"));
  EXPECT_EQ(ProgramBoxes()[0].text, QStringLiteral("Cannot create file ") + pipe + QLatin1Char('.'));
  struct stat st {};
  // lstat looks at the directory entry itself without opening it, so the check cannot block on the
  // pipe.
  ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // QDir lists a pipe only with the System filter; Hidden would also reveal a leftover temporary
  // file with a dotted name.
  EXPECT_EQ(
      QDir(dir_.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
      QStringList{"result.rtf"});

  Export(QStringLiteral("abc"), Path("ok.rtf"));
  EXPECT_EQ(ProgramBoxes().size(), 1u);
  EXPECT_EQ(ReadAll(Path("ok.rtf")), Fixture("abc.rtf"));
}

TEST_F(ExportButton, FailedOrCancelledPreparationKeepsTheExistingFile) {
  const QString path = Path("result.rtf");
  // The first export uses a different name from the later ones, so a file overwritten with the
  // "abc" result would differ from the bytes kept in before.
  Export(QStringLiteral("WISDOM"), path);
  const QByteArray before = ReadAll(path);
  ASSERT_EQ(before, Fixture("wisdom.rtf"));

  // A name found nowhere stops the preparation with the engine's box.
  fr::ReportTemplate broken = w->frReport2->Template();
  // Changes a local copy, which takes effect only through SetTemplate.
  broken.memos[0].text = QStringLiteral("[Nowhere]");
  w->frReport2->SetTemplate(broken);
  Export(QStringLiteral("abc"), path);
  ASSERT_EQ(EngineBoxes().size(), 1u);
  EXPECT_EQ(EngineBoxes()[0].caption, QStringLiteral("Error"));
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_TRUE(ProgramBoxes().empty());

  // Cancel in the progress window while preparing.
  ASSERT_TRUE(w->frReport2->LoadFromResource(QStringLiteral(":/reports/export.qvr")));
  cancelPreparation_ = true;
  Export(QStringLiteral("abc"), path);
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_TRUE(ProgramBoxes().empty());
  // Still the one box from the broken template: cancelling adds no message.
  EXPECT_EQ(EngineBoxes().size(), 1u);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"result.rtf"});
}

}  // namespace
