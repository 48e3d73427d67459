#pragma once
// The engine's progress window: shown while a report is prepared (caption
// "Preparing report") or printed, with "Processing page:" and the page
// number, and a Cancel button.
//
// The window is modal to the application but does not block: the engine
// shows it, does its work page by page, calls SetPage before each page and
// asks Cancelled() after it.
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

class TfrProgressForm : public QDialog {
  Q_OBJECT
 public:
  explicit TfrProgressForm(const QString& caption, QWidget* parent = nullptr);
  ~TfrProgressForm() override;

  // Shows the window and lets it paint.
  void Start();
  // "Processing page:" and `page`; lets pending events (a click on Cancel)
  // through.
  void SetPage(int page);
  bool Cancelled() const { return cancelled_; }

  QLabel* Label = nullptr;
  QPushButton* CancelBtn = nullptr;

  // Called after each SetPage with the window (tests press Cancel from
  // here). Pass nullptr to remove.
  using Observer = std::function<void(TfrProgressForm&)>;
  static void SetObserver(Observer observer);

 protected:
  void reject() override;

 private:
  void SetPageText(int page);
  bool cancelled_ = false;
};

namespace fr {

// The progress window of a report that shows progress: captioned `caption`,
// over the active window, shown and painted. None when `showProgress` is
// false.
std::unique_ptr<TfrProgressForm> StartProgress(bool showProgress, const QString& caption);

}  // namespace fr
