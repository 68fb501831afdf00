#pragma once
// TTR1037F, own team performance per advertiser: the jobs of a period per division and team
// of a chosen role (planning, production or PD) and advertiser, with an advertiser and a
// team subtotal, internal revenue and its rate. Ordinary users see their own team only.

#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TCheckComboBox;

namespace TR1037 {

struct TFilter {
    QString basis;          // "청구월" or "정산월"
    QString from, to;       // "yyyy-mm-01", "yyyy-mm-31" as typed
    QStringList types;      // production-type letters; empty: every type
    QString teamKind = QStringLiteral("기획팀");
    QString bncd, tmcd, clcd; // the chosen role's division and team, the advertiser; empty: any
    bool noTeam = false;    // an own team that is not on the user's record: no job
    QString billed = QStringLiteral("전체"); // "전체", "청구", "미청구"
    bool ptOnly = false, ptNot = false;
};

// Job rows (SRT "1"), advertiser subtotals (2) and team subtotals (3, advertiser "zzzzz"),
// each advertiser's jobs before its subtotal and each team closed by its own.
LevelReport::TTable rows(const TFilter &filter);
LevelReport::TQuery query(const TFilter &filter);
const LevelReport::TLayout &layout();

// Whose team fields are fixed to their own: anyone but the maintenance login, a user of
// level "A" and a production manager. A head of division ("본부장") keeps only the division.
struct TTeamRule {
    bool fixed = false;
    bool head = false;
};
TTeamRule teamRule();

} // namespace TR1037

class TTR1037F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1037F(QWidget *parent = nullptr);

    TCheckComboBox *ac_tpcd = nullptr;
    QComboBox *ac_kubn = nullptr, *ac_sltm = nullptr, *ac_cgku = nullptr;
    QLineEdit *ac_bncd = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;
    QCheckBox *CB_pt = nullptr, *CB_ptNot = nullptr;

    void ProBTNClick() override;
    // The filter of a search as the fields and the team rule give it; false after refusing the period.
    bool filter(TR1037::TFilter *f);

protected:
    void fillReport(TReport &rep) override;

private:
    TR1037::TTeamRule m_rule;
    QString m_period;
};
