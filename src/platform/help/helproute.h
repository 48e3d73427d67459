#pragma once
// The application's help route: the help requests that windows raise (a help
// command with a data value) go here. An installed handler answers them
// first; what it hands back goes to the route's default, which opens nothing
// (the application has no help file of its own).
#include <QtGlobal>

#include <functional>

namespace help {

constexpr unsigned HELP_CONTEXT = 1;
constexpr unsigned HELP_CONTEXTPOPUP = 8;
constexpr unsigned HELP_SETPOPUP_POS = 13;

// The application's help handler: returns whether it answered the request;
// clears callHelp to keep the request from the route's default.
using THelpEvent = std::function<bool(unsigned command, quintptr data, bool& callHelp)>;

// The handler installed now (empty when there is none).
const THelpEvent& OnHelp();
void SetOnHelp(THelpEvent handler);

// Raises a help request for the application. Returns true when it was
// answered.
bool HelpCommand(unsigned command, quintptr data);

}  // namespace help
