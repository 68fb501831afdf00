/*
 * Finds a production job and shows its register data, its amounts and four lists of lines. A month
 * and an optional advertiser build a tree of advertisers and brands; expanding an advertiser hangs
 * its jobs below the brands, and clicking a job or entering its number ends in LoadJob(). The
 * TR1001 functions hold the SQL and return plain values, which the form puts into widgets. m_job
 * is the state they share: cleared before a read, loaded only after all of it succeeded, and
 * dropped when a number box is edited, which empties the job side and the lists.
 */
#include "production/reports/TR1001P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/StaffUi.h"
#include "production/JobRecord.h"
#include "production/LineEditorBase.h"
#include "production/PrintCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QSqlQuery>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TOVANEL_REGISTER_FORM(TTR1001F);

namespace {

const QString kTr1001NoData = QStringLiteral("조회 하고자 하는 조건의 데이터가 없습니다");

// An amount of the job side: the value held as computed, shown as ",###" (no decimals,
// nothing for 0).
class Tr1001Amount : public QDoubleSpinBox
{
public:
    Tr1001Amount(QWidget *parent, const char *name) : QDoubleSpinBox(parent)
    {
        setObjectName(QString::fromLatin1(name));
        // A QDoubleSpinBox rounds to 2 decimals and stops at 99.99 by default, which would alter
        // both the rate and the amounts on setValue(). The wide range also admits negative
        // amounts.
        setDecimals(10);
        setRange(-1e15, 1e15);
        setButtonSymbols(QAbstractSpinBox::NoButtons);
        setAlignment(Qt::AlignRight);
        setReadOnly(true);
        setMinimumWidth(110);
    }
    // Changes only what is displayed; value() still returns the number with its decimals. 1234567
    // is shown as 1,234,567.
    QString textFromValue(double v) const override { return TGridFormat::formatNumber(v, QStringLiteral(",###")); }
};

// The month test of the jobs "j": the first seven characters of the billing date, or
// characters 2 to 7 of the number; the tree and its expanding use the same test.
QString tr1001MonthTest(const TR1001::TMonth &m, TBinds *binds)
{
    // For March 2024 the billing rule compares 2024-03 and the number rule 202403, which is what
    // A202403001 holds from its second character on. The month therefore needs its leading zero.
    // Both rules use the name :p_ym, so one statement can carry this test once.
    if (m.billing) {
        binds->push_back({QStringLiteral(":p_ym"), m.year + QLatin1Char('-') + m.month});
        return QStringLiteral("SUBSTRING(j.ga_cgdt FROM 1 FOR 7) = :p_ym");
    }
    binds->push_back({QStringLiteral(":p_ym"), m.year + m.month});
    return QStringLiteral("SUBSTRING(j.ga_krno FROM 2 FOR 6) = :p_ym");
}

// The advertisers of the month as a condition over the code column col.
QString tr1001AdvertiserTest(const QString &col, const TR1001::TMonth &m, const QString &clcd, TBinds *binds)
{
    // EXISTS rather than a join keeps one row per advertiser or brand, however many jobs the month
    // has. col goes into the SQL as text and must be a fixed column name, as both callers pass;
    // what the user types travels only in the binds. A blank clcd adds no condition, so every
    // advertiser with a job in the month qualifies.
    QString sql = col + QStringLiteral(" STARTING WITH 'A' AND EXISTS (SELECT 1 FROM tr110t j WHERE j.ga_clcd = ") + col +
                  QStringLiteral(" AND ") + tr1001MonthTest(m, binds) + QLatin1Char(')');
    if (!clcd.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + col + QStringLiteral(" = :p_clcd");
        binds->push_back({QStringLiteral(":p_clcd"), clcd.trimmed()});
    }
    return sql;
}

QString tr1001ItemJoin(const QString &col)
{
    // The outer join keeps a line whose item code is not in the list, with an empty item name. The
    // leading blank lets the text follow directly on a FROM clause.
    return QStringLiteral(" LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = ") + col;
}

TGridColumn tr1001Number(const char *field, const char *caption, bool sum = false, const char *format = "#,##0")
{
    TGridColumn c = TGridColumn::number(QString::fromLatin1(field), QString::fromUtf8(caption), QString::fromLatin1(format), 90);
    if (sum)
        c.footer = TGridSummary::Sum;
    return c;
}

TGridColumn tr1001Text(const char *field, const char *caption, int width)
{
    return TGridColumn::text(QString::fromLatin1(field), QString::fromUtf8(caption), width);
}

ProdReport::TDesc tr1001Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("Job No by 견적/정산..(TR1001F)");
    d.buttons = {2, 5};
    d.firstFocus = QStringLiteral("ac_year");
    return d;
}

