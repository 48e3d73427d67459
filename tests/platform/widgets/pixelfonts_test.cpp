// Fonts of the window descriptions, given in pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "case_names.h"
#include "pixelfonts.h"

namespace {

// Checks how descriptions such as "bold 19px Courier New" become fonts, first by parsing them
// directly, then through the pixelFont property of widgets. The parameterised test compares size,
// styles and first family with a table of FontCase rows. The scope test sets the property while a
// PixelFontScope is alive and looks at the fonts after it has ended.
struct FontCase {
  const char* description;
  int pixels;
  bool bold;
  bool underline;
  const char* family;
};

// gtest finds this by argument type and prints the description when a case fails, instead of the
// struct's raw bytes.
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.description; }

class ParsePixelFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(ParsePixelFontTest, ReadsStylesSizeAndFamily) {
  const FontCase& c = GetParam();
  const QFont f = ParsePixelFont(QString::fromLatin1(c.description), QFont());
  EXPECT_EQ(f.pixelSize(), c.pixels);
  EXPECT_EQ(f.bold(), c.bold);
  EXPECT_EQ(f.underline(), c.underline);
  // value(0) gives an empty string for an empty list, so a font without families fails the
  // comparison rather than crashing.
  EXPECT_EQ(f.families().value(0), QString::fromLatin1(c.family));
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, ParsePixelFontTest,
    ::testing::Values(FontCase{"bold 19px Courier New", 19, true, false, "Liberation Mono"},
                      FontCase{"15px Courier New", 15, false, false, "Liberation Mono"},
                      FontCase{"bold underline 11px MS Sans Serif", 11, true, true, "Liberation Sans"},
                      FontCase{"13px Liberation Sans", 13, false, false, "Liberation Sans"},
                      // A family with neither itself nor a substitute installed is
                      // asked for as it is.
                      FontCase{"12px No Such Family", 12, false, false, "No Such Family"}),
    [](const auto& info) { return qvtest::CaseName(info.param.description); });

TEST(PixelFontScope, EachControlGetsItsFontAsItIsCreatedAndTheDefaultComesBack) {
  const QFont before = QApplication::font();
  QWidget window;
  QLineEdit* edit = nullptr;
  QLabel* inherits = nullptr;
  {
    // The properties must be set before this block closes, since the scope's lifetime decides
    // whether they take effect.
    PixelFontScope scope;
    window.setProperty("pixelFont", QStringLiteral("bold 13px MS Sans Serif"));
    edit = new QLineEdit(&window);
    edit->setProperty("pixelFont", QStringLiteral("bold 19px Courier New"));
    // Has no description of its own, so the 13px bold expected below has to come from the window.
    inherits = new QLabel(&window);
  }
  EXPECT_EQ(window.font().pixelSize(), 13);
  EXPECT_EQ(edit->font().pixelSize(), 19);
  EXPECT_EQ(edit->font().families().value(0), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(inherits->font().pixelSize(), 13);
  EXPECT_TRUE(inherits->font().bold());
  // Outside the scope a property changes nothing, and the application's own
  // font is what it was.
  edit->setProperty("pixelFont", QStringLiteral("bold 30px Courier New"));
  EXPECT_EQ(edit->font().pixelSize(), 19);
  EXPECT_EQ(QApplication::font(), before);
}

}  // namespace
