#include "online/banner/ON280P.h"

#include "core/ClassRegistry.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON280F);

using namespace OnlineUi;
using namespace BannerPayColumns;

namespace {

QList<TGridColumn> rowColumns()
{
    TGridColumn ilno = text("ILNO", "ILNO", 40);
    ilno.footer = TGridSummary::Count;
    return {TGridColumn::tick(),          ilno,
            text("DTNO", "DTNO", 36),     text("YYMM", "적용년월", 64),
            text("KUBN_NM", "충전구분"),   text("MSNM", "가지급처", 100),
            text("IN_DESC", "내용", 150), amount("WJMT", "가지급(충전)금액"),
            amount("WJVT", "충(가)부가세"), text("JIDT", "가지급일", 80),
            text("IN_DESC2", "정산내용", 150), text("MSNM2", "정산처", 100),
            text("JIST2", "정산", 40),    amount("WJMT2", "정산금액"),
            amount("WJVT2", "정부가세"),  amount("HAP2", "정산합계"),
            text("JIDT2", "정산일", 80),  hidden("KUBN"),
            hidden("MSCD"),               hidden("INDT"),
            hidden("SEQN"),               hidden("MSCD2"),
            hidden("INDT2"),              hidden("TKEY")};
}

} // namespace

TON280F::TON280F(QWidget *parent) : TBannerPayScreen(Banner::TProjectListKind::ChargeCount, parent)
{
    setWindowTitle(QStringLiteral("배너 가지급정산출력(ON280F)"));
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);
    JSOK = box(nullptr, "JSOK", "정산OK");
    JSNO = box(nullptr, "JSNO", "정산 취소");
    cxButton1 = new QPushButton(QStringLiteral("처리"));
    cxButton1->setMaximumWidth(70);
    buildProjectSearch(split, QStringLiteral("가지급(충전) 건수"), {JSOK, JSNO, cxButton1});
    ac_prku->setEnabled(false);
    exclusive(JSOK, JSNO);

    auto *filters = new QGroupBox(split);
    auto *fl = new QHBoxLayout(filters);
    ac_sryy = combo(filters, "ac_sryy", {});
    ac_srmm = combo(filters, "ac_srmm", {});
    PeriodBoxes::limit(ac_sryy, ac_srmm);
    fillMonth(ac_srmm);
    ac_srmm->setCurrentIndex(-1);
    ac_srkb = combo(filters, "ac_srkb", {});
    ac_jsdt = dateBox(filters, "ac_jsdt");
    ac_frno = edit(filters, "ac_frno", 4);
    ac_tono = edit(filters, "ac_tono", 4);
    SearchBtn = new QPushButton(QStringLiteral("조회"), filters);
    SearchBtn->setMaximumWidth(70);
    line(fl, {{"적용년월", ac_sryy}, {"", ac_srmm}, {"지급구분", ac_srkb},
                              {"정산일", ac_jsdt}, {"일련번호", ac_frno}, {"~", ac_tono}, {"", SearchBtn}});

    View1 = new TGridView(split);
    View1->setObjectName("View1");
    View1->setColumns(rowColumns());
    split->setStretchFactor(2, 1);

    watchYears({ac_pryy, ac_sryy});
    watchKinds({ac_srkb});
    watchDates({ac_jsdt});
    connect(SearchBtn, &QPushButton::clicked, this, &TON280F::SettleSearch);
    connect(cxButton1, &QPushButton::clicked, this, &TON280F::cxButton1Click);
    onEnter(ac_pryy, [this] { Search_Project(); });
    onEnter(ac_prmm, [this] { Search_Project(); });
    onEnter(ac_clcd, [this] {
        if (clientEnter(this, ac_clcd, ac_clnm, 0, QStringLiteral("A")))
            ac_pryy->setFocus();
    });
    onEnter(ac_clnm, [this] { SelectTypedProject(); });
    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});
    ac_clcd->setFocus();
}

TON280F::~TON280F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

