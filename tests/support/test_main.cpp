// GoogleTest's entry point with the application object the window tests need.
//
// Every test program runs in folders of its own: HOME and the XDG folders
// (config, cache, data, state, runtime) point into a fresh temporary folder
// before the application object is made, so that nothing the toolkit or a
// child program writes (the file dialog's history, font caches, LibreOffice's
// profile) lands in the folders of whoever runs the tests. With QV_TEST_X11
// set (see xserver.h) the tests run on a private X server, otherwise always
// on the offscreen platform; dates and numbers follow the C locale.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

#include "application.h"
#include "pixelfonts.h"
#include "programinfo.h"
#include "xserver.h"

namespace {

// Points HOME and the XDG folders into `root`; false if a folder could not
// be made.
bool UsePrivateFolders(const QTemporaryDir& root) {
  if (!root.isValid()) return false;
  const struct {
    const char* variable;
    const char* folder;
  } folders[] = {{"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
                 {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "runtime"}};
  for (const auto& f : folders) {
    const QString path = root.filePath(QLatin1String(f.folder));
    if (!QDir().mkpath(path)) return false;
    qputenv(f.variable, QFile::encodeName(path));
  }
  // The toolkit refuses a runtime folder that others may read.
  return QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool listing = false;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) listing = true;
  if (listing) return RUN_ALL_TESTS();

  QTemporaryDir root(QDir::tempPath() + QStringLiteral("/qv-test-XXXXXX"));
  if (!UsePrivateFolders(root)) {
    std::fprintf(stderr, "cannot make the test's own folders in %s\n", qPrintable(QDir::tempPath()));
    return 1;
  }

  // The desktop's scaling, font resolution, style and theme settings would
  // change the sizes and pixels the tests compare.
  for (const char* v : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                        "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI",
                        "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"})
    qunsetenv(v);

  std::unique_ptr<qvtest::PrivateXServer> x;
  const QByteArray x11 = qgetenv("QV_TEST_X11");
  if (!x11.isEmpty()) {
    x = std::make_unique<qvtest::PrivateXServer>(x11 == "wm" ? qvtest::PrivateXServer::WindowManager::Openbox
                                                             : qvtest::PrivateXServer::WindowManager::None);
    if (x->Display().isEmpty()) {
      std::fprintf(stderr, "no private X server: %s\n", qPrintable(x->Error()));
      return 1;
    }
    qputenv("DISPLAY", x->Display().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
  } else {
    // Not the desktop of whoever runs the tests: its window manager, clipboard
    // and screen would change what the tests see.
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }

  int result = 0;
  {
    TApplication app(argc, argv);
    // Dates and numbers as in the C locale whatever the machine's: a test
    // that reads back a printed date must not depend on the script or the
    // direction of the locale it happens to run in.
    QLocale::setDefault(QLocale::c());
    TApplication::SetTitle(ProgramTitle);
    SubstituteWindowFonts();
    result = RUN_ALL_TESTS();
  }
  return result;
}
