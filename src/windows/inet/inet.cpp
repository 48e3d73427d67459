#include "inet.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "errorbox.h"
#include "ovcurl.h"
#include "pixelfonts.h"
#include "placement.h"
#include "programinfo.h"

TInternetFrm* InternetFrm = nullptr;

TInternetFrm::TInternetFrm(QWidget* parent) : QDialog(parent) {
  {
    PixelFontScope fonts;
    setupUi(this);
  }
  // A fixed dialog frame with its caption bar only: no window menu and no
  // minimize, maximize or close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(size());  // the size its description gives

  // The texts and addresses that name the maker and its pages.
  Label9->setText(PublisherHeading);
  OvcURL8->SetURL(ProgramWebAddress);
  OvcURL2->SetCaption(SoftwarePageCaption);
  OvcURL2->SetURL(SoftwarePageWebAddress);
  OvcURL3->SetCaption(OtherProduct1Caption);
  OvcURL3->SetURL(OtherProduct1WebAddress);
  OvcURL5->SetCaption(OtherProduct2Caption);
  OvcURL5->SetURL(OtherProduct2WebAddress);
  OvcURL6->SetCaption(OtherProduct3Caption);
  OvcURL6->SetURL(OtherProduct3WebAddress);
  OvcURL1->SetURL(DonationWebAddress());

  // The headings size themselves to their text; Label11 keeps its box.
  Label12->adjustSize();
  Label9->adjustSize();
  for (TOvcURL* l : {OvcURL2, OvcURL3, OvcURL1, OvcURL5, OvcURL6, OvcURL8}) l->adjustSize();

  // Handlers. Each runs through the error box, so that an exception it raises
  // is shown and the program goes on.
  connect(Button1, &QPushButton::clicked, this, platform::BindHandler(this, &TInternetFrm::Button1Click));
  OvcURL8->OnClick = platform::BindHandler(this, &TInternetFrm::OvcURL8Click);
  OvcURL2->OnClick = platform::BindHandler(this, &TInternetFrm::OvcURL2Click);
  OvcURL3->OnClick = platform::BindHandler(this, &TInternetFrm::OvcURL3Click);
  OvcURL5->OnClick = platform::BindHandler(this, &TInternetFrm::OvcURL5Click);
  OvcURL6->OnClick = platform::BindHandler(this, &TInternetFrm::OvcURL6Click);

  // Esc and Enter reach the focused button first, which would take Enter
  // with any modifier held.
  Button1->installEventFilter(this);
  Button1->setFocus();
}

TInternetFrm::~TInternetFrm() = default;

int TInternetFrm::ShowModal() {
  // The toolkit's own results differ from the platform's: a showing that is
  // not accepted has ended with cancel.
  return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

// Closing a modal showing only ends it with the cancel result: the window
// hides and lives on.
void TInternetFrm::Button1Click() { reject(); }

// The links have no action to bring up to date, so the click handlers leave
// everything as the link's own click made it.
void TInternetFrm::OvcURL8Click() {}
void TInternetFrm::OvcURL2Click() {}
void TInternetFrm::OvcURL3Click() {}
void TInternetFrm::OvcURL5Click() {}
void TInternetFrm::OvcURL6Click() {}

void TInternetFrm::setVisible(bool visible) {
  if (visible != isVisible()) {
    if (!visible) {
      lastPos_ = pos();
      placed_ = true;
    } else if (placed_) {
      // Back where it was left, wherever the user dragged it; without this
      // the dialog would be centred again on every showing.
      move(lastPos_);
    } else {
      // Centred on the screen, frame included, at the first showing.
      CentreOnScreen(this);
    }
  }
  QDialog::setVisible(visible);
}

bool TInternetFrm::DialogKey(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
    return false;
  if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) Button1->click();
  return true;
}

bool TInternetFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Button1 && event->type() == QEvent::KeyPress && DialogKey(static_cast<QKeyEvent*>(event)))
    return true;
  return QDialog::eventFilter(watched, event);
}

void TInternetFrm::keyPressEvent(QKeyEvent* event) {
  if (DialogKey(event)) return;
  QDialog::keyPressEvent(event);
}
