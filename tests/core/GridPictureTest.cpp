// The grid's picture column: a cell's picture bytes drawn as a thumbnail inside the column,
// rows as tall as the tallest thumbnail (and one line again without pictures), no text for
// the export and the filter, and unreadable bytes left blank.

#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"
#include "core/grid/GridPicture.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

QByteArray picture(int w, int h, QColor colour, const char *format = "JPEG")
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

int rowHeight(const TGridView &g) { return g.tableView()->verticalHeader()->defaultSectionSize(); }

TEST(GridPicture, ThumbnailsShrinkIntoTheColumnAndRowsFitTheTallest)
{
    struct Case {
        int w, h, col, ew, eh;
    } cases[] = {{120, 80, 64, 60, 40},  // landscape: the width decides
                 {80, 120, 64, 40, 60},  // portrait: the height decides
                 {20, 10, 64, 20, 10},   // small pictures are never enlarged
                 {300, 300, 104, 100, 100}};
    for (const Case &c : cases)
        EXPECT_EQ(TGridPicture::thumbnailSize(picture(c.w, c.h, Qt::red), c.col), QSize(c.ew, c.eh)) << c.w << "x" << c.h;
    EXPECT_FALSE(TGridPicture::thumbnailSize(QByteArray("no picture"), 64).isValid());
    EXPECT_FALSE(TGridPicture::thumbnailSize(QVariant(), 64).isValid());

    TGridView g;
    g.resize(300, 300);
    g.setColumns({TGridColumn::text("NAME", "이름", 80), TGridColumn::picture("PHOT", "사진", 64)});
    const int line = rowHeight(g);
    g.setRows({{"없음", QVariant()}, {"가로", picture(120, 80, Qt::red)}, {"깨짐", QByteArray("xx")}});
    EXPECT_EQ(rowHeight(g), 44) << "the 40-pixel thumbnail and its margins";
    EXPECT_EQ(g.displayText(1, 1), "");
    g.setValue(0, 1, picture(80, 120, Qt::blue));
    EXPECT_EQ(rowHeight(g), 64) << "an edit that brings a taller picture";
    g.setColumnVisible(1, false);
    EXPECT_EQ(rowHeight(g), line) << "a hidden picture column takes no room";
    g.setColumnVisible(1, true);
    g.setRows({{"없음", QVariant()}});
    EXPECT_EQ(rowHeight(g), line);

    // The filter never matches the bytes.
    g.setRows({{"가로", picture(120, 80, Qt::red)}});
    g.setFilterText("JFIF");
    EXPECT_EQ(g.recordCount(), 0);
}

TEST(GridPicture, TheCellShowsThePictureCentred)
{
    TGridView g;
    g.resize(300, 200);
    g.setColumns({TGridColumn::text("NAME", "이름", 80), TGridColumn::picture("PHOT", "사진", 64)});
    g.setRows({{"빨강", picture(120, 80, QColor(255, 0, 0), "PNG")}, {"없음", QVariant()}});
    g.show();
    const QImage shot = g.tableView()->viewport()->grab().toImage();
    shot.save(TestSupport::grabFile("GridPicture.png"));
    const QRect cell = g.tableView()->visualRect(g.model()->index(0, 1));
    const QRect empty = g.tableView()->visualRect(g.model()->index(1, 1));
    EXPECT_EQ(g.tableView()->rowHeight(0), 44);
    EXPECT_EQ(shot.pixelColor(cell.center()), QColor(255, 0, 0));
    EXPECT_NE(shot.pixelColor(cell.left(), cell.center().y()), QColor(255, 0, 0)) << "the thumbnail is centred with room at the sides";
    EXPECT_NE(shot.pixelColor(empty.center()), QColor(255, 0, 0));
}

} // namespace
