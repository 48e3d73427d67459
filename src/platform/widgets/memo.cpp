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
  // A memo hidden on its own (a scratch memo) is never drawn: its document
  // follows the text only once it is shown.
  if (isHidden()) {
    documentStale_ = true;
    return;
  }
  SyncDocument();
}

void TMemo::SyncDocument() {
  documentStale_ = false;
  setting_ = true;
  setPlainText(ForDisplay(text_));
  setting_ = false;
}

void TMemo::showEvent(QShowEvent* event) {
  if (documentStale_) SyncDocument();
  QPlainTextEdit::showEvent(event);
}

void TMemo::SelectAll() {
  if (documentStale_) SyncDocument();
  selectAll();
}

void TMemo::Clear() { SetText(QString()); }

void TMemo::AddLine(const QString& line) { SetText(text_ + line + QLatin1String("\r\n")); }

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
