#pragma once
// The help viewer: a top-level window of its own (none of the program's
// windows owns it) that shows the topics of one help file, its pages, pictures
// and style sheets read from the file. Links inside the file are
// followed within the window.
#include <QList>
#include <QTextBrowser>

#include <memory>

#include "chmfile.h"

namespace hh {

class THelpViewer : public QTextBrowser {
  Q_OBJECT

 public:
  THelpViewer(std::unique_ptr<detail::TChmFile> file, const QString& fileKey);
  ~THelpViewer() override;

  // The cleaned absolute path of the file this window shows.
  const QString& FileKey() const { return fileKey_; }
  const detail::TChmFile& File() const { return *file_; }

  // Shows one topic of the file.
  void ShowTopic(const detail::TChmTopic& topic);

  // The address of a topic inside the help file shown in this window.
  static QUrl TopicUrl(const detail::TChmTopic& topic);

  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

 private:
  std::unique_ptr<detail::TChmFile> file_;
  QString fileKey_;
};

// The viewer windows that exist now, the first opened first.
QList<THelpViewer*> OpenViewers();

namespace detail {
// HtmlHelpA as the viewer answers it.
QWidget* ViewerHtmlHelp(QWidget* caller, const char* file, unsigned command, quintptr data);
// Destroys every viewer window (at the end of the run).
void DestroyAllViewers();
}  // namespace detail

}  // namespace hh
