#pragma once
#include <functional>

class TCalcFrm;

// The program: start-up, the message loop and shut-down. `shown` runs once
// the main window has been shown, before the message loop starts.
int ProgramMain(int argc, char** argv, const std::function<void(TCalcFrm*)>& shown = {});