// A read-only display field. With width 0 no fixed width is set and the layout decides; the names
// of staff pass 90 so that the team beside them gets the rest of the cell.
QLineEdit *tr1001Field(QWidget *parent, const char *name, int width = 0)
{
    QLineEdit *e = StaffUi::lineEdit(parent, QString::fromLatin1(name), 0, 0, false);
    e->setReadOnly(true);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

} // namespace

namespace TR1001 {

QList<TNode> advertisers(const TMonth &month, const QString &clcd)
{
    // The condition builder fills the binds while the statement is put together, so the SQL must
    // be complete before Db::exec() is called. The codes are trimmed because they later serve as
    // hash keys and are compared with the trimmed codes of other queries.
    TBinds binds;
    const QString sql = QStringLiteral("SELECT c.ad_clcd AS CLCD, c.ad_clnm AS CLNM FROM client c WHERE ") +
                        tr1001AdvertiserTest(QStringLiteral("c.ad_clcd"), month, clcd, &binds) + QStringLiteral(" ORDER BY c.ad_clcd");
    QSqlQuery q = Db::exec(sql, binds);
    QList<TNode> out;
    while (Db::next(q))
        out.push_back({q.value(0).toString().trimmed(), q.value(1).toString()});
    return out;
}

// Each brand comes paired with the code of its advertiser. The month is tested against the
// advertiser, not the brand, so a brand without a job in that month is returned too, as long as
// its advertiser has one.
QList<std::pair<QString, TNode>> brands(const TMonth &month, const QString &clcd)
{
    TBinds binds;
    const QString sql = QStringLiteral("SELECT b.br_clcd AS CLCD, b.br_brcd AS BRCD, b.br_brnm AS BRNM FROM brand b WHERE ") +
                        tr1001AdvertiserTest(QStringLiteral("b.br_clcd"), month, clcd, &binds) +
                        QStringLiteral(" ORDER BY b.br_clcd, b.br_brcd");
    QSqlQuery q = Db::exec(sql, binds);
    QList<std::pair<QString, TNode>> out;
    while (Db::next(q))
        out.push_back({q.value(0).toString().trimmed(), {q.value(1).toString().trimmed(), q.value(2).toString()}});
    return out;
}

// Reads the jobs of all the advertiser's brands in one query; the caller deals them out by brcd.
// clcd is compared as given, so it should be the trimmed code that advertisers() returned.
QList<TJobNode> jobs(const TMonth &month, const QString &clcd)
{
    TBinds binds{{QStringLiteral(":p_clcd"), clcd}};
    const QString sql = QStringLiteral("SELECT j.ga_brcd AS BRCD, j.ga_krno AS KRNO, j.ga_desc AS DESCR FROM tr110t j "
                                       "WHERE j.ga_clcd = :p_clcd AND ") +
                        tr1001MonthTest(month, &binds) + QStringLiteral(" ORDER BY j.ga_krno");
    QSqlQuery q = Db::exec(sql, binds);
    QList<TJobNode> out;
    while (Db::next(q))
        out.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString()});
    return out;
}

// Reads one job with its codes turned into names. All the lookups are outer joins, so a missing
// brand, person or team leaves its field empty instead of hiding the job. A size code of QQQ, in
// upper or lower case, takes the size text kept in the job itself; other codes take the name from
// the list.
TJobSide loadJob(const QString &krno)
{
    QSqlQuery q = Db::exec(
        QStringLiteral("SELECT c.ad_clnm, b.br_brnm, j.ga_desc, k.cd_des1, "
                       "CASE WHEN UPPER(j.ga_szcd) = 'QQQ' THEN j.ga_sznm ELSE s.cd_des1 END, "
                       "p1.pe_name, t1.pe_tmnm, p2.pe_name, t2.pe_tmnm, p3.pe_name, t3.pe_tmnm, "
                       "j.ga_cgdt, j.ga_jsdt, j.ga_cgmt, j.ga_wjmt FROM tr110t j "
                       "LEFT JOIN client c ON c.ad_clcd = j.ga_clcd "
                       "LEFT JOIN brand b ON b.br_clcd = j.ga_clcd AND b.br_brcd = j.ga_brcd "
                       "LEFT JOIN tr010t k ON k.cd_iden = '1' AND k.cd_code = j.ga_jbcd "
                       "LEFT JOIN tr010t s ON s.cd_iden = '2' AND s.cd_code = j.ga_szcd "
                       "LEFT JOIN pe101t p1 ON p1.pe_sabn = j.ga_aesb "
                       "LEFT JOIN pe101t p2 ON p2.pe_sabn = j.ga_crsb "
                       "LEFT JOIN pe101t p3 ON p3.pe_sabn = j.ga_pdsb "
                       "LEFT JOIN pe201t t1 ON t1.pe_bncd = j.ga_aebn AND t1.pe_tmcd = j.ga_aetm "
                       "LEFT JOIN pe201t t2 ON t2.pe_bncd = j.ga_crbn AND t2.pe_tmcd = j.ga_crtm "
                       "LEFT JOIN pe201t t3 ON t3.pe_bncd = j.ga_pdbn AND t3.pe_tmcd = j.ga_pdtm "
                       "WHERE j.ga_krno = :p_ga_krno"),
        {{QStringLiteral(":p_ga_krno"), krno}});
    TJobSide s;
    if (!Db::next(q))
        return s;
    s.found = true;
    // Filled by position: these thirteen are columns 0 to 12 of the SELECT, followed by ga_cgmt as
    // 13 and ga_wjmt as 14. A column added or moved there must be added or moved here as well.
    // NULL becomes an empty text or an amount of 0.
    QString *texts[] = {&s.clnm, &s.brnm, &s.desc, &s.jbnm, &s.sznm, &s.aenm, &s.aetm,
                        &s.crnm, &s.crtm, &s.pdnm, &s.pdtm, &s.cgdt, &s.jsdt};
    int i = 0;
    for (QString *t : texts)
        *t = q.value(i++).toString();
    s.cgmt = q.value(i++).toDouble();
    s.wjmt = q.value(i).toDouble();
    return s;
}

