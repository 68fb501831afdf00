/*
 * Lists expense voucher lines of a month range in a grid and rewrites the ticked ones, either with
 * a new division and team or with a new proposer under new voucher numbers. A lookup by Enter or
 * popup fills the read-only code fields, a search reads them and sets m_open, and a change needs
 * m_open plus ticked rows. After a change the search runs again, because the keys held by the grid
 * may no longer exist. The save right decides whether the change buttons show and is asked again
 * when one is pressed.
 */
#include "expense/AE397P.h"

#include "core/ClassRegistry.h"
#include "core/report/TypedPeriod.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/run/BulkRun.h"
#include "expense/ExpenseUi.h"
#include "expense/Kubi.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE397F);

namespace {
const char *kAe397Stamp = "20160905";

// Asks for one button only: slot 1 goes in as 1, and it is still 1 afterwards only when the rights
// of AE397F leave it standing. The other five slots start at 0 and play no part in the answer.
bool ae397MaySave()
{
    int flags[6] = {0, 1, 0, 0, 0, 0};
    Rights::filterButtons(QStringLiteral("AE397F"), flags);
    return flags[1] == 1;
}
} // namespace

TAE397F::TAE397F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("경비팀코드/개인 변경(AE397F)"));
    auto *root = new QVBoxLayout(this);
    auto *search = new QGroupBox(S("조회조건"), this);
    auto *sg = new QGridLayout(search);
    ac_styy = ExpenseUi::periodCombo(search, QStringLiteral("ac_styy"), false);
    ac_stmm = ExpenseUi::periodCombo(search, QStringLiteral("ac_stmm"), true);
    ac_enyy = ExpenseUi::periodCombo(search, QStringLiteral("ac_enyy"), false);
    ac_enmm = ExpenseUi::periodCombo(search, QStringLiteral("ac_enmm"), true);
    // A length of 0 is passed for the name fields, which are read-only and filled by code. The
    // division and employee number fields are read-only too, so text in them comes from a lookup
    // or a popup answer and not from typing.
    auto f = [](QWidget *p, const char *n, int len, bool ro = false) {
        QLineEdit *e = ExpenseUi::lineEdit(p, QString::fromLatin1(n), len, false);
        e->setReadOnly(ro);
        return e;
    };
    ac_tmcd = f(search, "ac_tmcd", 4);
    ac_tmnm = f(search, "ac_tmnm", 0, true);
    ac_bncd = f(search, "ac_bncd", 4, true);
    ac_dmdg = f(search, "ac_dmdg", 20);
    ac_sabn = f(search, "ac_sabn", 6, true);
    searchBtn = new QPushButton(S("조회"), search);
    sg->addWidget(new QLabel(S("년월"), search), 0, 0);
    for (int i = 0; QWidget *w : std::initializer_list<QWidget *>{ac_styy, ac_stmm, new QLabel(QStringLiteral("~"), search), ac_enyy, ac_enmm})
        sg->addWidget(w, 0, 1 + i++);
    sg->addWidget(new QLabel(S("팀"), search), 1, 0);
    sg->addWidget(ac_tmcd, 1, 1);
    sg->addWidget(ac_tmnm, 1, 2, 1, 2);
    sg->addWidget(ac_bncd, 1, 4);
    sg->addWidget(new QLabel(S("담당자"), search), 2, 0);
    sg->addWidget(ac_dmdg, 2, 1, 1, 2);
    sg->addWidget(ac_sabn, 2, 3);
    sg->addWidget(searchBtn, 2, 5);
    auto *change = new QGroupBox(S("변경조건"), this);
    auto *cg = new QGridLayout(change);
    ac_aebu = f(change, "ac_aebu", 4);
    ac_aetm = f(change, "ac_aetm", 0, true);
    ac_aebn = f(change, "ac_aebn", 4, true);
    ac_dmdg2 = f(change, "ac_dmdg2", 20);
    ac_sabn2 = f(change, "ac_sabn2", 6, true);
    ProcessBTN = new QPushButton(S("부서변경"), change);
    ProcessBTN->setToolTip(S("담당 팀을 변경 합니다"));
    ProBTNsabn = new QPushButton(S("사원변경"), change);
    ProBTNsabn->setToolTip(S("담당자 사번을 변경 합니다"));
    // Both buttons are hidden rather than disabled without the save right. This is decided once,
    // while the form is built, so ProcessBTNClick has to ask again.
    for (QPushButton *b : {ProcessBTN, ProBTNsabn})
        b->setVisible(ae397MaySave());
    cg->addWidget(new QLabel(S("팀"), change), 0, 0);
    cg->addWidget(ac_aebu, 0, 1);
    cg->addWidget(ac_aetm, 0, 2);
    cg->addWidget(ac_aebn, 0, 3);
    cg->addWidget(ProcessBTN, 0, 4);
    cg->addWidget(new QLabel(S("담당자"), change), 1, 0);
    cg->addWidget(ac_dmdg2, 1, 1, 1, 2);
    cg->addWidget(ac_sabn2, 1, 3);
    cg->addWidget(ProBTNsabn, 1, 4);
    cg->addWidget(new QLabel(S("※ 변경 담당자가  조회된 데이터의 부서원 이어야 합니다"), change), 2, 0, 1, 5);
    auto *top = new QHBoxLayout;
    top->addWidget(search);
    top->addWidget(change);
    root->addLayout(top);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    // Hidden columns are still loaded and can be read by name. ProcessBTNClick needs BNCD and TMCD
    // of each ticked row to compare them with the team of the new proposer, so they must stay in
    // the column list.
    auto hidden = [](TGridColumn c) {
        c.visible = false;
        return c;
    };
    TGridColumn tick = TGridColumn::tick();
    tick.footerFormat = QStringLiteral(",#;");
    View1->setColumns({tick, hidden(TGridColumn::text("TKEY", "TKEY")), TGridColumn::text("YYMM", S("년월"), 55),
                       TGridColumn::text("SABN", S("사번"), 55), TGridColumn::text("ILNO", "ILNO", 40), TGridColumn::text("LINO", "LINO", 40),
                       TGridColumn::text("HMNM", S("항목명"), 90), TGridColumn::text("AENM", S("담당자"), 60),
                       TGridColumn::text("TMNM", S("부서"), 80), TGridColumn::text("STDT", S("사용일"), 75),
                       TGridColumn::text("TITL", S("내용"), 140), TGridColumn::number("AMNT", S("금액"), QStringLiteral("###,###"), 80),
                       TGridColumn::text("JNSO", S("장소"), 80), TGridColumn::text("DNIN", S("당사참석"), 80),
                       TGridColumn::text("TAIN", S("타사참석"), 80), hidden(TGridColumn::text("TMCD", "TMCD")),
                       hidden(TGridColumn::text("BNCD", "BNCD"))});
    root->addWidget(View1, 1);
    // The columns must be set before the stored layout is applied to them. The reset menu and the
    // destructor pass the same stamp as this call, so the three have to change together.
    TPublicFUNC::LoadGridLayouts(this, {View1}, QString::fromLatin1(kAe397Stamp));
    TPublicFUNC::AddGridInitMenu(this, {View1}, QString::fromLatin1(kAe397Stamp));
    auto *excel = new QAction(QStringLiteral("ExcelDown"), View1->tableView());
    View1->tableView()->addAction(excel);
    // The export depends on m_open and not on the row count: a search that succeeded with no rows
    // may still be exported, while a refused or failed one gets the warning.
    connect(excel, &QAction::triggered, this, [this] {
        if (m_open)
            TPublicFUNC::Excel_GridDown(View1, S("담당자 팀코드 변경 현황"), QString());
        else
            TfrmRs::Warning(S("먼저 조회를 해 주세요."));
    });

    connect(ac_tmcd, &QLineEdit::returnPressed, this, [this] { teamEnter(ac_tmcd, ac_tmnm, ac_bncd, 0, ac_dmdg); });
    connect(ac_aebu, &QLineEdit::returnPressed, this, [this] { teamEnter(ac_aebu, ac_aetm, ac_aebn, 1, ProcessBTN); });
    connect(ac_dmdg, &QLineEdit::returnPressed, this, [this] { personEnter(ac_dmdg, ac_sabn, 0); });
    connect(ac_dmdg2, &QLineEdit::returnPressed, this, [this] { personEnter(ac_dmdg2, ac_sabn2, 1); });
    // Typing another team code drops the name and division found for the old one, so a stale
    // division cannot be combined with a new code. The signal textEdited fires for user input but
    // not for setText, so the values written by teamEnter and ReceiveMsg are not wiped again. The
    // three connections below keep the same rule for their fields.
    connect(ac_tmcd, &QLineEdit::textEdited, this, [this] {
        ac_tmnm->clear();
        ac_bncd->clear();
    });
    connect(ac_aebu, &QLineEdit::textEdited, this, [this] {
        ac_aetm->clear();
        ac_aebn->clear();
    });
    connect(ac_dmdg, &QLineEdit::textEdited, ac_sabn, &QLineEdit::clear);
    connect(ac_dmdg2, &QLineEdit::textEdited, ac_sabn2, &QLineEdit::clear);
    connect(searchBtn, &QPushButton::clicked, this, &TAE397F::searchBtnClick);
    // Both buttons share one handler. The word passed here picks the branch: "Team" is compared
    // literally there, and other text is treated as a change of proposer.
    connect(ProcessBTN, &QPushButton::clicked, this, [this] { ProcessBTNClick(QStringLiteral("Team")); });
    connect(ProBTNsabn, &QPushButton::clicked, this, [this] { ProcessBTNClick(QStringLiteral("Sabn")); });
    ac_styy->setFocus();
}

