// The multi-line text control: its text reads back exactly as written.
#include <gtest/gtest.h>

#include <QTest>

#include "memo.h"

namespace {

// Checks that TMemo returns its text with the very line endings it was given, while the widget
// itself shows CR LF and a lone CR as plain line breaks. Text set while hidden and text typed by
// the user must come back through the same Text call.
TEST(Memo, ReadsBackExactlyWhatWasWritten) {
  TMemo memo;
  memo.show();
  for (const char* text : {"", "one", "one\r\ntwo", "one\r\ntwo\r\n", "a\rb\nc", "\r\n\r\n"}) {
    memo.SetText(QString::fromLatin1(text));
    EXPECT_EQ(memo.Text(), QString::fromLatin1(text)) << text;
  }
  // The memo shows one line per line of the text.
  memo.SetText(QStringLiteral("one\r\ntwo\rthree"));
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("one\ntwo\nthree"));
}

TEST(Memo, AddsLinesEachEndedByCrLf) {
  TMemo memo;
  memo.AddLine(QStringLiteral("first"));
  memo.AddLine(QStringLiteral("a\r\nb"));
  EXPECT_EQ(memo.Text(), QStringLiteral("first\r\na\r\nb\r\n"));
  // Three entries, not four: the CR LF that ends the text starts no further line.
  EXPECT_EQ(memo.Lines(), (QStringList{"first", "a", "b"}));
  memo.Clear();
  EXPECT_TRUE(memo.Text().isEmpty());
}

TEST(Memo, AHiddenMemoShowsItsTextOnceShown) {
  QWidget window;
  auto* memo = new TMemo(&window);
  memo->hide();
  memo->SetText(QStringLiteral("kept\r\nlines"));
  EXPECT_EQ(memo->Text(), QStringLiteral("kept\r\nlines"));
  window.show();
  memo->show();
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("kept\nlines"));
}

TEST(Memo, WhatTheUserTypesBecomesTheText) {
  TMemo memo;
  memo.show();
  memo.setFocus();
  QTest::keyClicks(&memo, "ab");
  QTest::keyClick(&memo, Qt::Key_Return);
  QTest::keyClicks(&memo, "c");
  // The Return key reads back as CR LF, the ending AddLine uses too.
  EXPECT_EQ(memo.Text(), QStringLiteral("ab\r\nc"));
}

}  // namespace