// The panes share the first three columns and add their own. Field names such as AMNT are the
// aliases given in paneSql(), so renaming one means changing both. Only amounts get a footer sum,
// as unit prices, quantities and rates do not add up to anything useful.
QList<TGridColumn> paneColumns(TPane pane)
{
    QList<TGridColumn> c = {tr1001Text("CODE", "CODE", 50), tr1001Text("TNO", "TNO", 40), tr1001Text("HMNM", "항목명", 110)};
    switch (pane) {
    case TPane::Estimate:
        c << tr1001Text("GDATE", "견적일", 80) << tr1001Text("DESCR", "내용", 180) << tr1001Number("DNKA", "단가")
          << tr1001Number("SRNG", "수량", false, "#,##0.##") << tr1001Number("AMNT", "금액", true)
          << tr1001Number("SUYL", "수수료율", false, ",###.##") << tr1001Text("ETC", "기타", 60);
        break;
    case TPane::Outsourcing:
        c << tr1001Text("JYMD", "지불일", 80) << tr1001Text("DESCR", "내용", 180) << tr1001Number("DNKA", "단가")
          << tr1001Number("SRNG", "수량", false, "#,##0.##") << tr1001Number("AMNT", "금액", true) << tr1001Text("KUBN", "구분", 60)
          << tr1001Text("WJNM", "거래처명", 120);
        break;
    case TPane::Provisional:
        // Two columns are summed here, so the total paid out can be held against the total
        // settled.
        c << tr1001Text("CLDT", "지급일", 80) << tr1001Text("DESCR", "내용", 180) << tr1001Number("DNKA", "단가")
          << tr1001Number("SRNG", "수량", false, "#,##0.##") << tr1001Number("CLMT", "지급액", true) << tr1001Text("KUBN", "구분", 60)
          << tr1001Text("JSDT", "정산일", 80) << tr1001Number("JSMT", "정산액", true);
        break;
    case TPane::Advance:
        c << tr1001Text("CLDT", "지급일", 80) << tr1001Text("DESCR", "내용", 180) << tr1001Number("DNKA", "단가")
          << tr1001Number("SRNG", "수량", false, "#,##0.##") << tr1001Number("AMNT", "지급액", true) << tr1001Text("ETC", "기타", 60)
          << tr1001Text("CLNM", "지급처명", 120);
        break;
    }
    return c;
}

