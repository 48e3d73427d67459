// Reading a help file: its title, its default topic and its context map.
#include <QTemporaryDir>

#include "case_names.h"
#include "chmfile.h"
#include "help_fixture.h"

namespace {

using helptest::Bytes;
using helptest::Fixture;
using helptest::HelpChm;
using hh::detail::TChmFile;

class ChmFileTest : public helptest::HelpTest {};

struct DefaultCase {
  const char* file;  // empty: the program's help file
  const char* title;
  const char* topic;
};

void PrintTo(const DefaultCase& c, std::ostream* os) { *os << (*c.file ? c.file : "dorvane.chm"); }

class ChmDefaultTopic : public helptest::HelpTest, public ::testing::WithParamInterface<DefaultCase> {};

// The home page of the default window wins over the default topic of
// #SYSTEM; without a window the latter is the default.
TEST_P(ChmDefaultTopic, TitleAndDefaultTopic) {
  const DefaultCase& c = GetParam();
  const QString path = *c.file ? Fixture(c.file) : HelpChm();
  auto file = TChmFile::Open(Bytes(path));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Title(), QString::fromLatin1(c.title));
  const auto topic = file->DefaultTopic();
  EXPECT_EQ(topic.path, QString::fromLatin1(c.topic));
  EXPECT_TRUE(file->Read(topic.path).has_value());
}

INSTANTIATE_TEST_SUITE_P(Files, ChmDefaultTopic,
                         ::testing::Values(DefaultCase{"", "Quellor Velsa Help", "/index.html"},
                                           // two windows; the one #SYSTEM names is the second
                                           DefaultCase{"windowed.chm", "Fixture windowed", "/sub/home.html"},
                                           DefaultCase{"plain.chm", "Fixture plain", "/index.html"}),
                         [](const auto& info) {
                           return *info.param.file ? qvtest::CaseName(info.param.file)
                                                   : std::string("dorvane_2E_chm");
                         });

struct ContextCase {
  quint32 context;
  const char* topic;  // empty: not mapped
};

void PrintTo(const ContextCase& c, std::ostream* os) { *os << "context " << c.context; }

class DorvaneContext : public helptest::HelpTest, public ::testing::WithParamInterface<ContextCase> {};

// The print dialog's context numbers, each to the topic of its control.
TEST_P(DorvaneContext, ResolvesToTopic) {
  auto file = TChmFile::Open(Bytes(HelpChm()));
  ASSERT_TRUE(file);
  const auto topic = file->TopicForContext(GetParam().context);
  EXPECT_EQ(topic.path, QString::fromLatin1(GetParam().topic));
  if (!topic.IsEmpty()) {
    const auto html = file->Read(topic.path);
    ASSERT_TRUE(html.has_value());
    EXPECT_TRUE(html->contains("Print dialog") || html->contains("print dialog"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    PrintDialog, DorvaneContext,
    ::testing::Values(ContextCase{100, "/printdialog.html"}, ContextCase{101, "/pd_printer.html"},
                      ContextCase{102, "/pd_properties.html"}, ContextCase{103, "/pd_pagerange.html"},
                      ContextCase{104, "/pd_copies.html"}, ContextCase{105, "/pd_collate.html"},
                      ContextCase{106, "/pd_pages.html"}, ContextCase{107, "/pd_buttons.html"},
                      ContextCase{0, ""}, ContextCase{99, ""}, ContextCase{108, ""},
                      ContextCase{0xFFFFFFFFu, ""}),
    [](const auto& info) { return std::to_string(info.param.context); });

// chmcmd stores the absolute source path of each mapped topic; the topic is
// found by the trailing part of that path, down into subfolders, and numbers
// above 2^31 are taken as unsigned.
TEST_F(ChmFileTest, ContextMapMatchesStoredSourcePathByItsTail) {
  auto file = TChmFile::Open(Bytes(Fixture("plain.chm")));
  ASSERT_TRUE(file);
  const auto strings = file->Read(QStringLiteral("/#STRINGS"));
  ASSERT_TRUE(strings.has_value());
  ASSERT_TRUE(strings->contains("/fixtures/sub/page.html")) << "the fixture no longer stores source paths";
  EXPECT_EQ(file->TopicForContext(7).path, QStringLiteral("/sub/home.html"));
  EXPECT_EQ(file->TopicForContext(4000000000u).path, QStringLiteral("/sub/page.html"));
  EXPECT_TRUE(file->TopicForContext(8).IsEmpty());
}

TEST_F(ChmFileTest, ReadsObjectsAndRefusesMissingOnes) {
  auto file = TChmFile::Open(Bytes(Fixture("plain.chm")));
  ASSERT_TRUE(file);
  const auto png = file->Read(QStringLiteral("/sub/pic.png"));
  ASSERT_TRUE(png.has_value());
  EXPECT_TRUE(png->startsWith("\x89PNG"));
  EXPECT_FALSE(file->Read(QStringLiteral("/sub/none.png")).has_value());
  EXPECT_FALSE(file->Read(QString()).has_value());
  EXPECT_FALSE(file->Contains(QStringLiteral("/sub")));
}

// Files that are no help file at all do not open.
TEST_F(ChmFileTest, MissingEmptyOrGarbageFilesDoNotOpen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString empty = dir.filePath(QStringLiteral("empty.chm"));
  const QString garbage = dir.filePath(QStringLiteral("garbage.chm"));
  QFile(empty).open(QIODevice::WriteOnly);
  QFile g(garbage);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  QByteArray noise(8192, '\0');
  for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) & 0xFF);
  g.write(noise);
  g.close();
  for (const QString& path : {dir.filePath(QStringLiteral("none.chm")), empty, garbage, dir.path()})
    EXPECT_FALSE(TChmFile::Open(Bytes(path))) << path.toStdString();
}

// A help file cut short: it may open, but nothing past the cut is read, and
// nothing crashes.
TEST_F(ChmFileTest, TruncatedFileGivesNoTopics) {
  QFile whole(HelpChm());
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  QTemporaryDir dir;
  for (qsizetype size : {qsizetype(64), qsizetype(600), bytes.size() / 3}) {
    const QString path = dir.filePath(QStringLiteral("cut%1.chm").arg(size));
    QFile cut(path);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(size));
    cut.close();
    auto file = TChmFile::Open(Bytes(path));
    if (!file) continue;
    const auto topic = file->DefaultTopic();
    if (!topic.IsEmpty()) {
      EXPECT_FALSE(file->Read(topic.path).has_value()) << size;
    }
    (void)file->TopicForContext(101);
  }
}

}  // namespace
