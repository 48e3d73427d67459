/*
 * Builds the window without showing it and checks that Total starts as 0.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "calcfrm.h"
#include "memo.h"

namespace {

TEST(Placeholder, WindowBuilds) {
  TCalcFrm w;
  EXPECT_EQ(w.Total->text(), QStringLiteral("0"));
}

}  // namespace
