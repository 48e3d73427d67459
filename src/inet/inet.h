#pragma once
// The links window: web links of the program and its maker.
#include <QDialog>

class TInternetFrm : public QDialog {
  Q_OBJECT
 public:
  explicit TInternetFrm(QWidget* parent = nullptr);
  // Shows the window modally and returns its modal result.
  int ShowModal();
};

extern TInternetFrm* InternetFrm;
