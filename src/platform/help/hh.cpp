/*
 * Switches the help entry point on and off: start-up points HtmlHelpA at the viewer, and shutdown
 * destroys the viewers before clearing it.
 */
#include "hh.h"

#include "application.h"
#include "hhviewer.h"
#include "messagebox.h"

namespace hh {

THtmlHelpA HtmlHelpA = nullptr;

namespace {

bool Loaded = false;
bool Installed = false;
bool MissingForTesting = false;

}  // namespace

bool HtmlHelpInstalled() { return Installed; }

void SetControlMissingForTesting(bool missing) { MissingForTesting = missing; }

void UnitInitialization() {
  // The test switch returns before Loaded is set, so a later call with it off still starts help.
  if (Loaded || MissingForTesting) return;
  Loaded = true;
  HtmlHelpA = &detail::ViewerHtmlHelp;
  Installed = true;
}

void UnitFinalization() {
  // A viewer still open holds its help file.
  detail::DestroyAllViewers();
  HtmlHelpA = nullptr;
  Installed = false;
  Loaded = false;
}

void ShowNotInstalledMessage() {
  ShowMessageBox(QMessageBox::Warning, TApplication::Title(),
                 QStringLiteral("MS Html Help is not installed on this PC."));
}

}  // namespace hh