// The grid is a child of this form and is destroyed later, by the QObject base, so it is still
// alive when its layout is stored here.
TAE397F::~TAE397F() { TPublicFUNC::SaveGridLayouts(this, {View1}, QString::fromLatin1(kAe397Stamp)); }

// Takes the answers of the search popups. The digit that ends the code tells the side: 0 fills the
// search conditions and 1 the change conditions, matching the slot that the Enter handlers pass
// along. Name and code are set together, so the shown name belongs to the code that will be used.
void TAE397F::ReceiveMsg(const QString &code, TValueList &params)
{
    auto v = [&params](const char *n) { return params.Values(QString::fromLatin1(n)); };
    if (code == u"VSANM0") {
        ac_dmdg->setText(v("SANM"));
        ac_sabn->setText(v("SABN"));
    } else if (code == u"VSANM1") {
        ac_dmdg2->setText(v("SANM"));
        ac_sabn2->setText(v("SABN"));
    } else if (code == u"VTMCD0") {
        ac_tmcd->setText(v("TMCD"));
        ac_tmnm->setText(v("TMNM"));
        ac_bncd->setText(v("BNCD"));
    } else if (code == u"VTMCD1") {
        ac_aebu->setText(v("TMCD"));
        ac_aetm->setText(v("TMNM"));
        ac_aebn->setText(v("BNCD"));
    } else if (code == u"BTNREFRESH") {
        BtnShow(0, 0, 0, 0, 0, 0);
    }
}

