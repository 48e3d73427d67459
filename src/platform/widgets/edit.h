#pragma once
// A single-line edit field that behaves as a desktop edit control does: it
// keeps its caret and selection while another control has the focus, selects
// its whole text when it takes the focus other than by a mouse press in it,
// and pastes at the kept caret in place of the kept selection.
#include <QLineEdit>

class QMimeData;

class TEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TEdit(QWidget* parent = nullptr);

  // Inserts the clipboard's plain text at the caret, in place of the
  // selection, as much as the length limit lets in. A single-line field keeps
  // only the first line of a text of several lines (up to the first CR, LF or
  // NUL). Nothing happens when the clipboard holds no text.
  void PasteFromClipboard();

  // The text that a paste of `clip` inserts into a field holding `room`
  // characters of space (after the selection is removed).
  static QString PastableText(const QString& clip, qsizetype room);

  // Replaces the whole text, keeping as many whole characters as the length
  // limit lets in: a character of two UTF-16 units is never cut in half.
  void setText(const QString& text);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The field's own paste keys and its context menu paste the same way.
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The middle button pastes the X11 primary selection, and a drop from
  // elsewhere inserts its text: both the way a paste does.
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void RestoreKeptSelection();
  // Inserts `mime`'s plain text by the paste rule, at the caret in place of
  // the selection.
  void InsertAsPasted(const QMimeData* mime);
  // While the field has no focus, every change of its caret, selection or
  // text (a paste from a button, a text set from code) becomes the caret and
  // selection that it keeps.
  void KeepSelection();
  // A field whose font is drawn alone asks for fallback fonts once it holds
  // a character that its font lacks, so that every script shows.
  void AllowFallbackFonts();

  int keptCursor_ = 0;
  int keptSelStart_ = -1;
  int keptSelLength_ = 0;
  bool losingFocus_ = false;
};
