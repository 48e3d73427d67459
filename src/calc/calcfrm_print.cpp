// The report variables and printing.
#include "calcfrm.h"

void TCalcFrm::frReport1GetValue(const QString&, QVariant&) {}
void TCalcFrm::PrintBtnClick() {}
