#pragma once
// The program's message boxes: a text with an icon and an OK button, shown
// modally. Every box of the program goes through here.
#include <QMessageBox>
#include <QString>

#include <functional>

// Shows the box and returns once it is closed.
void ShowMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text);

// Replaces the way the boxes are presented (tests use it to see a box without
// a person to close it). Pass nullptr to restore the box.
using MessageBoxPresenter =
    std::function<void(const QString& caption, const QString& text, QMessageBox::Icon icon)>;
void SetMessageBoxPresenter(MessageBoxPresenter presenter);
