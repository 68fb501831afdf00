/*
 * Lists voucher lines over a range of months, narrowed by division, team, proposer, account and
 * item, for viewing and Excel export. ExecBtnClick fills a TLineFilter from the fields, checks it
 * step by step inside TGridView::search, and loads the result of ae376Lines into the grid. Name
 * lookups come back through ReceiveMsg, which fills the proposer's number, team and division used
 * by the access check. m_open holds the outcome of the last search and decides whether an export
 * is allowed.
 */
#include "expense/AE376P.h"

#include "core/ClassRegistry.h"
#include "core/report/TypedPeriod.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "expense/Cost.h"
#include "expense/ExpenseUi.h"
#include "expense/VoucherLabels.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE376F);

namespace {

// from and to are six characters, year then month, and have to be filled. The other fields are
// optional: an empty one puts no restriction on the query.
struct TLineFilter {
    QString from, to, bncd, tmcd, sabn, accd, hmcd;
};

// Builds the query for one filter. The five characters of kb_accd are split: for "12345" the
// account is "123", its name is looked up under "12300", and the item name under "12345". The HMCD
// column carries the whole code, not just the last two characters. ORDER BY counts select columns:
// 3 KUBN, 8 BNCD, 10 TMCD, 4 SABN, 12 ACCD, 14 HMCD, 6 ILNO, 7 LINO; adding or moving a column
// means renumbering them.
QSqlQuery ae376Lines(const TLineFilter &f)
{
    QString sql = QStringLiteral(
        "SELECT SUBSTRING(a.kb_yymm FROM 1 FOR 4) AS TYEAR, SUBSTRING(a.kb_yymm FROM 5 FOR 2) AS TMNTH, "
        "CAST(CASE a.kb_kubn WHEN 'J' THEN '%1' ELSE '%2' END AS VARCHAR(10)) AS KUBN, a.kb_sabn AS SABN, p.pe_name AS AENM, "
        "a.kb_ilno AS ILNO, a.kb_lino AS LINO, a.kb_bncd AS BNCD, d.pe_bnnm AS BNNM, a.kb_tmcd AS TMCD, t.pe_tmnm AS TMNM, "
        "SUBSTRING(a.kb_accd FROM 1 FOR 3) AS ACCD, ac.kb_acnm AS ACNM, a.kb_accd AS HMCD, i.kb_acnm AS HMNM, a.kb_bldt AS BLDT, "
        "a.kb_stdt AS STDT, a.kb_titl AS TITL, a.kb_jubn AS JUBN, ")
                      .arg(S("진행비"), S("경비")) +
                  VoucherLabels::evidence() + QStringLiteral(" AS JUNM, a.kb_wjst AS WJST, ") + VoucherLabels::payment() +
                  QStringLiteral(" AS WJNM, ") + VoucherLabels::payee() + QStringLiteral(" AS CWJNM, ") + VoucherLabels::vat() +
                  QStringLiteral(" AS VAST, a.kb_amnt AS AMNT, a.kb_vamt AS VAMT, a.kb_dnin AS DNIN, a.kb_tain AS TAIN, a.kb_jnso AS JNSO, "
                                 "a.kb_sudn AS SUDN, a.kb_stjs AS STJS, a.kb_enjs AS ENJS, a.kb_stti AS STTI, a.kb_enti AS ENTI, "
                                 "a.kb_juhg AS JUHG, a.kb_krno AS KRNO FROM kb210t a "
                                 "LEFT OUTER JOIN client w ON w.ad_clcd = a.kb_wjcd LEFT OUTER JOIN pe200t d ON d.pe_bncd = a.kb_bncd "
                                 "LEFT OUTER JOIN pe201t t ON t.pe_bncd = a.kb_bncd AND t.pe_tmcd = a.kb_tmcd "
                                 "LEFT OUTER JOIN pe101t p ON p.pe_sabn = a.kb_sabn "
                                 "LEFT OUTER JOIN kb010t ac ON ac.kb_accd = SUBSTRING(a.kb_accd FROM 1 FOR 3) || '00' "
                                 "LEFT OUTER JOIN kb010t i ON i.kb_accd = a.kb_accd WHERE a.kb_yymm BETWEEN :p_from AND :p_to");
    // With fixed-width text, BETWEEN follows the calendar: "202311" to "202402" covers November to
    // February, both ends included. A start later than the end matches nothing.
    TBinds b{{":p_from", f.from}, {":p_to", f.to}};
    // Adds a condition and its bound value together, or neither, so the SQL has no placeholder
    // without a value. Condition and name must spell the placeholder alike.
    auto add = [&](const QString &value, const char *cond, const char *name) {
        if (value.isEmpty())
            return;
        sql += QLatin1String(cond);
        b.push_back({QString::fromLatin1(name), value});
    };
    add(f.bncd, " AND a.kb_bncd = :p_kb_bncd", ":p_kb_bncd");
    add(f.tmcd, " AND a.kb_tmcd = :p_kb_tmcd", ":p_kb_tmcd");
    add(f.sabn, " AND a.kb_sabn = :p_kb_sabn", ":p_kb_sabn");
    add(f.accd, " AND SUBSTRING(a.kb_accd FROM 1 FOR 3) = :p_accd", ":p_accd");
    // Compares the last two characters of kb_accd, so f.hmcd has to be the bare item code and not
    // the five-character HMCD shown in the grid.
    add(f.hmcd, " AND SUBSTRING(a.kb_accd FROM 4 FOR 2) = :p_hmcd", ":p_hmcd");
    // The month is no sort key: one voucher number's lines of different months sit together.
    return Db::exec(sql + QStringLiteral(" ORDER BY 3, 8, 10, 4, 12, 14, 6, 7"), b);
}
} // namespace

