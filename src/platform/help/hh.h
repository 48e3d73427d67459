#pragma once
// The help units: the help viewer with its reader of compiled help files,
// started once at start-up and stopped at the very end of the run, and the
// function HtmlHelpA that shows a help file in the viewer. The reader is the
// program's own, so the help is always there; the units' state without it
// can still be asked for by a test.
#include <QString>
#include <QtGlobal>

class QWidget;

namespace hh {

// Help commands.
constexpr unsigned HH_DISPLAY_TOPIC = 0;  // the file's default topic; data 0
constexpr unsigned HH_HELP_CONTEXT = 15;  // the topic mapped to the context number in data
constexpr unsigned HH_CLOSE_ALL = 18;     // closes every viewer window; no file, data 0

// The caller window of a context request: the desktop, i.e. no owner among
// the program's windows.
inline QWidget* const DesktopWindow = nullptr;

// Shows a topic of a help file (or closes all viewers) and returns the viewer
// window that shows it, or nullptr when nothing is shown. The file is an 8-bit,
// zero-terminated path.
using THtmlHelpA = QWidget* (*)(QWidget* caller, const char* file, unsigned command, quintptr data);

// Set at start-up; empty before and after the run, and when the viewer is
// missing.
extern THtmlHelpA HtmlHelpA;

// Whether help was judged installed at start-up: the viewer is there.
bool HtmlHelpInstalled();

// Starts the viewer and fills HtmlHelpA. Runs before the program's own
// start-up.
void UnitInitialization();
// Closes any viewer still open and empties HtmlHelpA. Runs last.
void UnitFinalization();

// Makes the next UnitInitialization behave as if the viewer could not be
// started (HtmlHelpA stays empty and help is judged not installed).
void SetControlMissingForTesting(bool missing);

// "MS Html Help is not installed on this PC.": the message box of the help
// units, with no owner, captioned with the application title, with an
// exclamation icon and an OK button.
void ShowNotInstalledMessage();

}  // namespace hh
