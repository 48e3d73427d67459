/*
 * Lays out a private cupsd set-up in a temporary folder (two configuration files, the printer list
 * and one PPD per queue), runs the server on it and polls with lpstat until it answers. Start()
 * needs that order, since cupsd is launched with the finished files. Later questions go to the
 * running server through Client(), or to the page log and output files that it leaves in the
 * folder. Whatever fails on the way leaves its reason in error_.
 */
#include "cupsserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef QV_PASSTHROUGH_PPD
#error "QV_PASSTHROUGH_PPD must name the pass-through PPD"
#endif

namespace cupstest {

namespace {

bool WriteFile(const QString& path, const QByteArray& text, QFile::Permissions perms) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.write(text);
  f.close();
  return f.setPermissions(perms);
}

// Looks along PATH first, then in the two sbin folders, which an ordinary user's PATH often lacks
// although cupsd is installed there. Empty when neither search finds the program.
QString FindProgram(const QString& name) {
  QString p = QStandardPaths::findExecutable(name);
  if (p.isEmpty())
    p = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
  return p;
}

}  // namespace

// The folder is made here, not in Start(), so Socket() and OutputFile() can name paths in it
// before the server runs. The X's in the template become random characters, which keeps test
// programs running side by side apart.
CupsServer::CupsServer(QStringList queues, QStringList a4Queues)
    : queues_(std::move(queues)),
      a4Queues_(std::move(a4Queues)),
      dir_(QDir::tempPath() + QStringLiteral("/qvcups-XXXXXX")) {}

// The body runs before the members go, so the server has been stopped by the time dir_ removes the
// folder it works in.
CupsServer::~CupsServer() { Stop(); }

QString CupsServer::Socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }

// The same path goes into the queue's DeviceURI, so callers and server agree on it: "qvtest" gives
// out/qvtest.pdf below the folder.
QString CupsServer::OutputFile(const QString& queue) const {
  return dir_.filePath(QStringLiteral("out/%1.pdf").arg(queue));
}

bool CupsServer::Start() {
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder");
    return false;
  }
  const QString cupsd = FindProgram(QStringLiteral("cupsd"));
  if (cupsd.isEmpty()) {
    error_ = QStringLiteral("cupsd is not installed (Debian package cups)");
    return false;
  }
  const QString root = dir_.path();
  // The filters run as the server's user (lp for a server started as root)
  // and must reach the spool below this folder.
  ::chmod(QFile::encodeName(root).constData(), 0755);
  for (const char* sub : {"conf", "conf/ppd", "spool", "cache", "state", "tmp", "log", "out"})
    QDir(root).mkpath(QLatin1String(sub));
  ::chmod(QFile::encodeName(root + QStringLiteral("/tmp")).constData(), 01777);
  ::chmod(QFile::encodeName(root + QStringLiteral("/out")).constData(), 0777);

  const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  const QString conf = root + QStringLiteral("/conf/cupsd.conf");
  const QString files = root + QStringLiteral("/conf/cups-files.conf");
  // The socket is the only address listened on, so no TCP port is taken and several servers can
  // run at once. No request has to log in: a password prompt would leave a client command waiting.
  QByteArray cupsdConf =
      "LogLevel warn\n"
      "Listen " +
      QFile::encodeName(Socket()) +
      "\n"
      "Browsing Off\n"
      "WebInterface No\n"
      "DefaultAuthType None\n"
      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
  const QByteArray r = QFile::encodeName(root);
  // All that cupsd writes is directed into the folder, while the filters, backends and data files
  // still come from the installed CUPS. FileDevice is needed because cupsd otherwise refuses the
  // file: devices that the queues print to.
  QByteArray filesConf = "ServerRoot " + r +
                         "/conf\n"
                         "RequestRoot " +
                         r +
                         "/spool\n"
                         "CacheDir " +
                         r +
                         "/cache\n"
                         "StateDir " +
                         r +
                         "/state\n"
                         "TempDir " +
                         r +
                         "/tmp\n"
                         "ServerBin /usr/lib/cups\n"
                         "DataDir /usr/share/cups\n"
                         "ErrorLog " +
                         r +
                         "/log/error_log\n"
                         "AccessLog " +
                         r +
                         "/log/access_log\n"
                         "PageLog " +
                         r +
                         "/log/page_log\n"
                         "FileDevice Yes\n";
  if (::geteuid() == 0) filesConf += "SystemGroup root\n";
  QByteArray printers;
  for (qsizetype i = 0; i < queues_.size(); ++i) {
    const QByteArray q = queues_[i].toUtf8();
    // Only index 0 gets the default tag: {"qvtest", "qva4"} gives <DefaultPrinter qvtest> and
    // <Printer qva4>. The closing tag below must make the same choice.
    printers += (i == 0 ? "<DefaultPrinter " : "<Printer ") + q + ">\n";
    printers += "Info Test printer " + q + "\n";
    printers += "DeviceURI file://" + QFile::encodeName(OutputFile(queues_[i])) + "\n";
    // The queue accepts jobs from the start, with no enabling command. abort-job drops a job that
    // fails instead of stopping the queue, so later jobs still print.
    printers +=
        "State Idle\nAccepting Yes\nShared No\nJobSheets none none\nOpPolicy default\n"
        "ErrorPolicy abort-job\n";
    printers += i == 0 ? "</DefaultPrinter>\n" : "</Printer>\n";
    QFile source(QStringLiteral(QV_PASSTHROUGH_PPD));
    if (!source.open(QIODevice::ReadOnly)) {
      error_ = QStringLiteral("cannot read the PPD ") + source.fileName();
      return false;
    }
    QByteArray ppd = source.readAll();
    // Works on this queue's own copy of the PPD, so the other queues keep Letter. The four
    // defaults change together, to keep the paper and its printable area in step:
    // "*DefaultPageSize: Letter" becomes "*DefaultPageSize: A4".
    if (a4Queues_.contains(queues_[i]))
      for (const char* key : {"PageSize", "PageRegion", "ImageableArea", "PaperDimension"})
        ppd.replace(QByteArray("*Default") + key + ": Letter", QByteArray("*Default") + key + ": A4");
    if (!WriteFile(root + QStringLiteral("/conf/ppd/") + queues_[i] + QStringLiteral(".ppd"), ppd, rw)) {
      error_ = QStringLiteral("cannot write the PPD of ") + queues_[i];
      return false;
    }
  }
  if (!WriteFile(conf, cupsdConf, rw) || !WriteFile(files, filesConf, rw) ||
      !WriteFile(root + QStringLiteral("/conf/printers.conf"), printers,
                 QFile::ReadOwner | QFile::WriteOwner)) {
    error_ = QStringLiteral("cannot write the server's configuration");
    return false;
  }

  cupsd_ = std::make_unique<QProcess>();
  // Both streams go into one, so the readAll() in the failure text below also gets what cupsd says
  // on its error output.
  cupsd_->setProcessChannelMode(QProcess::MergedChannels);
  // Should the test die without stopping it, the server goes with it.
  cupsd_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // With -f the server stays in the foreground as this very child; a daemon would fork away, and
  // state() and the process id would no longer describe it.
  cupsd_->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), conf, QStringLiteral("-s"), files});
  if (!cupsd_->waitForStarted(30000)) {
    error_ = QStringLiteral("cupsd did not start: ") + cupsd_->errorString();
    return false;
  }
  pid_ = cupsd_->processId();
  // Set in the test process itself, whose own CUPS calls do not pass through Client().
  qputenv("CUPS_SERVER", QFile::encodeName(Socket()));

  // Ready when every queue answers.
  const QDeadlineTimer deadline(60000);
  while (!deadline.hasExpired()) {
    // A server that has already exited, over a bad configuration for instance, ends the wait at
    // once instead of using up the 60 seconds.
    if (cupsd_->state() != QProcess::Running) break;
    if (QFileInfo::exists(Socket())) {
      int code = -1;
      Client(QStringLiteral("lpstat"), QStringList{QStringLiteral("-p")} << queues_, &code);
      if (code == 0) return true;
    }
    QThread::msleep(50);
  }
  QFile log(root + QStringLiteral("/log/error_log"));
  log.open(QIODevice::ReadOnly);
  // Both texts are gathered before Stop(), which destroys the process object and its unread
  // output.
  error_ = QStringLiteral("cupsd did not come up: ") + QString::fromLocal8Bit(cupsd_->readAll()) +
           QString::fromLocal8Bit(log.readAll());
  Stop();
  return false;
}

