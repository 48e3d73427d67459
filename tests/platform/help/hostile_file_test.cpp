// Help files from outside: the file in the start-up folder may be damaged,
// cut short, a special file, or built to make the lookups slow. The program
// survives each, waits for nothing, and shows nothing but what the file holds.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <ostream>
#include <string>

#include "chm_builder.h"
#include "chmfile.h"
#include "help_fixture.h"

namespace {

using helptest::Bytes;
using helptest::HelpChm;
using hh::detail::TChmFile;

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

quint32 Le32(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
  return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// Where the compressed section's LZXC control data begins (its length field,
// just before the signature).
qsizetype ControlDataAt(const QByteArray& chm) { return chm.indexOf("LZXC") - 4; }

// Where the compressed section's reset table begins: version 2, the frame
// count, 8, and the table's offset 0x28.
qsizetype ResetTableAt(const QByteArray& chm) {
  for (qsizetype at = 0; at + 16 <= chm.size(); at += 1)
    if (Le32(chm, at) == 2 && Le32(chm, at + 8) == 8 && Le32(chm, at + 12) == 0x28) return at;
  return -1;
}

// The objects the help file is made of, by name.
QStringList ObjectNames() {
  QStringList names = {QStringLiteral("/#SYSTEM"), QStringLiteral("/#STRINGS"), QStringLiteral("/#WINDOWS"),
                       QStringLiteral("/#IVB"),    QStringLiteral("/#IDXHDR"),  QStringLiteral("/$OBJINST")};
  for (const QString& f :
       QDir(QStringLiteral(QV_HELP_SOURCE_DIR)).entryList({"*.html", "*.css"}, QDir::Files))
    names << QLatin1Char('/') + f;
  return names;
}

class HostileFileTest : public helptest::HelpTest {
 protected:
  // The damaged bytes as dorvane.chm in a folder of the test's own.
  QString Put(const QByteArray& bytes) {
    const QString path = dir_.filePath(QStringLiteral("dorvane.chm"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(f.write(bytes), bytes.size());
    return path;
  }

  struct Shown {
    bool shown = false;
    QString path;
    QString text;
  };
  // What the viewer shows for the default topic (context 0) or a context
  // number; every viewer is closed again.
  Shown Show(const QString& file, quintptr context) {
    const QByteArray name = Bytes(file);
    QWidget* w = context == 0
                     ? hh::HtmlHelpA(nullptr, name.constData(), hh::HH_DISPLAY_TOPIC, 0)
                     : hh::HtmlHelpA(hh::DesktopWindow, name.constData(), hh::HH_HELP_CONTEXT, context);
    Shown s;
    if (auto* viewer = qobject_cast<hh::THelpViewer*>(w))
      s = {true, viewer->source().path(), viewer->toPlainText()};
    hh::HtmlHelpA(nullptr, nullptr, hh::HH_CLOSE_ALL, 0);
    EXPECT_TRUE(hh::OpenViewers().isEmpty());
    return s;
  }

  // The damaged file shows nothing, or exactly what the intact file shows,
  // for the default topic and for context numbers; the program shows nothing
  // of its own.
  void ExpectNothingButTheIntactTopics(const QString& damaged) {
    for (quintptr context : {quintptr(0), quintptr(101), quintptr(105)}) {
      const Shown got = Show(damaged, context);
      if (!got.shown) continue;
      const Shown intact = Show(HelpChm(), context);
      EXPECT_EQ(got.path, intact.path) << context;
      EXPECT_EQ(got.text, intact.text) << context;
    }
    ExpectNothingShown();
  }

  QTemporaryDir dir_;
};

struct ByteCase {
  const char* name;
  qsizetype at;  // from the start of the record
  char value;
};

std::string ByteCaseName(const ::testing::TestParamInfo<ByteCase>& info) { return info.param.name; }
void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

// One changed byte in the compression header: the window size, the reset
// interval, the windows per reset, the version, the signature.
class CompressionHeaderByte : public HostileFileTest, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(CompressionHeaderByte, SurvivesAndShowsOnlyTheFile) {
  QByteArray chm = ReadAll(HelpChm());
  const qsizetype at = ControlDataAt(chm);
  ASSERT_GT(at, 0);
  chm[at + GetParam().at] = GetParam().value;
  ExpectNothingButTheIntactTopics(Put(chm));
}

INSTANTIATE_TEST_SUITE_P(
    ControlData, CompressionHeaderByte,
    ::testing::Values(ByteCase{"LengthTo00", 0, 0x00}, ByteCase{"LengthToFF", 0, char(0xFF)},
                      ByteCase{"SignatureBroken", 5, 'Y'}, ByteCase{"VersionTo00", 8, 0x00},
                      ByteCase{"VersionToFF", 8, char(0xFF)}, ByteCase{"ResetIntervalTo00", 12, 0x00},
                      ByteCase{"ResetIntervalTo03", 12, 0x03},
                      ByteCase{"ResetIntervalTopByteFF", 15, char(0xFF)},
                      ByteCase{"WindowSizeTo00", 16, 0x00}, ByteCase{"WindowSizeTo01", 16, 0x01},
                      ByteCase{"WindowSizeTo03", 16, 0x03}, ByteCase{"WindowSizeTo40", 16, 0x40},
                      ByteCase{"WindowSizeTopByteFF", 19, char(0xFF)},
                      ByteCase{"WindowsPerResetTo00", 20, 0x00},
                      ByteCase{"WindowsPerResetToFF", 20, char(0xFF)},
                      ByteCase{"WindowsPerResetTopByteFF", 23, char(0xFF)}),
    ByteCaseName);

// The reset table: where each frame starts, how long the section is.
class ResetTableByte : public HostileFileTest, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(ResetTableByte, SurvivesAndShowsOnlyTheFile) {
  QByteArray chm = ReadAll(HelpChm());
  const qsizetype at = ResetTableAt(chm);
  ASSERT_GT(at, 0);
  chm[at + GetParam().at] = GetParam().value;
  ExpectNothingButTheIntactTopics(Put(chm));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ResetTableByte,
    ::testing::Values(ByteCase{"VersionTo00", 0, 0x00}, ByteCase{"FrameCountTo00", 4, 0x00},
                      ByteCase{"FrameCountTopByteFF", 7, char(0xFF)}, ByteCase{"TableOffsetTo00", 12, 0x00},
                      ByteCase{"TableOffsetToFF", 12, char(0xFF)}, ByteCase{"LengthTo00", 16, 0x00},
                      ByteCase{"LengthHighByteFF", 19, char(0xFF)},
                      ByteCase{"LengthTopByteFF", 23, char(0xFF)}, ByteCase{"CompressedLengthTo00", 24, 0x00},
                      ByteCase{"CompressedLengthTopByteFF", 31, char(0xFF)},
                      ByteCase{"FrameLengthTo00", 33, 0x00},
                      ByteCase{"FrameLengthHighByteFF", 35, char(0xFF)},
                      ByteCase{"FirstFrameAtFF", 40, char(0xFF)}, ByteCase{"SecondFrameAt00", 48, 0x00},
                      ByteCase{"SecondFrameAtFF", 49, char(0xFF)}),
    ByteCaseName);

// A file cut short: each object reads as in the whole file or not at all,
// and the viewer shows nothing else.
class CutShort : public HostileFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(CutShort, ObjectsReadWholeOrNotAtAll) {
  const QByteArray whole = ReadAll(HelpChm());
  ASSERT_GT(whole.size(), GetParam());
  const QString cut = Put(whole.left(whole.size() - GetParam()));
  auto intact = TChmFile::Open(Bytes(HelpChm()));
  ASSERT_TRUE(intact);
  if (auto file = TChmFile::Open(Bytes(cut))) {
    for (const QString& name : ObjectNames()) {
      const auto expected = intact->Read(name);
      ASSERT_TRUE(expected.has_value()) << name.toStdString();
      if (const auto got = file->Read(name)) {
        EXPECT_EQ(*got, *expected) << name.toStdString();
      }
    }
  }
  ExpectNothingButTheIntactTopics(cut);
}

INSTANTIATE_TEST_SUITE_P(Bytes, CutShort, ::testing::Values(1, 2, 100, 3000, 5000),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "By" + std::to_string(info.param) + "Bytes";
                         });

// A FIFO in the help file's place is not opened for reading (which would
// wait for a writer for good): help returns at once and shows nothing.
TEST_F(HostileFileTest, FifoIsNotWaitedFor) {
  const QString path = dir_.filePath(QStringLiteral("dorvane.chm"));
  ASSERT_EQ(::mkfifo(Bytes(path).constData(), 0600), 0);
  EXPECT_FALSE(Show(path, 0).shown);
  EXPECT_FALSE(Show(path, 101).shown);
  EXPECT_FALSE(TChmFile::Open(Bytes(path)));
  ExpectNothingShown();
}

// Garbage behind the signature, and headers that point past the end.
struct GarbageCase {
  const char* name;
  QByteArray (*make)();
};

QByteArray Noise(qsizetype size, quint32 seed) {
  QByteArray b(size, '\0');
  for (qsizetype i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    b[i] = char(seed >> 16);
  }
  return b;
}

void PrintTo(const GarbageCase& c, std::ostream* os) { *os << c.name; }

class GarbageFile : public HostileFileTest, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(GarbageFile, OpensNothing) {
  const QString path = Put(GetParam().make());
  EXPECT_FALSE(Show(path, 0).shown);
  EXPECT_FALSE(Show(path, 101).shown);
  ExpectNothingShown();
}

INSTANTIATE_TEST_SUITE_P(
    Files, GarbageFile,
    ::testing::Values(GarbageCase{"Noise", [] { return Noise(20000, 7); }},
                      GarbageCase{"SignatureThenNoise",
                                  [] { return QByteArray("ITSF\x03\0\0\0`\0\0\0", 12) + Noise(20000, 9); }},
                      GarbageCase{"DirectoryPastTheEnd",
                                  [] {
                                    QByteArray chm = ReadAll(HelpChm());
                                    chm[0x4F] = char(0x7F);  // top byte of the directory's offset
                                    return chm;
                                  }},
                      GarbageCase{"HugeChunkSize",
                                  [] {
                                    QByteArray chm = ReadAll(HelpChm());
                                    const qsizetype itsp = chm.indexOf("ITSP");
                                    chm[itsp + 0x13] = char(0x7F);
                                    return chm;
                                  }},
                      GarbageCase{"CompressedContentNoise",
                                  [] {
                                    QByteArray chm = ReadAll(HelpChm());
                                    const QByteArray noise = Noise(4000, 11);
                                    chm.replace(chm.size() - noise.size(), noise.size(), noise);
                                    return chm;
                                  }}),
    [](const ::testing::TestParamInfo<GarbageCase>& info) { return std::string(info.param.name); });

// A topic reference made of thousands of folder steps, as long as a #SYSTEM
// record allows, and far longer in #STRINGS (a compressed file of a few kB
// can hold megabytes of it): the topic is still found, by the longest
// trailing part of the path that the file holds, from the default topic of
// #SYSTEM and from the context map (#IVB and #STRINGS), and the work grows
// only with the path's length.
struct LongPathCase {
  const char* name;
  QByteArray (*prefix)();
};

void PrintTo(const LongPathCase& c, std::ostream* os) { *os << c.name; }

class LongTopicPath : public HostileFileTest, public ::testing::WithParamInterface<LongPathCase> {};

TEST_P(LongTopicPath, LookupFindsTheTopic) {
  QByteArray path = GetParam().prefix();
  path += "index.html";
  ASSERT_GT(path.size(), 15000);
  const bool inSystem = path.size() < 0xFFFF;
  QByteArray strings("\0", 1);
  strings += path;
  strings += '\0';
  QByteArray ivb;
  helptest::PutLe32(ivb, 8);
  helptest::PutLe32(ivb, 1);  // context 1
  helptest::PutLe32(ivb, 1);  // at offset 1 of #STRINGS
  const QByteArray chm = helptest::BuildPlainChm({
      {"/#SYSTEM", helptest::SystemRecords({{2, inSystem ? path + '\0' : QByteArray("index.html\0", 11)},
                                            {3, QByteArray("Long path\0", 10)}})},
      {"/#STRINGS", strings},
      {"/#IVB", ivb},
      {"/index.html", "<html><body><p>Long path page.</p></body></html>"},
  });
  const QString file = Put(chm);
  for (quintptr context : {quintptr(0), quintptr(1)}) {
    const Shown shown = Show(file, context);
    EXPECT_TRUE(shown.shown) << context;
    EXPECT_EQ(shown.path, QStringLiteral("/index.html")) << context;
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Long path page."))) << context;
  }
  ExpectNothingShown();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LongTopicPath,
    ::testing::Values(LongPathCase{"FolderSteps", [] { return QByteArray("/a").repeated(7600) + '/'; }},
                      LongPathCase{"Slashes", [] { return QByteArray("/").repeated(15100); }},
                      LongPathCase{"Backslashes", [] { return QByteArray("\\").repeated(15100); }},
                      LongPathCase{"MegabytesOfFolderSteps",
                                   [] { return QByteArray("/a").repeated(2000000) + '/'; }}),
    [](const ::testing::TestParamInfo<LongPathCase>& info) { return std::string(info.param.name); });

}  // namespace
