#pragma once
// The file that an export writes.
//
// It is written as a new file beside the file of the chosen name and put in
// that file's place, in one step, only once every byte is on disk: a
// failure at any point leaves what was there as it was, and nothing behind.
// A name that is a link replaces the file that the link leads to, and the
// link stays. Only a regular file is ever replaced: a name that holds (or
// leads to) a folder, a device, a pipe or a socket cannot be created, and
// what it holds is neither opened nor touched.
#include <QFile>
#include <QString>

namespace fr {

class ExportFile {
 public:
  explicit ExportFile(const QString& path);
  ~ExportFile();  // a file not committed is removed
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;

  // Creates the new file. False when it cannot be created.
  bool Open();
  // The open file to write into (unbuffered: a failing write reports
  // itself at once, with the system's reason in its errorString()).
  QFile& Device() { return file_; }

  // Writes the file out to disk and puts it in place. False, with the
  // reason in ErrorString(), when a write failed or this fails; the new file
  // is then removed and the old one stays as it was.
  bool Commit();
  // Removes the new file.
  void Cancel();
  QString ErrorString() const { return error_; }

 private:
  void Discard();

  QString path_;
  QString target_;  // the file replaced or created: the name, links followed
  QString temp_;    // the new file beside it
  int fd_ = -1;
  QFile file_;
  QString error_;
};

}  // namespace fr
