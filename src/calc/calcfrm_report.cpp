// The report variables, printing and the RTF export.
#include "calcfrm.h"

void TCalcFrm::frReport1GetValue(const QString&, QVariant&) {}
void TCalcFrm::PrintBtnClick() {}
void TCalcFrm::ExportBtnClick() {}
