// How text gets into the name field: pastes in a row, drops, typed and
// composed characters at the length limit; the keys that leave the read-only
// fields; and the total shown whole in its field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"
#include "memo.h"

namespace {

const QString kEmoji = QStringLiteral("\U0001F600");

// True when `s` holds a UTF-16 unit that is half of a character.
bool HoldsHalfACharacter(const QString& s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
      ++i;
    else if (s.at(i).isSurrogate())
      return true;
  }
  return false;
}

class NameEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    QGuiApplication::clipboard()->clear();
    w = std::make_unique<TCalcFrm>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }
  void TearDown() override { w.reset(); }

  // A click on a button takes the focus from the field, as the mouse does.
  void Click(QPushButton* b) {
    b->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void Paste(const QString& clip) {
    QGuiApplication::clipboard()->setText(clip);
    Click(w->PasteBtn);
  }
  // One key press that carries `text`, as the keyboard sends a character.
  void TypeKey(const QString& text) {
    QTest::sendKeyEvent(QTest::KeyAction::Click, w->Data, Qt::Key_unknown, text, Qt::NoModifier);
  }
  void Compose(const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w->Data, &e);
  }
  // Drops `text` from another program at the end of the field's text.
  bool Drop(const QString& text) {
    QMimeData mime;
    mime.setText(text);
    const QPoint at(w->Data->width() - 4, w->Data->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->Data, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->Data, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->Data, &drop);
    return drop.isAccepted();
  }

  std::unique_ptr<TCalcFrm> w;
};

// Each paste goes in where the previous edit left the caret.
struct PasteRun {
  const char* name;
  std::function<void(TCalcFrm&)> before;
  std::vector<const char16_t*> clips;
  const char16_t* after;
  int caret;  // where the field keeps its caret afterwards
};

void PrintTo(const PasteRun& c, std::ostream* os) { *os << c.name; }

class PastesInARow : public NameEntry, public ::testing::WithParamInterface<PasteRun> {};

TEST_P(PastesInARow, EachPasteGoesWhereTheLastEditLeftTheCaret) {
  GetParam().before(*w);
  for (const char16_t* clip : GetParam().clips) Paste(QString::fromUtf16(clip));
  EXPECT_EQ(w->Data->text().toStdString(), QString::fromUtf16(GetParam().after).toStdString());
  EXPECT_EQ(QApplication::focusWidget(), w->PasteBtn);
  // The field keeps the caret just after the last text pasted, with nothing
  // selected: it shows there when the window gives the field its focus back.
  w->Data->setFocus(Qt::ActiveWindowFocusReason);
  EXPECT_FALSE(w->Data->hasSelectedText());
  EXPECT_EQ(w->Data->cursorPosition(), GetParam().caret);
}

void ClickClear(TCalcFrm& w) { QTest::mouseClick(w.ClearBtn, Qt::LeftButton); }
void SelectDef(TCalcFrm& w) {
  w.Data->setText(QStringLiteral("abcdefgh"));
  w.Data->setFocus(Qt::MouseFocusReason);
  w.Data->setSelection(3, 3);
}
void TypeThenSetFromCode(TCalcFrm& w) {
  // The caret was left inside the name, then the program replaced the name
  // while a button had the focus: the caret stands at the new name's end.
  w.Data->setText(QStringLiteral("abc"));
  w.Data->setFocus(Qt::MouseFocusReason);
  w.Data->setCursorPosition(1);
  w.CopyBtn->setFocus(Qt::MouseFocusReason);
  w.Data->setText(QStringLiteral("hope"));
}
void TypeIntoTheField(TCalcFrm& w) {
  w.Data->setFocus(Qt::MouseFocusReason);
  for (QChar c : QStringLiteral("hope"))
    QTest::sendKeyEvent(QTest::KeyAction::Click, w.Data, Qt::Key_unknown, QString(c), Qt::NoModifier);
  QTest::keyClick(w.Data, Qt::Key_Left);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PastesInARow,
    ::testing::Values(PasteRun{"AfterClear", ClickClear, {u"abc", u"def"}, u"abcdef", 6},
                      PasteRun{"OverASelection", SelectDef, {u"XY", u"12"}, u"abcXY12gh", 7},
                      PasteRun{"AfterTextSetFromCode", TypeThenSetFromCode, {u"X", u"Y"}, u"hopeXY", 6},
                      PasteRun{"AfterTyping", TypeIntoTheField, {u"-", u"+"}, u"hop-+e", 5},
                      PasteRun{"UpToTheLimit",
                               ClickClear,
                               {u"abcdefghijklmnopqrstuvwxyzabcd", u"0123456789", u"more"},
                               u"abcdefghijklmnopqrstuvwxyzabcd0123456789",
                               40}),
    [](const ::testing::TestParamInfo<PasteRun>& i) { return std::string(i.param.name); });

