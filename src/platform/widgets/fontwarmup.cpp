/*
 * Runs FcInit on its own thread, which the destructor joins if still needed.
 */
#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

FontConfigWarmup::FontConfigWarmup() : thread_([] { FcInit(); }) {}

FontConfigWarmup::~FontConfigWarmup() { Join(); }

void FontConfigWarmup::Join() {
  if (thread_.joinable()) thread_.join();
}
