// The export into a file: the template prepared by the engine, the file put
// in place only when complete, and the failures that must cost nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include "fr_e_rtf.h"
#include "frclass.h"
#include "frprogress.h"
#include "rtf_support.h"

namespace {

using rtftest::Fixture;
using rtftest::ReadAll;

// The export component as the main window sets it up, answering the three
// variables for `name` as the main window would.
class RtfExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(report_.LoadFromResource(QStringLiteral(":/reports/export.qvr")));
    report_.ShowProgress = false;
    report_.OnGetValue = [this](const QString& n, QVariant& v) {
      if (n == QLatin1String("Data")) v = name_;
      if (n == QLatin1String("Total")) v = QString::number(name_.isEmpty() ? 0 : calc::LetterTotal(name_));
      if (n == QLatin1String("Velsa")) v = name_.isEmpty() ? QString() : calc::ReadingFor(calc::LetterTotal(name_));
    };
    filter_.ShowDialog = false;
    filter_.KillEmptyLines = false;
    filter_.PageBreaks = false;
  }

  void Export(const QString& name, const QString& path) {
    name_ = name;
    ASSERT_TRUE(report_.PrepareReport());
    report_.ExportTo(&filter_, path);
  }

  QString Path(const char* file) const { return dir_.filePath(QLatin1String(file)); }

  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

  QTemporaryDir dir_;
  TfrReport report_{QStringLiteral("frReport2")};
  TfrRTFExport filter_;
  QString name_;
};

TEST_F(RtfExport, TemplatePreparedAndWrittenByteForByte) {
  const struct {
    const char16_t* name;
    const char* fixture;
  } cases[] = {{u"abc", "abc.rtf"},
               {u"WISDOM", "wisdom.rtf"},
               {u"VJPC", "four_lines.rtf"},
               {u"[Total] a\\b{c}", "escapes.rtf"},
               {u"Év Łn €😀", "codepage.rtf"},
               {u"", "empty_name.rtf"}};
  for (const auto& c : cases) {
    const QString path = Path("out.rtf");
    Export(QString::fromUtf16(c.name), path);
    EXPECT_EQ(ReadAll(path), Fixture(c.fixture)) << c.fixture;
    EXPECT_EQ(filter_.FileName, path);
  }
  EXPECT_EQ(Entries(), QStringList{"out.rtf"});
}

TEST_F(RtfExport, ReplacesAnExistingFileAndRepeatsItself) {
  const QString path = Path("result.rtf");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(5000, 'z'));  // longer than the export: nothing of it may stay
  }
  Export(QStringLiteral("abc"), path);
  const QByteArray first = ReadAll(path);
  EXPECT_EQ(first, Fixture("abc.rtf"));
  Export(QStringLiteral("abc"), path);
  EXPECT_EQ(ReadAll(path), first);
  EXPECT_EQ(Entries(), QStringList{"result.rtf"});
}

TEST_F(RtfExport, ProgressWindowShownWhileExportingAndClosedAfter) {
  report_.ShowProgress = true;
  QStringList seen;
  TfrProgressForm::SetObserver([&](TfrProgressForm& f) { seen << f.windowTitle(); });
  Export(QStringLiteral("abc"), Path("p.rtf"));
  TfrProgressForm::SetObserver(nullptr);
  EXPECT_EQ(seen, (QStringList{"Preparing report", "Exporting report"}));
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<TfrProgressForm*>(w));
  EXPECT_EQ(ReadAll(Path("p.rtf")), Fixture("abc.rtf"));
}

TEST_F(RtfExport, PathThatCannotBeCreatedThrowsWithTheFullPath) {
  for (const char* path : {"/proc/qv-no-such-folder/out.rtf", "/proc/out.rtf"}) {
    name_ = QStringLiteral("abc");
    ASSERT_TRUE(report_.PrepareReport());
    try {
      report_.ExportTo(&filter_, QString::fromLatin1(path));
      ADD_FAILURE() << "no error for " << path;
    } catch (const EFCreateError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Cannot create file ") + path);
    }
    EXPECT_FALSE(QFile::exists(QString::fromLatin1(path)));
    // The prepared page stays.
    EXPECT_EQ(report_.PreparedPages().size(), 1);
  }
}

TEST_F(RtfExport, RelativePathReportedInFull) {
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/proc")));
  name_ = QStringLiteral("abc");
  ASSERT_TRUE(report_.PrepareReport());
  std::string message;
  try {
    report_.ExportTo(&filter_, QStringLiteral("sub/x.rtf"));
  } catch (const EFCreateError& e) {
    message = e.what();
  }
  QDir::setCurrent(before);
  EXPECT_EQ(message, "Cannot create file /proc/sub/x.rtf");
}

// Sets a resource limit for the life of the object.
class Limit {
 public:
  Limit(int resource, rlim_t soft) : resource_(resource) {
    getrlimit(resource_, &saved_);
    rlimit l = saved_;
    l.rlim_cur = soft;
    ok_ = setrlimit(resource_, &l) == 0;
  }
  ~Limit() { setrlimit(resource_, &saved_); }
  bool ok() const { return ok_; }

 private:
  int resource_;
  rlimit saved_{};
  bool ok_ = false;
};

TEST_F(RtfExport, FileThatCannotBeCreatedLeavesTheExistingOneAsItWas) {
  const QString path = Path("keep.rtf");
  Export(QStringLiteral("WISDOM"), path);
  const QByteArray before = ReadAll(path);
  name_ = QStringLiteral("abc");
  ASSERT_TRUE(report_.PrepareReport());
  bool thrown = false;
  {
    // No descriptor left: the new file cannot be opened at all.
    const int lowest = dup(0);
    ASSERT_GE(lowest, 0);
    close(lowest);
    Limit noFiles(RLIMIT_NOFILE, rlim_t(lowest));
    ASSERT_TRUE(noFiles.ok());
    try {
      report_.ExportTo(&filter_, path);
    } catch (const EFCreateError&) {
      thrown = true;
    }
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_EQ(Entries(), QStringList{"keep.rtf"});
}

TEST_F(RtfExport, WriteFailingPartWayLeavesTheExistingOneAsItWas) {
  const QString path = Path("keep.rtf");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the earlier file");
  }
  name_ = QStringLiteral("abc");
  ASSERT_TRUE(report_.PrepareReport());
  std::string message;
  {
    // Files may grow to 100 bytes only: the write fails with EFBIG after the
    // first 100 bytes of the document. The signal that the system sends then
    // is the application object's to take (this process has one, as the
    // program has).
    Limit small(RLIMIT_FSIZE, 100);
    ASSERT_TRUE(small.ok());
    try {
      report_.ExportTo(&filter_, path);
    } catch (const EFWriteError& e) {
      message = e.what();
    }
  }
  EXPECT_EQ(message, "Cannot write file " + path.toStdString() + ": File too large");
  EXPECT_EQ(ReadAll(path), "the earlier file");
  EXPECT_EQ(Entries(), QStringList{"keep.rtf"});
}

}  // namespace
