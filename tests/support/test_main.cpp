// GoogleTest's entry point with the application object the window tests need.
#include <gtest/gtest.h>

#include <QTimer>

#include <cstring>
#include <memory>

#include "application.h"
#include "pixelfonts.h"
#include "programinfo.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool listing = false;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) listing = true;
  if (listing) return RUN_ALL_TESTS();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);
  TApplication::SetTitle(ProgramTitle);
  SubstituteWindowFonts();
  return RUN_ALL_TESTS();
}
