#pragma once
// Reading the system's font configuration is the largest single cost of
// showing the first window with text. FontConfigWarmup reads it on a thread
// of its own while the application object connects to the display; Join()
// waits for it before the first window is built.
#include <thread>

class FontConfigWarmup {
 public:
  FontConfigWarmup();
  ~FontConfigWarmup();
  void Join();

 private:
  std::thread thread_;
};
