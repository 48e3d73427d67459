#include "frexportfile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace fr {

namespace {

// As many links as the system itself follows in a path before it gives up.
constexpr int kMaxLinks = 40;

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

ExportFile::ExportFile(const QString& path) : path_(path) {}

ExportFile::~ExportFile() { Discard(); }

bool ExportFile::Open() {
  Discard();
  // The file that the name leads to.
  QFileInfo info(path_);
  for (int links = 0; info.isSymLink(); ++links) {
    if (links == kMaxLinks) return false;  // a loop of links leads to no file
    info.setFile(info.symLinkTarget());
  }
  target_ = info.absoluteFilePath();

  // Looked at, never opened: opening a pipe would wait for a reader, and a
  // device would take the document.
  const QByteArray target = QFile::encodeName(target_);
  struct stat st {};
  bool replacing = false;
  if (::lstat(target.constData(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    replacing = true;
  }

  // The new file gets a name of its own in the target's folder, made only
  // if nothing of that name exists (a link there is not followed). Until
  // the old file's permissions are copied, nobody else may read it.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ =
        target_ + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    fd_ = ::open(QFile::encodeName(temp_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 replacing ? 0600 : 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temp_.clear();
    return false;
  }
  if (replacing) ::fchmod(fd_, st.st_mode & 07777);
  if (!file_.open(fd_, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
    Discard();
    return false;
  }
  return true;
}

bool ExportFile::Commit() {
  if (fd_ < 0) return false;
  bool ok = file_.error() == QFileDevice::NoError && file_.flush();
  if (!ok) error_ = file_.errorString();
  file_.close();
  if (ok && ::fsync(fd_) != 0 && errno != EINVAL) {
    ok = false;
    error_ = Reason(errno);
  }
  // Closing may report a write that failed late (on a network disk).
  if (::close(fd_) != 0 && ok) {
    ok = false;
    error_ = Reason(errno);
  }
  fd_ = -1;
  // The rename replaces whatever the target's name holds by then; it
  // follows no link.
  if (ok && ::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) != 0) {
    ok = false;
    error_ = Reason(errno);
  }
  if (!ok) ::unlink(QFile::encodeName(temp_).constData());
  temp_.clear();
  return ok;
}

void ExportFile::Cancel() { Discard(); }

void ExportFile::Discard() {
  if (fd_ < 0) return;
  file_.close();
  ::close(fd_);
  fd_ = -1;
  ::unlink(QFile::encodeName(temp_).constData());
  temp_.clear();
}

}  // namespace fr
