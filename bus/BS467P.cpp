/*
 * Searches bus postings by comparing their stored end date with a typed date, and lists the
 * matches. The constructor builds the filter box, the result grid and a memo that shows the SQL. A
 * search goes from cxButton1Click through filter() to BusStatus::endDatePostings, and its outcome
 * is kept in m_open, which ExportExcel later hands to exportGrid. ReceiveMsg takes the answer of
 * the route look-up and the refresh and Excel messages.
 */
#include "bus/BS467P.h"

#include "bus/BusStatus.h"
#include "bus/BusLoad.h"
#include "bus/BusUi.h"
#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS467F);

TBS467F::TBS467F(QWidget *parent) : TBusStatusView(parent)
{
    setWindowTitle(S("버스광고 종료일 현황(BS467F)"));
    auto *root = new QVBoxLayout(this);
    auto *box = new QGroupBox(S("조회조건"), this);
    auto *g = new QGridLayout(box);
    ac_endt = dateField(box, "ac_endt", 0);
    CB_stat = new QComboBox(box);
    CB_stat->setObjectName("CB_stat");
    // The item text itself goes into the filter as the operator, so changing it changes what the
    // query is given. "=" comes first and is therefore the initial choice.
    CB_stat->addItems({QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">")});
    CB_stat->setToolTip(S("두 종료일을 비교하여 조회 합니다"));
    ac_frdt = dateField(box, "ac_frdt", 0);
    ac_todt = dateField(box, "ac_todt", 0);
    ac_frdt->setToolTip(S("광고게첨 시작일"));
    ac_todt->setToolTip(S("광고게첨 종료일"));
    CB_adok = new QCheckBox(S("광고종료포함"), box);
    CB_adok->setObjectName("CB_adok");
    ac_mscd = BusUi::lineEdit(box, "ac_mscd", 5, 0, false);
    ac_msnm = BusUi::lineEdit(box, "ac_msnm", 0, 0);
    ac_msnm->setReadOnly(true);
    ac_nsno = BusUi::lineEdit(box, "ac_nsno", 20, 0);
    ac_bsku = new QComboBox(box);
    ac_bsku->setObjectName("ac_bsku");
    // The first item is empty, so an untouched box passes no bus kind. As with the operator, the
    // query gets the text shown, not an index.
    ac_bsku->addItems({QString(), S("시내버스"), S("마을버스"), S("학원버스"), S("광역버스"), S("시외버스"), S("고속버스")});
    cxButton1 = new QPushButton(S("조회"), box);
    cxButton1->setToolTip(S("종료일에 광고가 종료되는 버스를 조회 합니다"));
    // Fixed text for the left side of the comparison. The row reads as stored end date, operator,
    // typed date.
    auto *dbLabel = new QLineEdit(S("DataBase 종료일"), box);
    dbLabel->setReadOnly(true);
    BusUi::addRow(g, 0, 0, S("종료일"), BusUi::row(box, {dbLabel, CB_stat, ac_endt}));
    BusUi::addRow(g, 0, 1, S("조회기간"), BusUi::row(box, {ac_frdt, new QLabel(QStringLiteral("~"), box), ac_todt}));
    g->addWidget(CB_adok, 0, 4);
    BusUi::addRow(g, 1, 0, S("운수회사"), BusUi::row(box, {ac_mscd, ac_msnm}));
    BusUi::addRow(g, 1, 1, S("노선번호"), ac_nsno);
    BusUi::addRow(g, 1, 2, S("운행구분"), BusUi::row(box, {ac_bsku, cxButton1}));
    root->addWidget(box);

    auto *result = new QGroupBox(S("게재현황"), this);
    auto *rl = new QVBoxLayout(result);
    View3 = new TGridView(result);
    View3->setObjectName("View3");
    View3->setColumns(postingColumns(false, true));
    Memo1 = new QPlainTextEdit(result);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(70);
    rl->addWidget(View3, 1);
    rl->addWidget(Memo1);
    root->addWidget(result, 1);

    useLayouts({View3}, {View3});
    filterKeys({ac_endt, ac_frdt, ac_todt});
    connect(cxButton1, &QPushButton::clicked, this, &TBS467F::cxButton1Click);
    // Enter on the company opens the route look-up, whatever the field holds.
    connect(ac_mscd, &QLineEdit::returnPressed, this,
            [this] { BusUi::openPopup("TSRBSnsnoF", className(), 0, ac_mscd->text().trimmed()); });
}

// Each show event puts the login date back in the end-date box, replacing what was typed there;
// the two period boxes keep their content. The text is selected so that typing replaces it.
void TBS467F::showEvent(QShowEvent *event)
{
    TBusStatusView::showEvent(event);
    ac_endt->setText(PublicVar().SessionLoginDate);
    ac_endt->setFocus();
    ac_endt->selectAll();
}

void TBS467F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == u"VNSNO0") {
        ac_mscd->setText(params.Values("MSCD"));
        ac_msnm->setText(params.Values("MSNM"));
        ac_nsno->setText(params.Values("NSNO"));
    } else if (code == u"BTNREFRESH") {
        BtnShow(0, 0, 0, 0, 0, 1);
    } else if (code == u"EXCEL") {
        ExportExcel();
    }
}

// The three dates pass through BusRules::storedDate here, so the checks in cxButton1Click and the
// query work on the same converted values. The remaining fields go over as they stand.
TBusEndDateFilter TBS467F::filter() const
{
    TBusEndDateFilter f;
    f.endt = BusRules::storedDate(ac_endt->text());
    f.op = CB_stat->currentText();
    f.frdt = BusRules::storedDate(ac_frdt->text());
    f.todt = BusRules::storedDate(ac_todt->text());
    f.withEnded = CB_adok->isChecked();
    f.mscd = ac_mscd->text();
    f.nsno = ac_nsno->text();
    f.bsku = ac_bsku->currentText();
    return f;
}

// The end date is required, while each end of the period may be left empty and is then not
// checked. The first failing check ends the search with its field passed along for the message.
void TBS467F::cxButton1Click()
{
    const TBusEndDateFilter f = filter();
    // A refused search lists nothing of the one before and exports nothing.
    auto refuse = [this](QLineEdit *field, const char *text) {
        m_open = TGridView::refuse({View3}, {S(text), false, field});
    };
    if (f.endt.isEmpty())
        return refuse(ac_endt, "종료일을 기록해 주세요.");
    if (!TPublicFUNC::Get_date(f.endt))
        return refuse(ac_endt, "종료일자가 정확하지 않습니다");
    if (!f.frdt.isEmpty() && !TPublicFUNC::Get_date(f.frdt))
        return refuse(ac_frdt, "시작 조회기간이 정확하지 않습니다");
    if (!f.todt.isEmpty() && !TPublicFUNC::Get_date(f.todt))
        return refuse(ac_todt, "종료 조회기간이 정확하지 않습니다");
    // Emptied before the query starts, so rows of the previous search are gone by the time the new
    // one runs.
    View3->clear();
    m_open = showRows(
        View3,
        [&] {
            QString sql;
            QSqlQuery q = BusStatus::endDatePostings(f, &sql);
            // The statement with its parameter names; the values stay bound.
            Memo1->setPlainText(sql);
            return q;
        },
        S("게재내용 조회결과가 없습니다."));
}

void TBS467F::ExportExcel()
{
    exportGrid(View3, m_open, S("먼저 계약번호별 게제 현황을 조회 해 주세요."),
               S("현재 조회 되어 있는 계약번호별 게재 Data를 Excel로 내리시겠습니까?"), S("계약번호별 게재 조회현황"),
               QStringLiteral("No"));
}
