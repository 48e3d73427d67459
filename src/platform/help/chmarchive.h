#pragma once
// The container of a compiled help file (.chm), read from its bytes in
// memory: the ITSF and ITSP headers, the directory's listing chunks, the
// plain section and the LZX-compressed section. Every field is checked
// against the bytes that are there before it is used, and nothing is
// allocated beyond the file's own size and the caps below.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace hh::detail {

class TLzxDecoder;

class TChmArchive {
 public:
  // The longest object name looked up; longer names are left out.
  static constexpr qsizetype MaxNameLength = 512;
  // No object is read beyond this size, nor the compressed section decoded
  // beyond it.
  static constexpr std::uint64_t MaxObjectSize = 64u * 1024u * 1024u;

  // Nothing when the bytes are no help file.
  static std::unique_ptr<TChmArchive> Parse(QByteArray bytes);
  ~TChmArchive();
  TChmArchive(const TChmArchive&) = delete;
  TChmArchive& operator=(const TChmArchive&) = delete;

  // Names are compared without regard to ASCII case, as the format has it.
  bool Contains(QByteArrayView name) const;
  // The whole object; nothing when it is not there or any of it cannot be
  // read.
  std::optional<QByteArray> Read(QByteArrayView name) const;
  // The length of the longest name in the directory.
  qsizetype LongestName() const { return longestName_; }

 private:
  struct Entry {
    std::uint64_t section;
    std::uint64_t offset;
    std::uint64_t length;
  };
  TChmArchive() = default;
  bool ParseDirectory();
  const Entry* Find(QByteArrayView name) const;
  std::optional<QByteArray> ReadEntry(const Entry& e) const;
  bool OpenCompressed() const;
  bool DecodeUpTo(std::uint64_t end) const;

  QByteArray bytes_;
  std::uint64_t dataOffset_ = 0;
  std::vector<Entry> entries_;
  QHash<QByteArray, qsizetype> index_;  // lower-case name to entry
  qsizetype longestName_ = 0;

  // The compressed section, decoded frame by frame as far as reads need it.
  struct Compressed {
    QByteArrayView content;
    std::uint64_t length = 0;  // uncompressed
    std::uint64_t framesPerReset = 1;
    std::vector<std::uint64_t> frameStart;  // in content; one more at the end
    std::unique_ptr<TLzxDecoder> lzx;
    QByteArray decoded;
    std::uint64_t nextFrame = 0;
    bool broken = false;
  };
  mutable bool compressedTried_ = false;
  mutable std::unique_ptr<Compressed> compressed_;
};

}  // namespace hh::detail
