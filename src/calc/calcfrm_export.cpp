// The RTF export.
#include "calcfrm.h"

void TCalcFrm::ExportBtnClick() {}
