// Draws the main window's background picture: a pale, fine, evenly mottled
// grey texture like rough plaster, written as a baseline JFIF JPEG with
// 4:2:0 chroma subsampling.
//
// Build and run from the top of the source tree:
//   g++ -O2 -std=c++17 tools/artwork/make_background.cpp -ljpeg -o /tmp/mkbg
//   /tmp/mkbg forms/background.jpg
//
// The noise is seeded by fixed constants, so every run writes the same file.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 522;
constexpr int kHeight = 259;
constexpr int kQuality = 85;

// Integer hash of a lattice point and a seed to a value in [0, 1).
double Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return (h & 0xffffffu) / 16777216.0;
}

double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }

// Value noise in [0, 1) with a lattice spacing of `cell` pixels.
double ValueNoise(double x, double y, double cell, std::uint32_t seed) {
  const double fx = x / cell;
  const double fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx));
  const int iy = static_cast<int>(std::floor(fy));
  const double tx = Smooth(fx - ix);
  const double ty = Smooth(fy - iy);
  const double a = Hash(ix, iy, seed);
  const double b = Hash(ix + 1, iy, seed);
  const double c = Hash(ix, iy + 1, seed);
  const double d = Hash(ix + 1, iy + 1, seed);
  const double top = a + (b - a) * tx;
  const double bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

// Brightness offset of one pixel, roughly in [-1, 1].
double Plaster(int x, int y) {
  // Broad, soft mottling: a few octaves of value noise.
  struct Octave {
    double cell;
    double weight;
    std::uint32_t seed;
  };
  static const Octave octaves[] = {
      {48.0, 0.30, 11u}, {24.0, 0.25, 23u}, {11.0, 0.22, 37u}, {5.0, 0.18, 41u}, {2.5, 0.15, 53u},
  };
  double sum = 0.0;
  double total = 0.0;
  for (const Octave& o : octaves) {
    sum += (ValueNoise(x, y, o.cell, o.seed) - 0.5) * 2.0 * o.weight;
    total += o.weight;
  }
  double v = sum / total;

  // Fine grain of single pixels.
  v += (Hash(x, y, 97u) - 0.5) * 0.6;

  // Sparse small pits, slightly darker, as in rough plaster.
  const double pit = ValueNoise(x, y, 3.0, 71u);
  if (pit > 0.86) v -= (pit - 0.86) * 6.0;
  return v;
}

std::uint8_t Clamp(double v) {
  if (v < 0.0) return 0;
  if (v > 255.0) return 255;
  return static_cast<std::uint8_t>(std::lround(v));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
    return 2;
  }

  // Base grey and the depth of the mottling.
  constexpr double kBase = 231.0;
  constexpr double kDepth = 16.0;

  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double g = kBase + kDepth * Plaster(x, y);
      // A faint warm cast, kept well inside the grey range.
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
      p[0] = Clamp(g + 1.0);
      p[1] = Clamp(g);
      p[2] = Clamp(g - 1.5);
    }
  }

  FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }

  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);

  cinfo.image_width = kWidth;
  cinfo.image_height = kHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, kQuality, TRUE);
  cinfo.write_JFIF_header = TRUE;
  // Luminance at full resolution, both chroma components halved each way.
  cinfo.comp_info[0].h_samp_factor = 2;
  cinfo.comp_info[0].v_samp_factor = 2;
  for (int i = 1; i < 3; ++i) {
    cinfo.comp_info[i].h_samp_factor = 1;
    cinfo.comp_info[i].v_samp_factor = 1;
  }
  cinfo.optimize_coding = TRUE;  // still baseline: only the Huffman tables change

  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = &rgb[static_cast<std::size_t>(cinfo.next_scanline) * kWidth * 3];
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);

  if (std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
