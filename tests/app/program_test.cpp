// The whole program in a process of its own: what an export leaves behind
// on disk besides the file, and an export beyond the process's file-size
// limit.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <ostream>

#include "files.h"

namespace {

struct ChildRun {
  bool normalExit = false;
  int exitCode = -1;
  QStringList lines;  // standard output
  QString errors;     // standard error
};

ChildRun RunProgram(const QStringList& args, const QProcessEnvironment& env, const QString& workDir) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(workDir);
  p.start(QStringLiteral(PROGRAM_CHILD), args);
  ChildRun run;
  if (!p.waitForStarted(-1)) return run;
  p.waitForFinished(-1);
  run.normalExit = p.exitStatus() == QProcess::NormalExit;
  run.exitCode = p.exitCode();
  run.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  run.errors = QString::fromUtf8(p.readAllStandardError());
  return run;
}

using qvtest::ReadAll;

// Every file and folder below `dir`, hidden ones too.
QStringList Everything(const QString& dir) {
  QStringList out;
  QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(dir).relativeFilePath(it.next());
  out.sort();
  return out;
}

TEST(ProgramExport, AFileBeyondTheSizeLimitIsReportedAndTheProgramGoesOn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("result.rtf"));
  ASSERT_TRUE(qvtest::WriteFile(path, "the earlier file"));
  const ChildRun run =
      RunProgram({QStringLiteral("over-limit"), path}, QProcessEnvironment::systemEnvironment(), dir.path());
  EXPECT_TRUE(run.normalExit) << "the process was killed: " << run.errors.toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // The system's reason, in the language both processes speak.
  EXPECT_EQ(run.lines,
            QStringList{QStringLiteral("box Quellor Velsa|Cannot write file ") + path + QStringLiteral(": ") +
                        QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.')});
  EXPECT_EQ(ReadAll(path), "the earlier file");
  EXPECT_EQ(Everything(dir.path()), QStringList{QStringLiteral("result.rtf")});
}

// The toolkit's file dialog keeps a history and its last folder in a
// settings file of its own; the program keeps nothing, and takes nothing from
// such a file either.
struct Setting {
  const char* what;
  bool home;          // HOME and XDG_CONFIG_HOME set to a fresh folder, else both unset
  bool earlierState;  // that folder holds the toolkit's settings of an earlier run
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.what; }

class NoFilesOfItsOwn : public ::testing::TestWithParam<Setting> {};

TEST_P(NoFilesOfItsOwn, AfterAnExportThroughTheDialog) {
  QTemporaryDir home, work, out, elsewhere;
  ASSERT_TRUE(home.isValid() && work.isValid() && out.isValid() && elsewhere.isValid());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString config = home.filePath(QStringLiteral(".config"));
  const QString toolkitSettings = config + QStringLiteral("/QtProject.conf");
  QByteArray earlier;
  if (GetParam().earlierState) {
    ASSERT_TRUE(QDir().mkpath(config));
    earlier = "[FileDialog]\nhistory=file://" + QFile::encodeName(elsewhere.path()) +
              "\nlastVisited=file://" + QFile::encodeName(elsewhere.path()) + "\n";
    QFile f(toolkitSettings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(earlier);
  }
  const QStringList homeBefore = Everything(home.path());
  // With no home at all, the toolkit would put its settings below the root.
  const QString rootSettings = QStringLiteral("/.config/QtProject.conf");
  const bool rootSettingsBefore = QFileInfo::exists(rootSettings);
  const QByteArray rootSettingsContent = ReadAll(rootSettings);
  if (GetParam().home) {
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
  } else {
    env.remove(QStringLiteral("HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
  }

  const QString target = out.filePath(QStringLiteral("result.rtf"));
  const ChildRun run = RunProgram({QStringLiteral("dialog"), target}, env, work.path());
  ASSERT_TRUE(run.normalExit) << run.errors.toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // The first dialog of a run opens in the current folder and offers no
  // folder of an earlier run.
  const QString folder = QStringLiteral("folder ") + QDir(work.path()).canonicalPath();
  EXPECT_EQ(run.lines.value(0), folder);
  for (const QString& line : run.lines) {
    EXPECT_FALSE(line.contains(QDir(elsewhere.path()).canonicalPath())) << line.toStdString();
    EXPECT_TRUE(line == folder || line.startsWith(QStringLiteral("history "))) << line.toStdString();
  }
  EXPECT_TRUE(QFileInfo(target).isFile()) << "the export was not made";

  EXPECT_EQ(Everything(home.path()), homeBefore);
  if (GetParam().earlierState) {
    EXPECT_EQ(ReadAll(toolkitSettings), earlier);
  }
  EXPECT_EQ(Everything(work.path()), QStringList());
  EXPECT_EQ(Everything(out.path()), QStringList{QStringLiteral("result.rtf")});
  EXPECT_EQ(QFileInfo::exists(rootSettings), rootSettingsBefore);
  EXPECT_EQ(ReadAll(rootSettings), rootSettingsContent);
}

INSTANTIATE_TEST_SUITE_P(Homes, NoFilesOfItsOwn,
                         ::testing::Values(Setting{"FreshHome", true, false},
                                           Setting{"HomeWithTheToolkitsEarlierSettings", true, true},
                                           Setting{"NoHome", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