void CupsServer::Stop() {
  // Makes a second call harmless, such as the destructor's after an explicit Stop() or a failed
  // Start().
  if (!cupsd_) return;
  if (cupsd_->state() != QProcess::NotRunning) {
    ::kill(pid_t(pid_), SIGTERM);  // the server started here, by its id
    if (!cupsd_->waitForFinished(5000)) {
      cupsd_->kill();
      cupsd_->waitForFinished(2000);
    }
  }
  cupsd_.reset();
  pid_ = 0;
}

QString CupsServer::Client(const QString& program, const QStringList& args, int* exitCode) const {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("CUPS_SERVER"), Socket());
  p.setProcessEnvironment(env);
  p.start(program, args);
  const bool done = p.waitForFinished(30000);
  // -1 stands for a command that could not start, crashed or ran past 30 seconds, so 0 means a
  // real success.
  if (exitCode) *exitCode = done && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool CupsServer::WaitForJobs(const QString& queue, int jobs, int timeoutMs) const {
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    int code = -1;
    const QString pending = Client(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &code);
    // The exit code is checked because a failed lpstat also prints nothing, which would pass for
    // an empty job list. The page log covers all queues, so `jobs` has to count the lines of
    // earlier jobs on other queues too.
    if (code == 0 && pending.trimmed().isEmpty() && QFileInfo(OutputFile(queue)).size() > 0 &&
        PageLog().size() >= jobs)
      return true;
    QThread::msleep(50);
  }
  return false;
}

QStringList CupsServer::PageLog() const {
  QFile f(dir_.filePath(QStringLiteral("log/page_log")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  // The log's final line break adds no entry: "a\nb\n" counts as 2 lines, not 3, which WaitForJobs
  // relies on. A log that does not exist yet gives an empty list.
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int CupsServer::JobCount() const {
  // lpstat prints a line per job. -W all adds the finished ones and has to stand before the -o it
  // applies to.
  const QString all =
      Client(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
  return int(all.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

}  // namespace cupstest
