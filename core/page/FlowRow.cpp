/*
 * Lays out a row of widgets over as many lines as the width needs. flow does the work for both
 * measuring and placing, so the height promised by heightForWidth and the geometry set later come
 * from the same line breaks. sizeHint asks for room on a single line, while minimumSize lets the
 * row shrink to its widest box.
 */
#include "core/page/FlowRow.h"

#include <QLabel>
#include <QStyle>
#include <QWidget>

#include <algorithm>

int TFlowRow::gap() const
{
    // A negative spacing means that none is set, so the parent's style decides, or 6 pixels
    // without a parent.
    const int s = spacing();
    if (s >= 0)
        return s;
    const QWidget *w = parentWidget();
    return w ? w->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, w) : 6;
}

int TFlowRow::flow(const QRect &rect, bool place) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const int g = gap();
    struct TPlaced {
        QLayoutItem *item;
        QSize size;
    };
    // Starts with one empty line so that last() is valid; a row with nothing shown then has just
    // the height of its margins.
    QList<QList<TPlaced>> lines(1);
    const auto shown = [this](int i) {
        QLayoutItem *it = i < count() ? itemAt(i) : nullptr;
        return it && !it->isEmpty() && !it->spacerItem() ? it : nullptr;
    };
    int x = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem *it = shown(i);
        if (!it)
            continue;
        const QSize s = it->sizeHint().expandedTo(it->minimumSize());
        // A caption goes on to the next line with the box it names.
        int need = s.width();
        if (qobject_cast<QLabel *>(it->widget()))
            if (QLayoutItem *next = shown(i + 1); next && !qobject_cast<QLabel *>(next->widget()))
                need += g + next->sizeHint().expandedTo(next->minimumSize()).width();
        // x already includes the gap after the previous box. With three 120-pixel boxes, a gap of
        // 6 and a width of 300, the third would end at 252 + 120 = 372 and wraps. At x = 0 a box
        // stays even if it is too wide, which avoids an empty line.
        if (x > 0 && x + need > area.width()) {
            lines.append(QList<TPlaced>());
            x = 0;
        }
        lines.last().append({it, s});
        x += s.width() + g;
    }
    int y = area.y();
    for (const QList<TPlaced> &line : lines) {
        int h = 0;
        for (const TPlaced &p : line)
            h = std::max(h, p.size.height());
        if (place) {
            int px = area.x();
            for (const TPlaced &p : line) {
                p.item->setGeometry(QRect(px, y + (h - p.size.height()) / 2, p.size.width(), p.size.height()));
                px += p.size.width() + g;
            }
        }
        y += h + (h > 0 ? g : 0);
    }
    // Takes off the gap after the last line: two lines of 24 with a gap of 6 give 60 - 6 = 54,
    // plus margins.
    return y - area.y() - (y > area.y() ? g : 0) + m.top() + m.bottom();
}

QSize TFlowRow::sizeHint() const
{
    // All on one line.
    int w = 0, h = 0, n = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem *it = itemAt(i);
        if (it->isEmpty() || it->spacerItem())
            continue;
        const QSize s = it->sizeHint().expandedTo(it->minimumSize());
        w += s.width();
        h = std::max(h, s.height());
        ++n;
    }
    const QMargins m = contentsMargins();
    return {w + std::max(0, n - 1) * gap() + m.left() + m.right(), h + m.top() + m.bottom()};
}

QSize TFlowRow::minimumSize() const
{
    // The widest box on a line of its own.
    int w = 0, h = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem *it = itemAt(i);
        if (it->isEmpty() || it->spacerItem())
            continue;
        const QSize s = it->sizeHint().expandedTo(it->minimumSize());
        w = std::max(w, s.width());
        h = std::max(h, s.height());
    }
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

int TFlowRow::heightForWidth(int width) const { return flow(QRect(0, 0, width, 0), false); }

void TFlowRow::setGeometry(const QRect &rect)
{
    // Calls QLayout directly, because the box layout's own version would put the items back on one
    // line.
    QLayout::setGeometry(rect);
    flow(rect, true);
}
