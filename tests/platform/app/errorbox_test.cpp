// The error box: an exception raised in an event handler is shown, captioned
// with the application title, and the program goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "application.h"
#include "errorbox.h"
#include "messagebox_capture.h"

namespace {

class ErrorBox : public ::testing::Test {
 protected:
  qvtest::MessageBoxCapture boxes;
};

TEST(ErrorBoxText, AddsAFullStopAfterAMessageWhoseLastCharacterSortsAfterIt) {
  struct Case {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Cannot create file /tmp/x.rtf", "Cannot create file /tmp/x.rtf."},
      {"Disk full", "Disk full."},
      {"Value 5", "Value 5."},
      {"Question?", "Question?."},
      {"Path /tmp/", "Path /tmp/."},
      {"Already ends.", "Already ends."},
      {"Ends in a comma,", "Ends in a comma,"},
      {"Ends in a blank ", "Ends in a blank "},
      {"Ends in a bang!", "Ends in a bang!"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::ErrorBoxText(QString::fromLatin1(c.message)), QString::fromLatin1(c.shown))
        << c.message;
}

TEST_F(ErrorBox, AHandlerExceptionIsShownAndTheProgramGoesOn) {
  bool after = false;
  platform::RunHandler([] { throw std::runtime_error("Something failed"); });
  platform::RunHandler([&] { after = true; });
  EXPECT_EQ(boxes.Captions(), QStringList{QStringLiteral("Quellor Velsa")});
  EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Something failed.")});
  EXPECT_TRUE(after);
}

// An exception that escapes an event handler which does not run through
// RunHandler is caught where the application dispatches the event.
class Throwing : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("Thrown from an event");
    return QObject::event(e);
  }
};

TEST_F(ErrorBox, AnExceptionInAnyEventIsCaughtWhereEventsAreDispatched) {
  Throwing t;
  QEvent e(QEvent::User);
  EXPECT_NO_THROW(QApplication::sendEvent(&t, &e));
  EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Thrown from an event.")});

  QApplication::postEvent(&t, new QEvent(QEvent::User));
  QApplication::processEvents();
  EXPECT_EQ(boxes.Texts(), QStringList(2, QStringLiteral("Thrown from an event.")));
}

TEST(ErrorBoxWindow, IsAStopBoxWithAnOkButtonCaptionedWithTheTitle) {
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  // Looks for the box until it is up; the timer goes with the test.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* tl : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(tl); box && box->isVisible()) {
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        box->accept();
      }
    }
  });
  watch.start(10);
  platform::ShowException(QStringLiteral("Boom"));
  EXPECT_EQ(caption, QStringLiteral("Quellor Velsa"));
  EXPECT_EQ(text, QStringLiteral("Boom."));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, 1);
}

}  // namespace
