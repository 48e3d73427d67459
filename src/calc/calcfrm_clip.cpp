// Clear, copy and paste.
#include <QLineEdit>

#include "calcfrm.h"
#include "memo.h"

void TCalcFrm::ClearBtnClick() {}
void TCalcFrm::CopyBtnClick() {}
void TCalcFrm::PasteBtnClick() {}
