// The save dialog of the export: its one file type, the default extension,
// no question before replacing a file, the last path proposed again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "savedialog.h"

namespace {

// Runs `act` on the file dialog once it is shown (or fails the test and
// closes whatever modal window there is after five seconds).
void WhenDialogShows(std::function<void(QFileDialog&)> act) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
    if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
      timer->stop();
      timer->deleteLater();
      act(*d);
      return;
    }
    if (++*tries > 500) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "the file dialog did not show";
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    }
  });
  timer->start(10);
}

QLineEdit* NameBox(QFileDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// Types `name` into the name box and presses Enter.
void TypeAndConfirm(QFileDialog& d, const QString& name) {
  QLineEdit* edit = NameBox(d);
  ASSERT_TRUE(edit);
  edit->clear();
  QTest::keyClicks(edit, name);
  QTest::keyClick(edit, Qt::Key_Return);
  // Should a question come up after all, it fails the test and both go away.
  if (!d.isVisible()) return;
  QPointer<QFileDialog> still(&d);
  QTimer::singleShot(200, [still] {
    if (!still || !still->isVisible()) return;
    for (QMessageBox* box : still->findChildren<QMessageBox*>()) {
      ADD_FAILURE() << "asked: " << box->text().toStdString();
      box->reject();
    }
    ADD_FAILURE() << "the dialog did not take the name";
    still->reject();
  });
}

class RtfSaveDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    dlg_.DefaultExt = QStringLiteral(".rtf");
    dlg_.Filter = QStringLiteral("Rich Text File  (*.rtf)|*.rtf");
    dlg_.FilterIndex = 1;
    // The first dialog has no folder of its own: it opens in the current one.
    before_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
  }
  void TearDown() override { QDir::setCurrent(before_); }

  QTemporaryDir dir_;
  QString before_;
  TSaveDialog dlg_;
};

TEST_F(RtfSaveDialog, NameWithoutExtensionGetsRtfAndIsProposedNextTime) {
  QStringList filters;
  QString firstName = QStringLiteral("<unset>");
  WhenDialogShows([&](QFileDialog& d) {
    auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (int i = 0; types && i < types->count(); ++i) filters << types->itemText(i);
    firstName = NameBox(d)->text();
    EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(dir_.path()).canonicalPath());
    TypeAndConfirm(d, QStringLiteral("result"));
  });
  ASSERT_TRUE(dlg_.Execute());
  EXPECT_EQ(filters, QStringList{"Rich Text File  (*.rtf)"});
  EXPECT_EQ(firstName, QString());
  EXPECT_EQ(QFileInfo(dlg_.FileName).absolutePath(), QDir(dir_.path()).canonicalPath());
  EXPECT_EQ(QFileInfo(dlg_.FileName).fileName(), QStringLiteral("result.rtf"));
  EXPECT_TRUE(QFileInfo(dlg_.FileName).isAbsolute());

  // The next dialog proposes that path; typing result.rtf gives the same one.
  const QString first = dlg_.FileName;
  QDir::setCurrent(QStringLiteral("/"));
  QString proposed, folder;
  WhenDialogShows([&](QFileDialog& d) {
    proposed = NameBox(d)->text();
    folder = d.directory().absolutePath();
    TypeAndConfirm(d, QStringLiteral("result.rtf"));
  });
  ASSERT_TRUE(dlg_.Execute());
  EXPECT_EQ(proposed, QStringLiteral("result.rtf"));
  EXPECT_EQ(QDir(folder).canonicalPath(), QDir(dir_.path()).canonicalPath());
  EXPECT_EQ(dlg_.FileName, first);
}

