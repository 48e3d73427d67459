// The export into a file: the template prepared by the engine, the file put
// in place only when complete, and the failures that must cost nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <ostream>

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
      if (n == QLatin1String("Velsa"))
        v = name_.isEmpty() ? QString() : calc::ReadingFor(calc::LetterTotal(name_));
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

  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  QTemporaryDir dir_;
  TfrReport report_{QStringLiteral("frReport2")};
  TfrRTFExport filter_;
  QString name_;
};

TEST_F(RtfExport, TemplatePreparedAndWrittenByteForByte) {
  const struct {
    const char16_t* name;
    const char* fixture;
  } cases[] = {{u"abc", "abc.rtf"},           {u"WISDOM", "wisdom.rtf"},
               {u"VJPC", "four_lines.rtf"},   {u"[Total] a\\b{c}", "escapes.rtf"},
               {u"Év Łn €😀", "codepage.rtf"}, {u"", "empty_name.rtf"}};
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
  // The error is met once while descriptors are still free: the first time
  // an error of a type is thrown, the undefined-behaviour sanitizer checks
  // that type with the help of a pipe, and without a descriptor for it would
  // report the error object as broken.
  EXPECT_THROW(report_.ExportTo(&filter_, QStringLiteral("/proc/qv-no-such-folder/x.rtf")), EFCreateError);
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

// What a name in the folder holds, as lstat sees it: its kind, its inode and,
// for a link, where it leads.
struct Entry {
  mode_t kind = 0;
  ino_t inode = 0;
  QString link;
  bool operator==(const Entry&) const = default;
};

Entry Look(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return Entry{mode_t(st.st_mode & S_IFMT), st.st_ino, QFileInfo(path).symLinkTarget()};
}

void PrintTo(const Entry& e, std::ostream* os) {
  *os << "kind " << std::oct << e.kind << std::dec << ", inode " << e.inode << ", link "
      << e.link.toStdString();
}

// A name that holds something other than a regular file, or leads to one.
struct Target {
  const char* what;
  // Makes it at `path` in `dir`; false (with the reason in errno) when the
  // system does not let this process make such a thing.
  std::function<bool(const QString& dir, const QString& path)> make;
};

void PrintTo(const Target& t, std::ostream* os) { *os << t.what; }

bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }
// The system's null device, made anew.
bool MakeNullDevice(const QString& path) {
  return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}
bool Link(const QString& to, const QString& path) {
  return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(path).constData()) == 0;
}
bool MakeSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);  // the socket's name stays in the folder
  return bound;
}

class RtfExportTarget : public RtfExport, public ::testing::WithParamInterface<Target> {
 protected:
  // The names in the folder, pipes, devices, sockets and broken links too.
  QStringList Names() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  }
};

TEST_P(RtfExportTarget, ThatIsNotARegularFileCannotBeCreatedAndStaysAsItWas) {
  const QString path = Path("out.rtf");
  if (!GetParam().make(dir_.path(), path)) GTEST_SKIP() << "cannot be made here: " << std::strerror(errno);
  QMap<QString, Entry> before;
  for (const QString& name : Names()) before[name] = Look(dir_.filePath(name));

  name_ = QStringLiteral("abc");
  ASSERT_TRUE(report_.PrepareReport());
  std::string message;
  try {
    report_.ExportTo(&filter_, path);
  } catch (const EFCreateError& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "Cannot create file " + path.toStdString());
  // Nothing replaced, nothing left beside it.
  EXPECT_EQ(Names(), QStringList(before.keys()));
  for (const QString& name : Names())
    EXPECT_EQ(Look(dir_.filePath(name)), before[name]) << name.toStdString();
  EXPECT_EQ(report_.PreparedPages().size(), 1);

  // The next export to a file of its own is written as usual.
  report_.ExportTo(&filter_, Path("next.rtf"));
  EXPECT_EQ(ReadAll(Path("next.rtf")), Fixture("abc.rtf"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RtfExportTarget,
    ::testing::Values(
        Target{"Pipe", [](const QString&, const QString& path) { return MakeFifo(path); }},
        Target{"LinkToAPipe",
               [](const QString& dir, const QString& path) {
                 return MakeFifo(dir + QStringLiteral("/pipe")) && Link(QStringLiteral("pipe"), path);
               }},
        Target{"Folder", [](const QString&, const QString& path) { return QDir().mkdir(path); }},
        Target{"LinkToAFolder",
               [](const QString& dir, const QString& path) {
                 return QDir().mkdir(dir + QStringLiteral("/sub")) &&
                        Link(dir + QStringLiteral("/sub"), path);
               }},
        Target{"Device", [](const QString&, const QString& path) { return MakeNullDevice(path); }},
        Target{"LinkToADevice",
               [](const QString& dir, const QString& path) {
                 return MakeNullDevice(dir + QStringLiteral("/null")) && Link(QStringLiteral("null"), path);
               }},
        Target{"Socket", [](const QString&, const QString& path) { return MakeSocket(path); }},
        Target{"LoopOfLinks",
               [](const QString& dir, const QString& path) {
                 return Link(QStringLiteral("other.rtf"), path) &&
                        Link(QStringLiteral("out.rtf"), dir + QStringLiteral("/other.rtf"));
               }}),
    [](const auto& info) { return std::string(info.param.what); });

// A link to a file, or to where a file is yet to be, writes that file; the
// link stays a link.
TEST_F(RtfExport, ALinkWritesTheFileItLeadsTo) {
  {
    QFile f(Path("real.rtf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the earlier file");
  }
  ASSERT_TRUE(Link(QStringLiteral("real.rtf"), Path("out.rtf")));
  ASSERT_TRUE(Link(QStringLiteral("new.rtf"), Path("new-link.rtf")));
  const QFile::Permissions kept = QFileInfo(Path("real.rtf")).permissions();
  Export(QStringLiteral("abc"), Path("out.rtf"));
  Export(QStringLiteral("abc"), Path("new-link.rtf"));
  EXPECT_EQ(ReadAll(Path("real.rtf")), Fixture("abc.rtf"));
  EXPECT_EQ(ReadAll(Path("new.rtf")), Fixture("abc.rtf"));
  EXPECT_EQ(QFileInfo(Path("real.rtf")).permissions(), kept);
  EXPECT_EQ(QFileInfo(Path("out.rtf")).symLinkTarget(), Path("real.rtf"));
  EXPECT_EQ(QFileInfo(Path("new-link.rtf")).symLinkTarget(), Path("new.rtf"));
  EXPECT_EQ(Entries(), (QStringList{"new-link.rtf", "new.rtf", "out.rtf", "real.rtf"}));
}

}  // namespace
