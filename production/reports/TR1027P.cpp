/*
 * Reports billing, outsourcing and internal revenue per production type and item class for one
 * subject, which is an advertiser, a team or the whole company. Two check boxes select the mode,
 * and modeTicked keeps them exclusive and empties the inputs of the other mode. ProBTNClick turns
 * the boxes into a TFilter; rows builds the table, fills the rates and writes the subject's name
 * into it. Both modes share one grid, so the subject column's caption is changed after each
 * search.
 */
#include "production/reports/TR1027P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1027F);

namespace {

// Names the column that query text, layout and grid lookup share; the layout and ProBTNClick spell
// it out as "SUBJ", so a change has to reach them too.
const QString kTr1027Subject = QStringLiteral("SUBJ");

ProdReport::TDesc tr1027Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("광고주 부서 종목별실적(TR1027F)"), QStringLiteral("TR1027FR"), QStringLiteral("광고주.부서별 종목별 실적"),
                                               QStringLiteral("먼저 조회를 해 주세요"));
    d.layoutStamp = QStringLiteral("20230310");
    d.layout = TR1027::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    return d;
}

} // namespace

namespace TR1027 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        // The caption of SUBJ is only the starting one: ProBTNClick replaces it in the grid's
        // column, while this shared layout stays as it is.
        l.columns = {output("CLCD", "CLCD", "", 0), output("SUBJ", "광고주명", "           광 고 주 명", 160), output("TPCD", "TPCD", "", 0),
                     output("SRT", "SRT", "", 0), output("TPNM", "구분", "제작구분", 100), output("JBCD", "JBCD", "", 0),
                     output("JBNM", "종목명", "종목명", 140), output("CGMT", "청구금액", "청구금액", 110, ",##0", true),
                     output("WJMT", "외주금액", "외주금액", 110, ",##0", true), output("NSMT", "내수금액", "내수금액", 110, ",##0", true),
                     output("YOUL", "YOUL", "내수율", 70, ",###.##;-")};
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

