#pragma once
// Painting a prepared page: the same drawing for the printer and for an
// image.
#include <QImage>

#include "frpage.h"

class QPainter;

namespace fr {

// Paints `page` with the painter's coordinates in report units (one unit a
// pixel of the painter's current transform). Each memo's lines are drawn
// from its top gap down, a line's height being the font's pixel height plus
// the line spacing, with the glyphs placed by the same measure that wraps
// them (WrapLines), so a line that the wrap lets fit prints whole. A line
// that does not fit whole inside its box is left out; nothing is drawn
// outside a memo's box.
void PaintPage(QPainter& painter, const PreparedPage& page);

// The page drawn on white at `dpi` dots per inch.
QImage RenderPage(const PreparedPage& page, double dpi);

}  // namespace fr
