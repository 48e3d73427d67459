// Clear, copy and paste through the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "bitbtn.h"
#include "calcfrm.h"
#include "case_names.h"
#include "edit.h"
#include "mainwindow_fixture.h"
#include "memo.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Fixture for every test here. The window `w` comes from the base class, while the clipboard
// belongs to the application, so the helpers that touch it are static.
class ClipboardCommands : public qvtest::MainWindowTest {
 protected:
  // The clipboard outlives each window, so it is emptied first; otherwise text left by one test
  // could satisfy or upset the next.
  void SetUp() override {
    QGuiApplication::clipboard()->clear();
    ShowMainWindow();
  }

  void SetName(const QString& name) { w->Data->setText(name); }
  void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  static QString Clip() { return QGuiApplication::clipboard()->text(); }
  static void SetClip(const QString& text) { QGuiApplication::clipboard()->setText(text); }
};

TEST_F(ClipboardCommands, ClearEmptiesTheNameAndTheResultAndFocusesTheName) {
  SetName(QStringLiteral("abc"));
  // The spy starts after SetName, so the one signal expected below comes from the clear alone.
  QSignalSpy changes(w->Data, &QLineEdit::textChanged);
  Click(w->ClearBtn);
  EXPECT_TRUE(w->Data->text().isEmpty());
  EXPECT_EQ(w->Total->text(), QStringLiteral("0"));
  EXPECT_TRUE(w->Memo1->Text().isEmpty());
  // The number is held outside the window, so it is checked apart from the text of the Total
  // field.
  EXPECT_EQ(TotalValue, 0);
  EXPECT_EQ(QApplication::focusWidget(), w->Data);
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(ClipboardCommands, ClearOnAnEmptyNameOnlyMovesTheFocus) {
  // The window opens with the focus in the name, so it is moved away first; otherwise the last
  // check would pass without the click doing anything.
  w->CopyBtn->setFocus();
  QSignalSpy changes(w->Data, &QLineEdit::textChanged);
  Click(w->ClearBtn);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(w->Total->text(), QStringLiteral("0"));
  EXPECT_EQ(QApplication::focusWidget(), w->Data);
}

// `expected` is the whole clipboard text: the name, five spaces, "Total: " and the number, CR LF,
// the reading, CR LF. An empty reading therefore leaves two CR LF pairs in a row.
struct CopyCase {
  const char16_t* name;
  const char16_t* expected;
};

// GoogleTest finds this overload by the argument's type and uses it to show the name in its
// messages.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << QString::fromUtf16(c.name).toStdString(); }

class CopyTest : public ClipboardCommands, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyTest, PutsNameTotalAndReadingOnTheClipboard) {
  SetName(QString::fromUtf16(GetParam().name));
  // Total and reading are taken before the click, to show afterwards that copying left both alone.
  const QString shownTotal = w->Total->text();
  const QString shownReading = w->Memo1->Text();
  // With the focus on the button beforehand, the check after the click shows that copying does not
  // send it elsewhere, as Clear does.
  w->CopyBtn->setFocus();
  Click(w->CopyBtn);
  EXPECT_EQ(Clip().toStdString(), QString::fromUtf16(GetParam().expected).toStdString());
  // The copy changes nothing that the user sees.
  EXPECT_EQ(w->Data->text(), QString::fromUtf16(GetParam().name));
  EXPECT_EQ(w->Total->text(), shownTotal);
  EXPECT_EQ(w->Memo1->Text(), shownReading);
  EXPECT_EQ(QApplication::focusWidget(), w->CopyBtn);
  // A second copy gives the same text: nothing accumulates.
  Click(w->CopyBtn);
  EXPECT_EQ(Clip().toStdString(), QString::fromUtf16(GetParam().expected).toStdString());
}

