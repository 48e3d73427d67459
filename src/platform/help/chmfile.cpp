#include "chmfile.h"

#include <QStringDecoder>

#include "chmlib_api.h"

namespace hh::detail {

namespace {

// No object of a help file is read beyond this size.
constexpr LONGUINT64 MaxObjectSize = 64u * 1024u * 1024u;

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

}  // namespace

QString Decode8Bit(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (utf8.hasError()) return QString::fromLatin1(bytes);
  return text;
}

std::unique_ptr<TChmFile> TChmFile::Open(const QByteArray& fileName) {
  const ChmApi& chm = Chm();
  if (!chm.open || fileName.isEmpty()) return nullptr;
  chmFile* handle = chm.open(fileName.constData());
  if (!handle) return nullptr;
  std::unique_ptr<TChmFile> file(new TChmFile(handle));
  file->ReadSystem();
  return file;
}

TChmFile::TChmFile(chmFile* handle) : handle_(handle) {}

TChmFile::~TChmFile() {
  if (handle_ && Chm().close) Chm().close(handle_);
}

std::optional<QByteArray> TChmFile::Read(const QString& objectPath) const {
  const ChmApi& chm = Chm();
  if (!chm.resolve_object || objectPath.isEmpty()) return std::nullopt;
  chmUnitInfo ui{};
  const QByteArray path = objectPath.toUtf8();
  if (chm.resolve_object(handle_, path.constData(), &ui) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  if (ui.length > MaxObjectSize) return std::nullopt;
  QByteArray data(qsizetype(ui.length), Qt::Uninitialized);
  if (ui.length == 0) return data;
  const LONGINT64 got = chm.retrieve_object(handle_, &ui, reinterpret_cast<unsigned char*>(data.data()), 0,
                                            LONGINT64(ui.length));
  if (got != LONGINT64(ui.length)) return std::nullopt;
  return data;
}

bool TChmFile::Contains(const QString& objectPath) const {
  const ChmApi& chm = Chm();
  if (!chm.resolve_object || objectPath.isEmpty()) return false;
  chmUnitInfo ui{};
  const QByteArray path = objectPath.toUtf8();
  return chm.resolve_object(handle_, path.constData(), &ui) == CHM_RESOLVE_SUCCESS;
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
      case 2: systemDefaultTopic_ = data; break;
      case 3: title_ = Decode8Bit(data); break;
      case 5: defaultWindow_ = data; break;
      default: break;
    }
    at += length;
  }
}

QByteArray TChmFile::StringAt(quint32 offset) const {
  if (offset >= quint32(strings_.size())) return {};
  return CString(strings_.mid(offset));
}

// A topic as the help file names it: "page.html", "/sub/page.html#anchor",
// "file.chm::/page.html", or the absolute path of the source file the topic
// was compiled from ("/home/me/help/sub/page.html", "C:\help\page.htm"). The
// longest trailing part of the path that the file holds is the topic.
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
  for (qsizetype from = 0; from >= 0 && from < ref.size() - 1; from = ref.indexOf(QLatin1Char('/'), from + 1)) {
    const QString candidate = ref.mid(from);
    if (Contains(candidate)) return {candidate, fragment};
  }
  return {};
}

TChmTopic TChmFile::DefaultTopic() const {
  // #WINDOWS: a 32-bit count and entry size, then the entries; the window's
  // name is a #STRINGS offset at 0x08 of an entry, its home page one at 0x68.
  const QByteArray win = Read(QStringLiteral("/#WINDOWS")).value_or(QByteArray());
  if (win.size() >= 8) {
    const quint32 count = Le32(win, 0);
    const quint32 entrySize = Le32(win, 4);
    if (entrySize >= 0x6C) {
      QByteArray home;
      for (quint32 i = 0; i < count; ++i) {
        const qsizetype at = 8 + qsizetype(i) * entrySize;
        if (at + qsizetype(entrySize) > win.size()) break;
        const QByteArray page = StringAt(Le32(win, at + 0x68));
        const bool isDefault = !defaultWindow_.isEmpty() && StringAt(Le32(win, at + 0x08)) == defaultWindow_;
        if (isDefault || (i == 0)) home = page;
        if (isDefault) break;
      }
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