TAE376F::TAE376F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("부서 개인별 경비현황(AE376F)"));
    auto *root = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    root->addLayout(grid);
    team = BudgetUi::teamFields(this, grid, 0);
    // The same widget under a second name, so a change to the start year is also a change to the
    // year of team. teamFields has to run first, as it supplies the combo.
    ac_styy = team.ac_year;
    ac_styy->setObjectName(QStringLiteral("ac_styy"));
    ac_stmm = ExpenseUi::periodCombo(this, QStringLiteral("ac_stmm"), true);
    ac_enyy = ExpenseUi::periodCombo(this, QStringLiteral("ac_enyy"), false);
    ac_enmm = ExpenseUi::periodCombo(this, QStringLiteral("ac_enmm"), true);
    grid->addWidget(ac_stmm, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("~"), this), 0, 3);
    grid->addWidget(ac_enyy, 0, 4);
    grid->addWidget(ac_enmm, 0, 5);
    // The lambda reads ac_accd and ac_hmcd when it is called, not when it is created. It can
    // therefore be passed before ac_hmcd exists, provided nothing calls it until the next line has
    // run. Both lists are filled for the year in team, which is the start year.
    ac_accd = BudgetUi::listCombo(this, QStringLiteral("ac_accd"), [this] { return BudgetUi::fillList(this, team, ac_accd, ac_hmcd, false); }, 30);
    ac_hmcd = BudgetUi::listCombo(this, QStringLiteral("ac_hmcd"), [this] { return BudgetUi::fillList(this, team, ac_accd, ac_hmcd, true); }, 20);
    grid->addWidget(new QLabel(S("계정"), this), 1, 3);
    grid->addWidget(ac_accd, 1, 4);
    grid->addWidget(ac_hmcd, 1, 5);
    ac_aenm = ExpenseUi::lineEdit(this, QStringLiteral("ac_aenm"), 6, false);
    ac_sabn = ExpenseUi::lineEdit(this, QStringLiteral("ac_sabn"), 10);
    ac_tmcd2 = ExpenseUi::lineEdit(this, QStringLiteral("ac_tmcd2"), 4);
    ac_bncd2 = ExpenseUi::lineEdit(this, QStringLiteral("ac_bncd2"), 4);
    for (QLineEdit *e : {ac_aenm, ac_sabn, ac_tmcd2, ac_bncd2})
        e->setProperty("Tag", 0);
    // Number, team and division of the proposer are filled from the lookup and not typed. They
    // describe the person and are separate from the division and team searched for, which sit in
    // team.
    for (QLineEdit *e : {ac_sabn, ac_tmcd2, ac_bncd2})
        e->setReadOnly(true);
    ExpenseUi::hangulField(ac_aenm);
    grid->addWidget(new QLabel(S("발의자"), this), 2, 3);
    grid->addWidget(ac_aenm, 2, 4);
    grid->addWidget(ac_sabn, 2, 5);
    grid->addWidget(ac_tmcd2, 2, 6);
    grid->addWidget(ac_bncd2, 2, 7);
    ExecBtn = new QPushButton(S("조회"), this);
    grid->addWidget(ExecBtn, 0, 6);
    grid->addWidget(new QLabel(S("계정항목은 앞쪽 년도를 참조 합니다"), this), 1, 6, 1, 2);
    grid->setColumnStretch(8, 1);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    using C = TGridColumn;
    auto hidden = [](TGridColumn c) {
        c.visible = false;
        return c;
    };
    TGridColumn amnt = C::number("AMNT", S("금액"), QStringLiteral(",###"), 80);
    amnt.footer = TGridSummary::Sum;
    TGridColumn vamt = C::number("VAMT", S("부가세"), QStringLiteral(",###"), 60);
    vamt.footer = TGridSummary::Sum;
    View1->setColumns({C::text("TYEAR", S("년"), 40), C::text("TMNTH", S("월"), 30), C::text("KUBN", S("구분"), 50),
                       hidden(C::text("SABN", S("사번"))), C::text("AENM", S("입력자"), 60), C::text("ILNO", S("일련번호"), 50),
                       C::text("LINO", S("라인번호"), 50), hidden(C::text("BNCD", S("본부"))), C::text("BNNM", S("본부명"), 80),
                       hidden(C::text("TMCD", S("팀"))), C::text("TMNM", S("팀명"), 80), hidden(C::text("ACCD", S("계정"))),
                       C::text("ACNM", S("계정명"), 80), hidden(C::text("HMCD", S("항목"))), C::text("HMNM", S("항목명"), 90),
                       C::text("BLDT", S("입력일"), 75), C::text("STDT", S("사용일"), 75), C::text("TITL", S("내용"), 140),
                       hidden(C::text("JUBN", S("증"))), C::text("JUNM", S("증빙"), 90), hidden(C::text("WJST", S("부가구분"))),
                       C::text("WJNM", S("지급구분"), 70), C::text("CWJNM", S("지급처"), 100), hidden(C::text("VAST", S("부가처리"))),
                       amnt, vamt, C::text("DNIN", S("당사참석"), 80), C::text("TAIN", S("타사참석"), 80), C::text("JNSO", S("장소"), 80),
                       C::text("SUDN", S("교통수단"), 60), C::text("STJS", S("출발장소"), 70), C::text("ENJS", S("도착장소"), 70),
                       C::text("STTI", S("출발시간"), 50), C::text("ENTI", S("도착시간"), 50),
                       C::number("JUHG", S("주행Km"), QStringLiteral("#,##0"), 50), C::text("KRNO", S("잡넘버"), 80)});
    root->addWidget(View1, 1);
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});

    connect(team.ac_bncd, &QLineEdit::returnPressed, this, [this] { BudgetUi::enterDivision(this, team, team.ac_tmcd); });
    // Focus goes on to the account once enterTeam returns true; otherwise it is not moved from
    // here.
    connect(team.ac_tmcd, &QLineEdit::returnPressed, this, [this] {
        if (BudgetUi::enterTeam(this, team))
            ac_accd->setFocus();
    });
    connect(ac_aenm, &QLineEdit::returnPressed, this, &TAE376F::ac_aenmEnter);
    // A changed name makes number, team and division stale, and the access check uses all three,
    // so they are cleared together. setText does not fire textEdited, so the lookup answer in
    // ReceiveMsg keeps what it fills in.
    connect(ac_aenm, &QLineEdit::textEdited, this, [this] {
        for (QLineEdit *e : {ac_sabn, ac_tmcd2, ac_bncd2})
            e->clear();
    });
    connect(ExecBtn, &QPushButton::clicked, this, &TAE376F::ExecBtnClick);
    ac_styy->setFocus();
}

