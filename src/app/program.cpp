// The program: start-up, message loop and shut-down.
#include "program.h"

#include <QIcon>
#include <QPixmap>

#include "application.h"
#include "bitbtn.h"
#include "calcfrm.h"
#include "fontwarmup.h"
#include "hh.h"
#include "inet.h"
#include "pixelfonts.h"
#include "programinfo.h"

int ProgramMain(int argc, char** argv, const std::function<void(TCalcFrm*)>& shown) {
  // The platform's units first: the help units start the help viewer.
  hh::UnitInitialization();

  int result = 0;
  {
    FontConfigWarmup fonts;
    TApplication application(argc, argv);
    fonts.Join();
    TApplication::SetTitle(ProgramTitle);
    // The program's name to the desktop too; no application display name is
    // set, since the toolkit would append it to every window title.
    TApplication::setApplicationName(ProgramTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("quellor-velsa"));
    TApplication::setWindowIcon(QIcon(QPixmap::fromImage(LoadXpm(QStringLiteral(":/mainicon.xpm")))));
    SubstituteWindowFonts();
    application.HelpFile.clear();

    auto* calcFrm = new TCalcFrm;    // stores itself in CalcFrm, runs FormCreate
    InternetFrm = new TInternetFrm;  // hidden, reused for the whole run
    calcFrm->show();
    if (shown) shown(calcFrm);
    result = TApplication::exec();

    // The windows go, the last created first.
    delete InternetFrm;
    InternetFrm = nullptr;
    delete calcFrm;
  }

  MainWindowUnitFinalization();
  hh::UnitFinalization();
  return result;
}
