/*
 * Lists the voucher lines of one month, usually for one proposer, and deletes the ticked ones.
 * ExecBtnClick checks who is asking and for which month, stores the accepted conditions in m_yymm
 * and m_sabn, and search() loads the grid from them. DeleteVoucherLines works on the ticked grid
 * rows and reloads with the same stored conditions, not with what the fields hold by then. m_open
 * tells whether the last search succeeded, and the Excel export depends on it.
 */
#include "expense/AE375P.h"

#include "core/ClassRegistry.h"
#include "core/report/TypedPeriod.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "expense/ExpenseUi.h"
#include "expense/VoucherLabels.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE375F);

namespace {

// Builds the month's query. The outer joins keep a line whose division, team, person or account
// code has no master row; its name is then null. ORDER BY counts select columns: 2 is TYEAR, 4
// KUBN, 7 ILNO, 15 SRT and 8 LINO, so a column added or moved in the select list means renumbering
// it. A kb_kubn other than 'J', null included, is labelled "경비".
QSqlQuery ae375Lines(const QString &yymm, const QString &sabn)
{
    QString sql = QStringLiteral(
        "SELECT a.kb_yymm || a.kb_sabn || a.kb_ilno || a.kb_lino AS TKEY, SUBSTRING(a.kb_yymm FROM 1 FOR 4) AS TYEAR, "
        "SUBSTRING(a.kb_yymm FROM 5 FOR 2) AS TMNTH, CAST(CASE a.kb_kubn WHEN 'J' THEN '%1' ELSE '%2' END AS VARCHAR(10)) AS KUBN, "
        "a.kb_sabn AS SABN, p.pe_name AS AENM, a.kb_ilno AS ILNO, a.kb_lino AS LINO, a.kb_bncd AS BNCD, d.pe_bnnm AS BNNM, "
        "a.kb_tmcd AS TMCD, t.pe_tmnm AS TMNM, a.kb_accd AS ACCD, i.kb_acnm AS ACNM, '1' AS SRT, a.kb_stdt AS STDT, "
        "a.kb_titl AS TITL, a.kb_jubn AS JUBN, ")
                      .arg(S("진행비"), S("경비")) +
                  VoucherLabels::evidence() + QStringLiteral(" AS JUNM, a.kb_wjst AS WJST, a.kb_wjcd AS WJCD, a.kb_cdno AS CDNO, ") +
                  VoucherLabels::payment() + QStringLiteral(" AS WJNM, ") + VoucherLabels::payee() + QStringLiteral(" AS CWJNM, ") +
                  VoucherLabels::vat() +
                  QStringLiteral(" AS VAST, a.kb_amnt AS AMNT, a.kb_vamt AS VAMT FROM kb210t a "
                                 "LEFT OUTER JOIN client w ON w.ad_clcd = a.kb_wjcd LEFT OUTER JOIN pe200t d ON d.pe_bncd = a.kb_bncd "
                                 "LEFT OUTER JOIN pe201t t ON t.pe_bncd = a.kb_bncd AND t.pe_tmcd = a.kb_tmcd "
                                 "LEFT OUTER JOIN pe101t p ON p.pe_sabn = a.kb_sabn LEFT OUTER JOIN kb010t i ON i.kb_accd = a.kb_accd "
                                 "WHERE a.kb_yymm = :p_kb_yymm");
    TBinds b{{":p_kb_yymm", yymm}};
    // An empty number leaves the condition out and lists the month for all proposers. ExecBtnClick
    // lets that through for session level "A" alone.
    if (!sabn.isEmpty()) {
        sql += QStringLiteral(" AND a.kb_sabn = :p_kb_sabn");
        b.push_back({":p_kb_sabn", sabn});
    }
    // Expense lines before progress-cost lines: "경비" sorts before "진행비".
    return Db::exec(sql + QStringLiteral(" ORDER BY 2, 4, 7, 15, 8"), b);
}
} // namespace

