#include "ovcurl.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

TOvcURL::Opener& OpenerHook() {
  static TOvcURL::Opener opener;
  return opener;
}

TOvcURL::Beeper& BeeperHook() {
  static TOvcURL::Beeper beeper;
  return beeper;
}

// Hands the address to the desktop, which starts the default browser
// (xdg-open on Linux). False when no opener could be started.
bool OpenAddress(const QString& address) {
  if (OpenerHook()) return OpenerHook()(address);
  return QDesktopServices::openUrl(QUrl(address));
}

void Beep() {
  if (BeeperHook()) {
    BeeperHook()();
    return;
  }
  QApplication::beep();
}

}  // namespace

void TOvcURL::SetOpener(Opener opener) { OpenerHook() = std::move(opener); }
void TOvcURL::SetBeeper(Beeper beeper) { BeeperHook() = std::move(beeper); }

TOvcURL::TOvcURL(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  // Moves without a button held are needed to notice the pointer coming over.
  setMouseTracking(true);
  SetUnderlineURL(true);
}

TOvcURL::~TOvcURL() = default;

void TOvcURL::SetCaption(const QString& caption) {
  caption_ = caption;
  ShowText();
}

void TOvcURL::SetURL(const QString& url) {
  url_ = url;
  ShowText();
}

QColor TOvcURL::TextColor() const { return palette().color(QPalette::WindowText); }

void TOvcURL::SetTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, color);
  setPalette(p);
}

bool TOvcURL::UnderlineURL() const { return font().underline(); }

void TOvcURL::SetUnderlineURL(bool underline) {
  QFont f = font();
  f.setUnderline(underline);
  setFont(f);
}

void TOvcURL::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitToText();
}

void TOvcURL::ShowText() {
  const QString shown = caption_.isEmpty() ? url_ : caption_;
  if (shown == text()) return;
  setText(shown);
  FitToText();
}

void TOvcURL::FitToText() {
  if (autoSize_) adjustSize();
}

void TOvcURL::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // A style sheet or a new font changes the size of the text.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitToText();
}

void TOvcURL::mouseMoveEvent(QMouseEvent* event) {
  if (!hoverCheck_ && rect().contains(event->position().toPoint())) StartHighlight();
  QLabel::mouseMoveEvent(event);
}

void TOvcURL::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(event);
}

void TOvcURL::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const bool wasPressed = std::exchange(pressed_, false);
    // Released over the link after a press on it: that is a click.
    if (wasPressed && rect().contains(event->position().toPoint())) Click();
  }
  QLabel::mouseReleaseEvent(event);
}

void TOvcURL::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double-click is no press of its own: its release
  // must not click the link a second time.
  event->accept();
}

void TOvcURL::Click() {
  if (!url_.isEmpty()) {
    if (!OpenAddress(url_.left(MaxAddressLength))) Beep();
  }
  if (OnClick) OnClick();
  if (useVisitedColor_) restingColor_ = visitedColor_;
}

void TOvcURL::StartHighlight() {
  if (!restingColor_) restingColor_ = TextColor();
  SetTextColor(highlightColor_);
  hoverCheck_ = new QTimer(this);
  hoverCheck_->setInterval(HoverCheckInterval);
  connect(hoverCheck_, &QTimer::timeout, this, &TOvcURL::CheckHover);
  hoverCheck_->start();
}

void TOvcURL::CheckHover() {
  // The pointer's place on the screen, whatever window lies over the link.
  if (rect().contains(mapFromGlobal(QCursor::pos()))) return;
  hoverCheck_->stop();
  // The timer is the sender of this very call: let it go once the call is done.
  hoverCheck_->deleteLater();
  hoverCheck_ = nullptr;
  SetTextColor(*restingColor_);
  repaint();
}
