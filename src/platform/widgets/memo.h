#pragma once
// A multi-line text control whose text, as every reader takes it, has CR LF
// between its lines (and whatever the text itself holds after its last line),
// whatever the toolkit keeps inside.
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

class TMemo : public QPlainTextEdit {
  Q_OBJECT
  // The stored lines of the control, as a window description gives them.
  Q_PROPERTY(QStringList lines READ Lines WRITE SetLines)

 public:
  explicit TMemo(QWidget* parent = nullptr);

  // The whole text: lines joined by CR LF, without any breaks of the wrapping.
  QString Text() const;
  // Replaces the whole text; nothing happens when it equals the text shown.
  void SetText(const QString& text);

  // Empties the text.
  void Clear();
  // Appends one line and a CR LF; the line may itself hold CR LF pairs.
  void AddLine(const QString& line);
  QStringList Lines() const;
  void SetLines(const QStringList& lines);
  void SelectAll();
  // Puts the selected text on the system clipboard as plain text, with CR LF
  // between its lines, in place of the clipboard's whole content.
  void CopyToClipboard() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SyncDocument();

  // The exact text, kept beside the document so that a trailing CR LF and
  // lone CRs or LFs read back as they were written.
  QString text_;
  bool setting_ = false;
  bool documentStale_ = false;
};
