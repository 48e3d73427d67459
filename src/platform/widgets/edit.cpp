#include "edit.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &TEdit::AllowFallbackFonts);
}

void TEdit::AllowFallbackFonts() {
  QFont f = font();
  if (!(f.styleStrategy() & QFont::NoFontMerging)) return;
  const QFontMetrics fm(f);
  const QString t = text();
  for (auto it = t.cbegin(); it != t.cend(); ++it) {
    char32_t c = it->unicode();
    if (it->isHighSurrogate() && it + 1 != t.cend() && (it + 1)->isLowSurrogate()) {
      c = QChar::surrogateToUcs4(*it, *(it + 1));
      ++it;
    }
    if (!fm.inFontUcs4(c)) {
      f.setStyleStrategy(QFont::PreferDefault);
      setFont(f);
      return;
    }
  }
}

QString TEdit::PastableText(const QString& clip, qsizetype room) {
  if (room <= 0) return {};
  qsizetype end = 0;
  const qsizetype limit = std::min<qsizetype>(clip.size(), room);
  while (end < clip.size() && end < limit) {
    const QChar c = clip.at(end);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0)) break;
    ++end;
  }
  // Never split a character that takes two UTF-16 units.
  if (end > 0 && end < clip.size() && clip.at(end - 1).isHighSurrogate() && clip.at(end).isLowSurrogate()) --end;
  return clip.left(end);
}

void TEdit::RestoreKeptSelection() {
  if (keptSelStart_ >= 0 && keptSelLength_ > 0)
    setSelection(keptSelStart_, keptSelLength_);
  else
    setCursorPosition(keptCursor_);
}

void TEdit::PasteFromClipboard() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (!mime || !mime->hasText()) return;
  const QString clip = mime->text();
  if (clip.isEmpty()) return;
  if (!hasFocus()) RestoreKeptSelection();
  const qsizetype room = maxLength() - (text().size() - selectedText().size());
  const QString piece = PastableText(clip, room);
  if (piece.isEmpty()) return;
  insert(piece);
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
    case Qt::MouseFocusReason:
      break;  // the press places the caret
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
      RestoreKeptSelection();
      break;
    default:
      selectAll();
      break;
  }
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  keptCursor_ = cursorPosition();
  keptSelStart_ = selectionStart();
  keptSelLength_ = int(selectedText().size());
  QLineEdit::focusOutEvent(event);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Paste && !isReadOnly()) {
    PasteFromClipboard();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  for (QAction* a : menu->actions()) {
    if (a->objectName() == QLatin1String("edit-paste")) {
      a->disconnect();
      connect(a, &QAction::triggered, this, &TEdit::PasteFromClipboard);
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}