TAE375F::TAE375F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("User Voucher 조회(AE375F)"));
    auto *root = new QVBoxLayout(this);
    ac_aenm = ExpenseUi::lineEdit(this, QStringLiteral("ac_aenm"), 6, false);
    ac_sabn = ExpenseUi::lineEdit(this, QStringLiteral("ac_sabn"), 10);
    ac_sabn->setReadOnly(true);
    ExpenseUi::hangulField(ac_aenm);
    ac_year = ExpenseUi::periodCombo(this, QStringLiteral("ac_year"), false);
    ac_mnth = ExpenseUi::periodCombo(this, QStringLiteral("ac_mnth"), true);
    // CANCEL calls FormClear with this same tag value, 0.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_aenm, ac_sabn})
        w->setProperty("Tag", 0);
    ExecBtn = new QPushButton(S("조회"), this);
    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(S("발의자"), this), ac_aenm, ac_sabn, new QLabel(S("년월"), this), ac_year,
                                                       ac_mnth, ExecBtn})
        bar->addWidget(w);
    bar->addStretch(1);
    root->addLayout(bar);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    // A hidden column still holds its data: DeleteVoucherLines reads SABN from the grid as part of
    // the row's key although the user does not see it.
    auto hidden = [](TGridColumn c) {
        c.visible = false;
        return c;
    };
    TGridColumn tick = TGridColumn::tick();
    tick.footerFormat = QStringLiteral(",###");
    TGridColumn lino = TGridColumn::text("LINO", "LINO", 40);
    lino.footer = TGridSummary::Count;
    lino.footerFormat = QStringLiteral(",###");
    TGridColumn amnt = TGridColumn::number("AMNT", S("금액"), QStringLiteral(",###"), 80);
    amnt.footer = TGridSummary::Sum;
    TGridColumn vamt = TGridColumn::number("VAMT", S("부가세"), QStringLiteral(",###"), 60);
    vamt.footer = TGridSummary::Sum;
    View1->setColumns({tick, hidden(TGridColumn::text("TKEY", "TKEY")), TGridColumn::text("TYEAR", S("년"), 40),
                       TGridColumn::text("TMNTH", S("월"), 30), TGridColumn::text("KUBN", S("구분"), 50),
                       hidden(TGridColumn::text("SABN", S("사번"))), TGridColumn::text("AENM", S("입력자"), 60),
                       TGridColumn::text("ILNO", "ILNO", 40), lino, hidden(TGridColumn::text("BNCD", "BNCD")),
                       TGridColumn::text("BNNM", S("본부명"), 80), hidden(TGridColumn::text("TMCD", "TMCD")),
                       TGridColumn::text("TMNM", S("팀명"), 80), hidden(TGridColumn::text("ACCD", "ACCD")),
                       TGridColumn::text("ACNM", S("항목명"), 90), hidden(TGridColumn::text("SRT", "SRT")),
                       TGridColumn::text("STDT", S("사용일"), 75), TGridColumn::text("TITL", S("내용"), 140),
                       hidden(TGridColumn::text("JUBN", "JUBN")), TGridColumn::text("JUNM", S("증빙"), 90),
                       TGridColumn::text("CDNO", S("카드번호"), 110), hidden(TGridColumn::text("WJST", "WJST")),
                       hidden(TGridColumn::text("WJCD", "WJCD")), TGridColumn::text("WJNM", S("지급구분"), 70),
                       TGridColumn::text("CWJNM", S("지급처"), 100), TGridColumn::text("VAST", "VAT", 40), amnt, vamt});
    View1->tableView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    root->addWidget(View1, 1);
    // Saved layouts are applied to existing columns, so this has to follow setColumns.
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});

    connect(ac_aenm, &QLineEdit::returnPressed, this, &TAE375F::ac_aenmEnter);
    // The search uses the number, not the name, so typing in the name drops the number that
    // belonged to the old one. textEdited fires for typing but not for setText, so the name filled
    // in by ReceiveMsg does not wipe the number.
    connect(ac_aenm, &QLineEdit::textEdited, ac_sabn, &QLineEdit::clear);
    connect(ExecBtn, &QPushButton::clicked, this, &TAE375F::ExecBtnClick);
    ac_year->setFocus();
}

// View1 is a child widget, deleted later by the QWidget base destructor, so its layout can still
// be read here.
TAE375F::~TAE375F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

void TAE375F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == u"VSANM0") {
        ac_aenm->setText(params.Values(QStringLiteral("SANM")));
        ac_sabn->setText(params.Values(QStringLiteral("SABN")));
    } else if (code == u"BTNREFRESH") {
        BtnShow(0, 0, 1, 1, 0, 1);
    } else if (code == u"CANCEL") {
        TPublicFUNC::FormClear<TAE375F>(0);
        View1->clear();
        m_open = false;
    } else if (code == u"DELETE") {
        DeleteVoucherLines();
    } else if (code == u"EXCEL") {
        // A successful search that found no lines also sets m_open, so the export is open to an
        // empty list too.
        if (m_open)
            TPublicFUNC::Excel_GridDown(View1, S("User Voucher 입력현황"), QString());
        else
            TfrmRs::Warning(S("먼저 조회를 해 주세요."));
    }
}

// Focus moves to the search button once a number is present; until then it is not moved from here.
void TAE375F::ac_aenmEnter()
{
    if (ExpenseUi::enterProposer(this, ac_aenm, ac_sabn, 0) && !ac_sabn->text().trimmed().isEmpty())
        ExecBtn->setFocus();
}

