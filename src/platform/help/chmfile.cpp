#include "chmfile.h"

#include <QSet>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hh::detail {

namespace {

// No help file is read beyond this size.
constexpr qint64 MaxFileSize = 256ll * 1024 * 1024;

quint32 Le32(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
  return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 Le16(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
  return quint16(p[0] | p[1] << 8);
}

// Text up to the first NUL.
QByteArray CString(const QByteArray& b) {
  const qsizetype end = b.indexOf('\0');
  return end < 0 ? b : b.left(end);
}

// The whole of a regular file. Opening does not wait (a FIFO or a device
// would wait for a writer or hang on a read), anything but a regular file is
// refused, and the file must give every byte its size promises.
std::optional<QByteArray> ReadRegularFile(const QByteArray& fileName) {
  const int fd = ::open(fileName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || st.st_size > MaxFileSize)
    return std::nullopt;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return std::nullopt;
  QByteArray bytes(qsizetype(st.st_size), '\0');
  qsizetype got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;  // cut short while being read, or unreadable
    got += n;
  }
  return bytes;
}

}  // namespace

QString Decode8Bit(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (utf8.hasError()) return QString::fromLatin1(bytes);
  return text;
}

std::unique_ptr<TChmFile> TChmFile::Open(const QByteArray& fileName) {
  if (fileName.isEmpty()) return nullptr;
  std::optional<QByteArray> bytes = ReadRegularFile(fileName);
  if (!bytes) return nullptr;
  return FromBytes(std::move(*bytes));
}

std::unique_ptr<TChmFile> TChmFile::FromBytes(QByteArray bytes) {
  std::unique_ptr<TChmArchive> archive = TChmArchive::Parse(std::move(bytes));
  if (!archive) return nullptr;
  std::unique_ptr<TChmFile> file(new TChmFile(std::move(archive)));
  file->ReadSystem();
  return file;
}

TChmFile::TChmFile(std::unique_ptr<TChmArchive> archive) : archive_(std::move(archive)) {}

TChmFile::~TChmFile() = default;

std::optional<QByteArray> TChmFile::Read(const QString& objectPath) const {
  if (objectPath.isEmpty()) return std::nullopt;
  return archive_->Read(objectPath.toUtf8());
}

bool TChmFile::Contains(const QString& objectPath) const {
  if (objectPath.isEmpty()) return false;
  return archive_->Contains(objectPath.toUtf8());
}

// #SYSTEM: a 4-byte version, then records of a 16-bit code, a 16-bit length
// and that many bytes of data.
void TChmFile::ReadSystem() {
  strings_ = Read(QStringLiteral("/#STRINGS")).value_or(QByteArray());
  const QByteArray sys = Read(QStringLiteral("/#SYSTEM")).value_or(QByteArray());
  qsizetype at = 4;
  while (at + 4 <= sys.size()) {
    const quint16 code = Le16(sys, at);
    const quint16 length = Le16(sys, at + 2);
    at += 4;
    if (at + length > sys.size()) break;
    const QByteArray data = CString(sys.mid(at, length));
    switch (code) {
      case 2:
        systemDefaultTopic_ = data;
        break;
      case 3:
        title_ = Decode8Bit(data);
        break;
      case 5:
        defaultWindow_ = data;
        break;
      default:
        break;
    }
    at += length;
  }
}

namespace {

// The NUL-terminated string at offset; only its own bytes are looked at.
QByteArray StringAtOffset(const QByteArray& strings, quint32 offset) {
  if (offset >= quint32(strings.size())) return {};
  const char* from = strings.constData() + offset;
  const void* nul = std::memchr(from, '\0', size_t(strings.size() - qsizetype(offset)));
  const qsizetype length = nul ? static_cast<const char*>(nul) - from : strings.size() - qsizetype(offset);
  return QByteArray(from, length);
}

}  // namespace

QByteArray TChmFile::StringAt(quint32 offset) const { return StringAtOffset(strings_, offset); }

