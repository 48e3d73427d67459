#pragma once
// MessageBoxCapture: while one lives, the program's message boxes (and the
// error box, which shows through them) are noted here instead of shown.
//
//   qvtest::MessageBoxCapture boxes;   // a member of the fixture, or local
//   ... click ...
//   EXPECT_EQ(boxes.Texts(), QStringList{"Cannot create file ..."});
//
// Only one may live at a time; it removes itself when it goes.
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
};

class MessageBoxCapture {
 public:
  MessageBoxCapture() {
    SetMessageBoxPresenter([this](const QString& caption, const QString& text, QMessageBox::Icon icon) {
      boxes.push_back({caption, text, icon});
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
  // The texts of the boxes shown with this icon.
  QStringList Texts(QMessageBox::Icon icon) const {
    QStringList texts;
    for (const ShownBox& b : boxes)
      if (b.icon == icon) texts << b.text;
    return texts;
  }
  void Clear() { boxes.clear(); }

  std::vector<ShownBox> boxes;
};

}  // namespace qvtest
