/*
 * Builds a fixed-size links dialog whose Close button rejects it, so ShowModal, which blocks in
 * exec, then returns the rejected result.
 */
#include "inet.h"

#include <QPushButton>

TInternetFrm* InternetFrm = nullptr;

TInternetFrm::TInternetFrm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Internet Resources"));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setGeometry(137, 315, 75, 25);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(362, 356);
}

int TInternetFrm::ShowModal() { return exec(); }