BannerPayment::TDocument TON280F::document()
{
    return {QStringLiteral("ON280FR"), QStringLiteral("가지급 정산 현황"), QStringLiteral("1H"), QStringLiteral("FR_ddnm")};
}

void TON280F::Select_Project(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    ac_prku->setText(QStringLiteral("P"));
    takeProject(record);
    SettleSearch();
}

void TON280F::projectDropped()
{
    View1->clear();
    m_rowsOpen = false;
}

void TON280F::SettleSearch()
{
    chooseTypedProject();
    BannerCharge::TStatementFilter f;
    f.prno = projectNo();
    f.year = ac_sryy->currentText().trimmed();
    f.month = ac_srmm->currentText().trimmed();
    f.kubn = ac_srkb->currentText().left(1).trimmed();
    f.jsdt = ac_jsdt->text();
    f.frno = ac_frno->text().trimmed();
    f.tono = ac_tono->text().trimmed();
    // A year or month typed that is none lists nothing and says so.
    if (!filterReads(f.year, f.month)) {
        m_rowsOpen = false;
        refuseMonth({View1}, ac_sryy, ac_srmm);
        return;
    }
    list(View1, [&] { return BannerCharge::statement(f); }, &m_rowsOpen);
}

void TON280F::Reactive()
{
    TPublicVar &v = PublicVar();
    bool numeric = false;
    v.CodeRet[1].toInt(&numeric);
    if (!numeric)
        v.CodeRet[1] = v.CodeRet[2] = v.CodeRet[3] = QString();
    const QString login = v.SessionLoginDate;
    ac_pryy->setCurrentText(v.CodeRet[1].isEmpty() ? login.left(4) : v.CodeRet[1]);
    ac_prmm->setCurrentText(v.CodeRet[2].isEmpty() ? login.mid(5, 2) : v.CodeRet[2]);
    Search_Project();
    ac_prno->setText(v.CodeRet[3]);
    // The project handed over is the chosen one only when the list holds it.
    if (projects().select(Banner::shownPrno(typedProjectNo())))
        takeProject(View2->focusedRecord());
    SettleSearch();
    ac_pryy->setFocus();
    ac_pryy->lineEdit()->selectAll();
}

void TON280F::cxButton1Click()
{
    QList<TTickedRow> listed;
    for (int r = 0; r < View1->rowCount(); ++r)
        listed.push_back({View1->value(r, "ILNO").toString(), View1->value(r, "DTNO").toString(), {}});
    Banner::TResult r;
    if (!read([&] { r = BannerCharge::stampStatement(projectNo(), JSOK->isChecked(), JSNO->isChecked(), m_rowsOpen, listed); }))
        return;
    showRefusal(this, r);
    if (r.outcome == Banner::TOutcome::Done || r.outcome == Banner::TOutcome::Failed) {
        Search_Project();
        projects().select(Banner::shownPrno(projectNo()));
        SettleSearch();
    }
}

void TON280F::DataPrint()
{
    if (!m_rowsOpen) {
        TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요.!!"));
        return;
    }
    printDocument(document(), View1, BannerCharge::statementFields());
}

void TON280F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vClear();
        TMbtn::vSet(2, 1);
        TMbtn::vSet(4, 1);
        TMbtn::vSet(5, 1);
        BtnShow(0, 0, 1, 0, 1, 1);
    } else if (code == QLatin1String("REACTIVE")) {
        Reactive();
    } else if (code == QLatin1String("CANCEL")) {
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 1);
        ac_prku->setText(QStringLiteral("P"));
        projects().close();
        View1->clear();
        m_rowsOpen = false;
        ac_pryy->setCurrentText(QString());
        ac_prmm->setCurrentText(QString());
        ac_prno->clear();
        ac_prmm->setFocus();
    } else if (code == QLatin1String("PRINT")) {
        DataPrint();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_rowsOpen)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("배너 충전(가지급) 정산현황"), QString());
        else
            TfrmRs::Info(Banner::msgNotListed());
    } else if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    }
}