// The grid is a child widget and outlives this body, so its layout can still be saved.
TAE376F::~TAE376F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

void TAE376F::ReceiveMsg(const QString &code, TValueList &params)
{
    // Division and team answers are offered to BudgetUi first; a code it accepts goes no further.
    if (BudgetUi::lookupAnswer(team, code, params))
        return;
    auto v = [&params](const char *n) { return params.Values(QString::fromLatin1(n)); };
    if (code == u"VSANM0") {
        ac_aenm->setText(v("SANM"));
        ac_sabn->setText(v("SABN"));
        ac_tmcd2->setText(v("TMCD"));
        ac_bncd2->setText(v("BNCD"));
    } else if (code == u"BTNREFRESH") {
        BtnShow(0, 0, 1, 0, 0, 1);
    } else if (code == u"CANCEL") {
        // The list goes with the fields, and m_open is reset so that an export asks for a new
        // search.
        TPublicFUNC::FormClear<TAE376F>(0);
        View1->clear();
        m_open = false;
    } else if (code == u"EXCEL") {
        if (m_open)
            TPublicFUNC::Excel_GridDown(View1, S("부서 개인별 경비현황"), QString());
        else
            TfrmRs::Warning(S("먼저 조회를 해 주세요."));
    }
}

void TAE376F::ac_aenmEnter()
{
    // The lookup also gets the proposer's team and division fields. Focus moves to the search
    // button only when a number is there, since the query filters by number.
    if (ExpenseUi::enterProposer(this, ac_aenm, ac_sabn, 0, ac_tmcd2, ac_bncd2) && !ac_sabn->text().trimmed().isEmpty())
        ExecBtn->setFocus();
}