// A topic as the help file names it: "page.html", "/sub/page.html#anchor",
// "file.chm::/page.html", or the absolute path of the source file the topic
// was compiled from ("/home/me/help/sub/page.html", "C:\help\page.htm"). The
// longest trailing part of the path that the file holds is the topic. Only
// trailing parts no longer than the file's longest name are looked up, so a
// long path costs no more than its length.
TChmTopic TChmFile::TopicFromReference(const QByteArray& reference) const {
  QString ref = Decode8Bit(reference).trimmed();
  ref.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const qsizetype store = ref.indexOf(QLatin1String("::"));
  if (store >= 0) ref = ref.mid(store + 2);
  QString fragment;
  const qsizetype hash = ref.indexOf(QLatin1Char('#'));
  if (hash >= 0) {
    fragment = ref.mid(hash + 1);
    ref.truncate(hash);
  }
  if (ref.isEmpty()) return {};
  if (!ref.startsWith(QLatin1Char('/'))) ref.prepend(QLatin1Char('/'));
  const qsizetype longest = archive_->LongestName();
  for (qsizetype from = 0; from >= 0 && from < ref.size() - 1;
       from = ref.indexOf(QLatin1Char('/'), from + 1)) {
    if (ref.size() - from > longest) continue;
    const QString candidate = ref.mid(from);
    if (Contains(candidate)) return {candidate, fragment};
  }
  return {};
}

namespace {

// The offsets in strings at which the string name (with no NUL in it)
// starts, NUL included. Each NUL ends at most one such string, and the
// backward comparison from one NUL stops at the NUL before it, so the whole
// search reads each byte about once.
QSet<quint32> OffsetsOfString(const QByteArray& strings, const QByteArray& name) {
  QSet<quint32> offsets;
  if (name.isEmpty()) return offsets;
  const qsizetype n = name.size();
  for (qsizetype nul = strings.indexOf('\0', n); nul >= 0; nul = strings.indexOf('\0', nul + 1)) {
    qsizetype k = 0;
    while (k < n && strings[nul - 1 - k] == name[n - 1 - k]) ++k;
    if (k == n) offsets.insert(quint32(nul - n));
  }
  // The last string may run to the end without a NUL.
  if (strings.size() >= n && strings.endsWith(name)) offsets.insert(quint32(strings.size() - n));
  return offsets;
}

}  // namespace

TChmTopic TChmFile::DefaultTopic() const {
  // #WINDOWS: a 32-bit count and entry size, then the entries; the window's
  // name is a #STRINGS offset at 0x08 of an entry, its home page one at 0x68.
  const QByteArray win = Read(QStringLiteral("/#WINDOWS")).value_or(QByteArray());
  if (win.size() >= 8) {
    const quint32 count = Le32(win, 0);
    const quint32 entrySize = Le32(win, 4);
    if (entrySize >= 0x6C) {
      const QSet<quint32> defaultNames = OffsetsOfString(strings_, defaultWindow_);
      qsizetype homeAt = -1;
      for (quint32 i = 0; i < count; ++i) {
        const qsizetype at = 8 + qsizetype(i) * entrySize;
        if (at + qsizetype(entrySize) > win.size()) break;
        const bool isDefault = defaultNames.contains(Le32(win, at + 0x08));
        if (isDefault || i == 0) homeAt = at;
        if (isDefault) break;
      }
      const QByteArray home = homeAt >= 0 ? StringAt(Le32(win, homeAt + 0x68)) : QByteArray();
      if (!home.isEmpty()) {
        TChmTopic topic = TopicFromReference(home);
        if (!topic.IsEmpty()) return topic;
      }
    }
  }
  if (!systemDefaultTopic_.isEmpty()) return TopicFromReference(systemDefaultTopic_);
  return {};
}

TChmTopic TChmFile::TopicForContext(quint32 context) const {
  // #IVB: a 32-bit byte count, then pairs of a context number and a #STRINGS
  // offset of the topic.
  const QByteArray ivb = Read(QStringLiteral("/#IVB")).value_or(QByteArray());
  if (ivb.size() < 4) return {};
  const qsizetype end = qMin<qsizetype>(ivb.size(), 4 + qsizetype(Le32(ivb, 0)));
  for (qsizetype at = 4; at + 8 <= end; at += 8) {
    if (Le32(ivb, at) == context) return TopicFromReference(StringAt(Le32(ivb, at + 4)));
  }
  return {};
}

}  // namespace hh::detail