// Each statement takes :p_krno as its single parameter, which lets LoadJob() run the four in one
// loop with the same bind.
QString paneSql(TPane pane)
{
    switch (pane) {
    case TPane::Estimate:
        return QStringLiteral("SELECT g.gb_hmcd AS CODE, g.gb_hmno AS TNO, i.cd_des2 AS HMNM, g.gb_date AS GDATE, g.gb_desc AS DESCR, "
                              "g.gb_dnka AS DNKA, g.gb_srng AS SRNG, g.gb_amnt AS AMNT, g.gb_suyl AS SUYL FROM tr120t g") +
               tr1001ItemJoin(QStringLiteral("g.gb_hmcd")) +
               QStringLiteral(" WHERE g.gb_krno = :p_krno ORDER BY g.gb_hmcd, g.gb_hmno, g.gb_revn");
    case TPane::Outsourcing:
        // Lines without a gc_clcd are left out; NULL and the empty text are tested separately
        // because a comparison with NULL is never true. The mark * reads 가지급, # reads 선지급 and
        // anything else stays empty.
        return QStringLiteral("SELECT l.gc_hmcd AS CODE, l.gc_hmno AS TNO, i.cd_des2 AS HMNM, l.gc_jymd AS JYMD, l.gc_desc AS DESCR, "
                              "l.gc_dnka AS DNKA, l.gc_srng AS SRNG, l.gc_amnt AS AMNT, "
                              "TRIM(CASE l.gc_ckcd WHEN '*' THEN '가지급' WHEN '#' THEN '선지급' ELSE '' END) AS KUBN, c.ad_clnm AS WJNM "
                              "FROM tr140t l") +
               tr1001ItemJoin(QStringLiteral("l.gc_hmcd")) +
               QStringLiteral(" LEFT JOIN client c ON c.ad_clcd = l.gc_clcd "
                              "WHERE l.gc_krno = :p_krno AND l.gc_clcd IS NOT NULL AND l.gc_clcd <> '' "
                              "ORDER BY l.gc_hmcd, l.gc_hmno, l.gc_revn");
    case TPane::Provisional:
        // TRIM takes blanks from the ends only, so the two inside '정  산' stay.
        return QStringLiteral("SELECT p.ga_hmcd AS CODE, p.ga_hmno AS TNO, i.cd_des2 AS HMNM, p.ga_cldt AS CLDT, p.ga_gnnm AS DESCR, "
                              "p.ga_dnga AS DNKA, p.ga_srgn AS SRNG, p.ga_clmt AS CLMT, "
                              "TRIM(CASE p.ga_kubn WHEN '2' THEN '가지급' WHEN '1' THEN '정  산' ELSE '' END) AS KUBN, "
                              "p.ga_jsdt AS JSDT, p.ga_jsmt AS JSMT FROM tr160t p") +
               tr1001ItemJoin(QStringLiteral("p.ga_hmcd")) +
               QStringLiteral(" WHERE p.ga_krno = :p_krno ORDER BY p.ga_hmcd, p.ga_hmno, p.ga_revn");
    case TPane::Advance:
        // No condition on jb_clcd, unlike the outsourcing lines: an advance without a payee is
        // listed with an empty name.
        return QStringLiteral("SELECT a.jb_hmcd AS CODE, a.jb_hmno AS TNO, i.cd_des2 AS HMNM, a.jb_cldt AS CLDT, a.jb_gnnm AS DESCR, "
                              "a.jb_dnga AS DNKA, a.jb_srgn AS SRNG, a.jb_amnt AS AMNT, c.ad_clnm AS CLNM FROM tr170t a") +
               tr1001ItemJoin(QStringLiteral("a.jb_hmcd")) +
               QStringLiteral(" LEFT JOIN client c ON c.ad_clcd = a.jb_clcd WHERE a.jb_krno = :p_krno ORDER BY a.jb_hmcd, a.jb_hmno");
    }
    // Reached only by a value outside the enum, which a cast such as TPane(i) could produce.
    return {};
}

QString paneTitle(TPane pane)
{
    switch (pane) {
    case TPane::Estimate:
        return QStringLiteral("견적서 현황");
    case TPane::Outsourcing:
        return QStringLiteral("정산서 현황");
    case TPane::Provisional:
        return QStringLiteral("가지급 현황");
    case TPane::Advance:
        return QStringLiteral("선지급 현황");
    }
    return {};
}

} // namespace TR1001

