#include "edit.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

namespace {

// Refuses any change that would leave half of a character of two UTF-16
// units in the field, such as a typed or composed character that only half
// fits under the length limit: the field then stays as it was, and nothing
// hears of a change.
class WholeCharacters : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (qsizetype i = 0; i < input.size(); ++i) {
      const QChar c = input.at(i);
      if (c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate())
        ++i;
      else if (c.isSurrogate())
        return Invalid;
    }
    return Acceptable;
  }
};

// Cuts `text` to at most `limit` UTF-16 units without splitting a pair.
QString WholeCharactersWithin(const QString& text, qsizetype limit) {
  if (text.size() <= limit) return text;
  qsizetype end = limit;
  if (end > 0 && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate()) --end;
  return text.left(end);
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new WholeCharacters(this));
  connect(this, &QLineEdit::textChanged, this, &TEdit::AllowFallbackFonts);
  connect(this, &QLineEdit::textChanged, this, &TEdit::KeepSelection);
  connect(this, &QLineEdit::cursorPositionChanged, this, &TEdit::KeepSelection);
  connect(this, &QLineEdit::selectionChanged, this, &TEdit::KeepSelection);
}

void TEdit::setText(const QString& text) { QLineEdit::setText(WholeCharactersWithin(text, maxLength())); }

void TEdit::KeepSelection() {
  // With the focus the field's own caret is the one that counts; while it
  // is leaving, the toolkit drops the selection, which the field keeps.
  if (hasFocus() || losingFocus_) return;
  keptCursor_ = cursorPosition();
  keptSelStart_ = selectionStart();
  keptSelLength_ = int(selectedText().size());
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
  if (end > 0 && end < clip.size() && clip.at(end - 1).isHighSurrogate() && clip.at(end).isLowSurrogate())
    --end;
  return clip.left(end);
}

void TEdit::RestoreKeptSelection() {
  if (keptSelStart_ >= 0 && keptSelLength_ > 0)
    setSelection(keptSelStart_, keptSelLength_);
  else
    setCursorPosition(keptCursor_);
}

void TEdit::PasteFromClipboard() {
  if (!hasFocus()) RestoreKeptSelection();
  InsertAsPasted(QGuiApplication::clipboard()->mimeData());
}

void TEdit::InsertAsPasted(const QMimeData* mime) {
  if (!mime || !mime->hasText()) return;
  const QString clip = mime->text();
  if (clip.isEmpty()) return;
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
  losingFocus_ = true;
  QLineEdit::focusOutEvent(event);
  losingFocus_ = false;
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

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    // The press has put the caret where the text goes.
    deselect();
    InsertAsPasted(QGuiApplication::clipboard()->mimeData(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TEdit::dropEvent(QDropEvent* event) {
  const QMimeData* mime = event->mimeData();
  // Text moved or copied within the field is already the field's own; the
  // toolkit moves it, and a copy that does not fit whole is refused.
  if (isReadOnly() || !mime || !mime->hasText() || event->source() == this) {
    QLineEdit::dropEvent(event);
    return;
  }
  // A drop inserts at the point of the drop, leaving the selection's text.
  const QString piece = PastableText(mime->text(), maxLength() - text().size());
  if (piece.isEmpty()) {
    event->ignore();
    return;
  }
  QMimeData cut;
  cut.setText(piece);
  QDropEvent drop(event->position(), event->possibleActions(), &cut, event->buttons(), event->modifiers());
  drop.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&drop);
  event->setDropAction(drop.dropAction());
  event->setAccepted(drop.isAccepted());
}
