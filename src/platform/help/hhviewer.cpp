/*
 * Answers help commands with one window per help file. A request finds the window by its cleaned
 * path or opens the file, works out the topic and checks that it can be read, and only then
 * creates or reuses a window. The page and whatever it refers to are loaded back through
 * loadResource, which reads from the same open file. The shared list of viewers is kept up to date
 * by the constructor and destructor.
 */
#include "hhviewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

#include "hh.h"

Q_LOGGING_CATEGORY(lcHelpViewer, "qv.help.viewer")

namespace hh {

namespace {

const QString Scheme = QStringLiteral("chm");

QList<THelpViewer*>& Viewers() {
  static QList<THelpViewer*> viewers;
  return viewers;
}

THelpViewer* ViewerFor(const QString& key) {
  for (THelpViewer* v : Viewers())
    if (v->FileKey() == key) return v;
  return nullptr;
}

void CloseAll() {
  // Works on a copy, because each destructor removes its viewer from the shared list during the
  // loop.
  const QList<THelpViewer*> open = Viewers();
  for (THelpViewer* v : open) {
    v->close();
    // With WA_DeleteOnClose, close() alone would only schedule the deletion; deleting here frees
    // the window and its file before the function returns.
    delete v;
  }
}

// Opens the file (or takes the window that already shows it) at a topic.
// Whatever goes wrong is the viewer's own business: nothing is shown and the
// caller gets no window.
QWidget* Show(const char* file, unsigned command, quintptr data) {
  if (!file || !*file) return nullptr;
  const QByteArray fileName(file);
  // Different spellings of a path, such as help/../a.chm and a.chm, give the same key and so share
  // one window.
  const QString key = QDir::cleanPath(QFileInfo(QFile::decodeName(fileName)).absoluteFilePath());

  THelpViewer* viewer = ViewerFor(key);
  std::unique_ptr<detail::TChmFile> opened;
  const detail::TChmFile* chm = viewer ? &viewer->File() : nullptr;
  if (!chm) {
    opened = detail::TChmFile::Open(fileName);
    if (!opened) {
      qCWarning(lcHelpViewer) << "cannot open the help file" << key;
      return nullptr;
    }
    chm = opened.get();
  }

  detail::TChmTopic topic;
  if (command == HH_DISPLAY_TOPIC) {
    topic = chm->DefaultTopic();
    if (topic.IsEmpty()) qCWarning(lcHelpViewer) << "no default topic in" << key;
  } else {
    topic = chm->TopicForContext(quint32(data));
    if (topic.IsEmpty()) qCWarning(lcHelpViewer) << "context" << quint32(data) << "is not mapped in" << key;
  }
  if (topic.IsEmpty()) return nullptr;
  // A trial read before any window is touched: on failure no empty window appears, and an existing
  // one keeps its page.
  if (!chm->Read(topic.path)) {
    qCWarning(lcHelpViewer) << "cannot read" << topic.path << "in" << key;
    return nullptr;
  }

  // Ownership of the opened file passes to the new window, which frees itself when closed.
  if (!viewer) viewer = new THelpViewer(std::move(opened), key);
  viewer->ShowTopic(topic);
  viewer->show();
  viewer->raise();
  return viewer;
}

}  // namespace

THelpViewer::THelpViewer(std::unique_ptr<detail::TChmFile> file, const QString& fileKey)
    : QTextBrowser(nullptr), file_(std::move(file)), fileKey_(fileKey) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlag(Qt::Window);
  const QString title = file_->Title();
  setWindowTitle(title.isEmpty() ? QFileInfo(fileKey_).fileName() : title);
  resize(720, 540);
  Viewers().append(this);
}

THelpViewer::~THelpViewer() { Viewers().removeAll(this); }

QUrl THelpViewer::TopicUrl(const detail::TChmTopic& topic) {
  QUrl url;
  url.setScheme(Scheme);
  // The path is taken literally, so a percent sign in a topic name is not read as an escape;
  // loadResource decodes it fully to get the same name back.
  url.setPath(topic.path, QUrl::DecodedMode);
  if (!topic.fragment.isEmpty()) url.setFragment(topic.fragment, QUrl::DecodedMode);
  return url;
}

void THelpViewer::ShowTopic(const detail::TChmTopic& topic) { setSource(TopicUrl(topic)); }

QVariant THelpViewer::loadResource(int, const QUrl& name) {
  const QUrl url = name.isRelative() ? source().resolved(name) : name;
  if (url.scheme() != Scheme) return {};
  if (std::optional<QByteArray> data = file_->Read(url.path(QUrl::FullyDecoded))) return *data;
  return {};
}

void THelpViewer::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  // Only the help file's own pages are shown here.
  const QUrl url = name.isRelative() ? source().resolved(name) : name;
  if (url.scheme() != Scheme) return;
  QTextBrowser::doSetSource(url, type);
}

QList<THelpViewer*> OpenViewers() { return Viewers(); }

namespace detail {

QWidget* ViewerHtmlHelp(QWidget*, const char* file, unsigned command, quintptr data) {
  switch (command) {
    case HH_DISPLAY_TOPIC:
    case HH_HELP_CONTEXT:
      return Show(file, command, data);
    case HH_CLOSE_ALL:
      CloseAll();
      return nullptr;
    default:
      return nullptr;
  }
}

void DestroyAllViewers() {
  // Widgets must not be handled once the application object is gone.
  if (!qApp) return;
  CloseAll();
}

}  // namespace detail

}  // namespace hh
