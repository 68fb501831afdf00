#pragma once
// The screen every viral report and the online receivables report show: the period boxes,
// the kind, area, advertiser (or agency) and person filters, the screen's check box, the
// search, the read-only grid with its level colours and footer, the Excel export and the
// grid layout. Each report is a class of its own over one description.

#include "online/reports/ReportForm.h"
#include "online/reports/ViralReport.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;

namespace ViralReport {

enum class TBar {
    Project, // period, kind, area; advertiser, person kind, person, check box
    Agency,  // period, area, agency
    Online,  // period, advertiser, the note on receivables
};

struct TScreen {
    QString formClass, caption, layoutStamp, excelTitle;
    QString excelTotals = QStringLiteral("No"); // empty: a totals line over the footer's rows
    TBar bar = TBar::Project;
    QString checkName, checkText;
    bool cancelKeepsCheck = false;
    bool codeClearsName = true;     // else a change of the advertiser code empties the employee number
    QString personKindDefault;
    bool needsPersonKind = false;
    bool noRowAlert = true;
    bool headerSort = false;
    LevelReport::TLayout layout;
    // The level whose rows the footer adds up; empty: every row.
    QString footerCode;
    QStringList countFields;        // footer counts these columns' rows
    QString cellStyleField, cellStyle;
    std::function<LevelReport::TTable(const TFilter &)> run;
};

const TScreen &screen(const QString &formClass);

} // namespace ViralReport

class TViralReportForm : public TReportForm
{
    Q_OBJECT
public:
    TViralReportForm(const QString &formClass, QWidget *parent = nullptr);
    ~TViralReportForm() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    const ViralReport::TScreen &spec() const { return m_screen; }
    QComboBox *ac_kubn = nullptr, *ac_ygyk = nullptr, *ac_dmku = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;
    QLineEdit *ac_wjcd = nullptr, *ac_wjnm = nullptr;
    QCheckBox *check = nullptr;

    // The filter the boxes give now; false (message shown) when the search may not run.
    bool filter(ViralReport::TFilter *f);
    void searchBTNClick() override;
    void personEnter();
    void clientEnter();
    // The workbook "EXCEL" shows: with a totals line, that line adds up the footer's rows.
    std::shared_ptr<class TWorkbook> workbook();

private:
    void showRows(const LevelReport::TTable &table);

    const ViralReport::TScreen &m_screen;
};