// Reading lines show the total's parts, right-aligned to four places: "hope" gives 123 as 100 and
// 23. Digits add nothing, so "123" has total 0 and no reading, while 40 W's give 56000, also with
// no reading.
INSTANTIATE_TEST_SUITE_P(
    Names, CopyTest,
    ::testing::Values(
        CopyCase{u"", u"     Total: 0\r\n\r\n"},
        CopyCase{u"abc", u"abc     Total: 6\r\n   6. Perfection, labour.\r\n"},
        CopyCase{u"hope",
                 u"hope     Total: 123\r\n 100. Divine favour.\r\n  23. Ignorance of the doctrines of "
                 u"Christianity.\r\n"},
        CopyCase{u"123", u"123     Total: 0\r\n\r\n"},
        CopyCase{u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
                 u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW     Total: 56000\r\n\r\n"},
        CopyCase{u"F\u00eate",
                 u"F\u00eate     Total: 111\r\n 100. Divine favour.\r\n  11. Faults, punishment, discord, "
                 u"prevarication.\r\n"}),
    [](const auto& info) { return qvtest::CaseName(QString::fromUtf16(info.param.name), 12); });

TEST_F(ClipboardCommands, TheFirstCopyNeverCarriesTheScratchText) {
  Click(w->CopyBtn);
  // With no name and no reading, the text is 5 spaces + 7 for "Total: " + 1 digit + 4 for two CR
  // LF pairs = 17.
  EXPECT_EQ(Clip().size(), 17);
  EXPECT_FALSE(Clip().contains(QStringLiteral("Memo2")));
}

struct PasteCase {
  const char16_t* before;  // the name before the paste
  // A selStart of 0 or more with selLength 0 selects nothing and only places the caret: "--" at 1
  // in "abcdef" gives "a--bcdef". With 2 and 2, "XY" replaces "cd".
  int selStart;            // -1: caret at the end, no selection
  int selLength;
  const char16_t* clip;
  const char16_t* after;
};

void PrintTo(const PasteCase& c, std::ostream* os) {
  *os << QString::fromUtf16(c.clip).toStdString() << " into " << QString::fromUtf16(c.before).toStdString();
}

class PasteTest : public ClipboardCommands, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, InsertsAtTheKeptCaretWithinTheLimit) {
  const PasteCase& c = GetParam();
  SetName(QString::fromUtf16(c.before));
  w->Data->setFocus(Qt::MouseFocusReason);
  if (c.selStart >= 0)
    w->Data->setSelection(c.selStart, c.selLength);
  else
    w->Data->end(false);
  // Clicking the button takes the focus from the field; the field keeps its
  // caret and selection for the paste.
  w->PasteBtn->setFocus(Qt::MouseFocusReason);
  SetClip(QString::fromUtf16(c.clip));
  Click(w->PasteBtn);
  const QString after = QString::fromUtf16(c.after);
  EXPECT_EQ(w->Data->text().toStdString(), after.toStdString());
  EXPECT_LE(w->Data->text().size(), 40);
  EXPECT_EQ(QApplication::focusWidget(), w->PasteBtn);
  // The total follows what the field holds.
  TCalcFrm* frm = w.get();
  EXPECT_EQ(frm->Total->text().toInt(), TotalValue);
}

// Runs of the alphabet, 50, 40 and 35 characters long. Each shorter one is the beginning of the
// longer, so k50 pasted into an empty field must leave exactly k40.
const char16_t k50[] = u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwx";
const char16_t k40[] = u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn";
const char16_t k35[] = u"abcdefghijklmnopqrstuvwxyzabcdefghi";

// The limit of 40 counts UTF-16 units. After k35 there is room for 5, so "0123456789" is cut to
// "01234"; "abcd" brings it to 39, and the emoji, needing 2, is left out whole.
INSTANTIATE_TEST_SUITE_P(
    Clips, PasteTest,
    ::testing::Values(PasteCase{u"", -1, 0, u"hope", u"hope"}, PasteCase{u"", -1, 0, k50, k40},
                      PasteCase{k35, -1, 0, u"0123456789", u"abcdefghijklmnopqrstuvwxyzabcdefghi01234"},
                      PasteCase{k40, -1, 0, u"xyz", k40}, PasteCase{u"abcdef", 2, 2, u"XY", u"abXYef"},
                      PasteCase{u"abcdef", 1, 0, u"--", u"a--bcdef"},
                      // A single-line field keeps the first line of a text of several.
                      PasteCase{u"", -1, 0, u"first\r\nsecond", u"first"},
                      PasteCase{u"", -1, 0, u"one\ntwo", u"one"}, PasteCase{u"", -1, 0, u"a\tb", u"a\tb"},
                      // A character of two UTF-16 units is never split at the limit.
                      PasteCase{k35, -1, 0, u"abcd\U0001F600", u"abcdefghijklmnopqrstuvwxyzabcdefghiabcd"}),
    [](const auto& info) {
      // What is pasted, into what, and where.
      const PasteCase& c = info.param;
      // This becomes part of the test's name, for example "Over2_2", so it uses only letters,
      // digits and underscores.
      const std::string where = c.selStart < 0
                                    ? "AtTheEnd"
                                    : "Over" + std::to_string(c.selStart) + "_" + std::to_string(c.selLength);
      return qvtest::CaseName(QString::fromUtf16(c.clip), 12) + "_Into_" +
             qvtest::CaseName(QString::fromUtf16(c.before), 12) + "_" + where;
    });

