#pragma once
// The help context numbers of the print dialog's controls. The help file's
// project (forms/help/dorvane.hhp) maps the same names to its topics, so the
// two must agree.

namespace fr {

constexpr int IDH_PRINTDIALOG = 100;             // the dialog as a whole, and any other control
constexpr int IDH_PRINTDIALOG_PRINTER = 101;     // the printer choice
constexpr int IDH_PRINTDIALOG_PROPERTIES = 102;  // the printer's properties
constexpr int IDH_PRINTDIALOG_PAGERANGE = 103;   // the page range
constexpr int IDH_PRINTDIALOG_COPIES = 104;      // the number of copies
constexpr int IDH_PRINTDIALOG_COLLATE = 105;     // collation
constexpr int IDH_PRINTDIALOG_PAGES = 106;       // all, odd or even pages
constexpr int IDH_PRINTDIALOG_BUTTONS = 107;     // OK and Cancel

}  // namespace fr