// Builds the form from the search bar down to the splitter. The order counts in places: the number
// boxes must exist before m_job watches them, and the frame's grid must leave its old layout
// before it joins a group box.
TTR1001F::TTR1001F(QWidget *parent) : TProdReportForm(tr1001Desc(), parent), m_job(new TLoadedKey(this))
{
    // The search side: the month, how a job belongs to it, the advertiser, "조회".
    addLabel(QStringLiteral("년"));
    ac_year = addYear("ac_year");
    addLabel(QStringLiteral("월"));
    ac_mnth = addMonth("ac_mnth");
    CB1 = new QCheckBox(QStringLiteral("청구월"), this);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB2 = new QCheckBox(QStringLiteral("JobNo월"), this);
    CB2->setObjectName(QStringLiteral("CB2"));
    bar()->addWidget(CB1);
    bar()->addWidget(CB2);
    // Ticking one box unticks the other. The untick fires the other handler with on false, which
    // does nothing, so the two do not call each other endlessly. Both can still be off at once;
    // ProBTNClick() and month() deal with that.
    connect(CB1, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB2->setChecked(false);
    });
    connect(CB2, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB1->setChecked(false);
    });
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd2, &ac_clnm2, "ac_clcd2", "ac_clnm2", 0, QStringLiteral("A"), nullptr);
    // "CANCEL" empties area 0; the advertiser stays.
    ClientUi::setTag(ac_clcd2, 1);
    ClientUi::setTag(ac_clnm2, 1);
    // One button under two names: ProBTN is the frame's pointer, cxButton1 this form's own.
    ProBTN = cxButton1 = new QPushButton(QStringLiteral("조회"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    bar()->addWidget(cxButton1);
    bar()->addStretch(1);
    connect(cxButton1, &QPushButton::clicked, this, &TTR1001F::runSearch);
    for (QCheckBox *cb : {CB1, CB2})
        Keys::tick(cb, ac_clcd2, {}, Keys::TF1::WhenTicked);

    TreeView2 = new QTreeWidget(this);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    TreeView2->setMinimumWidth(280);
    TreeView2->setStyleSheet(QStringLiteral("QTreeWidget { background: white; color: black; }"
                                            "QTreeWidget::item:selected { background: yellow; color: black; }"));
    // Caught here because Qt does not support exceptions leaving a slot. The signal comes only for
    // nodes that have children, so an advertiser without brands never triggers a read of its jobs.
    connect(TreeView2, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        try {
            TreeView2Expanding(item);
        } catch (const TDbError &e) {
            TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        }
    });
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView2Click(item); });

    // The job side: the number, the register data, the amounts, the four panes.
    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(new QLabel(QStringLiteral("Job No"), side));
    ac_tpcd2 = ProductionBoxes::comboBox(this, "ac_tpcd2", 1, 50, this);
    ac_year2 = ProductionBoxes::comboBox(this, "ac_year2", 4, 70, this);
    ac_mnth2 = ProductionBoxes::comboBox(this, "ac_mnth2", 2, 50, this);
    ac_srno2 = StaffUi::lineEdit(this, QStringLiteral("ac_srno2"), 3, 0, false);
    ac_srno2->setFixedWidth(50);
    sr_code = new QPushButton(QStringLiteral("조회"), this);
    sr_code->setObjectName(QStringLiteral("sr_code"));
    // The boxes are created with the form as parent; once numberRow joins the layout of side, Qt
    // moves them under side. The form's pointers to them stay valid.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd2, ac_year2, ac_mnth2, ac_srno2, sr_code})
        numberRow->addWidget(w);
    numberRow->addStretch(1);
    sideLayout->addLayout(numberRow);
    Keys::lists({ac_tpcd2, ac_year2, ac_mnth2});
    Keys::endsOn(ac_srno2, sr_code);
    connect(sr_code, &QPushButton::clicked, this, [this] { sr_codeClick(); });

    auto *grid = new QGridLayout;
    auto label = [side](const QString &t) { return new QLabel(t, side); };
    ac_clnm = tr1001Field(this, "ac_clnm");
    ac_brnm = tr1001Field(this, "ac_brnm");
    ac_desc = tr1001Field(this, "ac_desc");
    ac_jbnm = tr1001Field(this, "ac_jbnm");
    ac_sznm = tr1001Field(this, "ac_sznm");
    ac_aenm = tr1001Field(this, "ac_aenm", 90);
    ac_aetm = tr1001Field(this, "ac_aetm");
    ac_crnm = tr1001Field(this, "ac_crnm", 90);
    ac_crtm = tr1001Field(this, "ac_crtm");
    ac_pdnm = tr1001Field(this, "ac_pdnm", 90);
    ac_pdtm = tr1001Field(this, "ac_pdtm");
    ac_cgdt = tr1001Field(this, "ac_cgdt", 100);
    ac_jsdt = tr1001Field(this, "ac_jsdt", 100);
    t_cgmt = new Tr1001Amount(this, "t_cgmt");
    t_wjmt = new Tr1001Amount(this, "t_wjmt");
    t_nasu = new Tr1001Amount(this, "t_nasu");
    t_youl = new Tr1001Amount(this, "t_youl");
    // Puts two widgets into one grid cell, the second taking the spare width. Nested below, it
    // fits the billing date, a label and the settlement date into a single cell.
    auto pair = [side](QWidget *a, QWidget *b) {
        auto *w = new QWidget(side);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        l->addWidget(b, 1);
        return w;
    };
    grid->addWidget(label(QStringLiteral("광고주명")), 0, 0);
    grid->addWidget(ac_clnm, 0, 1);
    grid->addWidget(label(QStringLiteral("브랜드명")), 0, 2);
    grid->addWidget(ac_brnm, 0, 3);
    grid->addWidget(label(QStringLiteral("건      명")), 1, 0);
    grid->addWidget(ac_desc, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("종별")), 2, 0);
    grid->addWidget(ac_jbnm, 2, 1);
    grid->addWidget(label(QStringLiteral("규격")), 2, 2);
    grid->addWidget(ac_sznm, 2, 3);
    grid->addWidget(label(QStringLiteral("기획담당")), 3, 0);
    grid->addWidget(pair(ac_aenm, ac_aetm), 3, 1);
    grid->addWidget(label(QStringLiteral("제작담당")), 3, 2);
    grid->addWidget(pair(ac_crnm, ac_crtm), 3, 3);
    grid->addWidget(label(QStringLiteral("PD담당")), 4, 0);
    grid->addWidget(pair(ac_pdnm, ac_pdtm), 4, 1);
    grid->addWidget(label(QStringLiteral("청구일")), 4, 2);
    grid->addWidget(pair(ac_cgdt, pair(label(QStringLiteral("정산일")), ac_jsdt)), 4, 3);
    auto *amounts = new QHBoxLayout;
    // The captions read as one calculation: 1,000,000 billed less 700,000 outsourced leaves
    // 300,000, and 300,000 / 1,000,000 * 100 gives 30. The last two values come from nasu() and
    // youl() of the job side.
    const std::pair<const char *, QDoubleSpinBox *> shown[] = {
        {"청구금액", t_cgmt}, {"(-)외주금액", t_wjmt}, {"(=)내수금액", t_nasu}, {"(/청구*100)내수율", t_youl}};
    for (const auto &[caption, box] : shown) {
        amounts->addWidget(label(QString::fromUtf8(caption)));
        amounts->addWidget(box);
    }
    amounts->addStretch(1);
    sideLayout->addLayout(grid);
    sideLayout->addLayout(amounts);

    // The estimate pane is the frame's grid; the other three are this screen's.
    layout()->removeWidget(View1);
    View2 = new TGridView(this);
    View3 = new TGridView(this);
    View4 = new TGridView(this);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // A screen 1080 high gives (1080 - 300) / 4 = 195 for each pane. Without a screen, or with one
    // lower than 300, max() keeps the result at 0 instead of a negative height.
    const int paneHeight = std::max(0, (screen ? screen->geometry().height() : 0) - 300) / 4;
    const char *paneCaptions[] = {"견적", "외주", "가지급", "선지급"};
    const QList<TGridView *> views = panes();
    // The index ties everything together: caption, columns, title, and later the SQL and the
    // export, are all picked by i. The order of panes(), of the TPane values and of paneCaptions
    // must stay the same.
    for (int i = 0; i < views.size(); ++i) {
        TGridView *v = views[i];
        v->setObjectName(QStringLiteral("View%1").arg(i + 1));
        v->setColumns(TR1001::paneColumns(TR1001::TPane(i)));
        v->setTitle(TR1001::paneTitle(TR1001::TPane(i)));
        auto *box = new QGroupBox(QString::fromUtf8(paneCaptions[i]), side);
        // A quarter of the screen's height (the strut), never less than the pane's list with
        // its footer: on a low screen the page scrolls.
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(v);
        l->addStrut(paneHeight);
        sideLayout->addWidget(box);
    }
    sideLayout->addStretch(1);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(TreeView2);
    split->addWidget(side);
    split->setStretchFactor(1, 1);
    layout()->addWidget(split);
    // setStretchFactor() belongs to QBoxLayout, not QLayout, so the cast relies on the frame using
    // a QVBoxLayout; it is not checked at run time.
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(split, 1);

    // A job box typed over the job shown leaves that job: its side and lines go.
    m_job->watch({ac_tpcd2, ac_year2, ac_mnth2, ac_srno2});
    connect(m_job, &TLoadedKey::dropped, this, [this] {
        clearJobSide();
        for (TGridView *v : panes())
            v->clear();
    });
    Keys::firstFocus(this, ac_year);
    ac_year->setFocus();
}

