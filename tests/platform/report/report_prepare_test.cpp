// Preparing a report: how the bracketed names are looked up and filled in,
// the error box of a name found nowhere, the footer's place and the
// progress window's Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <map>
#include <optional>

#include "frclass.h"
#include "frprogress.h"
#include "messagebox_capture.h"

namespace {

// Tests reach these objects by position: memos[0] is Body and bands[0].memos[0] is FootText, so
// their order matters. Positions inside the band are page coordinates, not offsets: FootText at
// 510 lies 10 below the band's top at 500, and FootRule 5 below it.
const char* kSmall = R"({
  "format": "quellor-report", "version": 1,
  "page": { "width": 779, "height": 1008,
            "margins": { "left": 10, "top": 10, "right": 10, "bottom": 50 },
            "objects": [
    { "type": "memo", "name": "Body", "x": 10, "y": 20, "width": 300, "height": 40, "text": ["T"] },
    { "type": "band", "band": "pageFooter", "name": "Foot", "x": 0, "y": 500, "width": 779, "height": 30,
      "objects": [
        { "type": "memo", "name": "FootText", "x": 20, "y": 510, "width": 300, "height": 18, "text": ["F"] },
        { "type": "line", "name": "FootRule", "x": 20, "y": 505, "width": 300, "height": 0 } ] } ] },
  "dictionary": [ { "category": " Category1" },
                  { "name": "Stored", "value": "from the dictionary" },
                  { "name": "Blank", "value": "" } ]
})";

// A report over the small template whose body memo holds `text`; the
// handler answers from `answers`.
class Preparation : public ::testing::Test {
 protected:
  void SetUp() override {
    report.ShowProgress = false;
    report.OnGetValue = [this](const QString& name, QVariant& value) {
      // Recorded before the lookup, so names without an answer are listed too. Fill does not clear
      // the list, so it grows over several preparations in one test.
      asked.push_back(name);
      EXPECT_FALSE(value.isValid()) << "ParValue arrives empty";
      auto it = answers.find(name);
      // A name missing from the map leaves the value invalid, which means "not answered" and sends
      // the search on to the other sources. An empty string in the map is a valid answer and ends
      // the search.
      if (it != answers.end()) value = it->second;
    };
  }
  // The observer is static and outlives the test, while the one set below refers to that test's
  // local variables.
  void TearDown() override { TfrProgressForm::SetObserver(nullptr); }

  // Prepares with `text` in the body memo; the filled-in text, or nothing
  // when the preparation failed.
  std::optional<QString> Fill(const QString& text) {
    // Parsed afresh on each call, so no text from an earlier call can remain in the template.
    fr::ReportTemplate t = fr::ParseTemplate(kSmall);
    t.memos[0].text = text;
    report.SetTemplate(t);
    if (!report.PrepareReport()) {
      EXPECT_TRUE(report.PreparedPages().isEmpty());
      return std::nullopt;
    }
    EXPECT_EQ(report.PreparedPages().size(), 1);
    // Body comes before the footer's memos on the prepared page, so index 0 is the memo that
    // received the text.
    return report.PreparedPages()[0].memos[0].text;
  }

  // This name appears in the "Report:" line of the expected error texts.
  TfrReport report{QStringLiteral("frTest")};
  // The handler reads this map at the moment it is asked, so a test can change the answers between
  // two preparations without setting the handler again.
  std::map<QString, QString> answers;
  std::vector<QString> asked;
  qvtest::MessageBoxCapture boxes;
};

