#pragma once
// The colours the links are drawn in: navy at rest, red while the pointer is
// over one, maroon once it has been clicked.
#include <QColor>

namespace qvtest {

inline const QColor kNavy(0, 0, 128);
inline const QColor kRed(255, 0, 0);
inline const QColor kMaroon(128, 0, 0);

}  // namespace qvtest
