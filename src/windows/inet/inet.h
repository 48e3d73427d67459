#pragma once
// The links window: web links of the program and its maker, shown modally
// from the main window and only hidden afterwards, so that where the user
// left it and which links were visited last for the run.
#include <QDialog>
#include <QPoint>

#include "ui_inet.h"

// The controls (Button1, Panel1, the labels and the links) are the members
// of the window's description, Ui::TInternetFrm.
class TInternetFrm : public QDialog, public Ui::TInternetFrm {
  Q_OBJECT

 public:
  // The modal results a showing ends with.
  static constexpr int mrOk = 1;
  static constexpr int mrCancel = 2;

  explicit TInternetFrm(QWidget* parent = nullptr);
  ~TInternetFrm() override;

  // Shows the window modally; returns mrCancel once it is closed by its
  // Close button or Esc.
  int ShowModal();

  // Event handlers, in their declared order.
  void Button1Click();
  void OvcURL8Click();
  void OvcURL2Click();
  void OvcURL3Click();
  void OvcURL5Click();
  void OvcURL6Click();

  void setVisible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Esc and Enter click Button1 when no Shift, Ctrl or Alt is held; with one
  // of them held they do nothing. True when the key was one of the two.
  bool DialogKey(QKeyEvent* event);

  bool placed_ = false;
  QPoint lastPos_;
};

// The one links window, created at start-up after the main window.
extern TInternetFrm* InternetFrm;
