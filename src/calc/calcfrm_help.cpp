// Help: the help file, F1 and the help hook.
#include "calcfrm.h"

QString HelpFilePath;
THookHelpSystem* HelpSystemHook = nullptr;

void TCalcFrm::FormCreate() {}
void TCalcFrm::HelpBtnClick() {}
void TCalcFrm::FormDestroy() {}
void TCalcFrm::FormKeyDown(int&, Qt::KeyboardModifiers) {}
