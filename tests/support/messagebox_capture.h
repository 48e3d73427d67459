#pragma once
// MessageBoxCapture: while one lives, the program's message boxes (and the
// error box, which shows through them) are noted here instead of shown.
//
//   qvtest::MessageBoxCapture boxes;   // a member of the fixture, or local
//   ... click ...
//   EXPECT_EQ(boxes.Texts(), QStringList{"Cannot create file ..."});
//
// Each box notes its caption, text and icon, and which windows were open
// as it came up (a box shown while the progress window is still up lists
// "TfrProgressForm").
//
// Only one may live at a time; it removes itself when it goes.
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <vector>

#include "messagebox.h"

namespace qvtest {

struct ShownBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  QStringList windows;  // the classes of the windows open as it came up
};

class MessageBoxCapture {
 public:
  MessageBoxCapture() {
    SetMessageBoxPresenter([this](const QString& caption, const QString& text, QMessageBox::Icon icon) {
      QStringList windows;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) windows << QString::fromLatin1(top->metaObject()->className());
      boxes.push_back({caption, text, icon, windows});
    });
  }
  ~MessageBoxCapture() { SetMessageBoxPresenter(nullptr); }
  MessageBoxCapture(const MessageBoxCapture&) = delete;
  MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

  QStringList Texts() const {
    QStringList texts;
    for (const ShownBox& b : boxes) texts << b.text;
    return texts;
  }
  QStringList Captions() const {
    QStringList captions;
    for (const ShownBox& b : boxes) captions << b.caption;
    return captions;
  }
  void Clear() { boxes.clear(); }

  std::vector<ShownBox> boxes;
};

}  // namespace qvtest
