// The help file reader against the system's chmlib, on the help files this
// build makes: every object either reader finds reads the same.
#include <gtest/gtest.h>

#include <QFile>

#include <chm_lib.h>

#include <map>
#include <string>

#include "chmarchive.h"

namespace {

using hh::detail::TChmArchive;

// Carries the open handle and the collected bytes through chmlib's untyped context pointer;
// objects are keyed by their full path.
struct Listing {
  chmFile* chm;
  std::map<std::string, QByteArray> objects;
};

int Collect(chmFile* chm, chmUnitInfo* ui, void* context) {
  auto* listing = static_cast<Listing*>(context);
  QByteArray data(qsizetype(ui->length), '\0');
  // An empty object skips the read but is still listed, so the other reader must find it too.
  if (ui->length > 0) {
    const LONGINT64 got =
        chm_retrieve_object(chm, ui, reinterpret_cast<unsigned char*>(data.data()), 0, LONGINT64(ui->length));
    // EXPECT, because ASSERT returns no value and would not compile in a function returning int;
    // after a short read the walk goes on.
    EXPECT_EQ(got, LONGINT64(ui->length)) << ui->path;
  }
  listing->objects[ui->path] = data;
  return CHM_ENUMERATOR_CONTINUE;
}

class ChmArchiveOracle : public ::testing::TestWithParam<const char*> {};

TEST_P(ChmArchiveOracle, EveryObjectReadsAsChmlibReadsIt) {
  const QString path = QString::fromUtf8(GetParam());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << GetParam();
  auto archive = TChmArchive::Parse(f.readAll());
  ASSERT_TRUE(archive);

  Listing listing{chm_open(QFile::encodeName(path).constData()), {}};
  ASSERT_NE(listing.chm, nullptr);
  chm_enumerate(listing.chm, CHM_ENUMERATE_ALL, &Collect, &listing);
  // The map owns copies of the data, so the handle can go before the comparison.
  chm_close(listing.chm);
  ASSERT_GT(listing.objects.size(), 8u);

  int pages = 0;
  for (const auto& [name, data] : listing.objects) {
    if (name.back() == '/') continue;  // folders hold nothing
    const auto ours = archive->Read(QByteArrayView(name.data(), qsizetype(name.size())));
    ASSERT_TRUE(ours.has_value()) << name;
    EXPECT_EQ(*ours, data) << name;
    // The size check keeps the unsigned subtraction from wrapping on short names.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0) ++pages;
  }
  EXPECT_GT(pages, 0);
}

INSTANTIATE_TEST_SUITE_P(BuiltFiles, ChmArchiveOracle,
                         ::testing::Values(QV_HELP_CHM, QV_FIXTURE_DIR "/plain.chm",
                                           QV_FIXTURE_DIR "/windowed.chm", QV_LARGE_CHM),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Test names must be alphanumeric, so "dir/plain.chm" becomes "plain";
                           // without a slash, npos + 1 wraps to 0 and the whole string is kept.
                           const std::string p = info.param;
                           const std::string base = p.substr(p.rfind('/') + 1);
                           return base.substr(0, base.find('.'));
                         });

}  // namespace
