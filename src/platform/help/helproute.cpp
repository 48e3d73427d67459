#include "helproute.h"

#include <utility>

namespace help {

namespace {

THelpEvent& Handler() {
  static THelpEvent handler;
  return handler;
}

// The route's own answer: the program never sets an application help file,
// so there is nothing to open.
bool DefaultHelpCommand(unsigned, quintptr) { return false; }

}  // namespace

const THelpEvent& OnHelp() { return Handler(); }

void SetOnHelp(THelpEvent handler) { Handler() = std::move(handler); }

bool HelpCommand(unsigned command, quintptr data) {
  bool callHelp = true;
  bool result = false;
  if (Handler()) {
    // A copy: the handler may replace itself while it runs.
    const THelpEvent handler = Handler();
    result = handler(command, data, callHelp);
  }
  if (callHelp) result = DefaultHelpCommand(command, data);
  return result;
}

}  // namespace help