// A QLineEdit entered by Tab or Backtab selects all its text. The field keeps that selection after
// the focus leaves, so the paste replaces "old name" instead of adding to its end.
TEST_F(ClipboardCommands, PasteAfterTabbingThroughTheFieldReplacesTheName) {
  SetName(QStringLiteral("old name"));
  w->ExitBtn->setFocus();
  QTest::keyClick(w->ExitBtn, Qt::Key_Backtab, Qt::ShiftModifier);  // back into the name
  QTest::keyClick(w->Data, Qt::Key_Backtab, Qt::ShiftModifier);     // and out again
  SetClip(QStringLiteral("hope"));
  Click(w->PasteBtn);
  EXPECT_EQ(w->Data->text(), QStringLiteral("hope"));
  EXPECT_EQ(w->Total->text(), QStringLiteral("123"));
}

TEST_F(ClipboardCommands, PasteWithoutTextOnTheClipboardChangesNothing) {
  SetName(QStringLiteral("abc"));
  auto* mime = new QMimeData;
  // The clipboard holds data but no text. The explicit length 4 keeps the literal's closing NUL
  // out of the bytes.
  mime->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
  // The clipboard takes ownership of the QMimeData, so the test must not delete it.
  QGuiApplication::clipboard()->setMimeData(mime);
  QSignalSpy changes(w->Data, &QLineEdit::textChanged);
  Click(w->PasteBtn);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(w->Data->text(), QStringLiteral("abc"));
  EXPECT_EQ(w->Total->text(), QStringLiteral("6"));
}

TEST_F(ClipboardCommands, HugeAndOddClipboardTextsAreTakenSafely) {
  QString huge(10 * 1024 * 1024, QLatin1Char('h'));
  // The "u" in second place shows which 40 characters were kept: the first 40 give 1204, whereas
  // 40 of "h" alone would give 320.
  huge[1] = QLatin1Char('u');
  SetClip(huge);
  Click(w->PasteBtn);
  EXPECT_EQ(w->Data->text().size(), 40);
  EXPECT_EQ(w->Total->text(), QStringLiteral("1204"));  // HU 900 + 38 H of 8

  // The field is full after the huge paste; without emptying it, the next one would have no room.
  w->Data->clear();
  // The NUL sits inside the QString, which has length 3; the field is expected to keep only what
  // stands before it.
  QString odd = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
  SetClip(odd);
  Click(w->PasteBtn);
  EXPECT_EQ(w->Data->text(), QStringLiteral("a"));

  w->Data->clear();
  // fromUtf8 puts replacement characters in place of invalid bytes, so only the length limit is
  // checked here, not the exact text.
  SetClip(QString::fromUtf8("\xff\xfe\x41\xc3"));  // not valid UTF-8
  Click(w->PasteBtn);
  EXPECT_LE(w->Data->text().size(), 40);
}

// Ctrl+V goes to the field itself and not through PasteBtn, so the first-line rule has to hold on
// this path too.
TEST_F(ClipboardCommands, TheFieldsOwnPasteKeyBehavesTheSame) {
  SetClip(QStringLiteral("one\r\ntwo"));
  w->Data->setFocus();
  QTest::keyClick(w->Data, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->Data->text(), QStringLiteral("one"));
}

}  // namespace
