#pragma once
// The LZX decompression of a help file's compressed section. The section is
// cut into frames of 32 kB; each frame's compressed bytes are handed over
// alone, and the decoder's state is reset every few frames. Every read is
// bounded by the bytes given: a damaged frame is refused, never read past.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hh::detail {

class TLzxDecoder {
 public:
  static constexpr std::size_t FrameSize = 0x8000;

  // windowBits from 15 (32 kB) to 21 (2 MB); anything else makes a decoder
  // that refuses every frame.
  explicit TLzxDecoder(int windowBits);

  // Back to the state of the start of a stream.
  void Reset();

  // Decodes one frame of outLen bytes (at most FrameSize) from in[0, inLen)
  // into out. False when the frame is damaged; the decoder then refuses
  // every frame until the next Reset.
  bool DecodeFrame(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outLen);

  // A canonical Huffman code, read from its code lengths.
  struct Code {
    static constexpr int MaxBits = 16;
    std::uint16_t count[MaxBits + 1] = {};
    std::vector<std::uint16_t> symbols;
    bool usable = false;
    // False when the lengths over-subscribe the code.
    bool Build(const std::uint8_t* lens, int n);
  };

  class Bits;

 private:
  bool ReadLengths(Bits& bits, std::uint8_t* lens, int first, int last, int size);
  bool ReadBlockHeader(Bits& bits);
  bool DecodeRun(Bits& bits, std::uint32_t run, std::uint32_t frameEnd, std::uint32_t& produced);
  bool CopyMatch(std::uint32_t length, std::uint32_t offset);

  static constexpr int MainMaxSymbols = 256 + 50 * 8;
  static constexpr int LengthSymbols = 249;
  // Runs of code lengths may reach a little past the last symbol.
  static constexpr int LengthSafety = 64;

  bool valid_ = false;
  std::uint32_t windowSize_ = 0;
  int mainElements_ = 0;
  std::vector<std::uint8_t> window_;
  std::uint32_t windowPos_ = 0;
  // Bytes decoded since the last reset, up to the window size: how far back
  // a match may reach.
  std::uint32_t history_ = 0;
  std::uint32_t r0_ = 1, r1_ = 1, r2_ = 1;
  bool headerRead_ = false;
  bool failed_ = false;
  bool overshot_ = false;  // the last frame ran past its end
  int blockType_ = 0;
  std::uint32_t blockLength_ = 0;
  std::uint32_t blockRemaining_ = 0;
  std::uint32_t framesRead_ = 0;
  std::int64_t intelFileSize_ = 0;
  std::int64_t intelCurPos_ = 0;
  bool intelStarted_ = false;

  std::uint8_t mainLens_[MainMaxSymbols + LengthSafety] = {};
  std::uint8_t lengthLens_[LengthSymbols + LengthSafety] = {};
  std::uint8_t alignedLens_[8] = {};
  Code main_;
  Code length_;
  Code aligned_;
};

}  // namespace hh::detail
