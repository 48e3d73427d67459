// A real word processor reads the exported files: LibreOffice turns them
// into text, which must hold what the main window shows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "fr_e_rtf.h"
#include "frclass.h"
#include "rtf_support.h"

namespace {

// Exports a report to RTF, has headless LibreOffice convert the file to text and compares the
// lines of that text with what was put in. In both tests OnGetValue supplies the report's values,
// PrepareReport builds the pages from them, and ExportTo writes them into a temporary folder that
// also holds LibreOffice's profile and output. The first test sends four names through one
// LibreOffice run and fails if soffice is missing. The second takes a name that wraps and is
// skipped in that case.
TEST(RtfReader, LibreOfficeShowsWhatWasTyped) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  ASSERT_FALSE(soffice.isEmpty()) << "LibreOffice (soffice) is not installed: bash scripts/deps.sh test";

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString names[] = {QStringLiteral("abc"), QStringLiteral("VJPC"), QStringLiteral("[Total] a\\b{c}"),
                           QString::fromUtf16(u"Év Łn €😀 Žřěćŝ")};

  TfrReport report(QStringLiteral("frReport2"));
  ASSERT_TRUE(report.LoadFromResource(QStringLiteral(":/reports/export.qvr")));
  report.ShowProgress = false;
  // Captured by reference below, so the handler sees whichever name the loop has just stored; it
  // has to be set before PrepareReport asks for the values.
  QString current;
  report.OnGetValue = [&](const QString& n, QVariant& v) {
    const std::int32_t total = calc::LetterTotal(current);
    if (n == QLatin1String("Data")) v = current;
    if (n == QLatin1String("Total")) v = QString::number(total);
    if (n == QLatin1String("Velsa")) v = calc::ReadingFor(total);
  };
  TfrRTFExport filter;
  filter.KillEmptyLines = false;
  filter.PageBreaks = false;

  // A profile inside the temporary folder keeps the run apart from the user's settings and from a
  // LibreOffice that is already open. The files to convert are appended in the loop, after the
  // options.
  QStringList args{QStringLiteral("--headless"),
                   QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                   QStringLiteral("--convert-to"),
                   // UTF-8 whatever the locale, which would otherwise choose.
                   QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                   dir.filePath(QStringLiteral("txt"))};
  // One report and one filter serve all four names, so the report is prepared again for each. The
  // number in the file name leads back to the name: export2.rtf holds names[2] and is converted to
  // txt/export2.txt.
  for (int i = 0; i < 4; ++i) {
    current = names[i];
    ASSERT_TRUE(report.PrepareReport());
    const QString path = dir.filePath(QStringLiteral("export%1.rtf").arg(i));
    report.ExportTo(&filter, path);
    args << path;
  }

  // One run for all four files.
  QProcess lo;
  // Error output joins the normal output, so the single readAll below gives the failure messages
  // everything soffice printed.
  lo.setProcessChannelMode(QProcess::MergedChannels);
  // Starts from a copy of the current environment because setProcessEnvironment replaces the whole
  // set; soffice would otherwise lose PATH, HOME and the rest.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  lo.setProcessEnvironment(env);
  lo.start(soffice, args);
  // Waits up to four minutes. The result is also false when the process could not start, so the
  // exit code is read only after a real finish.
  ASSERT_TRUE(lo.waitForFinished(240000)) << "soffice did not finish";
  const QString log = QString::fromLocal8Bit(lo.readAll());
  ASSERT_EQ(lo.exitCode(), 0) << log.toStdString();

  for (int i = 0; i < 4; ++i) {
    QFile f(dir.filePath(QStringLiteral("txt/export%1.txt").arg(i)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << log.toStdString();
    QString text = QString::fromUtf8(f.readAll());
    // A byte order mark left at the start would become part of the first line and spoil its
    // comparison.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const std::int32_t total = calc::LetterTotal(names[i]);
    // Row 2: the name and the total, each after its tab stop.
    const QString nameRow =
        QLatin1Char('\t') + names[i] + QStringLiteral("\tTotal: ") + QString::number(total);
    // The list is searched for a whole line, so extra text before the tab or after the total makes
    // the check fail.
    EXPECT_TRUE(lines.contains(nameRow)) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("\tQuellor Velsa"))) << text.toStdString();
    // A reading can span several lines; each must stand on its own line after a tab, though their
    // order is not checked.
    for (const QString& reading : calc::ReadingFor(total).split(QStringLiteral("\r\n")))
      EXPECT_TRUE(lines.contains(QLatin1Char('\t') + reading)) << reading.toStdString() << "\n"
                                                               << text.toStdString();
  }
}

// A name that wraps: its second line has a line of its own, and the title's
// line holds the title alone.
TEST(RtfReader, WrappedNameStaysOffTheTitlesLine) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // One character repeated 40 times, so that counting it in the output shows whether any was lost
  // or written twice.
  const QString name(40, QChar(0x738B));
  TfrReport report(QStringLiteral("frReport2"));
  ASSERT_TRUE(report.LoadFromResource(QStringLiteral(":/reports/export.qvr")));
  report.ShowProgress = false;
  report.OnGetValue = [&](const QString& n, QVariant& v) {
    const std::int32_t total = calc::LetterTotal(name);
    if (n == QLatin1String("Data")) v = name;
    if (n == QLatin1String("Total")) v = QString::number(total);
    if (n == QLatin1String("Velsa")) v = calc::ReadingFor(total);
  };
  ASSERT_TRUE(report.PrepareReport());
  // Guards the premise: with a name that fits on one line, the checks below would say nothing
  // about wrapping.
  ASSERT_EQ(fr::WrapLines(report.PreparedPages()[0].memos[0]).size(), 2) << "the name needs two lines";
  TfrRTFExport filter;
  filter.KillEmptyLines = false;
  filter.PageBreaks = false;
  const QString path = dir.filePath(QStringLiteral("wrapped.rtf"));
  report.ExportTo(&filter, path);

  QProcess lo;
  lo.setProcessChannelMode(QProcess::MergedChannels);
  lo.start(soffice, {QStringLiteral("--headless"),
                     QStringLiteral("-env:UserInstallation=") +
                         QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                     // UTF-8 whatever the locale, so that the name reads back as written.
                     QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                     QStringLiteral("--outdir"), dir.filePath(QStringLiteral("txt")), path});
  ASSERT_TRUE(lo.waitForFinished(180000)) << "soffice did not finish";
  const QString log = QString::fromLocal8Bit(lo.readAll());
  ASSERT_EQ(lo.exitCode(), 0) << log.toStdString();

  QFile f(dir.filePath(QStringLiteral("txt/wrapped.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << log.toStdString();
  QString text = QString::fromUtf8(f.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QStringList lines = text.split(QLatin1Char('\n'));
  // Drops the carriage return of a CR LF ending, which would keep the title from matching as a
  // whole line.
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  const qsizetype title = lines.indexOf(QStringLiteral("\tQuellor Velsa"));
  EXPECT_GE(title, 0) << text.toStdString();
  // The name, whole, in the lines above the title: each character once.
  QString above;
  // Joined before counting, so it doesn't matter where the name was broken: 25 and 15 characters
  // would pass just as 20 and 20.
  for (qsizetype i = 0; i < title; ++i) above += lines[i];
  EXPECT_EQ(above.count(QChar(0x738B)), 40) << text.toStdString();
  // Begins at the title's own line, so a piece of the name beside the title fails as well as one
  // below it.
  for (qsizetype i = title; i < lines.size(); ++i) EXPECT_FALSE(lines[i].contains(QChar(0x738B))) << i;
}

}  // namespace
