/*
 * Shows the jobs of one team for a typed month in the upper part of a splitter and, for the job
 * clicked there, its settlement lines below. The team starts as the session's own and can be
 * replaced through a name lookup or a VSANM0 message; neither reloads the list, which happens on
 * Enter in the month box. TeamSettlement supplies both queries and a finishing pass that runs on
 * the grid after loading. The lines are cleared whenever a new job list is requested or another
 * person is entered, so they do not stay behind under a different team or month.
 */
#include "production/settlement/Tr142P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/report/TypedPeriod.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/StaffUi.h"
#include "production/PrintCommon.h"
#include "production/settlement/TeamSettlement.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTr142F);

namespace {
// Loading, the grid menu and saving must all be given the same stamp, which is why it is kept in
// one place.
const QString kTr142LayoutStamp = QStringLiteral("20211103");
} // namespace

TTr142F::TTr142F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("본인팀 정산서조회(Tr142F)"));
    auto *root = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto box = [this](const char *name, int maxLen, int width) { return ProductionBoxes::comboBox(this, name, maxLen, width, this); };
    ac_tpcd = box("ac_tpcd", 1, 45);
    ac_tpcd->setToolTip(S("T는 전체조회"));
    ac_tpcd->setEditText(QStringLiteral("G"));
    ac_year = box("ac_year", 4, 65);
    ac_mnth = box("ac_mnth", 2, 45);
    ac_ilno = ClientUi::edit(this, QStringLiteral("ac_ilno"), 3, 0, 1);
    // Not typed by the user: View2CellClick fills it with the serial of the clicked job.
    ac_ilno->setEnabled(false);
    ac_ilno->setFixedWidth(45);
    ac_bncd = ClientUi::edit(this, QStringLiteral("ac_bncd"), 4, 0, 1);
    ac_tmcd = ClientUi::edit(this, QStringLiteral("ac_tmcd"), 4, 0, 1);
    ac_tmnm = ClientUi::edit(this, QStringLiteral("ac_tmnm"), 0, 0, 1);
    // The team boxes are closed to typing, so the codes OpenTeamJobList searches with come from
    // the session, the name lookup or a message.
    for (QLineEdit *e : {ac_bncd, ac_tmcd, ac_tmnm})
        e->setEnabled(false);
    ac_bncd->setFixedWidth(50);
    ac_tmcd->setFixedWidth(50);
    ac_name = ClientUi::edit(this, QStringLiteral("ac_name"), 0, 0, 1);
    // Label and name box share this parent so that one setVisible call hides or shows both.
    NameItem = new QWidget(this);
    auto *nl = new QHBoxLayout(NameItem);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->addWidget(new QLabel(S("성명"), NameItem));
    ac_name->setParent(NameItem);
    nl->addWidget(ac_name);
    for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(S("JOB NO"), this), ac_tpcd, ac_year, ac_mnth, ac_ilno,
                                                       new QLabel(S("팀 명"), this), ac_bncd, ac_tmcd, ac_tmnm, NameItem})
        bar->addWidget(w);
    bar->addStretch(1);
    root->addLayout(bar);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    View2 = new TGridView(split);
    View2->setObjectName(QStringLiteral("View2"));
    auto t = [](const char *f, const char *c, int w) { return TGridColumn::text(QString::fromLatin1(f), S(c), w); };
    auto amount = [](const char *f, const char *c, const char *fmt = "###,###") {
        return TGridColumn::number(QString::fromLatin1(f), S(c), QString::fromLatin1(fmt), 90);
    };
    TGridColumn jbdt = t("JBDT", "JBDT", 10), jsdt = t("JSDT", "JSDT", 10);
    // Visibility has to be set before setColumns, which receives copies; changing these locals
    // afterwards would not reach the grid.
    jbdt.visible = jsdt.visible = false;
    View2->setColumns({t("JOBNO", "JOB NO", 100), t("CLNM", "광고주명", 110), t("BRNM", "브랜드", 100), t("SJNM", "소재명", 110),
                       t("DESCR", "건    명", 150), t("AENM", "기획담당", 70), t("JUNG", "정", 22), t("WAN", "완", 22), t("HWAK", "확", 22),
                       t("CHNG", "청", 22), amount("GJM3", "견적금액"), amount("CGMT", "청구금액"), amount("WJMT", "외주금액"),
                       amount("NSMT", "내수금액"), amount("NSYL", "내수율", "###.##"), jbdt, jsdt});
    View1 = new TGridView(split);
    View1->setObjectName(QStringLiteral("View1"));
    // Adds a summed footer to a number column, which the amount helper for the job grid does not.
    auto money = [](const char *f, const char *c) {
        TGridColumn col = TGridColumn::number(QString::fromLatin1(f), S(c), QStringLiteral(",##0"));
        col.footer = TGridSummary::Sum;
        col.footerFormat = QStringLiteral("###,###");
        return col;
    };
    // The footers sum only the lines with a vendor.
    TGridColumn amnt = money("AMNT", "금액"), gimt = money("GIMT", "정산합계");
    amnt.hint = gimt.hint = S("거래처 합산금액");
    TGridColumn sndt = t("SNDT", "선급일", 80), clcd = t("CLCD", "CLCD", 40), segm = t("SEGM", "세", 24), youl = t("YOUL", "YOUL", 40);
    sndt.visible = clcd.visible = segm.visible = youl.visible = false;
    View1->setColumns({TGridColumn::number(QStringLiteral("SU"), QStringLiteral("No"), QStringLiteral("0"), 36), t("JOBNO", "JOB NO", 100),
                       t("CODE", "CODE", 45), t("ILNO", "ILNO", 36), t("HMNM", "항목명", 100), t("JYMD", "작성일", 80), t("DESCR", "내용", 170),
                       TGridColumn::number(QStringLiteral("SRNG"), S("수량"), QStringLiteral(",###.##;-,###.##;"), 50),
                       TGridColumn::number(QStringLiteral("DNKA"), S("단가"), QStringLiteral(",##0")), amnt,
                       t("VTKB", "V", 24), money("VAMT", "부가/원천세"), money("JUMT", "주민세"), gimt, sndt,
                       t("CLNM", "거래처명", 110), t("SANM", "입력자", 60), t("JSNM", "완료자", 60), clcd, segm, youl,
                       t("JIGB", "지급구분", 60)});
    root->addWidget(split, 1);
    // Comes after both setColumns calls, so the columns already exist when a stored layout is
    // applied to them.
    TPublicFUNC::LoadGridLayouts(this, {View1, View2}, kTr142LayoutStamp);
    TPublicFUNC::AddGridInitMenu(this, {View1, View2}, kTr142LayoutStamp);

    const TPublicVar &pv = PublicVar();
    ac_bncd->setText(pv.SessionBncd);
    ac_tmcd->setText(pv.SessionTmcd);
    ac_tmnm->setText(pv.SessionTmnm);
    // Another team's settlements are for administrators and the production managers.
    NameItem->setVisible(pv.SessionLevel == QLatin1String("A") || pv.SessionTrm == QLatin1String("trm"));

    // View1 is cleared here because OpenTeamJobList touches only the job grid; without this the
    // old job's lines would stay under the new list.
    Keys::enter(ac_mnth, [this] {
        THelp::focusNext(ac_mnth);
        View1->clear();
        OpenTeamJobList();
    });
    // textEdited fires for typing but not for setText. Once the name is changed the team codes are
    // empty, so OpenTeamJobList refuses to search until a lookup or message fills them again.
    connect(ac_name, &QLineEdit::textEdited, this, [this] {
        View1->clear();
        View2->clear();
        for (QLineEdit *e : {ac_bncd, ac_tmcd, ac_tmnm})
            e->clear();
    });
    connect(ac_name, &QLineEdit::returnPressed, this, [this] { ac_nameEnter(); });
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { View2CellClick(rec); });
    ac_tpcd->setFocus();
}

