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

#include "messagebox.h"
#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"
#include "errorbox.h"
#include "frclass.h"
#include "frprogress.h"
#include "frtemplate.h"
#include "rtf_support.h"
#include "savedialog.h"

namespace {

using rtftest::Fixture;
using rtftest::ReadAll;

struct Box {
  QString caption, text;
  bool progressOpen = false;
};

bool ProgressWindowOpen() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TfrProgressForm*>(w) && w->isVisible()) return true;
  return false;
}

class ExportButton : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The engine's own box is captioned "Error"; the program's error box
    // carries the application title.
    SetMessageBoxPresenter([this](const QString& caption, const QString& text, QMessageBox::Icon) {
      if (caption == QLatin1String("Error"))
        engineBoxes_.push_back({caption, text, false});
      else
        boxes_.push_back({caption, text, ProgressWindowOpen()});
    });
    TfrProgressForm::SetObserver([this](TfrProgressForm& f) {
      progressShown_ << f.windowTitle();
      if (cancelPreparation_ && f.windowTitle() == QLatin1String("Preparing report")) f.CancelBtn->click();
    });
    TSaveDialog::ExecuteHook = [this](TSaveDialog& d) -> std::optional<QString> {
      proposed_ = d.FileName;
      return answer_;
    };
    w_ = std::make_unique<TCalcFrm>();
    w_->show();
  }
  void TearDown() override {
    w_.reset();
    TSaveDialog::ExecuteHook = nullptr;
    TfrProgressForm::SetObserver(nullptr);
    SetMessageBoxPresenter(nullptr);
  }

  void Export(const QString& name, std::optional<QString> answer) {
    w_->Data->setText(name);
    answer_ = std::move(answer);
    QTest::mouseClick(w_->ExportBtn, Qt::LeftButton);
  }

  QString Path(const char* file) const { return dir_.filePath(QLatin1String(file)); }

  QTemporaryDir dir_;
  std::unique_ptr<TCalcFrm> w_;
  std::optional<QString> answer_;
  QString proposed_;
  std::vector<Box> boxes_, engineBoxes_;
  QStringList progressShown_;
  bool cancelPreparation_ = false;
};

TEST_F(ExportButton, WritesWhatTheWindowShows) {
  const struct {
    const char16_t* name;
    const char* fixture;
  } cases[] = {{u"abc", "abc.rtf"}, {u"VJPC", "four_lines.rtf"}, {u"Év Łn €😀", "codepage.rtf"}};
  for (const auto& c : cases) {
    progressShown_.clear();
    Export(QString::fromUtf16(c.name), Path("result.rtf"));
    EXPECT_EQ(ReadAll(Path("result.rtf")), Fixture(c.fixture)) << c.fixture;
    EXPECT_EQ(progressShown_, (QStringList{"Preparing report", "Exporting report"}));
  }
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(engineBoxes_.empty());
  EXPECT_FALSE(ProgressWindowOpen());
  // The name field keeps what was typed.
  EXPECT_EQ(w_->Data->text(), QString::fromUtf16(u"Év Łn €😀"));
}

TEST_F(ExportButton, CancelledDialogDoesNothing) {
  Export(QStringLiteral("abc"), std::nullopt);
  EXPECT_TRUE(QDir(dir_.path()).isEmpty());
  EXPECT_TRUE(progressShown_.isEmpty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ExportButton, PathThatCannotBeCreatedShowsTheBoxAndTheNextExportWorks) {
  const QString bad = QStringLiteral("/proc/qv-no-such-folder/result.rtf");
  Export(QStringLiteral("abc"), bad);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, QStringLiteral("Quellor Velsa"));
  EXPECT_EQ(boxes_[0].text, QStringLiteral("Cannot create file /proc/qv-no-such-folder/result.rtf."));
  EXPECT_FALSE(boxes_[0].progressOpen);
  EXPECT_EQ(w_->SaveDialog1->FileName, bad);
  EXPECT_EQ(w_->frReport2->PreparedPages().size(), 1);

  // The dialog proposes the failed path; a writable one then succeeds.
  Export(QStringLiteral("abc"), Path("ok.rtf"));
  EXPECT_EQ(proposed_, bad);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(ReadAll(Path("ok.rtf")), Fixture("abc.rtf"));
}

// A pipe that nobody reads, named like an RTF file: opened for writing it
// would hang the window; replaced, it would be lost to whoever made it.
TEST_F(ExportButton, APipeOfThatNameShowsTheBoxAndStaysAPipe) {
  const QString pipe = Path("result.rtf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  Export(QStringLiteral("abc"), pipe);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, QStringLiteral("Quellor Velsa"));
  EXPECT_EQ(boxes_[0].text, QStringLiteral("Cannot create file ") + pipe + QLatin1Char('.'));
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"result.rtf"});

  Export(QStringLiteral("abc"), Path("ok.rtf"));
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(ReadAll(Path("ok.rtf")), Fixture("abc.rtf"));
}

TEST_F(ExportButton, FailedOrCancelledPreparationKeepsTheExistingFile) {
  const QString path = Path("result.rtf");
  Export(QStringLiteral("WISDOM"), path);
  const QByteArray before = ReadAll(path);
  ASSERT_EQ(before, Fixture("wisdom.rtf"));

  // A name found nowhere stops the preparation with the engine's box.
  fr::ReportTemplate broken = w_->frReport2->Template();
  broken.memos[0].text = QStringLiteral("[Nowhere]");
  w_->frReport2->SetTemplate(broken);
  Export(QStringLiteral("abc"), path);
  ASSERT_EQ(engineBoxes_.size(), 1u);
  EXPECT_EQ(engineBoxes_[0].caption, QStringLiteral("Error"));
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_TRUE(boxes_.empty());

  // Cancel in the progress window while preparing.
  ASSERT_TRUE(w_->frReport2->LoadFromResource(QStringLiteral(":/reports/export.qvr")));
  cancelPreparation_ = true;
  Export(QStringLiteral("abc"), path);
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(engineBoxes_.size(), 1u);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"result.rtf"});
}

}  // namespace
