/*
 * Links the application's help route to the viewer: a hook installs itself as handler, opens
 * context requests through HtmlHelpA and restores the earlier handler when freed.
 */
#include "hh_funcs.h"

#include <QFile>
#include <QWidget>

#include <thread>

#include "hh.h"

void HHCloseAll() {
  if (!hh::HtmlHelpA) return;
  hh::HtmlHelpA(nullptr, nullptr, hh::HH_CLOSE_ALL, 0);
  std::this_thread::yield();
}

THookHelpSystem::THookHelpSystem(const QString& chmFile, const QString& winDef, int hostType)
    : chmFile_(chmFile), winDef_(winDef), hostType_(hostType), savedHandler_(help::OnHelp()) {
  // The handler keeps a pointer to this object, so overlapping hooks must be freed newest first;
  // otherwise a restored handler could point at a freed hook.
  help::SetOnHelp(
      [this](unsigned command, quintptr data, bool& callHelp) { return HelpHook(command, data, callHelp); });
}

THookHelpSystem::~THookHelpSystem() {
  if (hostType_ == 0) HHCloseAll();
  help::SetOnHelp(savedHandler_);
}

bool THookHelpSystem::HelpHook(unsigned command, quintptr data, bool& callHelp) {
  switch (command) {
    case help::HELP_CONTEXT:
    case help::HELP_CONTEXTPOPUP:
      // No pop-up window: the topic opens in the viewer like any other.
      callHelp = false;
      ShowContext(data);
      return true;
    case help::HELP_SETPOPUP_POS:
      callHelp = false;
      popupPos_ = data;
      return true;
    default:
      callHelp = true;
      return false;
  }
}

void THookHelpSystem::ShowContext(quintptr context) {
  if (!hh::HtmlHelpInstalled() || !hh::HtmlHelpA) {
    hh::ShowNotInstalledMessage();
    return;
  }
  // The encoded path needs a named variable: constData() points into it for the whole call.
  const QByteArray file = QFile::encodeName(chmFile_);
  if (QWidget* w = hh::HtmlHelpA(hh::DesktopWindow, file.constData(), hh::HH_HELP_CONTEXT, context)) {
    w->raise();
    w->activateWindow();
  }
}
