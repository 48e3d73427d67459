#include "memo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

namespace {

// The document keeps one paragraph per line; CR LF, a lone CR and a lone LF
// each end a line.
QString ForDisplay(const QString& text) {
  QString d = text;
  d.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  d.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return d;
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  // An edit by the user (where the memo is not read-only) becomes the text.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (setting_) return;
    text_ = toPlainText();
    text_.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  });
}

QString TMemo::Text() const { return text_; }

void TMemo::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  setting_ = true;
  setPlainText(ForDisplay(text));
  setting_ = false;
}

void TMemo::Clear() { SetText(QString()); }

void TMemo::AddLine(const QString& line) {
  SetText(text_ + line + QLatin1String("\r\n"));
}

QStringList TMemo::Lines() const {
  if (text_.isEmpty()) return {};
  QString t = ForDisplay(text_);
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  return t.split(QLatin1Char('\n'));
}

void TMemo::SetLines(const QStringList& lines) {
  QString t;
  for (const QString& l : lines) t += l + QLatin1String("\r\n");
  SetText(t);
}

void TMemo::SelectAll() { selectAll(); }

void TMemo::CopyToClipboard() const {
  const QTextCursor c = textCursor();
  QString selected;
  if (c.selectionStart() == 0 && c.selectionEnd() >= document()->characterCount() - 1) {
    selected = text_;
  } else {
    selected = c.selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
  }
  if (selected.isEmpty()) return;
  QGuiApplication::clipboard()->setText(selected);
}
