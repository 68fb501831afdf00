#pragma once
// The picture column of the grid: a cell holding the bytes of a picture (JPEG, PNG ...) is
// drawn as a thumbnail scaled into the column's width, and the rows grow so that the
// tallest thumbnail fits. Everything about it lives here; the grid only asks these.

#include <QVariant>

class QPainter;
class QRect;
class TGridView;
struct TGridColumn;

namespace TGridPicture {

inline constexpr const char *kValueType = "Picture";
bool isPicture(const TGridColumn &column);
// The thumbnail's size for a column of this width: the picture shrunk (never enlarged) to
// fit a square of the width less a small margin; empty for no or unreadable bytes.
QSize thumbnailSize(const QVariant &bytes, int columnWidth);
// Draws the thumbnail centred in rect.
void draw(QPainter *painter, const QRect &rect, const QVariant &bytes, int columnWidth);
// Keeps the view's rows tall enough for its pictures from now on (loads, edits, column
// widths); a grid without a picture column keeps its one-line rows.
void attach(TGridView *view);

} // namespace TGridPicture
