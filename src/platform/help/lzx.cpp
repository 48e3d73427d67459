/*
 * Turns the compressed bytes of one frame into at most 32 kB of output. DecodeFrame reads the
 * stream header once after a reset, then alternates between block headers, which set up the
 * Huffman codes, and runs of literals and matches written into a sliding window. The finished
 * frame is copied out, and x86 call targets are converted in that copy. The window, the three
 * recent offsets, the code lengths and an unfinished block carry over, so frames must be decoded
 * in order from a reset; the bit reader is new for each frame.
 */
#include "lzx.h"

#include <algorithm>
#include <cstring>

namespace hh::detail {

namespace {

constexpr int BlockVerbatim = 1;
constexpr int BlockAligned = 2;
constexpr int BlockUncompressed = 3;

// The extra offset bits and the offset base of each position slot.
constexpr std::uint8_t ExtraBits[51] = {0,  0,  0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,
                                        7,  8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15,
                                        16, 16, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17};
// Bases are stored 2 higher than the real offset. Slot 8 has base 16 and 3 extra bits, so it
// covers offsets 14 to 21.
constexpr std::uint32_t PositionBase[51] = {
    0,       1,       2,       3,       4,       6,       8,      12,     16,     24,      32,
    48,      64,      96,      128,     192,     256,     384,    512,    768,    1024,    1536,
    2048,    3072,    4096,    6144,    8192,    12288,   16384,  24576,  32768,  49152,   65536,
    98304,   131072,  196608,  262144,  393216,  524288,  655360, 786432, 917504, 1048576, 1179648,
    1310720, 1441792, 1572864, 1703936, 1835008, 1966080, 2097152};

}  // namespace

// The bit stream of one frame: 16-bit little-endian words, read from their
// most significant bit. Bits past the end read as zero; having used any of
// them makes the frame damaged.
class TLzxDecoder::Bits {
 public:
  Bits(const std::uint8_t* in, std::size_t len) : in_(in), len_(len) {}

  // Makes n (at most 17) bits available.
  void Ensure(int n) {
    while (bits_ < n) {
      const std::uint32_t word = std::uint32_t(Byte(pos_)) | std::uint32_t(Byte(pos_ + 1)) << 8;
      // Valid bits sit at the top of buf_, and the new word goes right below them. The shift needs
      // bits_ to be at most 16, which is why n may not exceed 17.
      buf_ |= word << (16 - bits_);
      bits_ += 16;
      pos_ += 2;
    }
  }
  std::uint32_t Peek(int n) const { return n == 0 ? 0 : buf_ >> (32 - n); }
  void Remove(int n) {
    buf_ = n >= 32 ? 0 : buf_ << n;
    bits_ -= n;
  }
  std::uint32_t Read(int n) {
    if (n == 0) return 0;
    Ensure(n);
    const std::uint32_t v = Peek(n);
    Remove(n);
    return v;
  }
  // Compares bits used, not bits loaded: Ensure may fetch a word beyond the end without harm as
  // long as nothing from it is consumed.
  bool Overrun() const { return std::uint64_t(pos_) * 8 - std::uint64_t(bits_) > std::uint64_t(len_) * 8; }

  // Before the raw bytes of an uncompressed block: 1 to 16 bits of padding
  // up to the next word.
  void AlignForRaw() {
    // With 4 bits left, a further word is loaded, making 20; it is given back and only the 4 are
    // dropped. With none left, the word just loaded is itself the 16 bits of padding.
    Ensure(16);
    if (bits_ > 16) pos_ -= 2;
    Restart();
  }
  void Restart() {
    buf_ = 0;
    bits_ = 0;
  }
  void SkipByte() { ++pos_; }
  bool Raw(std::uint8_t* to, std::size_t n) {
    // Raw bytes can be taken only when no bits are buffered, since pos_ would otherwise be ahead
    // of the true position. The length is compared by subtraction so that it cannot overflow.
    if (bits_ != 0 || pos_ > len_ || n > len_ - pos_) return false;
    std::memcpy(to, in_ + pos_, n);
    pos_ += n;
    return true;
  }
  bool Raw32(std::uint32_t& v) {
    std::uint8_t b[4];
    if (!Raw(b, 4)) return false;
    v = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
        std::uint32_t(b[3]) << 24;
    return true;
  }

