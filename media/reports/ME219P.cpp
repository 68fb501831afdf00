/*
 * Sums ad cost, commission and their VAT by month, division, team, advertiser, brand, media
 * company and medium within each kind. ME219::rows builds the SQL, runs it and, outside the
 * thousands view, cuts the two base amounts to whole won. TME219Family adds what its screens
 * share: the counting and grouping grid, the print rows with subtotals and the Excel choice.
 * TME219F contributes the thousands box and the Excel title. The order by kind in sql is a
 * precondition of printRows, which closes a subtotal whenever the kind changes.
 */
#include "media/reports/ME219P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncMoney.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/grid/GridGrouping.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"

#include <QCheckBox>
#include <QComboBox>

#include <cmath>

TOVANEL_REGISTER_FORM(TME219F);

namespace ME219 {

namespace {

// The positions in this list index the running sums in printRows, and the names must match the
// aliases selected in sql.
const QStringList kMe219Amounts = {"AMNT", "AMVT", "AMTT", "SUSU", "SUVT", "SUTT"};

} // namespace

// Gives the SQL expression of a role for one media table. Only outdoor rows bring a medium name;
// the others give a blank, as sql takes their name from me010t.
QString roleOf(const MediaRecord::TMediaTable &t, const QString &role)
{
    using MediaRecord::TMediaKind;
    if (role == QLatin1String("menm"))
        return t.kind == TMediaKind::Outdoor ? QStringLiteral("oy_menm") : QStringLiteral("CAST(' ' AS VARCHAR(100))");
    // One arg call replaces the three %1 marks, so "suvt" reads bm_suvt in each branch. An 'M' fee
    // is subtracted: 500 counts as -500. Another fee kind yields NULL, which sql adds as 0.
    if (t.kind == TMediaKind::Aor && (role == QLatin1String("susu") || role == QLatin1String("suvt")))
        return QStringLiteral("CASE bm_kubn WHEN 'J' THEN bm_%1 WHEN 'K' THEN bm_%1 WHEN 'M' THEN -bm_%1 END").arg(role);
    return t.role(role);
}

// Builds a CASE from index text to kind name. An index outside the list gives NULL. TRIM removes
// the blanks that literals of unequal length can be padded with.
QString kindLabelSql(const QString &indexExpr)
{
    QString s = QStringLiteral("TRIM(CASE %1").arg(indexExpr);
    const QStringList names = MediaChoice::kindNames();
    // Starts at 1 because the index equals the position in kindNames and place 0 stands for no
    // single kind.
    for (int i = 1; i < names.size(); ++i)
        s += QStringLiteral(" WHEN '%1' THEN '%2'").arg(i).arg(names.at(i));
    return s + QStringLiteral(" END)");
}

// The aliases b to g are used in the select list of sql, and u is its grouped subquery. A brand is
// matched together with its advertiser and a team with its division, as their own codes are not
// enough. LEFT JOIN keeps amounts whose code has no name.
QString nameJoins()
{
    return QStringLiteral(" LEFT JOIN pe200t b ON b.pe_bncd = u.BNCD"
                          " LEFT JOIN pe201t c ON c.pe_bncd = u.BNCD AND c.pe_tmcd = u.TMCD"
                          " LEFT JOIN client d ON d.ad_clcd = u.CLCD"
                          " LEFT JOIN brand e ON e.br_clcd = u.CLCD AND e.br_brcd = u.BRCD"
                          " LEFT JOIN client f ON f.ad_clcd = u.MSCD"
                          " LEFT JOIN me010t g ON g.mc_mecd = u.MECD");
}

QString sql(const MediaReport::TFilter &f, bool thousands, TBinds *binds)
{
    const QStringList roles = {"yymm", "bncd", "tmcd", "clcd", "brcd", "mscd", "mecd", "amnt", "amvt", "susu", "suvt", "menm"};
    // The literals '1', '8' and '5' in the SQL below are the indexes of broadcast, AOR and
    // outdoor, and have to follow any renumbering of the kinds.
    const QString members = MediaReport::unionSql(f, roles, binds, roleOf);
    // Per member and group: each value 0 when missing; the VAT sums floored but broadcast's,
    // and an AOR fee's commission VAT kept whole until it is added to its commission.
    const QString inner = QStringLiteral(
        "SELECT m.MEKB, m.YYMM, m.BNCD, m.TMCD, m.CLCD, m.BRCD, m.MSCD, m.MECD, MAX(m.MENM) AS TMENM, "
        "SUM(COALESCE(m.AMNT, 0)) AS AMNT, "
        "CASE WHEN m.MEKB = '1' THEN SUM(COALESCE(m.AMVT, 0)) ELSE FLOOR(SUM(COALESCE(m.AMVT, 0))) END AS AMVT, "
        "SUM(COALESCE(m.SUSU, 0)) AS SUSU, "
        "CASE WHEN m.MEKB IN ('1', '8') THEN SUM(COALESCE(m.SUVT, 0)) ELSE FLOOR(SUM(COALESCE(m.SUVT, 0))) END AS SUVT "
        "FROM (%1) m GROUP BY m.MEKB, m.YYMM, m.BNCD, m.TMCD, m.CLCD, m.BRCD, m.MSCD, m.MECD")
                              .arg(members);
    // The decimal divisor keeps the division from being done in integers: 12345 won become 12.345,
    // not 12.
    const QString k = thousands ? QStringLiteral(" / 1000.0") : QString();
    // The totals are floored after adding, from values that may still hold fractions. Broadcast
    // with AMNT 100.5 and AMVT 10.6 gives AMTT 111, although the parts show as 100 and 10; another
    // kind has its VAT cut to 10 first and gives 110. In thousands the floor comes before the
    // division.
    return QStringLiteral(
               "SELECT u.MEKB AS STR, %1 AS MEKB, SUBSTRING(u.YYMM FROM 1 FOR 4) AS TYEAR, SUBSTRING(u.YYMM FROM 5 FOR 2) AS TMNTH, "
               "u.BNCD, u.TMCD, u.CLCD, u.BRCD, u.MSCD, u.MECD, b.pe_bnnm AS BNNM, c.pe_tmnm AS TMNM, d.ad_clnm AS CLNM, "
               "e.br_brnm AS BRNM, f.ad_clnm AS MSNM, CAST('1' AS VARCHAR(1)) AS STR2, "
               "CASE WHEN u.MEKB = '5' THEN u.TMENM ELSE g.mc_menm END AS MENM, "
               "u.AMNT%2 AS AMNT, FLOOR(u.AMVT)%2 AS AMVT, FLOOR(u.AMNT + u.AMVT)%2 AS AMTT, "
               "u.SUSU%2 AS SUSU, FLOOR(u.SUVT)%2 AS SUVT, FLOOR(u.SUSU + u.SUVT)%2 AS SUTT "
               "FROM (%3) u%4 ORDER BY u.MEKB, u.BNCD, u.TMCD, u.CLCD, u.BRCD, u.MSCD, u.MECD, u.YYMM")
        .arg(kindLabelSql(QStringLiteral("u.MEKB")), k, inner, nameJoins());
}

void shownWon(LevelReport::TTable &t)
{
    for (const char *alias : {"AMNT", "SUSU"}) {
        // A table without the column is passed over, and NULL values stay NULL rather than turn
        // into 0.
        const int c = t.field(QLatin1String(alias));
        if (c < 0)
            continue;
        for (QVariantList &row : t.rows)
            if (!row.at(c).isNull())
                row[c] = TMoney::round(row.at(c).toDouble(), TRound::Floor);
    }
}

LevelReport::TTable rows(const MediaReport::TFilter &f, bool thousands)
{
    TBinds binds;
    const QString s = sql(f, thousands, &binds);
    LevelReport::TTable t = LevelReport::run(s, binds, kMe219Amounts);
    // In thousands of won the quotients keep their fraction.
    if (!thousands)
        shownWon(t);
    return t;
}

const LevelReport::TLayout &layout()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        l.levelAlias.clear();
        l.detailCode.clear();
        // STR holds the bare kind index that printRows breaks on, and MEKB its label. CNT has no
        // field in the query; prepareGrid gives it a row count in the footer.
        l.columns = {{"STR", "STR", {}, 0},           {"MEKB", "MEKB", "구분", 60},       {"TYEAR", "TYEAR", "년", 40},
                     {"TMNTH", "TMNTH", "월", 30},     {"BNNM", "BNNM", "본부명", 80},     {"TMNM", "TMNM", "팀명", 80},
                     {"CLNM", "CLNM", "광고주명", 110}, {"BRNM", "BRNM", "브랜드명", 90},   {"STR2", "STR2", {}, 0},
                     {"MSNM", "MSNM", "매체사", 100},   {"MENM", "MENM", "매체명", 100},    {"CNT", "CNT", "건수", 50, true},
                     {"AMNT", "AMNT", "광고비", 100, true, true},   {"AMVT", "AMVT", "광고비부가세", 90, true, true},
                     {"AMTT", "AMTT", "광고비계", 100, true, true}, {"SUSU", "SUSU", "수수료", 90, true, true},
                     {"SUVT", "SUVT", "수수료부가세", 90, true, true}, {"SUTT", "SUTT", "수수료계", 90, true, true}};
        return l;
    }();
    return l;
}

