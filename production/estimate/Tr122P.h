#pragma once
// The own-team estimate inquiry: the jobs of a month in which the listed team plans,
// produces or directs, the estimate lines of one of them, and its printouts and Excel
// sheets. It writes nothing. Ordinary users list their own team; privileged users pick
// any employee's team through the name filter.

#include "production/LineEditorBase.h"

class QCheckBox;

namespace OwnTeam {
// The condition "the job's planner's, producer's or PD's team is bncd/tmcd" over tr110t a,
// its values bound; empty when either code is "0000" (every job).
QString condition(const QString &bncd, const QString &tmcd, TBinds *binds);
// Whether the job passes that test (the team test run in the query).
bool jobInTeam(const QString &krno, const QString &bncd, const QString &tmcd);
// Level "A", the production manager or the maintenance login.
bool privileged();
} // namespace OwnTeam

class TTr122F : public TLineEditorBase
{
    Q_OBJECT
public:
    explicit TTr122F(QWidget *parent = nullptr);
    ~TTr122F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_bncd = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_name = nullptr;
    QCheckBox *Excel_calcu = nullptr; // the fee boxes CB4, CB5 and ac_youl are the frame's, shown only

    // Refused ("본부코드가 없습니다" / "팀코드가 없습니다") without a team.
    bool ListTeamJobs(const QString &prefix7 = {});
    void LoadLines(const QString &krno, const QString &revn = QStringLiteral("0"));
    void ShowFeeRate(const QString &krno);
    void View2CellClick(int record);
    void NameEnter();
    void CancelAll();
    void ManyPrint(int num);
    void ManyExcel(int num);

protected:
    void onMonthEnter() override;
    void onSerialEnter() override;
    QString jobCondition(TBinds *binds) const override;

private:
    bool teamGiven();
    // The current job when it is the listed team's; otherwise the message and false.
    bool currentJobInTeam();
    void choose(const QString &krno);
};
