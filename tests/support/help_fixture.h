#pragma once
// Shared set-up of the help tests: the help units started for each test, the
// help library's calls recorded, and the message boxes captured instead of
// shown (Messages() the help units' own warnings, Errors() the texts of
// error boxes).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <vector>

#include "errorbox.h"
#include "hh.h"
#include "hhviewer.h"
#include "messagebox_capture.h"

namespace helptest {

inline QString HelpChm() { return QStringLiteral(QV_HELP_CHM); }
inline QString Fixture(const char* name) { return QStringLiteral(QV_FIXTURE_DIR "/") + QLatin1String(name); }
inline QByteArray Bytes(const QString& path) { return QFile::encodeName(path); }

struct Call {
  QString file;
  unsigned command;
  quintptr data;
};

inline std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}

inline hh::THtmlHelpA& Real() {
  static hh::THtmlHelpA real = nullptr;
  return real;
}

// Stands in for HtmlHelpA: notes the call, then hands it to the viewer.
inline QWidget* RecordingHtmlHelp(QWidget* caller, const char* file, unsigned command, quintptr data) {
  Calls().push_back({file ? QFile::decodeName(file) : QString(), command, data});
  return Real()(caller, file, command, data);
}

using Message = qvtest::ShownBox;

inline hh::THelpViewer* OnlyViewer() {
  const QList<hh::THelpViewer*> open = hh::OpenViewers();
  return open.size() == 1 ? open.front() : nullptr;
}

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(HelpChm())) << HelpChm().toStdString();
    savedCwd_ = QDir::currentPath();
    StartUnits(Viewer::Present);
  }

  void TearDown() override {
    hh::UnitFinalization();
    hh::SetControlMissingForTesting(false);
    QDir::setCurrent(savedCwd_);
  }

  enum class Viewer { Present, Missing };

  // Starts the help units afresh, with or without their viewer.
  void StartUnits(Viewer viewer) {
    hh::UnitFinalization();
    hh::SetControlMissingForTesting(viewer == Viewer::Missing);
    hh::UnitInitialization();
    Calls().clear();
    if (hh::HtmlHelpA) {
      Real() = hh::HtmlHelpA;
      hh::HtmlHelpA = &RecordingHtmlHelp;
    }
  }

  // Nothing of the program's own was shown: no message box, no error box.
  void ExpectNothingShown() const {
    EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.Texts().join(u'|').toStdString();
  }

  // The help units' own box warns; the error box of a handler is a stop box.
  std::vector<Message> Messages() const {
    std::vector<Message> some;
    for (const Message& m : boxes_.boxes)
      if (m.icon != QMessageBox::Critical) some.push_back(m);
    return some;
  }
  QStringList Errors() const {
    QStringList some;
    for (const Message& m : boxes_.boxes)
      if (m.icon == QMessageBox::Critical) some << m.text;
    return some;
  }

  qvtest::MessageBoxCapture boxes_;
  QString savedCwd_;
};

inline void ExpectNotInstalledBox(const Message& m) {
  EXPECT_EQ(m.caption, QStringLiteral("Quellor Velsa"));
  EXPECT_EQ(m.text, QStringLiteral("MS Html Help is not installed on this PC."));
  EXPECT_EQ(m.icon, QMessageBox::Warning);
}

}  // namespace helptest
