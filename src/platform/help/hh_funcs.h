#pragma once
// The help hook: answers the application's help requests from one help file,
// and closing every help window.
#include <QString>
#include <QtGlobal>

#include "helproute.h"

// Installed in place of the application's help handler while it lives; the
// handler it replaced is put back when it is freed.
class THookHelpSystem {
 public:
  // hostType 0: help is shown through HtmlHelpA itself.
  THookHelpSystem(const QString& chmFile, const QString& winDef, int hostType);
  ~THookHelpSystem();
  THookHelpSystem(const THookHelpSystem&) = delete;
  THookHelpSystem& operator=(const THookHelpSystem&) = delete;

  const QString& ChmFile() const { return chmFile_; }
  const QString& WinDef() const { return winDef_; }
  int HostType() const { return hostType_; }
  // The position the last HELP_SETPOPUP_POS gave.
  quintptr PopupPos() const { return popupPos_; }

 private:
  bool HelpHook(unsigned command, quintptr data, bool& callHelp);
  void ShowContext(quintptr context);

  QString chmFile_;
  QString winDef_;
  int hostType_;
  quintptr popupPos_ = 0;
  help::THelpEvent savedHandler_;
};

// Closes every help window when the help viewer is started (and then gives up
// the rest of the time slice once); does nothing otherwise.
void HHCloseAll();
