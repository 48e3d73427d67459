// The whole program, started as the user starts it, with one export made in
// it; then the program is closed with its Exit button. A test runs it in a
// process of its own to see what the process leaves behind or dies of.
//
//   program_child over-limit PATH   the export's dialog answers PATH, and the
//                                   process may write files of 100 bytes at
//                                   most
//   program_child dialog PATH       PATH is typed into the real save dialog
//
// Standard output gets "folder <path>" for the folder the dialog opened in
// and "box <caption>|<text>" for each message box; exit code 0 once the
// program has ended normally.
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"
#include "messagebox.h"
#include "program.h"
#include "savedialog.h"

namespace {

void Say(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

// Types `path` into the save dialog once it is shown and confirms it.
void TypeIntoTheDialog(const QString& path) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, path] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    Say(QStringLiteral("folder ") + d->directory().absolutePath());
    auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) {
      d->reject();
      return;
    }
    // Set at once, as a paste would: typed key by key the completer's list
    // of the folder's names pops up and takes the Enter key.
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
    if (d->isVisible()) {
      Say(QStringLiteral("the dialog did not take the path"));
      d->reject();
    }
  });
  timer->start(10);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const QByteArray mode = argv[1];
  const QString path = QString::fromLocal8Bit(argv[2]);
  if (mode != "over-limit" && mode != "dialog") return 2;
  int programArgc = 1;
  return ProgramMain(programArgc, argv, [&](TCalcFrm* w) {
    SetMessageBoxPresenter([](const QString& caption, const QString& text, QMessageBox::Icon) {
      Say(QStringLiteral("box ") + caption + QLatin1Char('|') + text);
    });
    QTimer::singleShot(0, w, [w, mode, path] {
      w->Data->setText(QStringLiteral("abc"));
      std::optional<rlimit> saved;
      if (mode == "over-limit") {
        TSaveDialog::ExecuteHook = [path](TSaveDialog&) -> std::optional<QString> { return path; };
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        saved = limit;
        limit.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
      } else {
        TypeIntoTheDialog(path);
      }
      QTest::mouseClick(w->ExportBtn, Qt::LeftButton);
      if (saved) setrlimit(RLIMIT_FSIZE, &*saved);
      QTest::mouseClick(w->ExitBtn, Qt::LeftButton);
    });
  });
}
