// The main window's answers to the report variables, for both report
// components.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <memory>

#include "calcfrm.h"
#include "edit.h"
#include "frclass.h"
#include "memo.h"
#include "messagebox_capture.h"
#include "programinfo.h"

namespace {

// Checks what the main window puts into its reports, in two ways: by calling a report's OnGetValue
// handler directly, and by preparing a page and reading its memo texts. Each test starts with a
// new TCalcFrm, types into Data, and compares the answers with literals or with the window's own
// controls. The typed text has to be set before asking or preparing, since both take the values of
// that moment.
class ReportVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<TCalcFrm>();
    frReport1 = w->frReport1;
    frReport1->ShowProgress = false;
  }
  void TearDown() override { w.reset(); }

  QVariant Ask(TfrReport* report, const QString& name) {
    QVariant v;
    // The variant goes in invalid, so a handler that leaves it alone returns an invalid one. That
    // is how the tests tell "no answer" from an empty answer.
    report->OnGetValue(name, v);
    return v;
  }

  std::unique_ptr<TCalcFrm> w;
  TfrReport* frReport1 = nullptr;
  qvtest::MessageBoxCapture boxes;
};

TEST_F(ReportVariables, FourNamesAreAnsweredFromTheControlsNow) {
  w->Data->setText(QStringLiteral("wisdom"));
  const QString reading = w->Memo1->Text();
  // Makes sure the reading spans several lines, so that the comparison below also covers its line
  // breaks.
  ASSERT_TRUE(reading.contains(QStringLiteral("\r\n")));
  for (TfrReport* report : {w->frReport1, w->frReport2}) {
    SCOPED_TRACE(report->Name().toStdString());
    EXPECT_EQ(Ask(report, QStringLiteral("Data")), QVariant(QStringLiteral("wisdom")));
    EXPECT_EQ(Ask(report, QStringLiteral("Total")), QVariant(QStringLiteral("1583")));
    EXPECT_EQ(Ask(report, QStringLiteral("Velsa")), QVariant(reading));
    EXPECT_EQ(Ask(report, QStringLiteral("nameftr")), QVariant(ProgramWebAddress));
  }
  // Read at the moment of the request: nothing is kept between requests.
  w->Data->setText(QString());
  EXPECT_EQ(Ask(frReport1, QStringLiteral("Data")), QVariant(QString()));
  EXPECT_TRUE(Ask(frReport1, QStringLiteral("Data")).isValid()) << "an empty name is still an answer";
  EXPECT_EQ(Ask(frReport1, QStringLiteral("Total")), QVariant(QStringLiteral("0")));
  EXPECT_EQ(Ask(frReport1, QStringLiteral("Velsa")), QVariant(QString()));
}

TEST_F(ReportVariables, OtherNamesAreLeftUnanswered) {
  w->Data->setText(QStringLiteral("abc"));
  // Near misses in case or spacing, such as "data" or "Data ", must not match: names are compared
  // exactly.
  for (const char* name :
       {"data", "TOTAL", "velsa", "NameFtr", "Data ", " Total", "DATE", "TIME", "", "Memo1"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Ask(frReport1, QLatin1String(name)).isValid());
  }
}

TEST_F(ReportVariables, PrintPageCarriesTheResultAsTyped) {
  struct Row {
    const char* typed;
    const char* total;
  };
  // A null total skips the literal check, so "[Total]" is compared only with the window's own
  // Total.
  for (const Row& r : {Row{"abc", "6"}, Row{"[Total]", nullptr}, Row{"", "0"}}) {
    SCOPED_TRACE(r.typed);
    w->Data->setText(QString::fromUtf8(r.typed));
    ASSERT_TRUE(frReport1->PrepareReport());
    const fr::PreparedPage& page = frReport1->PreparedPages()[0];
    QMap<QString, QString> text;
    for (const fr::MemoView& m : page.memos) text[m.name] = m.text;
    EXPECT_EQ(text["Memo1"], QString::fromUtf8(r.typed));  // brackets in a value stay as typed
    EXPECT_EQ(text["Memo12"], w->Total->text());
    if (r.total) {
      EXPECT_EQ(text["Memo12"], QLatin1String(r.total));
    }
    EXPECT_EQ(text["Memo5"], w->Memo1->Text());
    EXPECT_EQ(text["Memo43"], ProgramWebAddress);
    EXPECT_EQ(text["Memo4"], QStringLiteral("Quellor Velsa"));
    EXPECT_EQ(text["Memo3"], QStringLiteral("Total:"));
    EXPECT_EQ(text["Memo44"], QStringLiteral("Notes:"));
    EXPECT_TRUE(text["Memo42"].startsWith(QStringLiteral("Printed:  ")));
  }
  EXPECT_TRUE(boxes.Texts().isEmpty());
}

}  // namespace