// Enter on an empty code opens the team popup for this slot, and the focus moves on without
// waiting for a choice here. With a code typed, the lookup leaves its result in the shared
// PublicVar().TeamRet, which is read straight away, before another lookup can replace it.
void TAE397F::teamEnter(QLineEdit *code, QLineEdit *name, QLineEdit *division, int slot, QWidget *next)
{
    const QString c = code->text().trimmed();
    if (c.isEmpty()) {
        ExpenseUi::openPopup(QStringLiteral("TSRtmcdF"), className(), slot, division->text().trimmed());
    } else {
        TPublicFUNC::Get_tmcd_tmnm(division->text().trimmed(), c);
        const TPublicVar &pv = PublicVar();
        // An empty name means that no team was found. The early return leaves the typed code in
        // place and keeps the focus from moving on, so the user can correct it.
        if (pv.TeamRet[1].isEmpty())
            return TfrmRs::Warning(S("팀코드가 없습니다."));
        code->setText(pv.TeamRet[2]);
        name->setText(pv.TeamRet[1]);
        division->setText(pv.TeamRet[3]);
    }
    next->setFocus();
}

// The work is left to ExpenseUi::enterProposer, which receives both fields and the slot. The focus
// goes to the search button only when it returns true.
void TAE397F::personEnter(QLineEdit *name, QLineEdit *sabn, int slot)
{
    if (ExpenseUi::enterProposer(this, name, sabn, slot))
        searchBtn->setFocus();
}

