#pragma once
// A link label: shows its caption (its address when the caption is empty),
// underlined, with a pointing-hand cursor. While the pointer is over it the
// text takes the highlight colour; a click opens the address in the user's
// default browser, fires OnClick and makes the visited colour the one the
// text returns to.
#include <QColor>
#include <QLabel>
#include <QString>

#include <functional>
#include <optional>

class QTimer;

class TOvcURL : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(QString URL READ URL WRITE SetURL)
  Q_PROPERTY(QColor TextColor READ TextColor WRITE SetTextColor)
  Q_PROPERTY(QColor HighlightColor READ HighlightColor WRITE SetHighlightColor)
  Q_PROPERTY(bool UseVisitedColor READ UseVisitedColor WRITE SetUseVisitedColor)
  Q_PROPERTY(QColor VisitedColor READ VisitedColor WRITE SetVisitedColor)
  Q_PROPERTY(bool UnderlineURL READ UnderlineURL WRITE SetUnderlineURL)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)

 public:
  // The longest address handed to the browser; the rest is cut off.
  static constexpr int MaxAddressLength = 1023;
  // How often the highlight checks whether the pointer is still over it.
  static constexpr int HoverCheckInterval = 100;

  explicit TOvcURL(QWidget* parent = nullptr);
  ~TOvcURL() override;

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  QString URL() const { return url_; }
  void SetURL(const QString& url);

  // The colour the text is drawn in now.
  QColor TextColor() const;
  void SetTextColor(const QColor& color);

  QColor HighlightColor() const { return highlightColor_; }
  void SetHighlightColor(const QColor& color) { highlightColor_ = color; }
  bool UseVisitedColor() const { return useVisitedColor_; }
  void SetUseVisitedColor(bool use) { useVisitedColor_ = use; }
  QColor VisitedColor() const { return visitedColor_; }
  void SetVisitedColor(const QColor& color) { visitedColor_ = color; }
  bool UnderlineURL() const;
  void SetUnderlineURL(bool underline);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  // The colour the text returns to when a highlight ends; none until the
  // pointer first comes over the link.
  std::optional<QColor> RestingColor() const { return restingColor_; }
  // True while the pointer is over the link and the hover check runs.
  bool Highlighted() const { return hoverCheck_ != nullptr; }

  // Fires after each click, once the address has been handed on.
  std::function<void()> OnClick;

  // The way an address reaches the browser, and the sound made when that
  // fails. Tests put their own in place; nullptr restores the desktop's
  // opener and the default beep.
  using Opener = std::function<bool(const QString& address)>;
  using Beeper = std::function<void()>;
  static void SetOpener(Opener opener);
  static void SetBeeper(Beeper beeper);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Click();
  void StartHighlight();
  void CheckHover();
  void ShowText();
  void FitToText();

  QString caption_;
  QString url_;
  QColor highlightColor_{255, 0, 0};
  bool useVisitedColor_ = true;
  QColor visitedColor_{128, 0, 0};
  bool autoSize_ = true;
  std::optional<QColor> restingColor_;
  QTimer* hoverCheck_ = nullptr;
  bool pressed_ = false;
};
