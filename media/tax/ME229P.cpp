/*
 * Lists the month's registered tax invoices, joined to their client, brand and medium names, and
 * deletes the ticked ones. The search turns the ticked media kinds into code letters, builds one
 * query from them, the month and the optional client codes, and loads the result into the grid.
 * Deletion works from the grid rather than the boxes: it rebuilds each ticked row's key from the
 * displayed cells and hands all keys to one write transaction. m_open links the two: a search sets
 * it on success and drops it at the start, and deletion refuses to run without it.
 */
#include "media/tax/ME229P.h"

#include "core/report/TypedPeriod.h"
#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/tax/TaxRegister.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/lookups/SRclcdP.h"
#include "media/entry/MediaEntryFrame.h"
#include "media/MediaRecord.h"
#include "media/YearMonthBoxes.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TME229F);

namespace TaxRegisterList {

// Maps ticked item texts to register letters, in table order: 전파 with CATV gives A, B, C, D. Two
// texts override the rest. 전체 wins first and returns an empty list with *all set; then 제작 returns
// just "9", dropping any media ticked beside it.
QStringList letters(const QStringList &ticked, bool *all)
{
    // Keys are compared with the combo's item texts, so a renamed item must be renamed here as
    // well; a text without an entry adds no letter.
    static const QList<QPair<QString, QStringList>> kinds = {
        {QStringLiteral("전파"), {"A", "B", "C"}}, {QStringLiteral("CATV"), {"D"}},
        {QStringLiteral("인쇄"), {"E", "F", "G"}}, {QStringLiteral("인터넷"), {"H"}},
        {QStringLiteral("옥외"), {"I"}},          {QStringLiteral("IPTV"), {"J"}},
        {QStringLiteral("디지털"), {"K"}},        {QStringLiteral("AOR"), {"L"}}};
    *all = ticked.contains(QStringLiteral("전체"));
    if (*all)
        return {};
    if (ticked.contains(QStringLiteral("제작")))
        return {QStringLiteral("9")};
    QStringList out;
    for (const auto &[kind, ls] : kinds)
        if (ticked.contains(kind))
            out << ls;
    return out;
}

// Runs the register query for one month; an empty clcd or mscd leaves that condition out, and user
// input reaches the SQL only through binds.
QSqlQuery rows(const QString &yymm, const QStringList &letters, bool all, const QString &clcd, const QString &mscd)
{
    // Production and media rows differ in tx_cgkb, and the lone letter "9" selects T. With all set
    // the value is M, so 전체 lists the media rows without the production ones.
    const bool production = !all && letters == QStringList{QStringLiteral("9")};
    // The month arrives as six digits and tx_date is matched with dashes: 202403 becomes 2024-03%,
    // which takes every day of that month.
    TBinds b{{":p_tx_cgkb", production ? QStringLiteral("T") : QStringLiteral("M")},
             {":p_tx_date", yymm.left(4) + QLatin1Char('-') + yymm.mid(4, 2) + QLatin1Char('%')}};
    // The outer joins keep an invoice whose client, brand or medium has no master row; its name is
    // then null. A brand is matched on client and brand code together. In TOTL a null amount
    // counts as zero: 1000 with a null VAT gives 1000. The aliases are the grid's column keys, so
    // both must change together.
    QString sql = QStringLiteral(
        "SELECT a.tx_date || a.tx_ilno AS TKEY, SUBSTRING(a.tx_date FROM 1 FOR 4) AS TYEAR, "
        "SUBSTRING(a.tx_date FROM 6 FOR 2) AS TMNTH, SUBSTRING(a.tx_date FROM 9 FOR 2) AS TDAY, a.tx_ilno AS ILNO, "
        "a.tx_mekb AS TX_MEKB, TRIM(CASE a.tx_txgb WHEN '1' THEN '일반' WHEN '2' THEN '위수탁' ELSE '' END) AS TXGB, "
        "b.ad_clnm AS CLNM, c.br_brnm AS BRNM, d.ad_clnm AS MSNM, m.mc_menm AS MENM, a.tx_amnt AS AMNT, "
        "a.tx_amvt AS AMVT, FLOOR(COALESCE(a.tx_amnt, 0) + COALESCE(a.tx_amvt, 0)) AS TOTL, a.tx_fmk1 AS TX_FMK1, "
        "a.tx_clcd AS TX_CLCD, a.tx_brcd AS TX_BRCD, a.tx_mscd AS TX_MSCD, a.tx_mecd AS TX_MECD, a.tx_ymm1 AS TX_YMM1, "
        "a.tx_ydd1 AS TX_YDD1, a.tx_amn1 AS TX_AMN1, a.tx_amv1 AS TX_AMV1, a.tx_ymm2 AS TX_YMM2, a.tx_ydd2 AS TX_YDD2, "
        "a.tx_fmk2 AS TX_FMK2, a.tx_amn2 AS TX_AMN2, a.tx_amv2 AS TX_AMV2 FROM metaxt a "
        "LEFT OUTER JOIN client b ON b.ad_clcd = a.tx_clcd LEFT OUTER JOIN brand c ON c.br_clcd = a.tx_clcd AND "
        "c.br_brcd = a.tx_brcd LEFT OUTER JOIN client d ON d.ad_clcd = a.tx_mscd LEFT OUTER JOIN me010t m ON "
        "m.mc_mecd = a.tx_mecd WHERE a.tx_cgkb = :p_tx_cgkb AND a.tx_date LIKE :p_tx_date");
    // One placeholder is made per letter, so D and H become :p_tx_mekb0 and :p_tx_mekb1, each
    // bound under the same name. An empty list must skip this block, since IN () is not valid SQL.
    if (!all && !letters.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < letters.size(); ++i) {
            marks << QStringLiteral(":p_tx_mekb%1").arg(i);
            b.push_back({marks.last(), letters.at(i)});
        }
        sql += QStringLiteral(" AND a.tx_mekb IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (!clcd.isEmpty()) {
        sql += QStringLiteral(" AND a.tx_clcd = :p_tx_clcd");
        b.push_back({":p_tx_clcd", clcd});
    }
    if (!mscd.isEmpty()) {
        sql += QStringLiteral(" AND a.tx_mscd = :p_tx_mscd");
        b.push_back({":p_tx_mscd", mscd});
    }
    return Db::exec(sql, b);
}

// All rows share one transaction, so a failure on a later row also takes back the entries undone
// before it. Returns false in that case.
bool deleteRows(const QList<TRowKey> &rows)
{
    return runWrite([&rows](TWriteTx &tx) {
        for (const TRowKey &r : rows)
            TaxRegister::undoEntry(tx, r.date, r.ilno, r.typeName, r.mediumName);
    });
}

} // namespace TaxRegisterList

