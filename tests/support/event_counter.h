#pragma once
// EventCounter: counts the events of one kind that reach an object, for as
// long as the counter lives:
//
//   qvtest::EventCounter doubles(link, [](QEvent* e) { return e->type() == QEvent::MouseButtonDblClick; });
//   ... gesture ...
//   EXPECT_EQ(doubles.count, 1);
//
// It only looks: every event still goes on to the object.
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

namespace qvtest {

class EventCounter : public QObject {
 public:
  EventCounter(QObject* watched, std::function<bool(QEvent*)> counts)
      : watched_(watched), counts_(std::move(counts)) {
    watched->installEventFilter(this);
  }
  ~EventCounter() override {
    if (watched_) watched_->removeEventFilter(this);
  }

  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (counts_(e)) ++count;
    return false;
  }

 private:
  QPointer<QObject> watched_;
  std::function<bool(QEvent*)> counts_;
};

}  // namespace qvtest
