/*
 * Gives one employee the same rights as another, replacing his own. A click in the staff list
 * fills the boxes of the existing holder and loads his screen rights into the grid. The new holder
 * comes from a name look-up or from a VSANM0 message, and both ways end in newHolderFound, which
 * marks him as loaded. ExecBtnClick accepts only a loaded new holder, counts the rights to copy,
 * asks, and copies them in one write run.
 */
#include "system/AD415P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/run/BulkRun.h"
#include "master/StaffUi.h"
#include "system/RightsViews.h"
#include "system/StaffList.h"
#include "system/SystemRights.h"
#include "system/SystemUi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD415F);

TAD415F::TAD415F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("동일 권한부여(AD415F)"));
    auto *root = new QHBoxLayout(this);

    auto *staffBox = new QGroupBox(QStringLiteral("인사조회"), this);
    auto *sl = new QVBoxLayout(staffBox);
    staff = new TStaffList(StaffList::TExtra::Rights, staffBox);
    sl->addWidget(staff);
    root->addWidget(staffBox, 2);

    auto *right = new QVBoxLayout;
    root->addLayout(right, 3);
    auto *oldBox = new QGroupBox(QStringLiteral("기존 권한자 정보"), this);
    auto *og = new QGridLayout(oldBox);
    ac_sabn = SystemUi::lineEdit(oldBox, "ac_sabn", true);
    ac_name = SystemUi::lineEdit(oldBox, "ac_name", true);
    ac_tmcd = SystemUi::lineEdit(oldBox, "ac_tmcd", true);
    ac_tmnm = SystemUi::lineEdit(oldBox, "ac_tmnm", true);
    ac_tmcd->setMaximumWidth(60);
    og->addWidget(new QLabel(QStringLiteral("사번"), oldBox), 0, 0);
    og->addWidget(ac_sabn, 0, 1);
    og->addWidget(new QLabel(QStringLiteral("성명"), oldBox), 0, 2);
    og->addWidget(ac_name, 0, 3);
    og->addWidget(new QLabel(QStringLiteral("팀  명"), oldBox), 1, 0);
    og->addWidget(ac_tmcd, 1, 1);
    og->addWidget(ac_tmnm, 1, 2, 1, 2);
    right->addWidget(oldBox);

    auto *newBox = new QGroupBox(QStringLiteral("신규 권한자"), this);
    auto *ng = new QGridLayout(newBox);
    ac_nname = SystemUi::lineEdit(newBox, "ac_nname", false, 20);
    StaffUi::hangulField(ac_nname);
    ac_nsabn = SystemUi::lineEdit(newBox, "ac_nsabn", true);
    ac_ntmcd = SystemUi::lineEdit(newBox, "ac_ntmcd", true);
    ac_ntmnm = SystemUi::lineEdit(newBox, "ac_ntmnm", true);
    ac_nbncd = SystemUi::lineEdit(newBox, "ac_nbncd", true);
    ac_ntmcd->setMaximumWidth(60);
    ac_nbncd->setMaximumWidth(60);
    ExecBtn = new QPushButton(QStringLiteral("등록"), newBox);
    ng->addWidget(new QLabel(QStringLiteral("성명"), newBox), 0, 0);
    ng->addWidget(ac_nname, 0, 1);
    ng->addWidget(ac_nsabn, 0, 2);
    ng->addWidget(ExecBtn, 0, 3);
    ng->addWidget(new QLabel(QStringLiteral("팀  명"), newBox), 1, 0);
    ng->addWidget(ac_ntmcd, 1, 1);
    ng->addWidget(ac_ntmnm, 1, 2);
    ng->addWidget(ac_nbncd, 1, 3);
    right->addWidget(newBox);
    right->addWidget(new QLabel(QStringLiteral("※ 현재 권한이 있으면 모두 삭제 되고 [기존권한자]의 권한이 부여 됩니다 "), this));

    auto *rightsBox = new QGroupBox(QStringLiteral("기존 권한자 권한"), this);
    auto *rl = new QVBoxLayout(rightsBox);
    View2 = new TGridView(rightsBox);
    View2->setObjectName(QStringLiteral("View2"));
    QList<TGridColumn> cols = {TGridColumn::tick(), TGridColumn::text(QStringLiteral("NAME"), QStringLiteral("성명"), 70),
                               TGridColumn::text(QStringLiteral("KUNM"), QStringLiteral("구분"), 60)};
    TGridColumn fmnm = TGridColumn::text(QStringLiteral("FMNM"), QStringLiteral("폼이름"), 80);
    fmnm.footer = TGridSummary::Count;
    fmnm.footerFormat = QStringLiteral(",###");
    cols << fmnm << TGridColumn::text(QStringLiteral("TITL"), QStringLiteral("타이틀"), 180);
    cols << SystemUi::markColumns() << QList<TGridColumn>{TGridColumn::hidden(QStringLiteral("SABN")), TGridColumn::hidden(QStringLiteral("KUBN"))}
         << SystemUi::rawFlagColumns();
    View2->setColumns(cols);
    rl->addWidget(View2);
    right->addWidget(rightsBox, 1);

    m_newHolder = new TLoadedKey(this);
    // Only the name is watched, so it is also value(0), which ExecBtnClick puts into its question.
    m_newHolder->watch({ac_nname});
    // A name typed over the looked-up one names nobody yet: the number, team and division
    // of the earlier holder go with it, so "등록" can never give rights to him.
    connect(m_newHolder, &TLoadedKey::dropped, this, [this] {
        for (QLineEdit *e : {ac_nsabn, ac_ntmcd, ac_ntmnm, ac_nbncd})
            e->clear();
    });

    connect(staff, &TStaffList::employeeClicked, this, &TAD415F::StaffClick);
    connect(ac_nname, &QLineEdit::returnPressed, this, &TAD415F::NewHolderEnter);
    connect(ExecBtn, &QPushButton::clicked, this, &TAD415F::ExecBtnClick);

    // This comes after both grids have been built with their columns. The destructor saves the
    // same two grids, so a grid added here belongs there as well.
    TPublicFUNC::LoadGridLayouts(this, {staff->grid, View2});
    TPublicFUNC::AddGridInitMenu(this, {staff->grid, View2});
}

