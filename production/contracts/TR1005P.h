#pragma once
// TTR1005F, settlement agreements: the vendors with settlement lines of VAT kind 부 or 비 in
// a range of payment months, the lines of the vendor clicked, and for each ticked vendor the
// agreement with its attached statement of lines.

#include "core/report/LevelReport.h"
#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace SettlementAgreement {

struct TFilter {
    QString from, to;
    QString type = QStringLiteral("T");
    QString wjcd;
};
// One row per vendor: WJCD, WJNM, CNT, AMNT (VAT kinds 부 and 비 only).
QString vendorSql(const TFilter &filter, TBinds *binds);
// The vendor's lines of every VAT kind, names outer-joined so that every counted line shows:
// WJCD, WJNM, JOBNO, CLCD, CLNM, BRCD, BRNM, JBNM, HMCD, HMNM, AMNT, ORDT.
QString linesSql(const TFilter &filter, const QString &wjcd, TBinds *binds);
// The statement's lines and its total row ("zzzzz", "[합       계]", item "ZZ"), in advertiser,
// vendor and order-date order, the total last.
LevelReport::TTable statement(const TFilter &filter, const QString &wjcd);
const LevelReport::TLayout &statementLayout();
// The earliest order date of the statement's lines; empty when none has one.
QString startDate(const LevelReport::TTable &statement);

} // namespace SettlementAgreement

class TTR1005F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1005F(QWidget *parent = nullptr);

    QComboBox *ac_tpcd = nullptr;
    QLineEdit *ac_wjcd = nullptr, *ac_wjnm = nullptr;
    QCheckBox *CB1 = nullptr, *CB2 = nullptr;
    TGridView *View2 = nullptr;

    void ProBTNClick() override;
    void View1CellClick(int record);
    void ReceiveMsg(const QString &code, TValueList &params) override;
    void PrintAgreements(const QString &mode);

private:
    SettlementAgreement::TFilter m_searched;
};