// The grids are child widgets, destroyed only later by the QWidget base destructor, so they can
// still be read here.
TTr142F::~TTr142F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}, kTr142LayoutStamp); }

// The combo boxes get their choices when focus arrives, not in the constructor. The base class
// decides the return value, so the focus event goes on as usual.
bool TTr142F::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::FocusIn)
        ProductionBoxes::FillOnFocus(obj, {{ac_tpcd}, {ac_year}, {ac_mnth}});
    return TMsgForm::eventFilter(obj, ev);
}

// VSANM0 delivers a chosen person's team and division codes. It only fills the boxes; the jobs are
// listed at the next Enter in the month box.
void TTr142F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 0, 0, 0);
    } else if (code == QLatin1String("VSANM0")) {
        ac_tmcd->setText(params.Values(QStringLiteral("TMCD")));
        ac_tmnm->setText(params.Values(QStringLiteral("TMNM")));
        ac_bncd->setText(params.Values(QStringLiteral("BNCD")));
    }
}

// Needs both the division and the team code. A missing code leaves the present list standing,
// whereas an unreadable month or a database error empties it.
void TTr142F::OpenTeamJobList()
{
    if (ac_bncd->text().isEmpty()) {
        TfrmRs::Info(S("본부코드가 없습니다"));
        return;
    }
    if (ac_tmcd->text().isEmpty()) {
        TfrmRs::Info(S("팀코드가 없습니다"));
        return;
    }
    // The month read as numbers ("3" is March); boxes that hold none list nothing and say so.
    const auto month = TypedPeriod::read(ac_year->currentText(), ac_mnth->currentText());
    if (!month) {
        View2->clear();
        TfrmRs::Info(TypedPeriod::refusal());
        return;
    }
    // The key is cut after its fourth character: 202103 gives 2021 as the year and 03 as the
    // month.
    const QString yymm = TypedPeriod::key(*month);
    View2->clear();
    try {
        QSqlQuery q = TeamSettlement::TeamJobs(ac_tpcd->currentText(), yymm.left(4), yymm.mid(4), ac_bncd->text(), ac_tmcd->text());
        View2->loadQuery(q);
        TeamSettlement::FinishJobs(View2);
    } catch (const TDbError &e) {
        // Drops rows that may have been loaded before the error, so a partial list is not taken
        // for a full one.
        View2->clear();
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

// Cuts the displayed number by fixed positions, skipping the characters at 1, 6 and 9:
// G-2021-03-015 gives G, 2021, 03 and 015, joined to the key G202103015. A change to the display
// format would break this.
void TTr142F::View2CellClick(int record)
{
    View1->clear();
    const QString j = View2->value(record, QStringLiteral("JOBNO")).toString();
    // These are also the search boxes, so the next Enter in the month box searches by the clicked
    // job's type and month. After a list made with T, clicking a G job narrows that next search to
    // G.
    ac_tpcd->setEditText(j.mid(0, 1));
    ac_year->setEditText(j.mid(2, 4));
    ac_mnth->setEditText(j.mid(7, 2));
    ac_ilno->setText(j.mid(10, 3));
    const QString krno = j.mid(0, 1) + j.mid(2, 4) + j.mid(7, 2) + j.mid(10, 3);
    View1->clear();
    try {
        QSqlQuery q = TeamSettlement::Lines(krno);
        View1->loadQuery(q);
        TeamSettlement::FinishLines(View1, krno);
    } catch (const TDbError &e) {
        View1->clear();
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

// An empty name opens the staff popup, otherwise the name is looked up directly. A database error
// returns early and leaves both grids alone.
void TTr142F::ac_nameEnter()
{
    const QString name = ac_name->text().trimmed();
    if (name.isEmpty()) {
        StaffUi::openPopup(QStringLiteral("TSRnameF"), className(), 0);
    } else {
        try {
            TPublicFUNC::Get_sanm(name, className(), 0);
        } catch (const TDbError &e) {
            TfrmRs::Error(S("처리실패.\r\r") + e.message);
            return;
        }
        // Get_sanm's answer is read from the shared PublicVar object, so this has to follow the
        // call. Only a single match is taken over; with none or several the team boxes stay as
        // they are.
        const TPublicVar &pv = PublicVar();
        if (pv.SanmCount == 1) {
            ac_bncd->setText(pv.EmpRet[3]);
            ac_tmcd->setText(pv.EmpRet[4]);
            ac_tmnm->setText(pv.EmpRet[6]);
        }
    }
    // Runs even when no person was settled on, as the listed jobs may no longer belong to the team
    // in the boxes.
    View1->clear();
    View2->clear();
}