// Copies the rows and inserts a subtotal after each kind and a total at the end. Kinds 1, 1, 3
// with AMNT 100, 200, 50 give 100, 200, subtotal 300, 50, subtotal 50, total 350, with PLV 1, 1,
// 2, 1, 2, 3. The input must be ordered by STR, or a kind gets more than one subtotal.
LevelReport::TTable printRows(const LevelReport::TTable &in)
{
    LevelReport::TTable out;
    out.fields = in.fields;
    // PLV has to stay the last field, because levelRow writes it by that position.
    out.fields << QStringLiteral("YYMM") << QStringLiteral("PLV");
    const int str = in.field(QStringLiteral("STR")), mekb = in.field(QStringLiteral("MEKB"));
    const int year = in.field(QStringLiteral("TYEAR")), month = in.field(QStringLiteral("TMNTH"));
    QList<int> amounts;
    for (const QString &a : kMe219Amounts)
        amounts << in.field(a);
    // The sums as the database gives them: whole won added exactly (thousands keep three places).
    std::vector<double> sub(size_t(amounts.size()), 0.0), total(size_t(amounts.size()), 0.0);
    // Fields not set here stay empty. The sums are cleared after writing, which starts the next
    // kind at zero.
    auto levelRow = [&](const QString &label, const QString &plv, const QVariant &kind, std::vector<double> &sums) {
        QVariantList r(out.fields.size());
        r[str] = kind;
        r[mekb] = label;
        // Rounding to three places removes the residue of adding doubles: 0.1 + 0.2 is written as
        // 0.3.
        for (int i = 0; i < amounts.size(); ++i)
            r[amounts.at(i)] = std::round(sums[size_t(i)] * 1000.0) / 1000.0;
        r[out.fields.size() - 1] = plv;
        out.rows.push_back(r);
        std::fill(sums.begin(), sums.end(), 0.0);
    };
    for (int i = 0; i < in.rowCount(); ++i) {
        const QVariantList &row = in.rows[size_t(i)];
        QVariantList r = row;
        // Appends the two added fields in their declared order, for example 2024.01 and then level
        // 1.
        r << row.value(year).toString() + QLatin1Char('.') + row.value(month).toString() << QStringLiteral("1");
        out.rows.push_back(r);
        for (int a = 0; a < amounts.size(); ++a) {
            sub[size_t(a)] += row.value(amounts.at(a)).toDouble();
            total[size_t(a)] += row.value(amounts.at(a)).toDouble();
        }
        // The end of the table is tested first, so the look at the next row never goes past the
        // last one, and the last kind gets its subtotal too.
        if (i + 1 == in.rowCount() || in.rows[size_t(i + 1)].value(str) != row.value(str))
            levelRow(QStringLiteral("소계"), QStringLiteral("2"), row.value(str), sub);
    }
    if (in.rowCount() > 0)
        levelRow(QStringLiteral("합계"), QStringLiteral("3"), QStringLiteral("Z"), total);
    return out;
}