// The destructor's body runs before Qt deletes the child widgets, so both grids still exist while
// their layouts are saved.
TAD415F::~TAD415F() { TPublicFUNC::SaveGridLayouts(this, {staff->grid, View2}); }

void TAD415F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Together with m_shown this limits the check below to the first real opening of
    // the form.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    // Starts as true, so if the setting cannot be read the user is not told that it is switched
    // off.
    bool applies = true;
    SystemUi::guarded([&] { applies = Rights::powerApplies(); });
    if (!applies)
        TfrmRs::Info(QStringLiteral("System/환경설정에서  [권한적용]에 Check 하셔야 합니다."));
}

// Serves both holders: StaffClick passes the existing one, and ExecBtnClick passes the new one
// after the copy.
void TAD415F::loadRights(const QString &sabn)
{
    SystemUi::guardedRead({View2}, [&] {
        QSqlQuery q = SystemRights::screenRightRows(sabn);
        // The object lives to the end of the block, so it covers both the loading and the marking
        // of the flags.
        const TGridUpdate held(View2);
        View2->loadQuery(q);
        SystemUi::markFlags(View2, QStringLiteral("○"));
    });
}

void TAD415F::StaffClick(int record)
{
    if (record < 0)
        return;
    ac_sabn->setText(staff->sabnAt(record));
    ac_name->setText(staff->nameAt(record));
    ac_tmcd->setText(staff->grid->value(record, QStringLiteral("TMCD")).toString().trimmed());
    ac_tmnm->setText(staff->grid->value(record, QStringLiteral("TMNM")).toString().trimmed());
    // The rights are read with the number just put into the box, so the box and the grid refer to
    // the same employee.
    loadRights(ac_sabn->text());
}

void TAD415F::NewHolderEnter()
{
    // A new name names a new holder: what was filled for the old one goes first.
    for (QLineEdit *e : {ac_nsabn, ac_ntmcd, ac_ntmnm, ac_nbncd})
        e->clear();
    // The boxes are emptied and the old holder forgotten before the look-up starts. A number found
    // in ac_nsabn afterwards can therefore only come from this look-up.
    m_newHolder->clear();
    SystemUi::guarded([this] {
        StaffUi::employeeEnter(this, {ac_nname, ac_nsabn, ac_nbncd, ac_ntmcd, ac_ntmnm});
    });
    // Called whatever the look-up did, because newHolderFound judges success by the number box
    // alone.
    newHolderFound();
}

