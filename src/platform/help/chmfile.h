#pragma once
// One open compiled help file (.chm). The file is outside data: it is read
// whole, only when it is a regular file, and everything in it is checked
// before it is used.
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

#include "chmarchive.h"

namespace hh::detail {

// A topic inside a help file: its object path ("/sub/page.html") and the
// anchor within it (may be empty).
struct TChmTopic {
  QString path;
  QString fragment;
  bool IsEmpty() const { return path.isEmpty(); }
};

class TChmFile {
 public:
  // Opens the file; nullptr when the file is missing, unreadable, not a
  // regular file or no help file. Never waits for anything but the disk.
  static std::unique_ptr<TChmFile> Open(const QByteArray& fileName);
  // The same from the bytes of a file.
  static std::unique_ptr<TChmFile> FromBytes(QByteArray bytes);
  ~TChmFile();
  TChmFile(const TChmFile&) = delete;
  TChmFile& operator=(const TChmFile&) = delete;

  // The whole of one object ("/index.html"); nothing when the file holds no
  // such object or it cannot be read.
  std::optional<QByteArray> Read(const QString& objectPath) const;
  bool Contains(const QString& objectPath) const;

  // The file's title (#SYSTEM record 3); empty when it has none.
  QString Title() const { return title_; }
  // The topic a reader opens first: the home page of the default window in
  // #WINDOWS, else the default topic of #SYSTEM (record 2). Empty when the
  // file names neither, or names a topic it does not hold.
  TChmTopic DefaultTopic() const;
  // The topic mapped to a context number (#IVB and #STRINGS); empty when the
  // number is not mapped or the mapped topic is not in the file.
  TChmTopic TopicForContext(quint32 context) const;

 private:
  explicit TChmFile(std::unique_ptr<TChmArchive> archive);
  void ReadSystem();
  QByteArray StringAt(quint32 offset) const;
  TChmTopic TopicFromReference(const QByteArray& reference) const;

  std::unique_ptr<TChmArchive> archive_;
  QString title_;
  QByteArray systemDefaultTopic_;
  QByteArray defaultWindow_;
  QByteArray strings_;
};

// Text of the help file's own records: UTF-8 where it is valid, else
// Latin-1.
QString Decode8Bit(const QByteArray& bytes);

}  // namespace hh::detail