// YYMM and PLV exist only in the output of printRows, so this design fits printTable and not the
// table of the grid.
LevelReport::TListDesign printDesign(const QString &name)
{
    LevelReport::TListDesign d;
    d.name = name;
    d.mark = QStringLiteral("<매체실적>");
    // Each amount column holds 99,999,999,999 at its size; the names wrap in what is left.
    d.columns = {{"구분", "MEKB", 6},   {"년월", "YYMM", 6},   {"팀명", "TMNM", 8},     {"광고주", "CLNM", 12},
                 {"브랜드", "BRNM", 9},  {"매체사", "MSNM", 9},  {"매 체", "MENM", 9},   {"광고비", "AMNT", 11},
                 {"부가세", "AMVT", 11}, {"광고비계", "AMTT", 11}, {"수수료", "SUSU", 11}, {"부가세", "SUVT", 11},
                 {"수수료계", "SUTT", 11}};
    d.money = kMe219Amounts;
    d.levelName = QStringLiteral("PLV");
    return d;
}

void excelChoice(TGridView *view, int num, int shownFormat, const QString &title, const QString &total)
{
    if (view->rowCount() == 0) {
        TfrmRs::DevMsg(QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다."), QStringLiteral("안내메시지"));
        return;
    }
    // Only choices 1 and 2 export; another number does nothing. The format goes to the first
    // export alone, title and total to the second.
    if (num == 1)
        TPublicFUNC::Excel_GridDownDev(view, view, shownFormat);
    else if (num == 2)
        TPublicFUNC::Excel_GridDown(view, title, total);
}

} // namespace ME219