void TAE376F::ExecBtnClick()
{
    // Each check refuses as a search does: the lines of the search before go first.
    auto refused = [](const QString &message, QWidget *focus = nullptr) { throw TSearchRefusal{message, false, focus, true}; };
    // refused() throws, so each check ends the lambda there and the lines after it can rely on the
    // check having passed. The query runs in the same lambda, after the last check, so m_open
    // becomes true only through a search that got that far.
    m_open = TGridView::search({View1}, [&] {
        TLineFilter f;
        f.bncd = team.bncd();
        f.tmcd = team.tmcd();
        f.sabn = ac_sabn->text().trimmed();
        // Without division, team and proposer the search would cover the whole company, which
        // needs a privileged user. Any one of the three is enough to pass here; the access check
        // further down then judges the actual codes.
        if (!ac_styy->currentText().trimmed().isEmpty() && f.bncd.isEmpty() && f.tmcd.isEmpty() && f.sabn.isEmpty() &&
            !Tcost::isPrivileged())
            refused(S("관리자이외는 전체조회를 할 수 없습니다.!!"), ac_styy);
        // Teams are looked up by division and team together, so a team code alone does not
        // identify one.
        if (f.bncd.isEmpty() && !f.tmcd.isEmpty())
            refused(S("팀코드가 있으면 본부코드도 같이 있어야 합니다.!!"));
        // Both bounds read as months ("1" to "2" is January to February).
        f.from = TypedPeriod::keyOf(ac_styy->currentText(), ac_stmm->currentText());
        f.to = TypedPeriod::keyOf(ac_enyy->currentText(), ac_enmm->currentText());
        // Six is four for the year and two for the month, the layout that ae376Lines takes apart
        // again with SUBSTRING. A key of another length would not compare correctly in BETWEEN.
        if (f.from.size() != 6)
            refused(S("시작년월을 확인 해주세요."));
        if (f.to.size() != 6)
            refused(S("종료년월을 확인 해주세요."));
        // The first three characters are cut off and trimmed. An item text that begins with "01"
        // and a space gives "01", the two characters the query compares.
        f.accd = ac_accd->currentText().left(3).trimmed();
        f.hmcd = ac_hmcd->currentText().left(3).trimmed();
        // An item code is just the tail of an account code, so "01" alone would match items of
        // unrelated accounts.
        if (!f.hmcd.isEmpty() && f.accd.isEmpty())
            refused(S("항목코드가 있으면 계정코드로 있어야 합니다."));
        // Compares the proposer's own division, team and number with the division and team asked
        // for.
        if (!Tcost::Get_user_srch4(ac_bncd2->text().trimmed(), ac_tmcd2->text().trimmed(), f.sabn, f.bncd, f.tmcd)) {
            const TPublicVar &pv = PublicVar();
            const QString prefix = pv.SessionUserName + u' ' + pv.SessionJobTitle;
            // The first matching case names what was refused: a typed proposer, the whole company,
            // the team, then the division. Team is tested before division because a team comes
            // with a division here: division "10" with team "20" is reported as a team, division
            // "10" alone as a division.
            const QString who = !ac_aenm->text().trimmed().isEmpty() ? S("님 ") + ac_aenm->text().trimmed() + S("님의 데이터는  Control 할 수 없습니다.!!")
                                : f.bncd.isEmpty() && f.tmcd.isEmpty() ? S("님 전체 데이터는  Control 할 수 없습니다.!!")
                                : !f.tmcd.isEmpty()                    ? S("님 해당팀의 데이터는  Control 할 수 없습니다.!!")
                                                                       : S("님 해당본부의 데이터는  Control 할 수 없습니다.!!");
            refused(prefix + who);
        }
        QSqlQuery q = ae376Lines(f);
        View1->loadQuery(q);
    });
    // After a refused or failed search the list is not open, so the no-result notice is skipped.
    if (!m_open)
        return;
    if (View1->rowCount() == 0)
        TfrmRs::DevMsg(S("조회결과가 없습니다."), S("안내메시지"));
}
