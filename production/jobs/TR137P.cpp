/*
 * Moves the ticked jobs to another advertiser and brand in one bulk write. The constructor puts
 * the two target codes and the process button into the frame that TJobBulkFrame supplies, and
 * Enter or a popup reply fills them. ProcessBTNClick demands both codes, asks for confirmation and
 * updates the jobs one after another through the same write transaction. After a successful run
 * the list is opened again in mode "B", with the conditions that applyModeB takes from the target
 * fields.
 */
#include "production/jobs/TR137P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/run/BulkRun.h"
#include "master/ClientUi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR137F);

TTR137F::TTR137F(QWidget *parent) : TJobBulkFrame(parent, S("광고주/브랜드 변경(TR137F)"), false, S("광고주 브랜드 변경 현황"))
{
    auto *h = new QHBoxLayout(ChangeGroup);
    ac_clcd2 = ClientUi::edit(ChangeGroup, QStringLiteral("ac_clcd2"), 5);
    ac_clnm2 = ClientUi::edit(ChangeGroup, QStringLiteral("ac_clnm2"));
    ac_brcd2 = ClientUi::edit(ChangeGroup, QStringLiteral("ac_brcd2"), 3);
    ac_brnm2 = ClientUi::edit(ChangeGroup, QStringLiteral("ac_brnm2"));
    ac_clcd2->setFixedWidth(55);
    ac_brcd2->setFixedWidth(55);
    for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(S("변경광고주"), ChangeGroup), ac_clcd2, ac_clnm2,
                                                       new QLabel(S("변경브랜드"), ChangeGroup), ac_brcd2, ac_brnm2, ProcessBTN})
        h->addWidget(w);
    h->addStretch(1);
    // The trailing 1 matches the last digit of VCLCD1 and VBRCD1, the replies that ReceiveMsg puts
    // into the target fields.
    connect(ac_clcd2, &QLineEdit::returnPressed, this, [this] { enterClient(ac_clcd2, ac_clnm2, ac_brcd2, 1); });
    connect(ac_brcd2, &QLineEdit::returnPressed, this, [this] { enterBrand(ac_clcd2, ac_brcd2, ac_brnm2, ProcessBTN, 1); });
    ac_tpcd->setFocus();
}

void TTR137F::ReceiveMsg(const QString &code, TValueList &params)
{
    auto v = [&](const char *n) { return params.Values(QString::fromLatin1(n)); };
    // The screen answers no toolbar message; its own buttons do the work.
    if (code == QLatin1String("VCLCD1")) {
        ac_clcd2->setText(v("CLCD"));
        ac_clnm2->setText(v("CLNM"));
    } else if (code == QLatin1String("VBRCD1")) {
        ac_brcd2->setText(v("BRCD"));
        ac_brnm2->setText(v("BRNM"));
    } else if (code != QLatin1String("BTNREFRESH")) {
        TJobBulkFrame::ReceiveMsg(code, params);
    }
}

void TTR137F::applyModeB(JobBulkChange::TFilter &f) const
{
    // Client and brand come from the target fields, because after the change the jobs are found
    // under their new codes. The other conditions stay those of the frame's own fields.
    f.clcd = ac_clcd2->text();
    f.brcd = ac_brcd2->text();
    f.bncd = ac_bncd->text();
    f.tmcd = ac_tmcd->text();
    f.sabn = ac_sabn->text();
}

void TTR137F::ProcessBTNClick()
{
    if (!BulkRun::saveAllowed(className()) || !commonChecks())
        return;
    const QString clcd = ac_clcd2->text().trimmed(), brcd = ac_brcd2->text().trimmed();
    // Nothing to write at all: refused here rather than failing in the database.
    if (clcd.isEmpty() && brcd.isEmpty()) {
        TfrmRs::Info(S("변경 할 광고주코드와 브랜드코드를 기록해 주세요.!!"));
        ac_clcd2->setFocus();
        return;
    }
    if (clcd.isEmpty()) {
        TfrmRs::Info(S("브랜드코드가 있으면 광고주코드도 있어야 합니다.!!"));
        return;
    }
    if (brcd.isEmpty()) {
        TfrmRs::Info(S("변경 브랜드코드가 없습니다 광고주 코드만 변경하면 맞지 않은 브랜드가 될 수 있습니다."));
        return;
    }
    // The ticks are read once, before the question, so the number asked about and the jobs written
    // come from the same list.
    const QStringList jobs = tickedJobs();
    BulkRun::TOptions options;
    options.question = S("Check한 Job NO 데이터 ") + QString::number(jobs.size()) + S("건을 변경 하시겠습니까 ?");
    options.stage = S("광고주 브랜드를 변경고 있습니다.!!");
    if (BulkRun::run(options, [&](TWriteTx &tx, const BulkRun::TProgress &progress) {
            for (int i = 0; i < jobs.size(); ++i) {
                // Progress is reported before each job: with 4 jobs it gives 0, 25, 50 and 75.
                progress(i * 100 / int(jobs.size()));
                JobBulkChange::UpdateJobClient(tx, jobs[i], clcd, brcd);
            }
        }))
        OpenJobList(QStringLiteral("B"));
}