namespace ME219 {

// Holds the settings the family's screens have in common. The report name also names the built-in
// design, so the two stay equal.
MediaReport::TDesc familyDesc(const QString &caption, const QString &title, const LevelReport::TLayout &layout,
                              const QString &reportName)
{
    MediaReport::TDesc d;
    d.caption = caption;
    d.title = title;
    d.divisionTeam = true;
    d.layout = layout;
    d.reportName = reportName;
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주세요.");
    d.builtIn = printDesign(reportName);
    return d;
}

void prepareGrid(TGridView *view)
{
    // The layout must contain CNT, as the index is used unchecked. The footer counts rows, so it
    // needs no value in the cells.
    const int cnt = view->columnIndex(QStringLiteral("CNT"));
    TGridColumn &c = view->columnRef(cnt);
    c.footer = TGridSummary::Count;
    c.footerFormat = QStringLiteral("#,##0 ");
    view->columnsChanged();
    TGridGrouping::enable(view);
}

} // namespace ME219

// finishSetup is not called here: the derived constructor first adds its own filter controls and
// then calls it.
TME219Family::TME219Family(const MediaReport::TDesc &desc, int shownFormat, const QString &total, QWidget *parent)
    : TMediaReportForm(desc, parent), m_shownFormat(shownFormat), m_total(total)
{
    ME219::prepareGrid(View1);
    // A new target belongs to a new search.
    connect(ac_dskb, &QComboBox::currentIndexChanged, this, [this] { closeQuery(); });
}

// Works on the rows already fetched, so printing runs no new query and agrees with the grid.
LevelReport::TTable TME219Family::printTable() const { return ME219::printRows(table()); }

void TME219Family::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("EXCEL"))
        return; // the main window's choice list sends "MANY_EXCEL"
    if (code == QLatin1String("MANY_EXCEL")) {
        // The message ends here even when allowed(5) refuses, so it does not reach the base form.
        if (allowed(5))
            ME219::excelChoice(View1, params.GetIntegers(QStringLiteral("NUM")), m_shownFormat, excelTitle(), m_total);
        return;
    }
    TMediaReportForm::ReceiveMsg(code, params);
}

TME219F::TME219F(QWidget *parent)
    : TME219Family(ME219::familyDesc(QStringLiteral("광고주 브랜드 매체사 매체별 SUM(ME219F)"),
                                     QStringLiteral("광고주 브랜드 매체사 매체별 SUM"), ME219::layout(), QStringLiteral("ME219FR")),
                   0, QString(), parent)
{
    // The form owns the box as its parent. It is created before finishSetup because rows reads it
    // without a null check.
    CB_cun = new QCheckBox(QStringLiteral("천원단위"), this);
    CB_cun->setObjectName(QStringLiteral("CB_cun"));
    addFilterRow(filterRows(), QString(), {CB_cun});
    finishSetup();
}

// The unit is read when the query runs, and the division is done in the SQL rather than in the
// grid.
LevelReport::TTable TME219F::rows(const MediaReport::TFilter &f) { return ME219::rows(f, CB_cun->isChecked()); }

QString TME219F::excelTitle() const
{
    // The kinds of the search that made the rows, not the boxes as they stand now.
    QStringList kinds;
    // Places of unticked kinds are empty and would leave stray semicolons in the title, so they
    // are skipped.
    for (const QString &k : searched().kinds)
        if (!k.isEmpty())
            kinds << k;
    return kinds.join(QLatin1Char(';')) + QStringLiteral(" 광고주 브랜드 매체사 매체별 SUM");
}
