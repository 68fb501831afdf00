/*
 * Shows a report one page at a time as an image in a scroll area. The toolbar, the page box and
 * the zoom box all lead to showPage or setZoom, which clamp the request, store it and call render
 * to draw the page anew. Printing and PDF export go straight to the report, so the zoom chosen on
 * screen does not reach them.
 */
#include "core/report/ReportPreview.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/report/Report.h"

TReportPreview::TReportPreview(TReport &report, QWidget *parent) : QDialog(parent), m_report(report)
{
    setWindowTitle(report.name.isEmpty() ? QStringLiteral("미리보기") : QStringLiteral("미리보기 - %1").arg(report.name));
    resize(900, 1000);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    lay->addWidget(bar);
    bar->addAction(QStringLiteral("인쇄"), this, &TReportPreview::printWithDialog);
    bar->addAction(QStringLiteral("PDF 저장"), this, &TReportPreview::savePdfAsked);
    bar->addSeparator();
    bar->addAction(QStringLiteral("처음"), this, [this] { showPage(0); });
    bar->addAction(QStringLiteral("이전"), this, [this] { showPage(m_page - 1); });
    m_pageBox = new QSpinBox(bar);
    // The range and the total beside it are taken once, so the report needs its pages before the
    // dialog is built. The lower limit of 1 keeps the range valid for an empty report.
    m_pageBox->setRange(1, std::max(1, m_report.pageCount()));
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(QStringLiteral(" / %1 ").arg(m_report.pageCount()), bar);
    bar->addWidget(m_pageCount);
    bar->addAction(QStringLiteral("다음"), this, [this] { showPage(m_page + 1); });
    bar->addAction(QStringLiteral("마지막"), this, [this] { showPage(m_report.pageCount() - 1); });
    bar->addSeparator();
    m_zoomBox = new QComboBox(bar);
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Index 2 is 100 %, matching the initial m_zoom of 1.0.
    m_zoomBox->setCurrentIndex(2);
    bar->addWidget(m_zoomBox);
    bar->addSeparator();
    bar->addAction(QStringLiteral("닫기"), this, &QDialog::accept);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new QLabel;
    m_scroll->setWidget(m_view);
    lay->addWidget(m_scroll, 1);

    // Connected only after the boxes are filled and m_view exists; an earlier signal would make
    // render use a null label.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this](int) { setZoom(m_zoomBox->currentData().toDouble()); });
    render();
}

void TReportPreview::showPage(int index)
{
    const int n = m_report.pageCount();
    // With 5 pages, "previous" on the first gives -1 and becomes 0, and "next" on the last gives 5
    // and becomes 4. The inner max keeps the upper bound at 0 when there are no pages.
    index = std::clamp(index, 0, std::max(0, n - 1));
    if (index == m_page && m_view->pixmap().isNull() == false)
        return;
    m_page = index;
    render();
}

void TReportPreview::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    render();
}

void TReportPreview::render()
{
    {
        // Without the blocker, setting the box would call showPage again from inside render.
        const QSignalBlocker b(m_pageBox);
        m_pageBox->setValue(m_page + 1);
    }
    if (m_report.pageCount() == 0) {
        m_view->setText(QStringLiteral("페이지가 없습니다."));
        m_view->adjustSize();
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // At zoom 1.5 on a screen with ratio 2 this asks for 96 * 1.5 * 2 = 288. Tagging the image
    // with ratio 2 then halves its logical size, so it stays sharp without growing.
    QImage img = m_report.renderImage(m_page, 96.0 * m_zoom * dpr);
    img.setDevicePixelRatio(dpr);
    m_view->setPixmap(QPixmap::fromImage(img));
    // The scroll area does not resize its widget by default, so the label must take its new size
    // itself.
    m_view->adjustSize();
}

bool TReportPreview::savePdf(const QString &path) { return m_report.exportPdf(path); }

void TReportPreview::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() == QDialog::Accepted)
        m_report.print(printer);
}

void TReportPreview::savePdfAsked()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF 저장"),
                                                      m_report.name.isEmpty() ? QStringLiteral("report.pdf") : m_report.name + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    // A cancelled file dialog returns an empty path.
    if (!path.isEmpty())
        savePdf(path);
}