void TAE397F::searchBtnClick()
{
    // The rows of the last search go first: a refused or failed one leaves none to process.
    View1->clear();
    m_open = false;
    // Both bounds read as months ("1" to "2" is January to February); none is refused.
    const QString from = TypedPeriod::keyOf(ac_styy->currentText(), ac_stmm->currentText());
    // Both keys must be six characters long, year and month, because the query compares them as
    // text: "202401" to "202403" then covers three months in the right order. With a start later
    // than the end, BETWEEN matches no row and the notice for an empty result appears.
    const QString to = TypedPeriod::keyOf(ac_enyy->currentText(), ac_enmm->currentText());
    if (from.size() != 6)
        return TfrmRs::Warning(S("시작년월이 맞지 않습니다."));
    if (to.size() != 6)
        return TfrmRs::Warning(S("종료년월이 맞지 않습니다."));
    // The outer joins keep a voucher line in the list when its employee, team or account item has
    // no master row; the name is then Null. An inner join would hide such lines, and they could
    // not be ticked and moved.
    QString sql = QStringLiteral(
        "SELECT a.kb_yymm || a.kb_sabn || a.kb_ilno || a.kb_lino AS TKEY, a.kb_yymm AS YYMM, a.kb_sabn AS SABN, a.kb_ilno AS ILNO, "
        "a.kb_lino AS LINO, i.kb_acnm AS HMNM, p.pe_name AS AENM, t.pe_tmnm AS TMNM, a.kb_stdt AS STDT, a.kb_titl AS TITL, "
        "a.kb_amnt AS AMNT, a.kb_jnso AS JNSO, a.kb_dnin AS DNIN, a.kb_tain AS TAIN, a.kb_tmcd AS TMCD, a.kb_bncd AS BNCD "
        "FROM kb210t a LEFT OUTER JOIN pe101t p ON p.pe_sabn = a.kb_sabn "
        "LEFT OUTER JOIN pe201t t ON t.pe_bncd = a.kb_bncd AND t.pe_tmcd = a.kb_tmcd "
        "LEFT OUTER JOIN kb010t i ON i.kb_accd = a.kb_accd WHERE a.kb_yymm BETWEEN :p_from AND :p_to");
    TBinds b{{":p_from", from}, {":p_to", to}};
    // A condition and its bind value are added as a pair and only for a filled field, so the
    // statement holds no placeholder without a value. The person is filtered by employee number: a
    // typed name whose number is still empty does not narrow the search.
    for (const auto &[value, cond, name] : {std::tuple{ac_sabn->text().trimmed(), " AND a.kb_sabn = :p_kb_sabn", ":p_kb_sabn"},
                                            std::tuple{ac_bncd->text().trimmed(), " AND a.kb_bncd = :p_kb_bncd", ":p_kb_bncd"},
                                            std::tuple{ac_tmcd->text().trimmed(), " AND a.kb_tmcd = :p_kb_tmcd", ":p_kb_tmcd"}})
        if (!value.isEmpty()) {
            sql += QLatin1String(cond);
            b.push_back({QString::fromLatin1(name), value});
        }
    sql += QStringLiteral(" ORDER BY a.kb_yymm || a.kb_sabn || a.kb_accd || a.kb_ilno || a.kb_lino");
    m_open = false;
    // m_open takes the result of the load, so a failed query leaves the form closed to export and
    // change. An empty result still counts as open and only brings the notice below.
    m_open = TGridView::search({View1}, [&] {
        QSqlQuery q = Db::exec(sql, b);
        View1->loadQuery(q);
    });
    if (!m_open)
        return;
    if (View1->rowCount() == 0)
        TfrmRs::DevMsg(S("조회결과가 없습니다."), S("안내메시지"));
}

