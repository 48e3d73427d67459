// Help: the help file, F1 and the help hook.
#include <QDir>
#include <QFile>

#include "calcfrm.h"
#include "hh.h"
#include "hh_funcs.h"

QString HelpFilePath;
THookHelpSystem* HelpSystemHook = nullptr;

namespace {

// The help file's default topic; without the help viewer the help units'
// message says so.
void OpenHelpFile() {
  if (!hh::HtmlHelpA) {
    hh::ShowNotInstalledMessage();
    return;
  }
  const QByteArray file = QFile::encodeName(HelpFilePath);
  hh::HtmlHelpA(nullptr, file.constData(), hh::HH_DISPLAY_TOPIC, 0);
}

}  // namespace

void MainWindowUnitFinalization() { HelpFilePath.clear(); }

void TCalcFrm::FormCreate() {
  // The folder and the name are joined as they are: the root folder gives
  // "//dorvane.chm".
  HelpFilePath = QDir::currentPath() + QStringLiteral("/dorvane.chm");
  HelpSystemHook = new THookHelpSystem(HelpFilePath, QString(), 0);
}

void TCalcFrm::HelpBtnClick() { OpenHelpFile(); }

void TCalcFrm::FormDestroy() {
  delete HelpSystemHook;
  HelpSystemHook = nullptr;
  HHCloseAll();
}

void TCalcFrm::FormKeyDown(int& Key, Qt::KeyboardModifiers) {
  // Every F1 key-down, auto-repeat included and whatever modifiers are held;
  // the key goes on to the focused control.
  if (Key == Qt::Key_F1) OpenHelpFile();
}