 private:
  std::uint8_t Byte(std::size_t at) const { return at < len_ ? in_[at] : 0; }

  const std::uint8_t* in_;
  std::size_t len_;
  std::size_t pos_ = 0;
  std::uint32_t buf_ = 0;
  int bits_ = 0;
};

// Sorts the symbols by code length, then by number, which is the order in which canonical codes
// are assigned. Codes that leave some bit patterns unused are accepted; Decode refuses those
// patterns.
bool TLzxDecoder::Code::Build(const std::uint8_t* lens, int n) {
  usable = false;
  std::fill(std::begin(count), std::end(count), std::uint16_t(0));
  for (int i = 0; i < n; ++i) {
    if (lens[i] > MaxBits) return false;
    ++count[lens[i]];
  }
  if (count[0] == n) return true;  // no symbol at all: fine until one is asked for
  // left is the number of codes still free at each length. Three codes of length 1 give 2 - 3 =
  // -1, which no prefix code can satisfy.
  int left = 1;
  for (int len = 1; len <= MaxBits; ++len) {
    left <<= 1;
    left -= count[len];
    if (left < 0) return false;
  }
  std::uint16_t offs[MaxBits + 2] = {};
  // offs[len] is where the symbols of that length start. Lengths 1, 2, 2 give starts 0 for length
  // 1 and 1 for length 2.
  for (int len = 1; len <= MaxBits; ++len) offs[len + 1] = std::uint16_t(offs[len] + count[len]);
  symbols.assign(std::size_t(n), 0);
  for (int sym = 0; sym < n; ++sym)
    if (lens[sym] != 0) symbols[offs[lens[sym]]++] = std::uint16_t(sym);
  usable = true;
  return true;
}

namespace {

// One symbol of a code; -1 when the bits name none.
int Decode(TLzxDecoder::Bits& bits, const TLzxDecoder::Code& code) {
  if (!code.usable) return -1;
  bits.Ensure(16);
  const std::uint32_t v = bits.Peek(16);
  int value = 0;
  int first = 0;
  int index = 0;
  for (int len = 1; len <= TLzxDecoder::Code::MaxBits; ++len) {
    value |= int((v >> (16 - len)) & 1);
    const int count = code.count[len];
    // first is the lowest code of this length and index the place of its symbol. With lengths 1,
    // 2, 2, the bits 10 fail at length 1, then give value 2, first 2 and index 1, so symbols[1] is
    // returned.
    if (value - first < count) {
      bits.Remove(len);
      return code.symbols[std::size_t(index + value - first)];
    }
    index += count;
    first += count;
    first <<= 1;
    value <<= 1;
  }
  return -1;
}

}  // namespace

TLzxDecoder::TLzxDecoder(int windowBits) {
  if (windowBits < 15 || windowBits > 21) return;
  valid_ = true;
  windowSize_ = std::uint32_t(1) << windowBits;
  // Larger windows need more position slots to express their offsets; each slot has 8 main
  // symbols, one for each length header. A 15-bit window has 30 slots and 256 + 240 = 496 main
  // symbols.
  const int slots = windowBits == 20 ? 42 : windowBits == 21 ? 50 : windowBits * 2;
  mainElements_ = 256 + slots * 8;
  window_.assign(windowSize_, 0);
  Reset();
}

// The window's old bytes may stay, because history_ at 0 stops any match from reaching them. The
// code lengths must be cleared, since the next block codes its own as changes to them.
void TLzxDecoder::Reset() {
  r0_ = r1_ = r2_ = 1;
  headerRead_ = false;
  failed_ = false;
  blockType_ = 0;
  blockLength_ = 0;
  blockRemaining_ = 0;
  framesRead_ = 0;
  intelFileSize_ = 0;
  intelCurPos_ = 0;
  intelStarted_ = false;
  windowPos_ = 0;
  history_ = 0;
  overshot_ = false;
  std::fill(std::begin(mainLens_), std::end(mainLens_), std::uint8_t(0));
  std::fill(std::begin(lengthLens_), std::end(lengthLens_), std::uint8_t(0));
}

// Code lengths for symbols first..last-1, as changes to the lengths before,
// coded with a small code of their own.
bool TLzxDecoder::ReadLengths(Bits& bits, std::uint8_t* lens, int first, int last, int size) {
  std::uint8_t pre[20];
  for (std::uint8_t& l : pre) l = std::uint8_t(bits.Read(4));
  Code pretree;
  if (!pretree.Build(pre, 20)) return false;
  for (int x = first; x < last;) {
    const int z = Decode(bits, pretree);
    if (z < 0 || bits.Overrun()) return false;
    if (z == 17 || z == 18) {
      // Runs of zeros are 4 to 19 or 20 to 51 long. As x is below last, a run writes at most 50
      // entries past it, which the spare room in the arrays covers.
      const int run = z == 17 ? 4 + int(bits.Read(4)) : 20 + int(bits.Read(5));
      if (x + run > size) return false;
      std::fill(lens + x, lens + x + run, std::uint8_t(0));
      x += run;
    } else if (z == 19) {
      const int run = 4 + int(bits.Read(1));
      const int d = Decode(bits, pretree);
      if (d < 0 || d > 16 || x + run > size) return false;
      // The whole run takes one new length, worked out from the old length of its first symbol
      // only.
      const std::uint8_t v = std::uint8_t((lens[x] + 17 - d) % 17);
      std::fill(lens + x, lens + x + run, v);
      x += run;
    } else {
      // The change is subtracted modulo 17, so lengths stay within 0 to 16: old length 5 with
      // change 2 gives 3, and old length 1 with change 3 gives 15.
      lens[x] = std::uint8_t((lens[x] + 17 - z) % 17);
      ++x;
    }
  }
  return !bits.Overrun();
}

bool TLzxDecoder::ReadBlockHeader(Bits& bits) {
  if (blockType_ == BlockUncompressed) {
    // An uncompressed block of odd length is padded to a whole word.
    if (blockLength_ & 1) bits.SkipByte();
    bits.Restart();
  }
  blockType_ = int(bits.Read(3));
  const std::uint32_t high = bits.Read(16);
  const std::uint32_t low = bits.Read(8);
  // The length has 24 bits. blockRemaining_ counts down, while blockLength_ stays whole because
  // its parity decides the padding after an uncompressed block.
  blockLength_ = blockRemaining_ = high << 8 | low;
  switch (blockType_) {
    case BlockAligned:
      for (std::uint8_t& l : alignedLens_) l = std::uint8_t(bits.Read(3));
      if (!aligned_.Build(alignedLens_, 8)) return false;
      [[fallthrough]];
    case BlockVerbatim:
      // Literals and match symbols are sent as two parts, each with its own small code, but they
      // form a single main code built afterwards.
      if (!ReadLengths(bits, mainLens_, 0, 256, MainMaxSymbols + LengthSafety)) return false;
      if (!ReadLengths(bits, mainLens_, 256, mainElements_, MainMaxSymbols + LengthSafety)) return false;
      if (!main_.Build(mainLens_, mainElements_)) return false;
      // A literal E8 can occur from here on, so call targets may need converting. The flag stays
      // set until the next reset.
      if (mainLens_[0xE8] != 0) intelStarted_ = true;
      if (!ReadLengths(bits, lengthLens_, 0, LengthSymbols, LengthSymbols + LengthSafety)) return false;
      if (!length_.Build(lengthLens_, LengthSymbols)) return false;
      break;
    case BlockUncompressed:
      intelStarted_ = true;
      bits.AlignForRaw();
      // An uncompressed block carries its own three recent offsets, which later matches go on
      // using.
      if (!bits.Raw32(r0_) || !bits.Raw32(r1_) || !bits.Raw32(r2_)) return false;
      break;
    default:
      return false;
  }
  return !bits.Overrun();
}

bool TLzxDecoder::CopyMatch(std::uint32_t length, std::uint32_t offset) {
  // Refuses a match that would start before the first byte decoded since the reset, or further
  // back than the window holds.
  if (offset == 0 || offset > history_) return false;
  const std::uint32_t mask = windowSize_ - 1;
  std::uint32_t from = (windowPos_ + windowSize_ - offset) & mask;
  // Copies byte by byte because source and target may overlap: offset 1 with length 5 repeats the
  // last byte five times. Only the source wraps; the caller has checked that the target has room.
  for (std::uint32_t i = 0; i < length; ++i) {
    window_[windowPos_++] = window_[from];
    from = (from + 1) & mask;
  }
  history_ = std::min<std::uint64_t>(windowSize_, std::uint64_t(history_) + length);
  return true;
}

// run bytes of the current block, all inside the frame being decoded. The
// last match may reach past them (up to the end of the frame's room in the
// window); produced says how far it went.
bool TLzxDecoder::DecodeRun(Bits& bits, std::uint32_t run, std::uint32_t frameEnd, std::uint32_t& produced) {
  produced = 0;
  if (blockType_ == BlockUncompressed) {
    if (!bits.Raw(window_.data() + windowPos_, run)) return false;
    windowPos_ += run;
    history_ = std::min<std::uint64_t>(windowSize_, std::uint64_t(history_) + run);
    produced = run;
    return true;
  }
  while (produced < run) {
    const int sym = Decode(bits, main_);
    if (sym < 0) return false;
    if (sym < 256) {
      window_[windowPos_++] = std::uint8_t(sym);
      if (history_ < windowSize_) ++history_;
      ++produced;
    } else {
      const int element = sym - 256;
      std::uint32_t length = std::uint32_t(element & 7);
      // A length header of 7 means that a second symbol follows. Symbol 300 is element 44, so
      // header 4 and slot 5: length 6, at offset 4 or 5 depending on one extra bit.
      if (length == 7) {
        const int more = Decode(bits, length_);
        if (more < 0) return false;
        length += std::uint32_t(more);
      }
      length += 2;
      const int slot = element >> 3;
      std::uint32_t offset;
      if (slot > 2) {
        const int extra = ExtraBits[slot];
        offset = PositionBase[slot] - 2;
        if (blockType_ == BlockAligned && extra >= 3) {
          // The low three bits come from the aligned code and the rest are read plainly. In slot
          // 10, the base 30 with plain bit 1 and aligned symbol 5 gives 30 + 8 + 5 = 43.
          if (extra > 3) offset += bits.Read(extra - 3) << 3;
          const int aligned = Decode(bits, aligned_);
          if (aligned < 0) return false;
          offset += std::uint32_t(aligned);
        } else if (extra > 0) {
          offset += bits.Read(extra);
        } else {
          offset = 1;
        }
        // A new offset pushes the older ones down. Slot 0 changes nothing, while slots 1 and 2
        // swap the chosen offset with r0_, so this order must match the encoder's.
        r2_ = r1_;
        r1_ = r0_;
        r0_ = offset;
      } else if (slot == 0) {
        offset = r0_;
      } else if (slot == 1) {
        offset = r1_;
        r1_ = r0_;
        r0_ = offset;
      } else {
        offset = r2_;
        r2_ = r0_;
        r0_ = offset;
      }
      // A match never reaches past the frame's room in the window.
      if (length > frameEnd - windowPos_) return false;
      if (!CopyMatch(length, offset)) return false;
      produced += length;
    }
    if (bits.Overrun()) return false;
  }
  return true;
}

bool TLzxDecoder::DecodeFrame(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out,
                              std::size_t outLen) {
  // A frame must fit between windowPos_ and the end of the window, so its bytes lie in one piece
  // and can be copied out at once.
  if (!valid_ || failed_ || overshot_ || outLen == 0 || outLen > FrameSize ||
      windowPos_ + FrameSize > windowSize_)
    return false;
  // Assumes failure until the end, so every early return below leaves the decoder refusing frames
  // until Reset.
  failed_ = true;
  Bits bits(in, inLen);
  if (!headerRead_) {
    std::uint32_t high = 0, low = 0;
    if (bits.Read(1)) {
      high = bits.Read(16);
      low = bits.Read(16);
    }
    // A size of 0 turns the conversion of call targets off for the whole stream.
    intelFileSize_ = std::int32_t(high << 16 | low);
    headerRead_ = true;
  }
  const std::uint32_t start = windowPos_;
  const std::uint32_t frameEnd = start + std::uint32_t(FrameSize);
  std::uint32_t togo = std::uint32_t(outLen);
  while (togo > 0) {
    if (blockRemaining_ == 0) {
      if (!ReadBlockHeader(bits)) return false;
      continue;
    }
    // A block may span several frames, and a frame several blocks; the run stops at whichever ends
    // first.
    const std::uint32_t run = std::min(blockRemaining_, togo);
    std::uint32_t produced = 0;
    if (!DecodeRun(bits, run, frameEnd, produced)) return false;
    // If 100 bytes are wanted and a match of 10 starts at byte 98, 108 are produced; the 8 surplus
    // bytes stay in the window and are not copied out.
    if (produced > run) {
      // The compressor may code a short last frame as a whole one: its last
      // match runs past the bytes asked for. Nothing can follow it.
      if (run != togo || produced > blockRemaining_) return false;
      overshot_ = true;
    }
    blockRemaining_ -= produced;
    togo -= run;
  }
  if (bits.Overrun()) return false;
  // Call targets are converted in the output only. The window must keep the bytes as they were
  // coded, because later matches copy from it.
  std::memcpy(out, window_.data() + start, outLen);
  // After the last frame that fits, the position wraps to 0; a 32 kB window wraps after every full
  // frame.
  windowPos_ &= windowSize_ - 1;

  // Calls (E8) in x86 code were stored with absolute targets.
  if (framesRead_++ < 32768 && intelFileSize_ != 0) {
    if (outLen <= 6 || !intelStarted_) {
      intelCurPos_ += std::int64_t(outLen);
    } else {
      std::int64_t pos = intelCurPos_;
      intelCurPos_ += std::int64_t(outLen);
      const std::size_t end = outLen - 10;
      std::size_t i = 0;
      while (i < end) {
        if (out[i++] != 0xE8) {
          ++pos;
          continue;
        }
        const std::int32_t absolute =
            std::int32_t(std::uint32_t(out[i]) | std::uint32_t(out[i + 1]) << 8 |
                         std::uint32_t(out[i + 2]) << 16 | std::uint32_t(out[i + 3]) << 24);
        // pos is the stream position of the E8 byte itself. At pos 100 with size 1000, a stored
        // 500 becomes 400 and a stored -50 becomes 950; values outside -100 to 999 are left alone.
        if (absolute >= -pos && absolute < intelFileSize_) {
          const std::uint32_t relative =
              std::uint32_t(absolute >= 0 ? absolute - pos : absolute + intelFileSize_);
          out[i] = std::uint8_t(relative);
          out[i + 1] = std::uint8_t(relative >> 8);
          out[i + 2] = std::uint8_t(relative >> 16);
          out[i + 3] = std::uint8_t(relative >> 24);
        }
        i += 4;
        pos += 5;
      }
    }
  }
  failed_ = false;
  return true;
}

}  // namespace hh::detail