void TAE397F::ProcessBTNClick(const QString &mode)
{
    // Rewriting other people's lines needs the save right, whatever the buttons showed.
    if (!ae397MaySave())
        return TfrmRs::Warning(Rights::msgNoProgramRight());
    if (!m_open)
        return TfrmRs::Warning(S("먼저 조회를 해 주세요.!!"));
    // Without ticks nothing is changed; the whole list is not taken as a default.
    const QList<int> ticked = View1->tickedRecords();
    if (ticked.isEmpty())
        return TfrmRs::Warning(S("변경 할 데이터를 Check 해 주세요!!"));
    const bool team = mode == u"Team";
    const QString newBncd = ac_aebn->text().trimmed(), newTmcd = ac_aebu->text().trimmed(), newSabn = ac_sabn2->text().trimmed();
    if (team) {
        // Team and division are both needed, since the update writes both columns. The division is
        // filled by the lookup alone, so a team code typed without Enter stops at the second
        // check, and the focus returns to the code field.
        if (newTmcd.isEmpty()) {
            ac_aebu->setFocus();
            return TfrmRs::Warning(S("변경팀이 없습니다. 팀코드에서 Enter를 눌러 주세요!!"));
        }
        if (newBncd.isEmpty()) {
            ac_aebu->setFocus();
            return TfrmRs::Warning(S("변경본부가 없습니다. 팀코드에서 Enter를 눌러 주세요!!"));
        }
    } else {
        if (newSabn.isEmpty()) {
            ac_dmdg2->setFocus();
            return TfrmRs::Warning(S("변경 사번이 없습니다. 담당자에서 Enter를 눌러 주세요!!"));
        }
        // The lookup leaves the division and team of the new proposer in EmpRet[3] and EmpRet[4].
        // Joined, they must equal BNCD plus TMCD of every ticked row: for a proposer in "10" and
        // "1010", one ticked row with "10" and "1020" refuses the whole change before anything is
        // written.
        TPublicFUNC::Get_sabn_aenm(newSabn);
        const QString own = PublicVar().EmpRet[3] + PublicVar().EmpRet[4];
        for (int rec : ticked)
            if (ExpenseUi::text(View1, rec, "BNCD") + ExpenseUi::text(View1, rec, "TMCD") != own)
                return TfrmRs::Warning(S("변경 담당자가 조회된 데이터의 팀원이 아닙니다.!!"));
    }
    // These four columns identify a line in kb210t. They are copied out of the grid before the run
    // starts, so the transaction works from its own list and does not read the grid.
    struct TLine {
        QString yymm, sabn, ilno, lino;
    };
    QList<TLine> lines;
    lines.reserve(ticked.size());
    for (int rec : ticked)
        lines << TLine{ExpenseUi::text(View1, rec, "YYMM"), ExpenseUi::text(View1, rec, "SABN"), ExpenseUi::text(View1, rec, "ILNO"),
                       ExpenseUi::text(View1, rec, "LINO")};
    BulkRun::TOptions options;
    options.question = S("Check한 데이터 ") + QString::number(ticked.size()) + S("건을 변경 하시겠습니까 ?");
    options.stage = S("변경하고 있습니다.!!");
    options.done.clear(); // the notice says whether any ticked line was still there
    bool anyChanged = false;
    const bool ok = BulkRun::run(options, [&](TWriteTx &tx, const BulkRun::TProgress &progress) {
        // The flag is reset inside the body, so an execution of it does not inherit the result of
        // an earlier one.
        anyChanged = false;
        // Lines of one month, proposer and voucher become one new voucher of the new
        // proposer in that same month, numbered there inside this transaction.
        QHash<QString, QPair<QString, int>> vouchers; // month|proposer|voucher -> new serial, last line
        // The new proposer's next free voucher of every month of the lines, read at once: the
        // vouchers made here take the numbers after it one by one.
        QHash<QString, int> nextVoucher;
        // A change of team leaves the line's key alone, so numbers are needed only for a new
        // proposer. Each month is asked for once, however many lines it has, because vouchers are
        // numbered per month and proposer.
        if (!team) {
            QStringList months;
            QSet<QString> seen;
            for (const TLine &l : lines)
                if (!seen.contains(l.yymm)) {
                    seen.insert(l.yymm);
                    months << l.yymm;
                }
            nextVoucher = TKubi::nextSerials(tx, months, newSabn);
        }
        static const QString pYymm = QStringLiteral(":p_kb_yymm"), pSabn = QStringLiteral(":p_kb_sabn"),
                             pIlno = QStringLiteral(":p_kb_ilno"), pLino = QStringLiteral(":p_kb_lino"),
                             pNewIlno = QStringLiteral(":p_new_ilno"), pNewLino = QStringLiteral(":p_new_lino");
        const QString where = QStringLiteral(" WHERE kb_yymm = :p_kb_yymm AND kb_sabn = :p_kb_sabn AND kb_ilno = :p_kb_ilno "
                                             "AND kb_lino = :p_kb_lino");
        // One statement prepared for the whole run: thousands of lines are changed at once.
        QSqlQuery update(Db::conn());
        // The WHERE part names the old key while the proposer change sets a new one, so old and
        // new values need separate placeholders. The team change sets division and team only, and
        // the line keeps its proposer, voucher and line number.
        if (!update.prepare(team ? QStringLiteral("UPDATE kb210t SET kb_bncd = :p_new_bncd, kb_tmcd = :p_new_tmcd") + where
                                 : QStringLiteral("UPDATE kb210t SET kb_sabn = :p_new_sabn, kb_ilno = :p_new_ilno, kb_lino = :p_new_lino") +
                                       where))
            throw Db::failure(update.lastError());
        // What every line takes alike is bound once; a bound value stays for every execution.
        if (team) {
            update.bindValue(QStringLiteral(":p_new_bncd"), newBncd);
            update.bindValue(QStringLiteral(":p_new_tmcd"), newTmcd);
        } else {
            update.bindValue(QStringLiteral(":p_new_sabn"), newSabn);
        }
        for (int i = 0; i < lines.size(); ++i) {
            const TLine &l = lines[i];
            update.bindValue(pYymm, l.yymm);
            update.bindValue(pSabn, l.sabn);
            update.bindValue(pIlno, l.ilno);
            update.bindValue(pLino, l.lino);
            if (!team) {
                // With 7 as the next free number of a month, the first old voucher met becomes
                // "007" and the second "008". Lines that shared an old voucher find the same entry
                // and stay together. The separators keep the three parts of the group key apart.
                const QString group = l.yymm + u'|' + l.sabn + u'|' + l.ilno;
                auto it = vouchers.find(group);
                if (it == vouchers.end())
                    it = vouchers.insert(group, {QStringLiteral("%1").arg(nextVoucher[l.yymm]++, 3, 10, QLatin1Char('0')), 0});
                update.bindValue(pNewIlno, it->first);
                // The counter starts at 0 and is raised before use, so the first line of a new
                // voucher gets "001" and the next "002", in the order of the ticked list. Old line
                // numbers are not kept, which closes the gaps left by unticked lines.
                update.bindValue(pNewLino, QStringLiteral("%1").arg(++it->second, 3, 10, QLatin1Char('0')));
            }
            // Throwing leaves the body at the first failed line, so the remaining lines are not
            // tried and the success notice below is not reached.
            if (!update.exec())
                throw Db::failure(update.lastError());
            // Only whether any line was still there is shown: once one was, the count is
            // not asked of the engine again.
            if (!anyChanged)
                anyChanged = update.numRowsAffected() > 0;
            // The share is cut to a whole percent: the first of 8 lines reports 12 and the last
            // reports 100.
            progress(int(double(i + 1) / double(lines.size()) * 100));
        }
    });
    // A run that did not succeed ends here without a new search, so the conditions and the list
    // are left for another try.
    if (!ok)
        return;
    if (!anyChanged)
        TfrmRs::Warning(S("변경된 데이터가 없습니다. 다시 조회 후 처리 해 주세요."));
    else
        TfrmRs::DevMsg(S("변경 되었습니다."), S("안내메시지"));
    // The list is read again even when no line was changed, since that result means its keys are
    // out of date. After a change of proposer the old keys would match nothing in a second run.
    // Lines that no longer meet the search conditions drop out of the list.
    searchBtnClick();
}