TEST_F(RtfSaveDialog, ExistingFileChosenWithoutAQuestion) {
  QFile f(dir_.filePath(QStringLiteral("old.rtf")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  WhenDialogShows([&](QFileDialog& d) { TypeAndConfirm(d, QStringLiteral("old.rtf")); });
  ASSERT_TRUE(dlg_.Execute());
  EXPECT_EQ(QFileInfo(dlg_.FileName).fileName(), QStringLiteral("old.rtf"));
}

TEST_F(RtfSaveDialog, CancelReturnsFalseAndKeepsTheLastPath) {
  dlg_.FileName = dir_.filePath(QStringLiteral("kept.rtf"));
  WhenDialogShows([](QFileDialog& d) { d.reject(); });
  EXPECT_FALSE(dlg_.Execute());
  EXPECT_EQ(dlg_.FileName, dir_.filePath(QStringLiteral("kept.rtf")));
}

// The names of the files in `dir` that were opened since the watch began.
QStringList OpenedFiles(int watch) {
  QStringList names;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(watch, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      // Events without a name are the folder's own (its listing).
      if (e->len > 0) names << QString::fromLocal8Bit(e->name);
      at += ssize_t(sizeof(inotify_event) + e->len);
    }
  }
  names.removeDuplicates();
  return names;
}

TEST_F(RtfSaveDialog, BrowsingAFolderNeverReadsWhatItsFilesHold) {
  // A pipe that nobody writes: opened for reading it would wait for ever. A
  // file whose first bytes make it a PDF document, with nothing in its name
  // to say so. A file of the dialog's type, so that the listing shows.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.filePath(QStringLiteral("pipe"))).constData(), 0644), 0);
  for (const char* name : {"notes", "letter.rtf"}) {
    QFile f(dir_.filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< >>\nendobj\n");
  }
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(dir_.path()).constData(), IN_OPEN | IN_ACCESS), 0);

  bool listed = false, stillRunning = false;
  QString letterType;
  WhenDialogShows([&](QFileDialog& d) {
    auto* model = d.findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    const QString letter = QDir(dir_.path()).canonicalPath() + QStringLiteral("/letter.rtf");
    // The folder is listed, with the type of each entry...
    listed = QTest::qWaitFor(
        [&] {
          const QModelIndex i = model->index(letter, 2);
          return i.isValid() && !model->data(i).toString().isEmpty();
        },
        60000);
    letterType = model->data(model->index(letter, 2)).toString();
    // ...and each name typed into the name box is looked up as the user
    // types, for the completer and the OK button.
    for (const char* name : {"notes", "pipe", "letter.rtf"}) {
      NameBox(d)->clear();
      QTest::keyClicks(NameBox(d), QLatin1String(name));
    }
    // The window still answers.
    QTimer::singleShot(0, &d, [&] { stillRunning = true; });
    stillRunning = QTest::qWaitFor([&] { return stillRunning; }, 60000);
    d.reject();
  });
  EXPECT_FALSE(dlg_.Execute());
  EXPECT_TRUE(listed);
  EXPECT_TRUE(stillRunning);
  // Named an RTF file, it is one to the dialog, whatever its bytes.
  EXPECT_EQ(
      letterType,
      QMimeDatabase().mimeTypeForFile(QStringLiteral("letter.rtf"), QMimeDatabase::MatchExtension).comment());
  EXPECT_EQ(OpenedFiles(watch).join(QStringLiteral(", ")).toStdString(), "") << "files opened";
  ::close(watch);
}

TEST(RtfSaveDialogHook, AnswersInPlaceOfTheUser) {
  TSaveDialog dlg;
  int asked = 0;
  TSaveDialog::ExecuteHook = [&](TSaveDialog& d) -> std::optional<QString> {
    ++asked;
    if (asked == 1) return QStringLiteral("/tmp/x.rtf");
    EXPECT_EQ(d.FileName, QStringLiteral("/tmp/x.rtf"));
    return std::nullopt;
  };
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, QStringLiteral("/tmp/x.rtf"));
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, QStringLiteral("/tmp/x.rtf"));
  TSaveDialog::ExecuteHook = nullptr;
}

TEST(RtfSaveDialogFilter, PairsBecomeNameFilters) {
  const struct {
    const char* filter;
    QStringList names;
  } cases[] = {
      {"Rich Text File  (*.rtf)|*.rtf", {"Rich Text File  (*.rtf)"}},
      {"Text|*.txt;*.text|All (*.*)|*.*", {"Text (*.txt *.text)", "All (*.*)"}},
      {"Both (*.a;*.b)|*.a;*.b", {"Both (*.a *.b)"}},
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TSaveDialog::NameFilters(QString::fromUtf8(c.filter)), c.names) << c.filter;
}

}  // namespace