// Text dropped from another program follows the paste rule: its first line,
// as much of it as fits whole.
struct DropCase {
  const char* name;
  const char16_t* before;
  const char16_t* dropped;
  const char16_t* after;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropTest : public NameEntry, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, TakesTheFirstLineWithinTheLimit) {
  const DropCase& c = GetParam();
  w->Data->setText(QString::fromUtf16(c.before));
  QSignalSpy changes(w->Data, &QLineEdit::textChanged);
  const bool accepted = Drop(QString::fromUtf16(c.dropped));
  const QString after = QString::fromUtf16(c.after);
  EXPECT_EQ(w->Data->text().toStdString(), after.toStdString());
  EXPECT_EQ(changes.count(), after == QString::fromUtf16(c.before) ? 0 : 1);
  EXPECT_EQ(accepted, changes.count() == 1);
  EXPECT_EQ(w->Total->text().toInt(), TotalValue);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    ::testing::Values(DropCase{"FirstLineOnly", u"", u"abc\ndef", u"abc"},
                      DropCase{"CrLf", u"x", u"hope\r\nmore", u"xhope"},
                      DropCase{"UpToNul", u"", u"a\0b", u"a"},
                      DropCase{"CutAtTheLimit", u"abcdefghijklmnopqrstuvwxyz",
                               u"0123456789012345678901234567890",
                               u"abcdefghijklmnopqrstuvwxyz01234567890123"},
                      DropCase{"NeverHalfACharacter", u"abcdefghijklmnopqrstuvwxyzabcdefghijklm",
                               u"\U0001F600", u"abcdefghijklmnopqrstuvwxyzabcdefghijklm"},
                      DropCase{"AWholeCharacterThatFits", u"abcdefghijklmnopqrstuvwxyzabcdefghijkl",
                               u"\U0001F600x", u"abcdefghijklmnopqrstuvwxyzabcdefghijkl\U0001F600"},
                      DropCase{"IntoAFullField", u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", u"xyz",
                               u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn"}),
    [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

// A character of two UTF-16 units that does not fit whole is refused, however
// it is entered, and the refusal recomputes nothing.
struct WholeCase {
  const char* name;
  std::function<void(NameEntry&)> enter;
};

void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }

class WholeCharacterTest : public NameEntry, public ::testing::WithParamInterface<WholeCase> {
 public:
  using NameEntry::Compose;
  using NameEntry::TypeKey;
};

TEST_P(WholeCharacterTest, ACharacterThatDoesNotFitWholeIsRefused) {
  w->Data->setFocus(Qt::MouseFocusReason);
  for (int i = 0; i < 39; ++i) TypeKey(QStringLiteral("w"));
  ASSERT_EQ(w->Data->text(), QString(39, QLatin1Char('w')));
  const QString total = w->Total->text();
  const QString reading = w->Memo1->Text();
  QSignalSpy changes(w->Data, &QLineEdit::textChanged);
  GetParam().enter(*this);
  EXPECT_EQ(w->Data->text(), QString(39, QLatin1Char('w')));
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(w->Total->text(), total);
  EXPECT_EQ(w->Memo1->Text(), reading);
  // Nothing of it is left to undo or redo either.
  QTest::keyClick(w->Data, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(HoldsHalfACharacter(w->Data->text()));
  QTest::keyClick(w->Data, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w->Data->text(), QString(39, QLatin1Char('w')));
}

TEST_P(WholeCharacterTest, ACharacterThatFitsGoesInWhole) {
  w->Data->setFocus(Qt::MouseFocusReason);
  for (int i = 0; i < 38; ++i) TypeKey(QStringLiteral("w"));
  QSignalSpy changes(w->Data, &QLineEdit::textChanged);
  GetParam().enter(*this);
  EXPECT_EQ(w->Data->text(), QString(38, QLatin1Char('w')) + kEmoji);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(w->Total->text(), QStringLiteral("53200"));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WholeCharacterTest,
    ::testing::Values(
        WholeCase{"Typed", [](NameEntry& t) { static_cast<WholeCharacterTest&>(t).TypeKey(kEmoji); }},
        WholeCase{"Composed", [](NameEntry& t) { static_cast<WholeCharacterTest&>(t).Compose(kEmoji); }}),
    [](const ::testing::TestParamInfo<WholeCase>& i) { return std::string(i.param.name); });

TEST_F(NameEntry, TextSetFromCodeKeepsWholeCharactersOnly) {
  w->Data->setText(QString(39, QLatin1Char('w')) + kEmoji);
  EXPECT_EQ(w->Data->text(), QString(39, QLatin1Char('w')));
  w->Data->setText(QString(38, QLatin1Char('w')) + kEmoji + QStringLiteral("w"));
  EXPECT_EQ(w->Data->text(), QString(38, QLatin1Char('w')) + kEmoji);
}

TEST_F(NameEntry, PastesAndDropsOfAWholeCharacterAtTheLimitAreRefused) {
  w->Data->setText(QString(39, QLatin1Char('w')));
  QSignalSpy changes(w->Data, &QLineEdit::textChanged);
  Paste(kEmoji);
  EXPECT_FALSE(Drop(kEmoji));
  w->Data->setFocus(Qt::MouseFocusReason);
  w->Data->end(false);
  QTest::keyClick(w->Data, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->Data->text(), QString(39, QLatin1Char('w')));
  EXPECT_EQ(changes.count(), 0);
}

// The read-only fields are skipped by Tab but keep their place in the order:
// after the name, before the Print button.
using Control = std::function<QWidget*(TCalcFrm&)>;

struct TabCase {
  const char* name;
  Control from;
  bool back;
  Control to;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class TabFromReadOnly : public NameEntry, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabFromReadOnly, GoesToItsNeighbourInTheOrder) {
  const TabCase& c = GetParam();
  QWidget* from = c.from(*w);
  QTest::mouseClick(from == w->Memo1 ? w->Memo1->viewport() : from, Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), from);
  if (c.back)
    QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
  else
    QTest::keyClick(from, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), c.to(*w));
}

QWidget* TotalOf(TCalcFrm& w) { return w.Total; }
QWidget* Memo1Of(TCalcFrm& w) { return w.Memo1; }
QWidget* DataOf(TCalcFrm& w) { return w.Data; }
QWidget* PrintBtnOf(TCalcFrm& w) { return w.PrintBtn; }

INSTANTIATE_TEST_SUITE_P(ReadOnlyFields, TabFromReadOnly,
                         ::testing::Values(TabCase{"TabFromTotal", TotalOf, false, PrintBtnOf},
                                           TabCase{"BacktabFromTotal", TotalOf, true, DataOf},
                                           TabCase{"TabFromMemo1", Memo1Of, false, PrintBtnOf},
                                           TabCase{"BacktabFromMemo1", Memo1Of, true, DataOf}),
                         [](const ::testing::TestParamInfo<TabCase>& i) {
                           return std::string(i.param.name);
                         });

// Every total, one digit to five, shows whole inside the total's frame, the
// field at its place and size.
struct TotalCase {
  const char* name;
  QString typed;
  const char* shown;
};

void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.name; }

class TotalShownWhole : public NameEntry, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(TotalShownWhole, FitsInsideTheFrame) {
  w->Data->setFocus(Qt::MouseFocusReason);
  for (QChar c : GetParam().typed) TypeKey(QString(c));
  QLineEdit* total = w->Total;
  ASSERT_EQ(total->text().toStdString(), GetParam().shown);
  EXPECT_EQ(total->geometry(), QRect(504, 38, 61, 30));
  // Painting the field scrolls its text to show the caret, which setting the
  // text has left at the end; where the text's first and last characters
  // stand is then read off the caret as the field places it, at each end of
  // the text, before the field paints again.
  ASSERT_EQ(total->cursorPosition(), total->text().size());
  (void)total->grab();
  auto caretX = [total](int position) {
    total->setCursorPosition(position);
    return total->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x();
  };
  const qreal end = caretX(int(total->text().size()));
  const qreal start = caretX(0);
  const int frame = total->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, total);
  const QRect inside = total->rect().adjusted(frame, frame, -frame, -frame);
  EXPECT_GE(start, inside.left()) << "the first digit is cut by the frame: " << start << " " << end << " "
                                  << inside.left() << ".." << inside.right();
  EXPECT_LE(end, inside.right() + 1) << "the last digit is cut by the frame";
}

INSTANTIATE_TEST_SUITE_P(Widths, TotalShownWhole,
                         ::testing::Values(TotalCase{"Empty", QString(), "0"},
                                           TotalCase{"OneDigit", QStringLiteral("a"), "1"},
                                           TotalCase{"TwoDigits", QStringLiteral("k"), "10"},
                                           TotalCase{"ThreeDigits", QStringLiteral("hope"), "123"},
                                           TotalCase{"FourDigits", QStringLiteral("zz"), "1000"},
                                           TotalCase{"FiveDigits", QStringLiteral("wwwwwwwww"), "12600"},
                                           TotalCase{"TheLargest", QString(40, QLatin1Char('W')), "56000"}),
                         [](const ::testing::TestParamInfo<TotalCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