TME229F::TME229F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("전자세금계산서조회삭제(ME229F)"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QHBoxLayout;
    period = new TYearMonthBoxes(this, "ac_year", "ac_mnth");
    ac_mekb = new TCheckComboBox(this);
    ac_mekb->setObjectName("ac_mekb");
    TMedia::Set_mekb_value(ac_mekb);
    // The search reads this item by its text, which has to stay equal to the one letters() tests
    // for.
    ac_mekb->addCheckItem(QStringLiteral("제작"), 9);
    ac_mekb->setMinimumWidth(120);
    ac_clcd = ClientUi::edit(this, "ac_clcd", 5);
    ac_clnm = TMediaEntryFrame::nameEdit(this, "ac_clnm");
    ac_mscd = ClientUi::edit(this, "ac_mscd", 5);
    ac_msnm = TMediaEntryFrame::nameEdit(this, "ac_msnm");
    for (QLineEdit *e : {ac_clcd, ac_mscd})
        e->setMaximumWidth(60);
    period->next = ac_mekb;
    SearchBTN = new QPushButton(QStringLiteral("조회"), this);
    bar->addWidget(new QLabel(QStringLiteral("년월"), this));
    bar->addWidget(period->year);
    bar->addWidget(period->month);
    bar->addWidget(new QLabel(QStringLiteral("매체"), this));
    bar->addWidget(ac_mekb);
    bar->addWidget(new QLabel(QStringLiteral("광고주명"), this));
    bar->addWidget(ac_clcd);
    bar->addWidget(ac_clnm);
    bar->addWidget(new QLabel(QStringLiteral("매체사"), this));
    bar->addWidget(ac_mscd);
    bar->addWidget(ac_msnm);
    bar->addWidget(SearchBTN);
    bar->addStretch();
    outer->addLayout(bar);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    auto text = TMediaEntryFrame::textColumn;
    auto money = TMediaEntryFrame::wonColumn;
    // MEKBNM has no counterpart in the query; the search fills it after loading. TYEAR, TMNTH,
    // TDAY, ILNO, TXGB and MEKBNM are also what deletion reads back, so they are more than display
    // columns.
    QList<TGridColumn> cols = {TGridColumn::tick(), text("TYEAR", "년", 40, true), text("TMNTH", "월", 30, true),
                               text("TDAY", "일", 30, true), text("ILNO", "ILNO", 45, true),
                               text("MEKBNM", "매체구분", 60, true), text("TXGB", "계산서", 50, true),
                               text("CLNM", "광고주/청구처", 130, true), text("BRNM", "브랜드명", 100, true),
                               text("MSNM", "매체사명", 110, true), text("MENM", "매체명", 100, true),
                               money("AMNT", "광고비"), money("AMVT", "부가세"), money("TOTL", "합계"),
                               text("TX_FMK1", "폼목1", 150, true)};
    // TX_MEKB must stay in this list: the search reads it from the grid to work out MEKBNM.
    for (const char *hidden : {"TKEY", "TX_MEKB", "TX_CLCD", "TX_BRCD", "TX_MSCD", "TX_MECD", "TX_YMM1", "TX_YDD1",
                               "TX_AMN1", "TX_AMV1", "TX_YMM2", "TX_YDD2", "TX_FMK2", "TX_AMN2", "TX_AMV2"})
        cols << text(hidden, hidden, 40, false);
    View1->setColumns(cols);
    outer->addWidget(View1, 1);

    TPublicFUNC::AddGridInitMenu(this, {View1});
    auto *buttons = new QAction(QStringLiteral("메인버튼활성화"), this);
    // Same call as for BTNREFRESH, so the menu entry and the message lead to the same button
    // state.
    connect(buttons, &QAction::triggered, this, [this] { BtnShow(0, 0, 0, 1, 0, 0); });
    View1->tableView()->addAction(buttons);
    TPublicFUNC::LoadGridLayouts(this, {View1});
    connect(SearchBTN, &QPushButton::clicked, this, &TME229F::SearchBTNClick);
    // A typed code gets its name, an empty one opens the client look-up (advertisers,
    // media companies); a named advertiser leads to the media company, that to the search.
    for (QLineEdit *c : {ac_clcd, ac_mscd})
        Keys::enter(c, [this, c] {
            // One handler serves both code boxes; this flag picks the name box, the look-up's
            // arguments and the next focus.
            const bool client = c == ac_clcd;
            QLineEdit *n = client ? ac_clnm : ac_msnm;
            if (c->text().trimmed().isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), client ? 0 : 1,
                                       client ? QStringLiteral("A") : QStringLiteral("B"));
            else
                n->setText(TPublicFUNC::Get_clnm(c->text().trimmed()));
            // Without a name the focus is not moved on, so the user can correct the code.
            if (!n->text().isEmpty())
                (client ? static_cast<QWidget *>(ac_mscd) : SearchBTN)->setFocus();
        });
}

