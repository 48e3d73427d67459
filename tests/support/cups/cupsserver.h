#pragma once
// A print server of the test's own: cupsd in the foreground in a temporary
// folder, listening on a Unix socket there, with queues whose device is a
// file and whose driver passes the job's PDF through. The process is pointed
// at it through CUPS_SERVER before it asks for any printer; the machine's own
// server is never touched.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace cupstest {

class CupsServer {
 public:
  // The queues to create; the first is the default printer. The queues in
  // `a4Queues` have A4 as their default paper, the others Letter.
  explicit CupsServer(QStringList queues = {QStringLiteral("qvtest")}, QStringList a4Queues = {});
  ~CupsServer();

  // Starts the server and waits until its queues answer. False, with
  // Error() telling why, when it does not come up within the time allowed.
  bool Start();
  void Stop();
  QString Error() const { return error_; }

  QString Socket() const;
  // The file that a queue's jobs are written to.
  QString OutputFile(const QString& queue) const;

  // Waits until the server has no pending job, the queue's output file is
  // written and the page log holds at least `jobs` lines. False on timeout.
  bool WaitForJobs(const QString& queue, int jobs = 1, int timeoutMs = 60000) const;
  // Lines of the page log: "queue user job-id [time] total pages - host job-name ...".
  QStringList PageLog() const;
  // The number of jobs that the server has taken in, done or not.
  int JobCount() const;
  // Runs a CUPS client command against this server; its standard output.
  QString Client(const QString& program, const QStringList& args, int* exitCode = nullptr) const;

 private:
  QStringList queues_;
  QStringList a4Queues_;
  QTemporaryDir dir_;
  std::unique_ptr<QProcess> cupsd_;
  qint64 pid_ = 0;
  QString error_;
};

}  // namespace cupstest
