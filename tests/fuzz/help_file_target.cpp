// The whole way from a help file to the topic on the screen, for any bytes:
// the bytes are written as dorvane.chm, opened at its default topic and at
// context numbers through HtmlHelpA, shown in the viewer, and closed again.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "hh.h"
#include "hhviewer.h"

namespace {

// The application lives to the very end of the process: the engine ends the
// run with exit(), and the toolkit does not survive being torn down among the
// other statics.
struct Harness {
  QApplication* app = nullptr;
  std::unique_ptr<QTemporaryDir> dir;
  QByteArray file;
};

Harness& State() {
  static Harness harness;
  return harness;
}

// One show of a topic, as the help button or the help hook asks for it; the
// window's events run so that it lays out and loads its pictures.
void Show(unsigned command, quintptr data) {
  QWidget* shown = hh::HtmlHelpA(nullptr, State().file.constData(), command, data);
  if (shown) {
    QCoreApplication::processEvents();
    auto* viewer = qobject_cast<hh::THelpViewer*>(shown);
    if (viewer) (void)viewer->toPlainText();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "help_file_fuzz";
  static char* argv[] = {name, nullptr};
  Harness& h = State();
  // Millions of runs: the viewer's warnings about the damaged files would
  // only slow them down.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  h.app = new QApplication(argc, argv);
  h.dir = std::make_unique<QTemporaryDir>();
  if (!h.dir->isValid()) std::abort();
  h.file = QFile::encodeName(h.dir->filePath(QStringLiteral("dorvane.chm")));
  hh::UnitInitialization();
  if (!hh::HtmlHelpA) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = State();
  {
    QFile out(QFile::decodeName(h.file));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (out.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) std::abort();
  }
  Show(hh::HH_DISPLAY_TOPIC, 0);
  // The print dialog's numbers, and one the input chooses.
  Show(hh::HH_HELP_CONTEXT, 101);
  quint32 chosen = 0;
  for (std::size_t i = 0; i < size && i < 4; ++i) chosen = chosen << 8 | data[size - 1 - i];
  Show(hh::HH_HELP_CONTEXT, chosen);
  hh::HtmlHelpA(nullptr, nullptr, hh::HH_CLOSE_ALL, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (!hh::OpenViewers().isEmpty()) std::abort();
  return 0;
}