struct Case {
  const char* name;
  const char* text;
  std::map<QString, QString> answers;
  const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Filling : public Preparation, public ::testing::WithParamInterface<Case> {};

TEST_P(Filling, GivesTheText) {
  answers = GetParam().answers;
  const auto filled = Fill(QString::fromUtf8(GetParam().text));
  // On failure the captured error boxes are printed, which shows the undefined name at once.
  ASSERT_TRUE(filled.has_value()) << boxes.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(*filled, QString::fromUtf8(GetParam().expected));
  EXPECT_TRUE(boxes.boxes.empty());
}

// Inserted values are not scanned again, so Data answering "[Total]" prints those brackets and not
// 6. A value made only of blanks prints as nothing, yet one with other characters keeps its
// leading blanks, as the numbered lines show. A bracket without its partner stays plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Filling,
    ::testing::Values(
        Case{"PlainText", "Quellor Velsa", {}, "Quellor Velsa"},
        Case{"HandlerAnswers", "[Data]", {{"Data", "abc"}}, "abc"},
        Case{"TextAroundNames", "Total: [Total]!", {{"Total", "6"}}, "Total: 6!"},
        Case{"SeveralNames", "[A]-[B]-[A]", {{"A", "1"}, {"B", "2"}}, "1-2-1"},
        Case{"ValueIsNotExpandedAgain", "[Data]", {{"Data", "[Total]"}, {"Total", "6"}}, "[Total]"},
        Case{"ValueKeepsItsLineBreaks", "[Velsa]", {{"Velsa", "  1. a\r\n  2. b"}}, "  1. a\r\n  2. b"},
        Case{"EmptyAnswerCountsAndHidesTheDictionary", "<[Stored]>", {{"Stored", ""}}, "<>"},
        Case{"BlanksOnlyPrintNothing", "<[Data]>", {{"Data", "   "}}, "<>"},
        Case{"HandlerBeforeDictionary", "[Stored]", {{"Stored", "handler"}}, "handler"},
        Case{"DictionaryWhenUnanswered", "[Stored]", {}, "from the dictionary"},
        Case{"UnclosedBracketIsText", "a [Data", {{"Data", "x"}}, "a [Data"},
        Case{"LoneClosingBracketIsText", "a ] b", {}, "a ] b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Preparation, AsksTheHandlerForEachNameAsWritten) {
  answers = {{"Data", "x"}, {"data", "y"}};
  ASSERT_EQ(Fill(QStringLiteral("[Data][data][ Data]")), std::nullopt);  // " Data" is nobody's
  // Names are neither trimmed nor changed in case, and they are asked in text order. The third is
  // still put to the handler before the preparation fails on it.
  EXPECT_EQ(asked, (std::vector<QString>{"Data", "data", " Data"}));
}

TEST_F(Preparation, DateAndTimeAreTheMomentPreparationBegan) {
  // The clock may pass to the next minute or day while the report is prepared. Taking the time on
  // both sides and accepting either text keeps the test from failing at such a moment.
  const QDateTime before = QDateTime::currentDateTime();
  const auto filled = Fill(QStringLiteral("[DATE] [TIME]"));
  const QDateTime after = QDateTime::currentDateTime();
  ASSERT_TRUE(filled.has_value());
  const QLocale locale;
  QStringList possible;
  for (const QDateTime& t : {before, after})
    possible << locale.toString(t.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                    locale.toString(t.time(), QLocale::ShortFormat);
  EXPECT_TRUE(possible.contains(*filled)) << filled->toStdString();
  // The handler is asked first and may answer the built-in names itself.
  answers = {{"DATE", "today"}};
  EXPECT_EQ(Fill(QStringLiteral("[DATE]")), QStringLiteral("today"));
}

TEST_F(Preparation, UndefinedNameStopsWithTheErrorBox) {
  fr::ReportTemplate t = fr::ParseTemplate(kSmall);
  t.memos[0].text = QStringLiteral("first [Data]\r\nsecond [Nope]");
  report.SetTemplate(t);
  answers = {{"Data", "x"}};
  // Data has an answer and only Nope fails, yet the box quotes the whole memo as stored, with
  // [Data] not filled in. The CR LF between its two lines appears there as a single CR.
  EXPECT_FALSE(report.PrepareReport());
  EXPECT_TRUE(report.PreparedPages().isEmpty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Error"));
  EXPECT_EQ(boxes.boxes[0].text,
            QStringLiteral("An error occured during calculating\rfirst [Data]\rsecond [Nope]\r\r"
                           "Report: frTest\rObject: Body\r\rUndefined symbol \"Nope\""));
}

TEST_F(Preparation, UndefinedNameInTheFooterNamesTheFooterObject) {
  fr::ReportTemplate t = fr::ParseTemplate(kSmall);
  // Body holds just "T", so the footer is the first place where a name can fail. The box must then
  // name the memo, FootText, and not its band, Foot.
  t.bands[0].memos[0].text = QStringLiteral("[Blank]");  // an empty stored value does not answer
  report.SetTemplate(t);
  EXPECT_FALSE(report.PrepareReport());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            QStringLiteral("An error occured during calculating\r[Blank]\r\r"
                           "Report: frTest\rObject: FootText\r\rUndefined symbol \"Blank\""));
}

TEST_F(Preparation, AFailedPreparationDropsTheEarlierPage) {
  // A page has to exist first, otherwise the empty list at the end would prove nothing about
  // dropping it.
  ASSERT_TRUE(Fill(QStringLiteral("ok")).has_value());
  ASSERT_EQ(report.PreparedPages().size(), 1);
  EXPECT_FALSE(Fill(QStringLiteral("[Nope]")).has_value());
  EXPECT_TRUE(report.PreparedPages().isEmpty());
}

TEST(PrepareErrorText, WithoutAnObject) {
  // With an empty object name both the "Object:" line and the quoted text are left out: the "x"
  // passed in does not appear in the result.
  EXPECT_EQ(fr::PrepareErrorText(QStringLiteral("frReport1"), QString(), {QStringLiteral("x")},
                                 QStringLiteral("Boom")),
            QStringLiteral("An error occured during calculating\r\rReport: frReport1\r\rBoom"));
}

TEST_F(Preparation, StartsFromTheStoredTemplateEachTime) {
  answers = {{"Data", "one"}};
  EXPECT_EQ(Fill(QStringLiteral("[Data]")), QStringLiteral("one"));
  answers = {{"Data", "two"}};
  // Prepared directly, because Fill would set a new template. If the first run had written "one"
  // into the stored template, no bracket would be left to fill and "two" could not appear.
  ASSERT_TRUE(report.PrepareReport());
  EXPECT_EQ(report.PreparedPages()[0].memos[0].text, QStringLiteral("two"));
  EXPECT_EQ(report.Template().memos[0].text, QStringLiteral("[Data]"));
}

TEST_F(Preparation, FooterBandSitsOnTheBottomMargin) {
  ASSERT_TRUE(Fill(QStringLiteral("x")).has_value());
  const fr::PreparedPage& page = report.PreparedPages()[0];
  EXPECT_EQ(page.size, QSizeF(779, 1008));
  // Band top: 1008 - 50 - 30 = 928; its objects keep their offsets from it.
  ASSERT_EQ(page.memos.size(), 2);
  EXPECT_EQ(page.memos[0].box, QRectF(10, 20, 300, 40));
  // FootText keeps its offset: 510 - 500 = 10, so it lands at 928 + 10 = 938. FootRule likewise
  // goes to 928 + 5 = 933, while Body stays where the template has it.
  EXPECT_EQ(page.memos[1].box, QRectF(20, 938, 300, 18));
  ASSERT_EQ(page.lines.size(), 1);
  EXPECT_EQ(page.lines[0].box, QRectF(20, 933, 300, 0));
}

TEST_F(Preparation, PrintTemplateFooterPrintsAt899) {
  ASSERT_TRUE(report.LoadFromResource(QStringLiteral(":/reports/print.qvr")));
  answers = {{"Data", "abc"}, {"Total", "6"}, {"Velsa", "   6. Perfection, labour."}, {"nameftr", "web"}};
  ASSERT_TRUE(report.PrepareReport());
  const fr::PreparedPage& page = report.PreparedPages()[0];
  // Looking memos up by name makes the test independent of their order. A missing name creates a
  // default entry, whose box then fails the comparison.
  std::map<QString, fr::MemoView> byName;
  for (const fr::MemoView& m : page.memos) byName[m.name] = m;
  EXPECT_EQ(byName["Memo42"].box, QRectF(96, 899, 164, 18));
  EXPECT_EQ(byName["Memo43"].box, QRectF(284, 899, 440, 18));
  EXPECT_TRUE(byName["Memo42"].text.startsWith(QStringLiteral("Printed:  ")));
  EXPECT_EQ(byName["Memo43"].text, QStringLiteral("web"));
  EXPECT_EQ(byName["Memo1"].box, QRectF(92, 96, 632, 30));
  EXPECT_EQ(byName["Memo1"].text, QStringLiteral("abc"));
  EXPECT_EQ(byName["Memo12"].text, QStringLiteral("6"));
  // Line1, Line2 and the 13 note lines make 15.
  EXPECT_EQ(page.lines.size(), 15);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Preparation, WithoutATemplateThereIsNoPage) {
  TfrReport none(QStringLiteral("frNone"));
  // A resource that cannot be loaded leaves the report without a template, and preparing it must
  // then report failure too.
  EXPECT_FALSE(none.LoadFromResource(QStringLiteral(":/reports/none.qvr")));
  EXPECT_FALSE(none.PrepareReport());
  EXPECT_TRUE(none.PreparedPages().isEmpty());
}

TEST_F(Preparation, ProgressWindowShowsThePageAndCancelLeavesNoPage) {
  report.ShowProgress = true;
  QString caption, label;
  // Called during PrepareReport while the form is showing. The texts are copied here for
  // comparison after Fill returns, and the click cancels the preparation from inside it.
  TfrProgressForm::SetObserver([&](TfrProgressForm& form) {
    caption = form.windowTitle();
    label = form.Label->text();
    EXPECT_TRUE(form.isVisible());
    form.CancelBtn->click();
  });
  EXPECT_EQ(Fill(QStringLiteral("x")), std::nullopt);
  EXPECT_EQ(caption, QStringLiteral("Preparing report"));
  EXPECT_EQ(label, QStringLiteral("Processing page: 1"));
  EXPECT_TRUE(boxes.boxes.empty()) << "a cancel shows no message";

  // Without a cancel the page is built and the window goes away.
  TfrProgressForm::SetObserver(nullptr);
  EXPECT_EQ(Fill(QStringLiteral("x")), QStringLiteral("x"));
  // A hidden form may still be among the top-level widgets, so only a visible one counts as left
  // behind.
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<TfrProgressForm*>(w) && w->isVisible());
}

}  // namespace
