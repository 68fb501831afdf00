/*
 * Shows the logged-in employee his own rights: identity boxes, one pair of check boxes per module
 * and a grid of screens. The constructor builds the widgets and restores the grid layout but reads
 * no rights. The first real show event runs Fill, which takes the identity from the session, the
 * check boxes from SystemRights and the grid rows from RightsViews. ReceiveMsg handles the refresh
 * and Excel codes, and the destructor saves the grid layout again.
 */
#include "system/AD404P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "system/RightsViews.h"
#include "system/SystemRights.h"
#include "system/SystemUi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD404F);

namespace {
// The position is the module index shared with CB_vis, CB_man and the visible and manages arrays
// read in Fill, so a reordering here would label the boxes wrongly.
const char *const kAd404Modules[8] = {"제작", "매체", "경비관리", "코드", "인사", "회계", "온라인", "버스광고"};
} // namespace

TAD404F::TAD404F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("권한보기(AD404F)"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    root->addLayout(top);

    auto *staffBox = new QGroupBox(QStringLiteral("직원정보"), this);
    auto *sg = new QGridLayout(staffBox);
    ac_sabn = SystemUi::lineEdit(staffBox, "ac_sabn", true);
    ac_name = SystemUi::lineEdit(staffBox, "ac_name", true);
    ac_tmcd = SystemUi::lineEdit(staffBox, "ac_tmcd", true);
    ac_tmnm = SystemUi::lineEdit(staffBox, "ac_tmnm", true);
    ac_jicw = SystemUi::lineEdit(staffBox, "ac_jicw", true);
    ac_tmcd->setMaximumWidth(60);
    sg->addWidget(new QLabel(QStringLiteral("사번"), staffBox), 0, 0);
    sg->addWidget(ac_sabn, 0, 1, 1, 2);
    sg->addWidget(new QLabel(QStringLiteral("성명"), staffBox), 1, 0);
    sg->addWidget(ac_name, 1, 1, 1, 2);
    sg->addWidget(new QLabel(QStringLiteral("팀  명"), staffBox), 2, 0);
    sg->addWidget(ac_tmcd, 2, 1);
    sg->addWidget(ac_tmnm, 2, 2);
    sg->addWidget(new QLabel(QStringLiteral("직위"), staffBox), 3, 0);
    sg->addWidget(ac_jicw, 3, 1, 1, 2);
    top->addWidget(staffBox, 2);

    auto *menuBox = new QGroupBox(QStringLiteral("영역 권한"), this);
    auto *mg = new QGridLayout(menuBox);
    CB_all = SystemUi::checkBox(menuBox, "CB_all", QStringLiteral("총관리자"));
    mg->addWidget(CB_all, 0, 0);
    // Modules fill two blocks of four rows, each block two columns wide. Module 5 lands in row 1 +
    // 5 % 4 = 2, with its visibility box in column (5 / 4) * 2 = 2 and its manager box in column
    // 3.
    for (int i = 0; i < 8; ++i) {
        CB_vis[i] = SystemUi::checkBox(menuBox, "CB_vis", QString::fromUtf8(kAd404Modules[i]));
        CB_man[i] = SystemUi::checkBox(menuBox, "CB_man", QStringLiteral("관리자"));
        // Replaces the name shared by all eight boxes with a unique one, CB_vis0 to CB_vis7, so
        // that a lookup by object name finds one box.
        CB_vis[i]->setObjectName(QStringLiteral("CB_vis%1").arg(i));
        CB_man[i]->setObjectName(QStringLiteral("CB_man%1").arg(i));
        mg->addWidget(CB_vis[i], 1 + i % 4, (i / 4) * 2);
        mg->addWidget(CB_man[i], 1 + i % 4, (i / 4) * 2 + 1);
    }
    CB_can = SystemUi::checkBox(menuBox, "CB_can", QStringLiteral("사용불가"));
    mg->addWidget(CB_can, 0, 2);
    // Read-only boxes: the view shows the rights, it never changes them.
    for (QCheckBox *b : menuBox->findChildren<QCheckBox *>()) {
        // Mouse events pass through and Tab skips the boxes, yet they stay enabled and are not
        // drawn grey. The loop covers the check boxes that exist in menuBox by now, so it has to
        // follow their creation.
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setFocusPolicy(Qt::NoFocus);
    }
    top->addWidget(menuBox, 3);

    auto *gridBox = new QGroupBox(QStringLiteral("폼 권한"), this);
    auto *gl = new QVBoxLayout(gridBox);
    View1 = new TGridView(gridBox);
    View1->setObjectName(QStringLiteral("View1"));
    QList<TGridColumn> cols = {TGridColumn::hidden(QStringLiteral("SABN")), TGridColumn::text(QStringLiteral("NAME"), QStringLiteral("성명"), 70),
                               TGridColumn::text(QStringLiteral("KUNM"), QStringLiteral("구분"), 60),
                               TGridColumn::text(QStringLiteral("FMNM"), QStringLiteral("폼이름"), 80),
                               TGridColumn::text(QStringLiteral("TITL"), QStringLiteral("타이틀"), 200)};
    cols << SystemUi::markColumns()
         << QList<TGridColumn>{TGridColumn::hidden(QStringLiteral("KUBN")), TGridColumn::hidden(QStringLiteral("FMID")),
                               TGridColumn::hidden(QStringLiteral("SKIL"))}
         << SystemUi::rawFlagColumns();
    View1->setColumns(cols);
    gl->addWidget(View1);
    root->addWidget(gridBox, 1);

    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});
}