// Groups the jobs in the database, lets build add the subtotals and the grand total, then fills
// the rate and the subject's name in memory.
LevelReport::TTable rows(const TFilter &f)
{
    using namespace LevelReport;
    const QString date = ProdMeasures::teamBasisColumn(f.kind);
    // The subject: the advertiser or the team, a placeholder key for the whole company.
    const bool chosen = f.byAdvertiser ? !f.clcd.isEmpty() : !f.tmcd.isEmpty();
    // The key becomes the CLCD of the item and subtotal rows. The placeholder gives the whole
    // company a single group as well, and it sorts before the "zzzz" or "zzzzz" of the grand
    // total.
    const QString key = f.byAdvertiser ? (chosen ? f.clcd : QStringLiteral("xxxxx")) : (chosen ? f.tmcd : QStringLiteral("xxxx"));
    const QString bncd = f.bncd.isEmpty() ? QStringLiteral("xxxx") : f.bncd;
    TQuery q;
    // The subject is a bound value, not a column, so it needs the cast to have a type in the
    // select list. The type is the first character of the job number: a number beginning with "C"
    // falls under type "C". A missing amount counts as 0, so that the subtraction further down
    // does not turn NULL.
    QString inner = QStringLiteral("SELECT CAST(:p_subj AS VARCHAR(10)) AS CLCD, SUBSTRING(ga_krno FROM 1 FOR 1) AS TPCD, ga_jbcd AS JBCD, "
                                   "CAST(SUM(COALESCE(ga_cgmt, 0)) AS NUMERIC(18, 0)) AS CGMT, "
                                   "CAST(SUM(COALESCE(ga_wjmt, 0)) AS NUMERIC(18, 0)) AS WJMT FROM tr110t WHERE ") +
                    date + QStringLiteral(" BETWEEN :p_from AND :p_to");
    q.binds = {{":p_subj", key}, {":p_from", f.from}, {":p_to", f.to}};
    if (chosen && f.byAdvertiser) {
        inner += QStringLiteral(" AND ga_clcd = :p_clcd");
        q.binds.push_back({":p_clcd", f.clcd});
    } else if (chosen) {
        // The division is part of the team's key: a team without its division finds nothing.
        inner += QStringLiteral(" AND ga_aebn = :p_bncd AND ga_aetm = :p_tmcd");
        q.binds.push_back({":p_bncd", bncd});
        q.binds.push_back({":p_tmcd", f.tmcd});
    }
    // The numbers are positions in the select list, here TPCD and JBCD; an item put in front of
    // them would change the grouping.
    inner += QStringLiteral(" GROUP BY 2, 3");
    q.source = QLatin1Char('(') + inner + QStringLiteral(") g");
    q.levelAlias = QStringLiteral("SRT");
    // Internal revenue is a difference at each level. Classes of 1,000 less 600 and 500 less 200
    // give 400 and 300; their subtotal is 1,500 less 800, which is 700.
    q.columns = {column("CLCD", QStringLiteral("g.CLCD")), column("TPCD", QStringLiteral("g.TPCD")), column("JBCD", QStringLiteral("g.JBCD")),
                 column("CGMT", QStringLiteral("g.CGMT"), sum()), column("WJMT", QStringLiteral("g.WJMT"), sum()),
                 column("NSMT", QStringLiteral("g.CGMT - g.WJMT"), sumOf({{QStringLiteral("CGMT"), 1}, {QStringLiteral("WJMT"), -1}}))};
    const QString cl = QStringLiteral("CLCD"), tp = QStringLiteral("TPCD");
    // The subtotal groups by subject and type. The grand total has no group keys, and its type is
    // a blank because its place at the end comes from CLCD.
    q.levels = {TLevel{QStringLiteral("1"), {}, {}, true}, TLevel{QStringLiteral("2"), {cl, tp}, {}},
                TLevel{QStringLiteral("3"), {},
                       {{cl, f.byAdvertiser ? QStringLiteral("zzzzz") : QStringLiteral("zzzz")}, {tp, QStringLiteral(" ")}}}};
    const QString none = QStringLiteral("CAST(NULL AS VARCHAR(100))");
    q.select = {item(cl), item(kTr1027Subject, none, constant({})), item(tp), item(QStringLiteral("SRT")),
                item(QStringLiteral("TPNM"), QStringLiteral("ty.cd_cdnm"), ProdMeasures::nameOrBlank({tp})),
                item(QStringLiteral("JBCD")),
                item(QStringLiteral("JBNM"), QStringLiteral("j.cd_des1"),
                     byLevel({{QStringLiteral("2"), QStringLiteral("[소    계]")}, {QStringLiteral("3"), QStringLiteral("[총    계]")}})),
                item(QStringLiteral("CGMT")), item(QStringLiteral("WJMT")), item(QStringLiteral("NSMT")),
                item(QStringLiteral("YOUL"), QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"), constant({}))};
    // The test on cd_iden belongs to the join condition: in a WHERE it would drop the total rows
    // and the classes without a name, for which the join finds nothing.
    q.joins = {QStringLiteral("LEFT JOIN tr050t ty ON ty.cd_code = u.TPCD"),
               QStringLiteral("LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = u.JBCD")};
    // Within a type the item classes follow by code, so that printouts are stable.
    q.order = {QStringLiteral("u.CLCD"), QStringLiteral("u.TPCD"), QStringLiteral("u.SRT"), QStringLiteral("u.JBCD")};
    LevelReport::TTable t = build(q, {QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("NSMT"), QStringLiteral("YOUL")});
    // YOUL comes back empty at every level and is set here from the row's own CGMT and WJMT, so a
    // total's rate is not a sum of rates.
    ProdMeasures::fillRates(t, ProdMeasures::TRateRule::InternalSigned, QStringLiteral("CGMT"), QStringLiteral("WJMT"),
                            QStringLiteral("YOUL"));

    // The subject's name is one value over every row: read once.
    QString name = f.byAdvertiser ? QStringLiteral("전체광고주") : QStringLiteral("회사전체");
    // The team's name is looked up with the same bncd as the jobs, placeholder included, so name
    // and rows refer to the same team key.
    if (chosen)
        name = f.byAdvertiser
                   ? Db::scalar(QStringLiteral("SELECT ad_clnm FROM client WHERE ad_clcd = :p_clcd"), {{":p_clcd", f.clcd}}).toString()
                   : Db::scalar(QStringLiteral("SELECT pe_tmnm FROM pe201t WHERE pe_bncd = :p_bncd AND pe_tmcd = :p_tmcd"),
                                {{":p_bncd", bncd}, {":p_tmcd", f.tmcd}})
                         .toString();
    const int subj = t.field(kTr1027Subject), srt = t.field(QStringLiteral("SRT"));
    // The grand total does not take the subject's name: it stays blank in advertiser mode and
    // reads as the whole company in department mode.
    for (QVariantList &row : t.rows)
        row[subj] = row.at(srt).toString() != QLatin1String("3") ? name
                    : f.byAdvertiser                             ? QStringLiteral(" ")
                                                                 : QStringLiteral("회사전체");
    return t;
}

} // namespace TR1027

TTR1027F::TTR1027F(QWidget *parent) : TProdReportForm(tr1027Desc(), parent)
{
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("청구월"));
    addPeriod(QStringLiteral("조회년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    CB_tmcd = new QCheckBox(QStringLiteral("부서별"), this);
    CB_tmcd->setObjectName(QStringLiteral("CB_tmcd"));
    bar()->addWidget(CB_tmcd);
    addLabel(QStringLiteral("팀코드"));
    // Created ahead of the team pair, which needs the pointer, but added to the bar after it, so
    // the division stands behind the team's boxes.
    ac_bncd = new QLineEdit(this);
    ac_bncd->setObjectName(QStringLiteral("ac_bncd"));
    ac_bncd->setFixedWidth(50);
    addCodePair(TPairKind::TeamWithDivision, &ac_tmcd, &ac_tmnm, "ac_tmcd", "ac_tmnm", ac_bncd, nullptr);
    bar()->addWidget(ac_bncd);
    CB_clcd = new QCheckBox(QStringLiteral("광고주별"), this);
    CB_clcd->setObjectName(QStringLiteral("CB_clcd"));
    bar()->addWidget(CB_clcd);
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    for (QCheckBox *cb : {CB_tmcd, CB_clcd})
        cb->installEventFilter(this);
    // Only ticking is acted on. modeTicked unticks the other box, whose signal then arrives with
    // false and ends here; otherwise the two boxes would keep calling each other.
    connect(CB_tmcd, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            modeTicked(true);
    });
    connect(CB_clcd, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            modeTicked(false);
    });
    finishSetup();
}