TME229F::~TME229F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

void TME229F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    period->year->setFocus();
}

// The form's own codes are tested first, then the look-up answers that fill a code and its name;
// whatever neither takes goes to the base class.
void TME229F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 1, 0, 0);
    else if (code == QLatin1String("DELETE"))
        DeleteRows();
    else if (!TMediaEntryFrame::answer(code, params,
                                       {{"VCLCD0", ac_clcd, ac_clnm, "CLCD", "CLNM"},
                                        {"VCLCD1", ac_mscd, ac_msnm, "CLCD", "CLNM"}}))
        TMsgForm::ReceiveMsg(code, params);
}

void TME229F::SearchBTNClick()
{
    // The rows of the last search go first: a refused or failed one leaves nothing to delete.
    View1->clear();
    m_open = false;
    QStringList ticked;
    for (int i = 0; i < ac_mekb->count(); ++i)
        if (ac_mekb->isChecked(i))
            ticked << ac_mekb->itemText(i);
    if (ticked.isEmpty()) {
        TGridView::refuse({View1}, {QStringLiteral("매체구분을 선택 Check 해 주세요")});
        return;
    }
    bool all = false;
    const QStringList letters = TaxRegisterList::letters(ticked, &all);
    const QString login = PublicVar().SessionLoginDate;
    // Empty boxes are filled from the login date before yymm() reads them: 2024-03-15 gives 2024
    // and 03. The user thus sees which month was searched.
    if (period->year->currentText().trimmed().isEmpty())
        period->year->setEditText(login.left(4));
    if (period->month->currentText().trimmed().isEmpty())
        period->month->setEditText(login.mid(5, 2));
    // A month the boxes do not hold is refused, never searched as typed.
    const QString yymm = period->yymm();
    if (yymm.isEmpty()) {
        TGridView::refuse({View1}, {TypedPeriod::refusal(), false, period->year});
        return;
    }
    // Stays false when the search fails, which keeps deletion locked.
    m_open = TGridView::search({View1}, [&] {
        QSqlQuery q = TaxRegisterList::rows(yymm, letters, all, ac_clcd->text().trimmed(), ac_mscd->text().trimmed());
        View1->loadQuery(q);
    });
    if (!m_open)
        return;
    // Deletion passes this name on to TaxRegister::undoEntry, so it has to be filled for every
    // loaded row, not just for show.
    for (int r = 0; r < View1->rowCount(); ++r)
        View1->setValue(r, "MEKBNM", TaxRegister::mediumName(View1->value(r, "TX_MEKB").toString()));
    // An empty result still counts as a completed search; m_open stays true and a deletion then
    // stops at the request to tick rows.
    if (View1->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

void TME229F::DeleteRows()
{
    // The delete button may show for a user without the right: the routine asks it itself.
    if (!MediaRecord::screenRight(className(), 3))
        return;
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("먼저 전자세금계산서 Data를 조회 해 주세요"));
        return;
    }
    // Joins the date parts the query cut out of tx_date back together: 2024, 03 and 15 become
    // 2024-03-15. With ILNO this identifies the register entry, so the cells must hold the parts
    // unformatted, leading zeros included.
    QList<TaxRegisterList::TRowKey> rows;
    for (int r = 0; r < View1->rowCount(); ++r)
        if (View1->isTicked(r))
            rows.append({View1->value(r, "TYEAR").toString() + QLatin1Char('-') + View1->value(r, "TMNTH").toString() +
                             QLatin1Char('-') + View1->value(r, "TDAY").toString(),
                         View1->value(r, "ILNO").toString(), View1->value(r, "TXGB").toString(),
                         View1->value(r, "MEKBNM").toString()});
    if (rows.isEmpty()) {
        TfrmRs::Info(QStringLiteral("삭제할 Data를 Check 해 주세요"));
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("Check한 전자세금계산서 데이터 ") + QString::number(rows.size()) +
                          QStringLiteral("건을 삭제 하시겠습니까 ?")))
        return;
    if (!TaxRegisterList::deleteRows(rows))
        return; // rolled back whole and reported; the grid stays
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    // Reloads so that deleted rows can't be ticked again. It reads the boxes as they stand now, so
    // criteria changed since the last search take effect here.
    SearchBTNClick();
}
