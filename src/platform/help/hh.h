#pragma once
// The help units: load the help library once at start-up and unload it at
// the very end of the run.
namespace hh {
void UnitInitialization();
void UnitFinalization();
}  // namespace hh
