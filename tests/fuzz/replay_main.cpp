// Runs the help file target without the fuzzing engine: every file named, or
// every file in every folder named, once as it is and then with a number of
// damaged copies (bytes changed, the end cut off) from a fixed seed, so the
// same run does the same work everywhere.
//   help_file_replay [-mutations=N] FILE_OR_FOLDER...
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Run(const QByteArray& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  int mutations = 0;
  std::vector<QString> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "-mutations=", 11) == 0) {
      mutations = std::atoi(argv[i] + 11);
      continue;
    }
    const QString path = QFile::decodeName(argv[i]);
    if (QFileInfo(path).isDir()) {
      for (const QFileInfo& f : QDir(path).entryInfoList(QDir::Files, QDir::Name))
        files.push_back(f.filePath());
    } else {
      files.push_back(path);
    }
  }
  std::mt19937 random(20261219);
  int runs = 0;
  for (const QString& path : files) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
      return 1;
    }
    const QByteArray seed = f.readAll();
    Run(seed);
    ++runs;
    for (int m = 0; m < mutations && !seed.isEmpty(); ++m) {
      QByteArray damaged = seed;
      const int changes = 1 + int(random() % 4);
      for (int c = 0; c < changes; ++c) {
        const auto at = qsizetype(random() % std::uint32_t(damaged.size()));
        damaged[at] = char(random() % 3 == 0 ? 0xFF : random() % 256);
      }
      if (random() % 4 == 0) damaged.truncate(qsizetype(random() % std::uint32_t(damaged.size())));
      Run(damaged);
      ++runs;
    }
  }
  std::printf("%d inputs from %zu files ran clean\n", runs, files.size());
  return files.empty() ? 1 : 0;
}
