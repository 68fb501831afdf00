/*
 * Paints the about picture in code at the dialog's size and shows it in a label that fills the
 * window without margins.
 */
#include "core/AboutP.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

QPixmap aboutPicture(const QSize &size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0x2b, 0x57, 0x9a));
    g.setColorAt(1, QColor(0x9c, 0xc3, 0xe6));
    // Covers the whole pixmap, whose content is undefined until painted.
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("굴림"), 36, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(0, 90, size.width(), 70), Qt::AlignCenter, QStringLiteral("Tovanel"));
    f.setPointSize(12);
    f.setBold(false);
    // The painter holds its own copy of the font, so the changed one must be set again.
    p.setFont(f);
    p.drawText(QRect(0, 170, size.width(), 30), Qt::AlignCenter, QStringLiteral("광고대행 업무관리 시스템"));
    p.drawText(QRect(0, 300, size.width() - 20, 30), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Version ") + QStringLiteral(TOVANEL_VERSION));
    return pm;
}

} // namespace

TAboutF::TAboutF(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("About"));
    // Comes before the picture is made, because aboutPicture paints to size().
    setFixedSize(583, 375);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(this);
    Image1->setPixmap(aboutPicture(size()));
    v->addWidget(Image1);
}