// The grid is a child widget and is deleted later, by the QWidget base destructor, so it can still
// be read here.
TAD404F::~TAD404F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

void TAD404F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimised window is
    // restored. The flag is set before Fill, so a refused or failed fill is not repeated at the
    // next show.
    if (m_filled || event->spontaneous())
        return;
    m_filled = true;
    Fill();
}

bool TAD404F::Fill()
{
    const TPublicVar &pv = PublicVar();
    const RightsViews::TViewer viewer = RightsViews::TViewer::current();
    if (!viewer.applies) {
        TfrmRs::Info(QStringLiteral("[권한사용안함]으로 Setting되었습니다. 보여줄 권한이 없습니다!"));
        return false;
    }
    ac_sabn->setText(pv.SessionSabn);
    ac_name->setText(pv.SessionUserName);
    ac_tmcd->setText(pv.SessionTmcd);
    ac_tmnm->setText(pv.SessionTmnm);
    ac_jicw->setText(pv.SessionJobTitle);
    // The identity boxes are already set from the session by now, so they stay filled even when
    // this read fails.
    return SystemUi::guardedRead({View1}, [&] {
        const SystemRights::THolder h = SystemRights::readHolder(pv.SessionSabn);
        CB_all->setChecked(h.pow);
        CB_can->setChecked(h.can);
        for (int i = 0; i < 8; ++i) {
            CB_vis[i]->setChecked(h.visible[i]);
            CB_man[i]->setChecked(h.manages[i]);
        }
        QSqlQuery q = RightsViews::ownRightRows(viewer);
        // The named object lives until the lambda ends and so spans loadQuery; an unnamed
        // temporary would be gone before the rows are loaded.
        const TGridUpdate held(View1);
        View1->loadQuery(q);
        CB_can->setFocus();
    });
}

void TAD404F::ReceiveMsg(const QString &code, TValueList &params)
{
    Q_UNUSED(params)
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 0, 0, 1);
    } else if (code == QLatin1String("EXCEL")) {
        // Index 5 is the sixth flag, the only one set here and in the BtnShow call above; the two
        // places have to agree on it.
        if (SystemUi::buttonAllowed(QStringLiteral("AD404F"), {0, 0, 0, 0, 0, 1}, 5))
            SystemUi::exportGrid(View1, ac_name->text() + QStringLiteral(" 권한 현황"));
    }
}
