#pragma once
// Builds small help files for the tests: the container with one listing chunk
// and every object stored plainly (no compressed section).
#include <QByteArray>

#include <utility>
#include <vector>

namespace helptest {

inline void PutLe32(QByteArray& b, quint32 v) {
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

inline void PutLe64(QByteArray& b, quint64 v) {
  PutLe32(b, quint32(v));
  PutLe32(b, quint32(v >> 32));
}

inline void PutEncInt(QByteArray& b, quint64 v) {
  QByteArray groups;
  do {
    groups.prepend(char(v & 0x7F));
    v >>= 7;
  } while (v);
  for (qsizetype i = 0; i + 1 < groups.size(); ++i) groups[i] = char(groups[i] | 0x80);
  b.append(groups);
}

// objects: name ("/#SYSTEM") and content.
inline QByteArray BuildPlainChm(const std::vector<std::pair<QByteArray, QByteArray>>& objects) {
  constexpr quint32 ChunkSize = 4096;
  QByteArray entries;
  QByteArray content;
  for (const auto& [name, data] : objects) {
    PutEncInt(entries, quint64(name.size()));
    entries.append(name);
    PutEncInt(entries, 0);
    PutEncInt(entries, quint64(content.size()));
    PutEncInt(entries, quint64(data.size()));
    content.append(data);
  }
  QByteArray chunk("PMGL");
  PutLe32(chunk, quint32(ChunkSize - 0x14 - entries.size()));  // free space
  PutLe32(chunk, 0);
  PutLe32(chunk, 0xFFFFFFFFu);  // no chunk before
  PutLe32(chunk, 0xFFFFFFFFu);  // nor after
  chunk.append(entries);
  chunk.append(QByteArray(qsizetype(ChunkSize) - chunk.size(), '\0'));

  QByteArray itsp("ITSP");
  for (quint32 v : {1u, 0x54u, 10u, ChunkSize, 2u, 1u, 0xFFFFFFFFu, 0u, 0u, 0xFFFFFFFFu, 1u, 0x409u})
    PutLe32(itsp, v);
  itsp.append(QByteArray(0x54 - itsp.size(), '\0'));

  const quint64 dirOffset = 0x60;
  const quint64 dirLength = quint64(itsp.size() + chunk.size());
  QByteArray file("ITSF");
  for (quint32 v : {3u, 0x60u, 1u, 0u, 0x409u}) PutLe32(file, v);
  file.append(QByteArray(32, '\0'));  // the two GUIDs
  PutLe64(file, 0);                   // header section
  PutLe64(file, 0);
  PutLe64(file, dirOffset);
  PutLe64(file, dirLength);
  PutLe64(file, dirOffset + dirLength);  // content
  file.append(itsp);
  file.append(chunk);
  file.append(content);
  return file;
}

// A #SYSTEM with the given records (code, data).
inline QByteArray SystemRecords(const std::vector<std::pair<quint16, QByteArray>>& records) {
  QByteArray sys;
  PutLe32(sys, 3);
  for (const auto& [code, data] : records) {
    sys.append(char(code & 0xFF)).append(char(code >> 8));
    sys.append(char(data.size() & 0xFF)).append(char(data.size() >> 8));
    sys.append(data);
  }
  return sys;
}

}  // namespace helptest
