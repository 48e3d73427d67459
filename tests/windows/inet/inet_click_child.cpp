// Shows the links window under a real display and clicks one of its links
// with the mouse, as a person would; the desktop's opener does the rest.
// Usage: inet_click_child LINKNAME. Exit code 0 once the click was made and
// the link took its visited colour.
#include <QTest>
#include <QWindow>

#include "application.h"
#include "colours.h"
#include "inet.h"
#include "ovcurl.h"
#include "pixelfonts.h"
#include "waiting.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  if (argc < 2) return 2;
  SubstituteWindowFonts();
  TInternetFrm frm;
  auto* link = frm.findChild<TOvcURL*>(QString::fromLatin1(argv[1]));
  if (!link) return 3;
  frm.show();
  if (!QTest::qWaitForWindowExposed(&frm, qvtest::kDeadlineMs)) return 4;
  QTest::mouseClick(frm.windowHandle(), Qt::LeftButton, {}, link->mapTo(&frm, QPoint(3, 3)));
  return link->RestingColor() == qvtest::kMaroon ? 0 : 5;
}
