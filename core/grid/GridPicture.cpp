/*
 * Draws the bytes held in a picture cell as a thumbnail and sizes the grid's rows to hold it.
 * Measuring and drawing share one fitting rule, so a row reserves the height that is later
 * painted. Measuring reads the picture's size from its header; drawing decodes on first use and
 * keeps the pixmap in a cache shared by all grids. attach ties the row height to signals of the
 * model and the column header, and must run once the view has both and its one-line row height.
 */
#include "core/grid/GridPicture.h"

#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"

#include <QBuffer>
#include <QCache>
#include <QHeaderView>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTableView>

namespace TGridPicture {

namespace {

constexpr int kMargin = 2; // each side of the thumbnail

// A 100 pixel column gives a box of 96; a 10 pixel one would give 6 and is held at 8, so the
// scaling has a positive box even for width 0.
int boxOf(int columnWidth) { return std::max(8, columnWidth - 2 * kMargin); }

QSize fitted(QSize size, int box)
{
    if (size.width() > box || size.height() > box)
        size.scale(box, box, Qt::KeepAspectRatio);
    return size;
}

// Thumbnails by picture and width: a repaint must not decode the pictures again.
QCache<QString, QPixmap> &cache()
{
    static QCache<QString, QPixmap> c(4 * 1024 * 1024); // cost: pixels
    return c;
}

QString keyOf(const QByteArray &bytes, int box)
{
    // The box is part of the key, so the same bytes in a column of another width get an entry of
    // their own.
    return QStringLiteral("%1:%2:%3").arg(qHash(bytes)).arg(bytes.size()).arg(box);
}

} // namespace

bool isPicture(const TGridColumn &column) { return column.valueType == QLatin1String(kValueType); }

QSize thumbnailSize(const QVariant &value, int columnWidth)
{
    QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty())
        return {};
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size(); // the header only: listing rows decodes nothing
    return size.isValid() ? fitted(size, boxOf(columnWidth)) : QSize();
}

void draw(QPainter *painter, const QRect &rect, const QVariant &value, int columnWidth)
{
    const QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty())
        return;
    const int box = boxOf(columnWidth);
    const QString key = keyOf(bytes, box);
    QPixmap *pic = cache().object(key);
    if (!pic) {
        QImage img;
        if (!img.loadFromData(bytes))
            return;
        const QSize size = fitted(img.size(), box);
        if (size != img.size())
            img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pic = new QPixmap(QPixmap::fromImage(img));
        const int cost = std::max(1, pic->width() * pic->height());
        // insert takes ownership of pic and has already deleted it when it returns false, so pic
        // must not be touched after a failure.
        if (!cache().insert(key, pic, cost))
            return; // larger than the whole cache (never for a thumbnail)
    }
    QRect target(QPoint(0, 0), pic->size());
    target.moveCenter(rect.center());
    painter->save();
    painter->setClipRect(rect);
    painter->drawPixmap(target.topLeft(), *pic);
    painter->restore();
}

void attach(TGridView *view)
{
    QTableView *table = view->tableView();
    QHeaderView *rows = table->verticalHeader();
    // The floor for later fits: with no pictures tallest is 0, and the rows go back to this
    // height.
    const int lineHeight = rows->defaultSectionSize();
    auto fit = [view, rows, lineHeight] {
        int tallest = 0;
        for (const int col : view->visibleColumns()) {
            const TGridColumn &c = view->column(col);
            if (!isPicture(c))
                continue;
            for (int r = 0; r < view->rowCount(); ++r)
                tallest = std::max(tallest, thumbnailSize(view->value(r, col), c.width).height());
        }
        const int height = std::max(lineHeight, tallest + 2 * kMargin);
        if (rows->defaultSectionSize() != height)
            rows->setDefaultSectionSize(height);
    };
    TGridModel *model = view->model();
    QObject::connect(model, &QAbstractItemModel::modelReset, view, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, view, fit);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, fit);
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, view, fit);
}

} // namespace TGridPicture

TGridColumn TGridColumn::picture(const QString &field, const QString &caption, int width)
{
    TGridColumn c = text(field, caption, width);
    c.valueType = QString::fromLatin1(TGridPicture::kValueType);
    c.alignment = Qt::AlignCenter;
    return c;
}