// Empty while no job is loaded, for instance after a failed read or an edited number box. The
// indexes follow the order in which the boxes were given to watch().
QString TTR1001F::loadedJob() const
{
    return m_job->isLoaded() ? LineEditor::joinJob(m_job->value(0), m_job->value(1), m_job->value(2), m_job->value(3)) : QString();
}

TR1001::TMonth TTR1001F::month() const
{
    // The billing date is the rule whenever CB2 is off, so it also holds when neither box is
    // ticked, as can happen between a search and an expand.
    return {!CB2->isChecked(), ac_year->currentText().trimmed(), ac_mnth->currentText().trimmed()};
}

// Settles the month rule and checks the inputs before anything is cleared, so a missing year or
// month leaves the tree as it was.
void TTR1001F::ProBTNClick()
{
    if (!CB1->isChecked() && !CB2->isChecked())
        CB1->setChecked(true);
    if (ac_year->currentText().trimmed().isEmpty()) {
        TfrmRs::DevMsg(QStringLiteral("년도가 없습니다."), QStringLiteral("안내메시지"));
        return;
    }
    if (ac_mnth->currentText().trimmed().isEmpty()) {
        TfrmRs::DevMsg(QStringLiteral("월이 없습니다."), QStringLiteral("안내메시지"));
        return;
    }
    LoadAdvertiserTree();
}

