#pragma once
// TTR1015F, persons in charge per job: one row per job of a range of billing or settlement
// months with its amounts, its in-house rate and the names of its three persons in charge,
// optionally only the jobs of one person in one role.

#include "production/reports/TR1014P.h"

namespace TR1015 {

// "0" every role; "1" to "3" the role whose person must be the filter's (TR1014::TFilter).
// The rows: SRT "1" alone, by advertiser, brand and job.
LevelReport::TTable rows(const TR1014::TFilter &filter);
const LevelReport::TLayout &layout();

// The role check before a search: a notice that the search goes on without the person, or
// a refusal; empty when neither.
struct TRoleCheck {
    QString message;
    bool search = true;
    bool withPerson = false;
};
TRoleCheck checkRole(const QString &role, const QString &sabn);

} // namespace TR1015

class TTR1015F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1015F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr, *ac_tpcd = nullptr, *ac_aecr = nullptr;
    QLineEdit *ac_aenm = nullptr, *ac_aesb = nullptr;
    QLineEdit *ac_jbcd = nullptr, *ac_jbnm = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;
    QLineEdit *ac_brcd = nullptr, *ac_brnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    QString m_period, m_type, m_role;
};
