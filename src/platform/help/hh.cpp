#include "hh.h"

namespace hh {
void UnitInitialization() {}
void UnitFinalization() {}
}  // namespace hh
