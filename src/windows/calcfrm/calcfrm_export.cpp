// The RTF export.
#include "calcfrm.h"
#include "fr_e_rtf.h"
#include "frclass.h"
#include "savedialog.h"

void TCalcFrm::ExportBtnClick() {
  if (!SaveDialog1->Execute()) return;
  // A preparation that failed (the engine has shown its error) or was
  // cancelled gives nothing to write: a file of the chosen name keeps its
  // content.
  if (!frReport2->PrepareReport()) return;
  frReport2->ExportTo(frRTFExport1, SaveDialog1->FileName);
}
