/*
 * Shows a modal window with the number of the page in work and lets the user cancel. It runs no
 * event loop of its own: Start and SetPage process the pending events, and a Cancel click or Esc
 * handled there ends in reject, which sets the flag that the working code reads through Cancelled.
 */
#include "frprogress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {
// One observer serves all progress windows; it is built at first use and empty until SetObserver
// fills it.
TfrProgressForm::Observer& TheObserver() {
  static TfrProgressForm::Observer observer;
  return observer;
}
}  // namespace

TfrProgressForm::TfrProgressForm(const QString& caption, QWidget* parent) : QDialog(parent) {
  setWindowTitle(caption);
  setWindowModality(Qt::ApplicationModal);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  Label = new QLabel(this);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CancelBtn);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label);
  layout->addLayout(buttons);
  connect(CancelBtn, &QPushButton::clicked, this, &TfrProgressForm::reject);
  SetPageText(0);
}

TfrProgressForm::~TfrProgressForm() = default;

void TfrProgressForm::SetObserver(Observer observer) { TheObserver() = std::move(observer); }

void TfrProgressForm::SetPageText(int page) {
  Label->setText(page > 0 ? QStringLiteral("Processing page: %1").arg(page)
                          : QStringLiteral("Processing page:"));
}

void TfrProgressForm::Start() {
  show();
  QCoreApplication::processEvents();
}

void TfrProgressForm::SetPage(int page) {
  SetPageText(page);
  // The label is set first so that this call can paint it. Without the call, a click on Cancel
  // would stay in the queue while the work runs.
  QCoreApplication::processEvents();
  if (TheObserver()) TheObserver()(*this);
}

void TfrProgressForm::reject() {
  // Cancel (or Esc) only marks the work as cancelled; the engine closes the
  // window when it stops.
  cancelled_ = true;
}

namespace fr {

std::unique_ptr<TfrProgressForm> StartProgress(bool showProgress, const QString& caption) {
  if (!showProgress) return nullptr;
  auto progress = std::make_unique<TfrProgressForm>(caption, QApplication::activeWindow());
  progress->Start();
  return progress;
}

}  // namespace fr
