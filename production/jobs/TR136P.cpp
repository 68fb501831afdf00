/*
 * Writes a new person, team and division into the ticked jobs. TJobBulkFrame supplies the shared
 * checks and the list of ticked jobs; this class adds the boxes for the new values and fills them
 * from the VSANM1 and VTMCD1 messages. ProcessBTNClick() passes the values to UpdateJobRole for
 * each job in one BulkRun and then opens the list in mode "B".
 */
#include "production/jobs/TR136P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/run/BulkRun.h"
#include "master/ClientUi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR136F);

TTR136F::TTR136F(QWidget *parent) : TJobBulkFrame(parent, S("담당자 팀코드 변경(TR136F)"), true, S("담당자 팀코드 변경 현황"))
{
    auto *h = new QHBoxLayout(ChangeGroup);
    ac_aenm = ClientUi::edit(ChangeGroup, QStringLiteral("ac_aenm"));
    ac_aesb = ClientUi::edit(ChangeGroup, QStringLiteral("ac_aesb"), 6);
    ac_aebu = ClientUi::edit(ChangeGroup, QStringLiteral("ac_aebu"), 4);
    ac_aetm = ClientUi::edit(ChangeGroup, QStringLiteral("ac_aetm"));
    ac_aebn = ClientUi::edit(ChangeGroup, QStringLiteral("ac_aebn"), 4);
    for (QLineEdit *e : {ac_aesb, ac_aebu, ac_aebn})
        e->setFixedWidth(55);
    for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(S("변경 담당자"), ChangeGroup), ac_aenm, ac_aesb, new QLabel(S("변경팀"), ChangeGroup),
                                                       ac_aebu, ac_aetm, ac_aebn, ProcessBTN})
        h->addWidget(w);
    h->addStretch(1);
    connect(ac_aenm, &QLineEdit::returnPressed, this, [this] {
        if (enterName(ac_aenm, ac_aesb, 1))
            ac_aebu->setFocus();
    });
    // textEdited fires for typing but not for setText(), so a code filled in by the program
    // survives while one left from an earlier name is dropped.
    connect(ac_dmdg, &QLineEdit::textEdited, ac_sabn, &QLineEdit::clear);
    // Typing another team code makes the old name and division wrong. Clearing them forces a new
    // lookup, because ProcessBTNClick() refuses an empty division.
    connect(ac_aebu, &QLineEdit::textEdited, this, [this] {
        ac_aetm->clear();
        ac_aebn->clear();
    });
    connect(ac_aebu, &QLineEdit::returnPressed, this, [this] {
        if (enterTeam(ac_aebu, ac_aetm, ac_aebn, 1))
            ProcessBTN->setFocus();
    });
    ac_tpcd->setFocus();
}

void TTR136F::ReceiveMsg(const QString &code, TValueList &params)
{
    auto v = [&](const char *n) { return params.Values(QString::fromLatin1(n)); };
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 0, 0, 0);
    } else if (code == QLatin1String("VSANM1")) {
        ac_aenm->setText(v("SANM"));
        ac_aesb->setText(v("SABN"));
    } else if (code == QLatin1String("VTMCD1")) {
        ac_aebu->setText(v("TMCD"));
        ac_aetm->setText(v("TMNM"));
        ac_aebn->setText(v("BNCD"));
    } else {
        TJobBulkFrame::ReceiveMsg(code, params);
    }
}

// Filters by the new values. The team code counts only when its name is filled, that is, after a
// lookup and not while it is merely typed.
void TTR136F::applyModeB(JobBulkChange::TFilter &f) const
{
    f.bncd = ac_aebn->text();
    if (!ac_aetm->text().isEmpty())
        f.tmcd = ac_aebu->text();
    f.sabn = ac_aesb->text();
}

void TTR136F::ProcessBTNClick()
{
    if (!BulkRun::saveAllowed(className()) || !commonChecks())
        return;
    // The person may stay empty if the user agrees; team and division may not.
    if (ac_aesb->text().isEmpty() && !TfrmRs::Question(S("변경 담당자코드가 없습니다 그냥 변경 하시겠습니까?")))
        return;
    if (ac_aebu->text().isEmpty()) {
        TfrmRs::Info(S("변경팀이 없습니다. 팀코드에서 Enter를 눌러 주세요!!"));
        ac_aebu->setFocus();
        return;
    }
    // The division comes with the team, so the focus goes back to the team box.
    if (ac_aebn->text().isEmpty()) {
        TfrmRs::Info(S("변경본부가 없습니다. 팀코드에서 Enter를 눌러 주세요!!"));
        ac_aebu->setFocus();
        return;
    }
    const QStringList jobs = tickedJobs();
    BulkRun::TOptions options;
    options.question = S("Check한 Job NO 데이터 ") + QString::number(jobs.size()) + S("건을 변경 하시겠습니까 ?");
    options.stage = S("답당자를 변경고 있습니다.!!");
    // Copied before the run, so all the jobs get the same values.
    const QString roleField = ac_sttm->currentText(), bncd = ac_aebn->text(), tmcd = ac_aebu->text(), sabn = ac_aesb->text();
    if (BulkRun::run(options, [&](TWriteTx &tx, const BulkRun::TProgress &progress) {
            for (int i = 0; i < jobs.size(); ++i) {
                // Counts finished jobs: with four, the steps are 0, 25, 50 and 75. With no jobs
                // the loop is not entered, so nothing is divided by zero.
                progress(i * 100 / int(jobs.size()));
                JobBulkChange::UpdateJobRole(tx, jobs[i], roleField, bncd, tmcd, sabn);
            }
        }))
        OpenJobList(QStringLiteral("B"));
}
