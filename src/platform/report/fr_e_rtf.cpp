#include "fr_e_rtf.h"

#include "frclass.h"

void TfrReport::ExportTo(TfrExportFilter*, const QString&) {}