void TTR1001F::LoadAdvertiserTree()
{
    TreeView2->clear();
    // Month and advertiser are taken once and passed to both queries, so the brands belong to the
    // same selection as the advertisers.
    const TR1001::TMonth m = month();
    const QString clcd = ac_clcd2->text().trimmed();
    const QList<TR1001::TNode> found = TR1001::advertisers(m, clcd);
    if (found.isEmpty()) {
        TfrmRs::DevMsg(kTr1001NoData, QStringLiteral("안내메시지"));
        return;
    }
    const QIcon branch = style()->standardIcon(QStyle::SP_DirIcon), leaf = style()->standardIcon(QStyle::SP_FileIcon);
    QHash<QString, QTreeWidgetItem *> byCode;
    for (const TR1001::TNode &a : found) {
        auto *node = new QTreeWidgetItem(TreeView2, {a.code + QLatin1Char(' ') + a.name});
        // The code travels as the node's data; the text is only what the user reads.
        node->setData(0, Qt::UserRole, a.code);
        node->setIcon(0, leaf);
        byCode.insert(a.code, node);
    }
    for (const auto &[owner, b] : TR1001::brands(m, clcd)) {
        // value() gives a null pointer for an unknown code. That happens when a brand's advertiser
        // has jobs but no row in client; such a brand is skipped.
        QTreeWidgetItem *parentNode = byCode.value(owner);
        if (!parentNode)
            continue;
        auto *node = new QTreeWidgetItem(parentNode, {b.code + QLatin1Char(' ') + b.name});
        node->setData(0, Qt::UserRole, b.code);
        node->setIcon(0, leaf);
        parentNode->setIcon(0, branch);
    }
}

// Fills in the jobs below an advertiser's brands each time it is expanded. Only top-level nodes
// pass the first test; expanding a brand reads nothing. The query runs before any node is removed,
// so when it fails the jobs already listed remain.
void TTR1001F::TreeView2Expanding(QTreeWidgetItem *item)
{
    if (!item || item->parent())
        return;
    const QIcon branch = style()->standardIcon(QStyle::SP_DirIcon), leaf = style()->standardIcon(QStyle::SP_FileIcon);
    // The month and its rule as they stand now, not as they stood when the tree was built.
    const QList<TR1001::TJobNode> found = TR1001::jobs(month(), item->data(0, Qt::UserRole).toString());
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *brand = item->child(i);
        // takeChildren() hands the nodes over to the caller, who must delete them. Without this
        // step every further expand would list the jobs again.
        qDeleteAll(brand->takeChildren());
        const QString brcd = brand->data(0, Qt::UserRole).toString();
        for (const TR1001::TJobNode &j : found) {
            if (j.brcd != brcd)
                continue;
            // The user sees the formatted number, while the node keeps the raw ten characters that
            // TreeView2Click() cuts up and the queries compare.
            auto *node = new QTreeWidgetItem(brand, {JobRecord::displayForm(j.krno) + QLatin1Char(' ') + j.desc});
            node->setData(0, Qt::UserRole, j.krno);
            node->setIcon(0, leaf);
        }
        // Set in both directions, since a brand that had jobs under one month may have none under
        // the next.
        brand->setIcon(0, brand->childCount() > 0 ? branch : leaf);
    }
}

void TTR1001F::TreeView2Click(QTreeWidgetItem *item)
{
    // Only a node with two levels above it is a job; clicks on advertisers and brands end here.
    if (!item || !item->parent() || !item->parent()->parent())
        return;
    const QString krno = item->data(0, Qt::UserRole).toString();
    {
        // m_job watches these boxes, and filling them must not count as the user typing over the
        // job shown. A202403001 is cut into A, 2024, 03 and 001.
        const QSignalBlocker b1(ac_tpcd2), b2(ac_year2), b3(ac_mnth2), b4(ac_srno2);
        ac_tpcd2->setEditText(krno.mid(0, 1));
        ac_year2->setEditText(krno.mid(1, 4));
        ac_mnth2->setEditText(krno.mid(5, 2));
        ac_srno2->setText(krno.mid(7, 3));
    }
    LoadJob(krno);
}

