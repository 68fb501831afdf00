#pragma once
// The keyword status query: the advertisers of a span of months, and for one of them or for
// all filters the seven sections of keyword rows with their totals, the strip of nine totals
// and the export of every section into one workbook.

#include "core/MsgForm.h"
#include "core/report/Report.h"
#include "online/keyword/KeywordStatus.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TWorkbook;

class TON276F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON276F(QWidget *parent = nullptr);
    ~TON276F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    QLineEdit *sr_clnm = nullptr;
    QPushButton *cxButton1 = nullptr, *sr_code = nullptr;
    TGridView *View01 = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_mecd = nullptr, *ac_menm = nullptr, *ac_gjcd = nullptr, *ac_gjnm = nullptr,
              *ac_brcd = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr;
    QComboBox *ac_kubn = nullptr, *ac_kubn2 = nullptr;
    QList<TGridView *> views; // View1 .. View7, in the order of the sections
    QLineEdit *tt_cgmt = nullptr, *tt_jgmt = nullptr, *tt_nasu = nullptr, *tt_ccgt = nullptr, *tt_jsmt = nullptr, *tt_jnmt = nullptr,
              *tt_susu = nullptr, *tt_dhmt = nullptr, *tt_snsu = nullptr;

    const KeywordStatus::TTotals &totals() const { return m_totals; }
    const LevelReport::TTable &section(int i) const { return m_tables.at(i); }
    bool exportOpen() const { return m_exportOpen; }

    void cxButton1Click();
    void listByName();
    void View01CellClick(int record);
    void sr_codeClick();
    void LoadGrids(const QString &mode);
    void LoadExcelQuery(const QString &mode);
    // The workbook of "EXCEL" with its title and Korean captions, before it is shown.
    std::shared_ptr<TWorkbook> excelWorkbook();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The grids, their totals and the export of the search before, emptied.
    void closeGrids();
    KeywordStatus::TFilter filter(const QString &mode) const;
    void fillPeriod();
    // Reads the period's bounds into m_from and m_to; a bound that is no month is refused.
    // The period of a search into shown (emptied with their message when it is refused).
    bool periodRead(const QList<TGridView *> &shown);
    void listAdvertisers(const QString &namePart);
    void Excel_Data();

    QList<LevelReport::TTable> m_tables;
    KeywordStatus::TTotals m_totals;
    TReportDataSet m_export; // the export's rows, read once with the search
    bool m_exportOpen = false;
    QString m_from, m_to; // the searched period, "yyyymm"
};
