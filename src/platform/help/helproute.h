#pragma once
// The application's help route: the help requests that windows raise (a help
// command with a data value) go here.
#include <QtGlobal>

namespace help {

constexpr unsigned HELP_CONTEXT = 1;
constexpr unsigned HELP_CONTEXTPOPUP = 8;
constexpr unsigned HELP_SETPOPUP_POS = 13;

// Raises a help request for the application. Returns true when it was
// answered.
bool HelpCommand(unsigned command, quintptr data);

}  // namespace help
