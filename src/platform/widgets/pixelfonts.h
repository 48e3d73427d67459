#pragma once
// Fonts of the window descriptions. The windows are laid out for 96 pixels
// per inch and never rescaled, so their fonts are given in pixels, in each
// control's dynamic property "pixelFont": for example "bold 19px Courier New"
// (styles bold, italic, underline; a size in px; the family). A control
// without one inherits the font of its parent.
#include <QFont>
#include <QObject>
#include <QString>

class QWidget;

// Names the installed fonts that stand in for those the window descriptions
// and report templates use (MS Sans Serif, Courier New, Arial) on a desktop
// that lacks them.
void SubstituteWindowFonts();

// The family to ask for in place of `family`: itself when it is installed,
// else the first of its substitutes that is.
QString InstalledFamily(const QString& family);

// The font that a "pixelFont" text describes, over `base`.
QFont ParsePixelFont(const QString& description, const QFont& base);

// While it exists, every "pixelFont" property set on a widget is applied at
// once, as the window description is loaded: each control gets its own font
// the moment it is created, before it lays out any text.
class PixelFontScope : public QObject {
  Q_OBJECT
 public:
  PixelFontScope();
  ~PixelFontScope() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QFont appFont_;
  bool windowFontSet_ = false;
};
