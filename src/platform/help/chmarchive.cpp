/*
 * Reads objects out of a compiled help file held in memory. Parse checks the headers and indexes
 * the directory by lower-case name; Read then finds an entry and takes its bytes from the plain
 * section or the compressed one. The compressed section is opened at the first read that needs it
 * and decoded in sequence into a buffer that later reads share. That state is mutable behind const
 * methods, and OpenCompressed must succeed before DecodeUpTo runs.
 */
#include "chmarchive.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "lzx.h"

namespace hh::detail {

namespace {

const char ContentName[] = "::DataSpace/Storage/MSCompressed/Content";
const char ControlName[] = "::DataSpace/Storage/MSCompressed/ControlData";
const char ResetTableName[] =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/"
    "ResetTable";

constexpr std::uint64_t ItsfV2Size = 0x58;
constexpr std::uint64_t ItsfV3Size = 0x60;
constexpr std::uint64_t ItspSize = 0x54;
constexpr std::uint64_t ListingHeaderSize = 0x14;
constexpr std::uint64_t MaxChunkSize = 0x10000;

const unsigned char* Data(QByteArrayView b) { return reinterpret_cast<const unsigned char*>(b.data()); }

// Callers check that the bytes are there.
std::uint32_t Le32(QByteArrayView b, std::uint64_t at) {
  const unsigned char* p = Data(b) + at;
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

std::uint64_t Le64(QByteArrayView b, std::uint64_t at) {
  return Le32(b, at) | std::uint64_t(Le32(b, at + 4)) << 32;
}

// [offset, offset + length) lies within size.
bool Within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  // Subtracting after the first test avoids offset + length, which could wrap round for large
  // 64-bit fields and pass wrongly.
  return offset <= size && length <= size - offset;
}

// A directory number: 7 bits a byte, the most significant first, the top
// bit of each byte but the last set.
bool EncInt(const unsigned char* p, std::uint64_t end, std::uint64_t& pos, std::uint64_t& value) {
  value = 0;
  // Nine bytes carry 63 bits, so the value cannot overflow; a number still unfinished after nine
  // is refused. The bytes 0x81 0x00 give 1 << 7 | 0 = 128. On failure pos may already have moved.
  for (int i = 0; i < 9; ++i) {
    if (pos >= end) return false;
    const unsigned char b = p[pos++];
    value = value << 7 | (b & 0x7F);
    if (!(b & 0x80)) return true;
  }
  return false;
}

QByteArray Key(QByteArrayView name) { return name.toByteArray().toLower(); }

}  // namespace

// Defined here because destroying the decoder held by Compressed needs the complete TLzxDecoder,
// which the header only declares.
TChmArchive::~TChmArchive() = default;

std::unique_ptr<TChmArchive> TChmArchive::Parse(QByteArray bytes) {
  std::unique_ptr<TChmArchive> archive(new TChmArchive);
  archive->bytes_ = std::move(bytes);
  if (!archive->ParseDirectory()) return nullptr;
  return archive;
}

bool TChmArchive::ParseDirectory() {
  const QByteArrayView b(bytes_);
  const std::uint64_t size = std::uint64_t(b.size());
  // The size test comes first: it covers the signature and the fixed fields read below, up to
  // 0x58.
  if (size < ItsfV2Size || std::memcmp(b.data(), "ITSF", 4) != 0) return false;
  const std::uint32_t version = Le32(b, 4);
  const std::uint64_t headerSize = Le32(b, 8);
  if (version != 2 && version != 3) return false;
  if (headerSize < (version == 3 ? ItsfV3Size : ItsfV2Size) || headerSize > size) return false;
  const std::uint64_t dirOffset = Le64(b, 0x48);
  const std::uint64_t dirLength = Le64(b, 0x50);
  if (!Within(dirOffset, dirLength, size)) return false;
  // Version 2 has no field for the data offset, so its data starts right behind the directory. The
  // sum cannot wrap, since the directory was just found to lie within the file.
  dataOffset_ = version == 3 ? Le64(b, 0x58) : dirOffset + dirLength;
  if (dataOffset_ > size) return false;

  if (dirLength < ItspSize || std::memcmp(b.data() + dirOffset, "ITSP", 4) != 0) return false;
  const std::uint64_t itspSize = Le32(b, dirOffset + 8);
  const std::uint64_t chunkSize = Le32(b, dirOffset + 0x10);
  const std::uint64_t chunkCount = Le32(b, dirOffset + 0x2C);
  if (itspSize < ItspSize || itspSize > dirLength) return false;
  if (chunkSize <= ListingHeaderSize || chunkSize > MaxChunkSize) return false;
  // The chunk count is cut to the whole chunks that fit, so the loop needs no bounds test of its
  // own. With a directory of 0x2054 bytes, a header of 0x54 and chunks of 0x1000, at most 2 are
  // visited, whatever count is stated.
  const std::uint64_t chunks = std::min(chunkCount, (dirLength - itspSize) / chunkSize);

  // Every listing chunk in turn; the index chunks only speed up a search.
  for (std::uint64_t i = 0; i < chunks; ++i) {
    const unsigned char* chunk = Data(b) + dirOffset + itspSize + i * chunkSize;
    if (std::memcmp(chunk, "PMGL", 4) != 0) continue;
    const std::uint64_t freeSpace = Le32(b, std::uint64_t(chunk - Data(b)) + 4);
    if (freeSpace > chunkSize - ListingHeaderSize) continue;
    // Entries fill the chunk from behind its header up to the free space at its tail.
    const std::uint64_t end = chunkSize - freeSpace;
    std::uint64_t pos = ListingHeaderSize;
    while (pos < end) {
      std::uint64_t nameLength = 0, section = 0, offset = 0, length = 0;
      // A damaged entry ends its chunk, because the start of the next one is then unknown. Entries
      // already indexed stay, and later chunks are still read.
      if (!EncInt(chunk, end, pos, nameLength) || nameLength > end - pos) break;
      const QByteArrayView name(reinterpret_cast<const char*>(chunk + pos), qsizetype(nameLength));
      pos += nameLength;
      if (!EncInt(chunk, end, pos, section) || !EncInt(chunk, end, pos, offset) ||
          !EncInt(chunk, end, pos, length))
        break;
      // Here the entry was read whole and pos stands behind it, so just this one is skipped.
      if (name.isEmpty() || name.size() > MaxNameLength) continue;
      const QByteArray key = Key(name);
      // The first entry of a name wins over later duplicates.
      if (index_.contains(key)) continue;
      // The size before push_back is the position the new entry will get, so these two lines must
      // keep their order.
      index_.insert(key, qsizetype(entries_.size()));
      entries_.push_back({section, offset, length});
      longestName_ = std::max(longestName_, name.size());
    }
  }
  return true;
}

const TChmArchive::Entry* TChmArchive::Find(QByteArrayView name) const {
  if (name.isEmpty() || name.size() > MaxNameLength) return nullptr;
  const auto it = index_.constFind(Key(name));
  return it == index_.cend() ? nullptr : &entries_[std::size_t(*it)];
}

bool TChmArchive::Contains(QByteArrayView name) const { return Find(name) != nullptr; }

std::optional<QByteArray> TChmArchive::Read(QByteArrayView name) const {
  const Entry* e = Find(name);
  if (!e) return std::nullopt;
  return ReadEntry(*e);
}

std::optional<QByteArray> TChmArchive::ReadEntry(const Entry& e) const {
  if (e.length > MaxObjectSize) return std::nullopt;
  if (e.section == 0) {
    const std::uint64_t size = std::uint64_t(bytes_.size());
    // Testing e.offset first keeps the sum from wrapping, as dataOffset_ is itself no larger than
    // the file.
    if (e.offset > size || !Within(dataOffset_ + e.offset, e.length, size)) return std::nullopt;
    return bytes_.mid(qsizetype(dataOffset_ + e.offset), qsizetype(e.length));
  }
  if (e.section != 1 || !OpenCompressed()) return std::nullopt;
  if (!Within(e.offset, e.length, compressed_->length)) return std::nullopt;
  // Decoding starts at the front of the section, not at the object, so reading a late object first
  // decodes what lies before it.
  if (!DecodeUpTo(e.offset + e.length)) return std::nullopt;
  return compressed_->decoded.mid(qsizetype(e.offset), qsizetype(e.length));
}

// The compressed section is described by two objects of the plain section:
// the LZXC control data (window size, reset interval) and the reset table
// (where each 32 kB frame starts in the compressed bytes).
bool TChmArchive::OpenCompressed() const {
  if (compressedTried_) return compressed_ != nullptr;
  // Set before the work, so that a failed attempt is remembered and later reads fail at once.
  compressedTried_ = true;
  const std::uint64_t size = std::uint64_t(bytes_.size());
  auto plain = [&](const char* name) -> std::optional<QByteArrayView> {
    const Entry* e = Find(QByteArrayView(name));
    if (!e || e->section != 0 || e->offset > size || !Within(dataOffset_ + e->offset, e->length, size))
      return std::nullopt;
    // The view points into bytes_, which must stay unchanged as long as compressed_ keeps its
    // content view.
    return QByteArrayView(bytes_).sliced(qsizetype(dataOffset_ + e->offset), qsizetype(e->length));
  };
  const auto content = plain(ContentName);
  const auto control = plain(ControlName);
  const auto reset = plain(ResetTableName);
  if (!content || !control || !reset) return false;

  if (control->size() < 0x18 || std::memcmp(control->data() + 4, "LZXC", 4) != 0) return false;
  const std::uint32_t version = Le32(*control, 8);
  std::uint64_t resetInterval = Le32(*control, 12);
  std::uint64_t windowSize = Le32(*control, 16);
  const std::uint64_t windowsPerReset = Le32(*control, 20);
  // Version 2 states both sizes in units of 32 kB, so a window of 2 means 0x10000 bytes; version 1
  // states them in bytes.
  if (version == 2) {
    resetInterval *= 0x8000;
    windowSize *= 0x8000;
  } else if (version != 1) {
    return false;
  }
  // Finds the exponent of the window size: 0x10000 gives 16. A size that is no power of two, or
  // lies outside 32 kB to 2 MB, runs the loop to 22 and is refused.
  int windowBits = 15;
  while (windowBits <= 21 && (std::uint64_t(1) << windowBits) != windowSize) ++windowBits;
  if (windowBits > 21) return false;
  if (resetInterval == 0 || resetInterval % (windowSize / 2) != 0 || windowsPerReset == 0) return false;
  const std::uint64_t halves = resetInterval / (windowSize / 2);
  // The product is capped at the largest value instead of wrapping, which could give 0 and a
  // division by zero in DecodeUpTo. The division here is sound because the interval is a nonzero
  // multiple of half a window, making halves at least 1.
  const std::uint64_t framesPerReset = windowsPerReset > std::numeric_limits<std::uint64_t>::max() / halves
                                           ? std::numeric_limits<std::uint64_t>::max()
                                           : halves * windowsPerReset;

  if (reset->size() < 0x28 || Le32(*reset, 0) != 2) return false;
  const std::uint64_t blockCount = Le32(*reset, 4);
  const std::uint64_t tableOffset = Le32(*reset, 12);
  const std::uint64_t length = Le64(*reset, 16);
  const std::uint64_t compressedLength = Le64(*reset, 24);
  const std::uint64_t frameLength = Le64(*reset, 32);
  if (frameLength != TLzxDecoder::FrameSize || length > MaxObjectSize) return false;
  if (compressedLength > std::uint64_t(content->size())) return false;
  // Rounds up to count a partial last frame: 70000 bytes in frames of 32768 need 3. The cap on
  // length above keeps the sum small.
  const std::uint64_t frames = (length + frameLength - 1) / frameLength;
  if (blockCount < frames || !Within(tableOffset, frames * 8, std::uint64_t(reset->size()))) return false;

  auto c = std::make_unique<Compressed>();
  c->frameStart.reserve(std::size_t(frames + 1));
  std::uint64_t previous = 0;
  for (std::uint64_t k = 0; k < frames; ++k) {
    const std::uint64_t start = Le64(*reset, tableOffset + k * 8);
    // Starts must not decrease or pass the end, since DecodeUpTo subtracts neighbouring starts to
    // get a frame's compressed size.
    if (start < previous || start > compressedLength) return false;
    c->frameStart.push_back(start);
    previous = start;
  }
  // The closing entry gives the last frame its end, so the list holds one more element than there
  // are frames.
  c->frameStart.push_back(compressedLength);
  c->content = content->first(qsizetype(compressedLength));
  c->length = length;
  c->framesPerReset = framesPerReset;
  c->lzx = std::make_unique<TLzxDecoder>(windowBits);
  // Stored only once complete, so a failure above leaves compressed_ null.
  compressed_ = std::move(c);
  return true;
}

// Decodes the compressed section frame by frame up to end; each frame is
// decoded once for the life of the file.
bool TChmArchive::DecodeUpTo(std::uint64_t end) const {
  Compressed& c = *compressed_;
  while (std::uint64_t(c.decoded.size()) < end) {
    const std::uint64_t k = c.nextFrame;
    if (c.broken || k + 1 >= c.frameStart.size()) return false;
    // Frame 0 always resets the decoder, then each multiple of framesPerReset; with 2, frames 0, 2
    // and 4 do.
    if (k % c.framesPerReset == 0) c.lzx->Reset();
    // The last frame may be short: for 70000 bytes, frame 2 yields 70000 - 65536 = 4464.
    const std::uint64_t outLength =
        std::min<std::uint64_t>(TLzxDecoder::FrameSize, c.length - k * TLzxDecoder::FrameSize);
    const qsizetype before = c.decoded.size();
    c.decoded.resize(before + qsizetype(outLength));
    const auto* in = Data(c.content) + c.frameStart[k];
    if (!c.lzx->DecodeFrame(in, std::size_t(c.frameStart[k + 1] - c.frameStart[k]),
                            reinterpret_cast<std::uint8_t*>(c.decoded.data()) + before,
                            std::size_t(outLength))) {
      // Drops the failed frame's output, so decoded holds whole good frames. Objects lying within
      // them stay readable, while reads beyond fail from now on.
      c.decoded.truncate(before);
      c.broken = true;
      return false;
    }
    ++c.nextFrame;
  }
  return true;
}

}  // namespace hh::detail
