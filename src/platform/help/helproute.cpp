#include "helproute.h"

namespace help {
bool HelpCommand(unsigned, quintptr) { return false; }
}  // namespace help
