#pragma once
// The contract status view and the collection status view are one screen with two queries:
// filters by contract month, advertiser, brand, business type, contract period, description
// (and in the contract view the person in charge), the list, its printout and its export.

#include "bus/BusStatus.h"
#include "bus/BusStatusView.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
struct TGridColumn;
class TReport;

struct TBusContractStatusKind {
    bool withPerson = false;
    QString templateName, printTitle, excelTitle, excelQuestion; // no question: export at once
    std::function<QSqlQuery(const TBusStatusFilter &)> rows;
    QList<TGridColumn> columns() const;
};

class TBusContractStatusForm : public TBusStatusView
{
    Q_OBJECT
public:
    TBusContractStatusForm(const TBusContractStatusKind &kind, const QString &caption, QWidget *parent);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr, *ac_ujcd = nullptr,
              *ac_ujnm = nullptr, *ac_stdt = nullptr, *ac_endt = nullptr, *ac_desc = nullptr;
    // person (the contract view only)
    QLineEdit *ac_aenm = nullptr, *ac_sabn = nullptr, *ac_tmnm = nullptr, *ac_tmcd = nullptr, *ac_bncd = nullptr;
    QPushButton *searchBTN = nullptr;
    TGridView *View1 = nullptr;

    TBusStatusFilter filter() const;
    void searchBTNClick();
    void PrintReport();
    void ExportExcel();
    // The printout of the last search, prepared; false with *error.
    bool prepareReport(TReport &rep, QString *error);
    bool isOpen() const { return m_open; }

    void ac_clcdEnter();
    void ac_brcdEnter();
    void ac_ujcdEnter();
    void ac_aenmEnter();

private:
    TBusContractStatusKind m_kind;
    TBusStatusFilter m_last;
    bool m_open = false;
};
