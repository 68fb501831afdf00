#pragma once
// TME224F, media agency performance: every placement made through an agency in the chosen
// media and months, with its billing and commission, and a subtotal row per medium; the
// footer is the grand total. Excel only, as the grid shows it or as the query gives it.

#include "media/reports/MediaReportForm.h"

namespace ME224 {

struct TFilter {
    MediaReport::TFilter media; // kinds, months, advertiser, brand, media company, medium
    QString dhcd;               // the agency; empty: any agency, but one there must be
};

// The statement: a record and a subtotal member per medium taken (AOR never), with its
// parameters; empty when no medium takes part.
QString statement(const TFilter &filter, TBinds *binds);
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace ME224

class TME224F : public TMediaReportForm
{
    Q_OBJECT
public:
    explicit TME224F(QWidget *parent = nullptr);

    QLineEdit *ac_dhcd = nullptr, *ac_dhnm = nullptr;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    // The toolbar's plain Excel does nothing here: the main window offers the two choices.
    void ExcelDown() override {}

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override;

private:
    void dhcdEnter();
    void manyExcel(int num);
};
