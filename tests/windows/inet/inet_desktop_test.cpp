// A click on a link of the links window reaches the desktop's opener,
// xdg-open, with exactly the link's address. The toolkit hands addresses to
// xdg-open only on a real display, so the click runs in a child program
// under a private X server, with a stand-in xdg-open first on PATH that
// writes down what it was given.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "programinfo.h"
#include "xserver.h"

namespace {

struct DesktopCase {
  const char* link;
  QString expected;
};

void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.link; }

class DesktopOpenTest : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopOpenTest, ClickHandsExactlyTheAddressToXdgOpen) {
  qvtest::PrivateXServer x;
  ASSERT_FALSE(x.Display().isEmpty()) << x.Error().toStdString();

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString out = dir.filePath(QStringLiteral("opened.txt"));
  const QString stub = dir.filePath(QStringLiteral("xdg-open"));
  {
    QFile f(stub);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$QV_OPENED\".part && mv \"$QV_OPENED\".part \"$QV_OPENED\"\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PATH"), dir.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
  env.insert(QStringLiteral("QV_OPENED"), out);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("DISPLAY"), x.Display());
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // No desktop session or browser setting may take the place of xdg-open.
  for (const char* v : {"BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                        "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "FLATPAK_ID", "SNAP"})
    env.remove(QString::fromLatin1(v));

  QProcess child;
  child.setProcessEnvironment(env);
  child.start(QStringLiteral(INET_CLICK_CHILD), {QString::fromLatin1(GetParam().link)});
  ASSERT_TRUE(child.waitForFinished(120000)) << child.readAllStandardError().toStdString();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

  // xdg-open runs detached from the program: wait for what it wrote.
  QDeadlineTimer deadline(60000);
  while (!QFile::exists(out) && !deadline.hasExpired()) QThread::msleep(20);
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "xdg-open was not called";
  EXPECT_EQ(QString::fromLatin1(f.readAll()), GetParam().expected + QLatin1Char('\n'));
}

INSTANTIATE_TEST_SUITE_P(Links, DesktopOpenTest,
                         ::testing::Values(DesktopCase{"OvcURL1", DonationWebAddress()},
                                           DesktopCase{"OvcURL8", ProgramWebAddress}),
                         [](const ::testing::TestParamInfo<DesktopCase>& i) {
                           return std::string(i.param.link);
                         });

}  // namespace