// Clearing the other mode's boxes also keeps a leftover code out of the next filter. Unticking a
// box does not come through here, so the boxes and the result then stay as they are.
void TTR1027F::modeTicked(bool department)
{
    (department ? CB_clcd : CB_tmcd)->setChecked(false);
    for (QLineEdit *e : {ac_clcd, ac_clnm}) {
        if (department)
            e->clear();
        e->setEnabled(!department);
    }
    for (QLineEdit *e : {ac_tmcd, ac_tmnm, ac_bncd}) {
        if (!department)
            e->clear();
        e->setEnabled(department);
    }
    closeResult();
}

// Handles the keys of the two check boxes and leaves everything else to the base form.
bool TTR1027F::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == CB_tmcd || watched == CB_clcd) && event->type() == QEvent::KeyPress) {
        auto *cb = static_cast<QCheckBox *>(watched);
        QWidget *code = cb == CB_tmcd ? static_cast<QWidget *>(ac_tmcd) : ac_clcd;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F1) {
            // The toggle runs modeTicked at once, which enables the code box; only then can that
            // box take the focus.
            cb->toggle();
            if (cb->isChecked())
                code->setFocus();
            // Returning true stops the key here, so that neither the check box nor the base filter
            // handles it again.
            return true;
        }
        // Qt reports the main key as Return and the one on the number pad as Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A ticked mode goes on to its code; an unticked one to the next mode, then the search.
            (cb->isChecked() ? code : cb == CB_tmcd ? static_cast<QWidget *>(CB_clcd) : ProBTN)->setFocus();
            return true;
        }
    }
    return TProdReportForm::eventFilter(watched, event);
}

void TTR1027F::ProBTNClick()
{
    // Without a ticked box there is no mode to search in, so this comes before the period or the
    // kind is touched.
    if (!CB_tmcd->isChecked() && !CB_clcd->isChecked()) {
        TfrmRs::DevMsg(QStringLiteral("부서별, 광고주별 중 한 곳은 Check 해야 합니다."), QStringLiteral("안내메시지"));
        return;
    }
    // Has to come before typedBounds, which reads the period boxes.
    fillEmptyPeriod();
    if (ac_kubn->currentText().isEmpty())
        ac_kubn->setCurrentText(QStringLiteral("청구월"));
    TR1027::TFilter f;
    f.kind = ac_kubn->currentText();
    if (!typedBounds(false, &f.from, &f.to))
        return;
    // One box suffices to tell the mode, since one is known to be ticked and modeTicked keeps the
    // other off.
    f.byAdvertiser = CB_clcd->isChecked();
    f.clcd = ac_clcd->text().trimmed();
    f.bncd = ac_bncd->text().trimmed();
    f.tmcd = ac_tmcd->text().trimmed();
    showTable(TR1027::rows(f));
    const int c = View1->columnIndex(QStringLiteral("SUBJ"));
    // The caption is changed directly in the grid's column, so columnsChanged has to follow to let
    // the grid take it up.
    View1->columnRef(c).caption = f.byAdvertiser ? QStringLiteral("           광 고 주 명") : QStringLiteral("           부  서   명");
    View1->columnsChanged();
    m_period = periodTitle(f.kind.trimmed());
}

void TTR1027F::fillReport(TReport &rep)
{
    // The titles follow the boxes as they stand; with neither ticked the template's stay.
    if (CB_tmcd->isChecked()) {
        rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("부서별 종목별 실적현황"));
        rep.setMemoText(QStringLiteral("FR_tit01"), QStringLiteral("부서명"));
    } else if (CB_clcd->isChecked()) {
        rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("광고주별 종목별 실적현황"));
        rep.setMemoText(QStringLiteral("FR_tit01"), QStringLiteral("광고주명"));
    }
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    // Empties the memo, so that no text from the template is printed in its place.
    rep.setMemoText(QStringLiteral("FR_kubn"), QString());
}