void TTR1001F::sr_codeClick()
{
    const QString krno = LineEditor::joinJob(ac_tpcd2->currentText(), ac_year2->currentText(), ac_mnth2->currentText(), ac_srno2->text());
    // A full number has 1 + 4 + 2 + 3 = 10 characters. Any other length is refused before
    // LoadJob() can empty the job on show.
    if (krno.size() != 10) {
        TfrmRs::DevMsg(QStringLiteral("Job No를 확인해 주세요.!"), QStringLiteral("안내메시지"));
        return;
    }
    LoadJob(krno);
}

// Empties the register fields and the amounts only. The number boxes and the four grids are left
// alone, so callers clear the grids themselves.
void TTR1001F::clearJobSide()
{
    for (QLineEdit *e : {ac_clnm, ac_brnm, ac_desc, ac_jbnm, ac_sznm, ac_aenm, ac_aetm, ac_crnm, ac_crtm, ac_pdnm, ac_pdtm, ac_cgdt, ac_jsdt})
        e->clear();
    for (QDoubleSpinBox *s : {t_cgmt, t_wjmt, t_nasu, t_youl})
        s->setValue(0);
}

// Shows the job krno in the fields and the four panes. It either completes or leaves everything
// empty: if the third pane fails, the two already filled are cleared with the rest. A number that
// finds no job is not an error and still ends with the key loaded.
void TTR1001F::LoadJob(const QString &krno)
{
    m_job->clear();
    // The job side and its panes empty as the read begins, so a failed read shows nothing of
    // the job before nor part of this one.
    clearJobSide();
    for (TGridView *v : panes())
        v->clear();
    try {
        const TR1001::TJobSide s = TR1001::loadJob(krno);
        clearJobSide();
        const std::pair<QLineEdit *, QString> fields[] = {{ac_clnm, s.clnm}, {ac_brnm, s.brnm}, {ac_desc, s.desc}, {ac_jbnm, s.jbnm},
                                                          {ac_sznm, s.sznm}, {ac_aenm, s.aenm}, {ac_aetm, s.aetm}, {ac_crnm, s.crnm},
                                                          {ac_crtm, s.crtm}, {ac_pdnm, s.pdnm}, {ac_pdtm, s.pdtm}, {ac_cgdt, s.cgdt},
                                                          {ac_jsdt, s.jsdt}};
        for (const auto &[field, text] : fields)
            field->setText(text);
        t_cgmt->setValue(s.cgmt);
        t_wjmt->setValue(s.wjmt);
        t_nasu->setValue(s.nasu());
        t_youl->setValue(s.youl());
        // A number without a job still shows whatever lines carry it.
        const QList<TGridView *> views = panes();
        for (int i = 0; i < views.size(); ++i) {
            QSqlQuery q = Db::exec(TR1001::paneSql(TR1001::TPane(i)), {{QStringLiteral(":p_krno"), krno}});
            views[i]->loadQuery(q);
        }
    } catch (const TDbError &e) {
        clearJobSide();
        for (TGridView *v : panes())
            v->clear();
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        return;
    }
    // Reached only when all the reads succeeded. load() is given no number, so the boxes must
    // already hold krno: a click in the tree fills them first, and sr_codeClick() builds krno from
    // them.
    m_job->load();
}

// CANCEL is dealt with completely here and does not reach the frame; other codes are passed on
// unchanged.
void TTR1001F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("CANCEL")) {
        // The fields go, the tree and the lines stay; the emptied boxes name no job, so the
        // key goes first without taking the lines with it.
        m_job->clear();
        TPublicFUNC::FormClear(className(), 0);
        return;
    }
    TProdReportForm::ReceiveMsg(code, params);
}

// Exports each pane that has rows on its own, under its title, so one call can make up to four
// exports. With all panes empty nothing happens.
void TTR1001F::ExcelDown()
{
    const QList<TGridView *> views = panes();
    for (int i = 0; i < views.size(); ++i)
        if (views[i]->rowCount() > 0)
            TPublicFUNC::Excel_GridDown(views[i], TR1001::paneTitle(TR1001::TPane(i)), QStringLiteral(" "));
}

bool TTR1001F::eventFilter(QObject *watched, QEvent *event)
{
    // The lists of the three boxes are filled when a box gets the focus, not when the form is
    // built. A database error is reported here, as it must not escape from a Qt event handler, and
    // the event still goes on to the frame so the focus change takes its normal course.
    if (event->type() == QEvent::FocusIn) {
        try {
            if (watched == ac_tpcd2)
                LineEditor::fillJobBox(ac_tpcd2, LineEditor::TJobBox::Type, false);
            else if (watched == ac_year2)
                LineEditor::fillJobBox(ac_year2, LineEditor::TJobBox::Year, false);
            else if (watched == ac_mnth2)
                LineEditor::fillJobBox(ac_mnth2, LineEditor::TJobBox::Month, false);
        } catch (const TDbError &e) {
            TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        }
    }
    return TProdReportForm::eventFilter(watched, event);
}
