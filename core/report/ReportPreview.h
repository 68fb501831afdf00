/*
 * Declares a dialog whose state is a page and a zoom factor, changed through showPage and setZoom,
 * which redraw the view.
 */
#pragma once
// The preview window of a prepared report: page through, zoom, print, save as PDF.

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class TReport;

class TReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit TReportPreview(TReport &report, QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    double zoom() const { return m_zoom; }
    void showPage(int index);
    void setZoom(double zoom);       // 1.0 = 100 %
    bool savePdf(const QString &path);

private:
    void render();
    void printWithDialog();
    void savePdfAsked();

    // Not owned; the report must outlive the dialog.
    TReport &m_report;
    // Zero-based, while the page box shows it plus one.
    int m_page = 0;
    double m_zoom = 1.0;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_view = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCount = nullptr;
    QComboBox *m_zoomBox = nullptr;
};