void TAD415F::newHolderFound()
{
    // An empty number means that nobody was found or chosen. The holder then stays unloaded and
    // ExecBtnClick will refuse to run.
    if (ac_nsabn->text().trimmed().isEmpty())
        return;
    // Has to come after the name box is filled, since the name it shows now is the one that later
    // typing is compared with.
    m_newHolder->load();
    ExecBtn->setFocus();
}

void TAD415F::ExecBtnClick()
{
    // The new holder is the employee the look-up gave, named in the question as it gave him.
    const QString from = ac_sabn->text().trimmed();
    // A number counts only while the holder is loaded. Otherwise it is taken as empty, and the
    // check below asks the user to choose somebody.
    const QString to = m_newHolder->isLoaded() ? ac_nsabn->text().trimmed() : QString();
    const QString toName = m_newHolder->value(0);
    if (from.isEmpty()) {
        TfrmRs::Info(QStringLiteral("기존 권한자 사원번호가 없습니다. 왼편 인사조회 Grid에서 클릭 해 주세요 !!"));
        return;
    }
    if (to.isEmpty()) {
        TfrmRs::Info(QStringLiteral("신규 권한자 사원번호가 없습니다. 선택 해 주세요 !!"));
        return;
    }
    // The copy replaces the rights of the receiver, so the giver and the receiver must be two
    // different employees.
    if (from == to) {
        TfrmRs::Info(RightsViews::msgSameHolder());
        return;
    }
    int n = 0;
    // If the count cannot be read, n would still be 0 and the message about missing rights would
    // be misleading, so the method ends here.
    if (!SystemUi::guarded([&] { n = RightsViews::screenRightCount(from); }))
        return;
    // With nothing to copy, the run would only take away what the new holder has, so it stops
    // before the question.
    if (n == 0) {
        TfrmRs::Info(RightsViews::msgNoRightsToCopy());
        return;
    }
    BulkRun::TOptions opt;
    // With 12 rights the question names the existing holder, the number 12 and the new holder, so
    // the user can check the direction of the copy before he agrees.
    opt.question = ac_name->text() + QStringLiteral("님의 권한 ") + QString::number(n) + QStringLiteral(" 건과 같은 권한을  \r\n") +
                   toName + QStringLiteral("님에게 부여 하시겠습니까? ");
    opt.stage = QStringLiteral("권한 부여 중");
    opt.done = QStringLiteral("처리 되었습니다.");
    // Both numbers were read before the question was shown, so the copy works with the employees
    // who were checked above. If the run returns false, the grid keeps what it shows.
    if (!BulkRun::run(opt, [&](TWriteTx &tx, const BulkRun::TProgress &) { RightsViews::copyRights(tx, from, to); }))
        return;
    // The grid now shows the rights of the new holder as read back from the database, while the
    // upper boxes still name the existing one.
    loadRights(to);
}

void TAD415F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 0, 0, 0);
    } else if (code == QLatin1String("CANCEL")) {
        // The loaded state goes together with the boxes, so no new holder is left over for a later
        // click on the button.
        m_newHolder->clear();
        for (QLineEdit *e : {ac_sabn, ac_name, ac_tmcd, ac_tmnm, ac_nname, ac_nsabn, ac_ntmcd, ac_ntmnm, ac_nbncd})
            e->clear();
        View2->clear();
    } else if (code == QLatin1String("VSANM0")) {
        // The earlier holder is forgotten before the boxes change, and newHolderFound comes last
        // because it needs the new number and name in place. A message with an empty SABN leaves
        // the holder unloaded.
        m_newHolder->clear();
        ac_nname->setText(params.Values(QStringLiteral("SANM")));
        ac_nsabn->setText(params.Values(QStringLiteral("SABN")));
        ac_ntmcd->setText(params.Values(QStringLiteral("TMCD")));
        ac_ntmnm->setText(params.Values(QStringLiteral("TMNM")));
        ac_nbncd->setText(params.Values(QStringLiteral("BNCD")));
        newHolderFound();
    }
}