void TAE375F::ExecBtnClick()
{
    // The lines of the last search go first: a refused or failed one leaves none to delete.
    View1->clear();
    m_open = false;
    const QString sabn = ac_sabn->text().trimmed();
    const TPublicVar &pv = PublicVar();
    // Any other level has to name a proposer, and it has to be the user's own number. Both sides
    // are trimmed, so padding in the stored session number does not make them differ.
    if (pv.SessionLevel != u"A") {
        if (sabn.isEmpty())
            return TfrmRs::Warning(S("사번이 없습니다.[발의자]에 성함을 기록하고 [Enter]를 눌러 주세요. "));
        if (sabn != pv.SessionSabn.trimmed()) {
            TfrmRs::Warning(S("본인 것만 조회 할 수 있습니다."));
            ac_aenm->setFocus();
            ac_aenm->selectAll();
            return;
        }
    }
    const QString year = ac_year->currentText().trimmed(), mnth = ac_mnth->currentText().trimmed();
    // Read as numbers: "3" is March, "13" is no month.
    if (!TypedPeriod::readYear(year))
        return TfrmRs::Warning(S("년도를 정확히 기록해 주세요."));
    if (!TypedPeriod::readMonth(mnth))
        return TfrmRs::Warning(S("월을 정확히 기록해 주세요."));
    // Stored after all checks have passed. A refused search leaves the old conditions in place,
    // but the grid is already empty then, so there is nothing to tick and delete under them.
    m_yymm = TypedPeriod::keyOf(year, mnth);
    m_sabn = sabn;
    search();
    // A failed search leaves m_open false and is not reported as an empty result.
    if (m_open && View1->rowCount() == 0)
        TfrmRs::DevMsg(S("조회결과가 없습니다."), S("안내메시지"));
}

void TAE375F::search()
{
    m_open = false;
    m_open = TGridView::search({View1}, [this] {
        QSqlQuery q = ae375Lines(m_yymm, m_sabn);
        View1->loadQuery(q);
    });
}

// Runs in a fixed order: collect the keys, check each line in the database, ask the user, delete,
// reload. A single line that fails the check ends the whole request before the question, with
// nothing deleted.
void TAE375F::DeleteVoucherLines()
{
    const QList<int> ticked = View1->tickedRecords();
    if (ticked.isEmpty())
        return TfrmRs::Warning(S("삭제할 Data를 Check 해 주세요"));
    struct TKey {
        QString yymm, sabn, ilno, lino;
    };
    // The keys are copied out of the grid first. Year and month are joined back into the kb_yymm
    // form, so "2024" and "03" become "202403".
    QList<TKey> keys;
    for (int rec : ticked)
        keys << TKey{ExpenseUi::text(View1, rec, "TYEAR") + ExpenseUi::text(View1, rec, "TMNTH"), ExpenseUi::text(View1, rec, "SABN"),
                     ExpenseUi::text(View1, rec, "ILNO"), ExpenseUi::text(View1, rec, "LINO")};
    auto binds = [](const TKey &k) {
        return TBinds{{":p_kb_yymm", k.yymm}, {":p_kb_sabn", k.sabn}, {":p_kb_ilno", k.ilno}, {":p_kb_lino", k.lino}};
    };
    // The check and the DELETE share this condition and binds(), so both address the same row by
    // its four key parts.
    const QString where = QStringLiteral(" WHERE kb_yymm = :p_kb_yymm AND kb_sabn = :p_kb_sabn AND kb_ilno = :p_kb_ilno AND kb_lino = :p_kb_lino");
    try {
        for (const TKey &k : keys) {
            // The grid may be older than the table, so each line is read again. No row means the
            // line is gone; a kb_adno that is not blank means it has been carried into an
            // accounting voucher. A null kb_adno converts to an empty string and passes.
            QSqlQuery q = Db::exec(QStringLiteral("SELECT kb_lino, kb_adno FROM kb210t") + where, binds(k));
            if (!Db::next(q))
                return TfrmRs::Warning(S("잘못 된 삭제번호입니다."));
            if (!q.value(1).toString().trimmed().isEmpty())
                return TfrmRs::Warning(S("전표처리 된 데이터 입니다. 삭제 할 수 없습니다."));
        }
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    if (!TfrmRs::Question(S("Check된 데이터 ") + QString::number(keys.size()) + S("건을 삭제 하시겠습니까(복구불가!) ?")))
        return;
    QString error;
    if (!runWrite(
            [&](TWriteTx &tx) {
                // The deletes share one write transaction, and each hands execExpect the message
                // for a row that is no longer there.
                for (const TKey &k : keys)
                    tx.execExpect(QStringLiteral("DELETE FROM kb210t") + where, binds(k), Db::msgNoRowToDelete());
            },
            false, &error))
        return TfrmRs::Error(S("삭제실패.\r\r") + error);
    // Reloads from m_yymm and m_sabn, so month or name fields edited since the search do not
    // change the list.
    search();
    // A filter still set from before the delete could hide the remaining lines.
    if (View1->isFiltered())
        View1->clearFilter();
    // recordAt turns the first displayed row into its record number; an empty grid has none to
    // focus.
    if (View1->rowCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
}
