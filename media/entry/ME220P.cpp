/*
 * Entry screen for print placements, newspaper and magazine, built on the shared media entry
 * frame. The kind picked in ac_ingu steers nearly everything: newspaper() reads it, ac_inguExit()
 * turns tab, caption and second size to match, and loading and saving choose their fields by it. A
 * grid row comes from gridQuerySql(), goes into the fields through loadRecord(), and leaves them
 * through readFields(), so these three must agree on field names and code formats. Enter handlers
 * look up codes, fill the company's check fields and work out cost, VAT and commission; picks made
 * in the medium lookup return through receiveAnswer().
 */
#include "media/entry/ME220P.h"

#include "core/entry/PeriodBoxes.h"
#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncMoney.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "master/ClientUi.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRmecdP.h"
#include "media/codes/MediaCodes.h"
#include "media/MediaUi.h"
#include "media/entry/PrintRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

TOVANEL_REGISTER_FORM(TME220F);

using namespace ClientUi;
using namespace MediaRecord;

namespace {

using MediaUi::code;
using MediaUi::kRates;
// The letter before the period is what readFields() stores. loadRecord() selects by position, C at
// 0 and B at 1, so the order counts as well as the letters.
const QStringList kColours = {QStringLiteral("C.칼라"), QStringLiteral("B.흑백")};

// The medium's media company, or a media company itself, with the fields shown for checking.
const char *kByMedium = "SELECT c.ad_clcd, c.ad_clnm, c.ad_name, c.ad_saup, c.ad_juso1, c.ad_juso2, c.ad_segm "
                        "FROM me010t m JOIN client c ON c.ad_clcd = m.mc_mscd WHERE m.mc_mecd = :p_code";
// Must return the same seven columns in the same order as kByMedium, because showCompany() runs
// either query and reads the result by position.
const char *kByCompany = "SELECT c.ad_clcd, c.ad_clnm, c.ad_name, c.ad_saup, c.ad_juso1, c.ad_juso2, c.ad_segm "
                         "FROM client c WHERE c.ad_clcd = :p_code";

} // namespace

// Static because the result is an argument to the base constructor, evaluated before the object's
// own members exist.
TMediaScreen TME220F::screenConfig()
{
    TMediaScreen s;
    s.kind = TMediaKind::Print;
    s.caption = QStringLiteral("인쇄광고 관리(ME220F)");
    // wireEntryKeys() hands this kind to both medium lookups, the one of the entry and the one of
    // the filter.
    s.mediaLookupKind = QStringLiteral("4");
    s.dataTitle = QStringLiteral("인쇄 데이터 현황");
    s.excelTitle = QStringLiteral("인쇄 데이터 현황");
    s.copyChecksTargetLock = false;
    s.rateItems = kRates;
    s.rateKind.clear(); // the fixed list, not the agency's rates
    s.basicPopItems = false;
    s.copyInPopup = false; // the copy has its own tab
    s.labels = {{QStringLiteral("방송~"), QStringLiteral("게재일")}};
    s.rules = Print::saveRules();
    return s;
}

// The frame is told to defer building: while a base constructor runs, virtual calls don't reach
// the overrides of this class, so buildEntry() and the others can serve the frame only once
// build() is called from here.
TME220F::TME220F(QWidget *parent) : TMediaEntryFrame(screenConfig(), TDeferBuild{}, parent)
{
    build();
    // Needs the field that build() creates, so it can't move above that call.
    ac_youl->setEditText(QStringLiteral("15"));
    // Brings tab, caption and second size in line with the newspaper preset; no leave event has
    // run yet to do it.
    ac_inguExit();
}

// Whatever doesn't start with 2 counts as newspaper, an empty kind included. loadRecord() applies
// the same default to PM_INGU, so screen and record agree on odd values.
bool TME220F::newspaper() const { return !ac_ingu->currentText().startsWith(QLatin1Char('2')); }

// Lays this screen's fields around those of the frame: the extra column goes into column 2 of the
// first row, the tabs below it across three columns.
void TME220F::buildEntry(QGridLayout *g)
{
    TMediaEntryFrame::buildEntry(g);
    QWidget *p = entryPanel;
    auto label = [p](const char *text) { return new QLabel(QString::fromUtf8(text), p); };
    ac_ingu = combo(p, "ac_ingu", {QStringLiteral("1.신문"), QStringLiteral("2.잡지")});
    ac_ingu->setCurrentIndex(0);
    ac_name = nameEdit(p, "ac_name");
    ac_saup = nameEdit(p, "ac_saup");
    ac_juso = nameEdit(p, "ac_juso");
    QStringList columns;
    for (int i = 1; i <= 7; ++i)
        columns << QString::number(i);
    // One box with two uses: the column count for a newspaper, the page for a magazine. It can be
    // typed in, so its text needn't be one of 1 to 7.
    ac_dnsu = combo(p, "ac_dnsu", columns, 0, true);
    // Starts with nothing chosen. An empty count fails the number check in ac_dngaEnter(), so no
    // cost is computed from a count nobody entered.
    ac_dnsu->setCurrentIndex(-1);
    // Kept as a member, unlike the other captions, because ac_inguExit() rewrites it when the kind
    // changes.
    lb_dnsu = label("단수");
    // Sizes and the unit price may carry decimals; the cost they give is floored to won.
    ac_siz1 = amountEdit(p, "ac_siz1", QStringLiteral("Size"), TypedAmount::TKind::Decimal);
    ac_siz2 = amountEdit(p, "ac_siz2", QStringLiteral("Size"), TypedAmount::TKind::Decimal);
    ac_dnga = amountEdit(p, "ac_dnga", QStringLiteral("단가"), TypedAmount::TKind::Decimal);
    auto *extra = new QGridLayout;
    int r = 0;
    row(extra, r++, QStringLiteral("구분"), {ac_ingu});
    row(extra, r++, QStringLiteral("확   인"), {ac_name, ac_saup});
    row(extra, r++, QStringLiteral("주소확인"), {ac_juso});
    extra->addWidget(lb_dnsu, r, 0);
    extra->addWidget(ac_dnsu, r++, 1);
    row(extra, r++, QStringLiteral("Size"), {ac_siz1, ac_siz2});
    row(extra, r++, QStringLiteral("단가"), {ac_dnga});
    g->addLayout(extra, 0, 2);

    // The kinds' own fields and the copy, one tab each.
    SelectPanel = new QTabWidget(p);
    SelectPanel->setObjectName("SelectPanel");
    auto *news = new QWidget(SelectPanel);
    auto *ng = new QGridLayout(news);
    ac_colr1 = combo(news, "ac_colr1", kColours);
    ac_jong1 = combo(news, "ac_jong1", {}, 0, true);
    ac_page1 = edit(news, "ac_page1", 4);
    ac_jgrr1 = combo(news, "ac_jgrr1", {}, 0, true);
    ac_kita1 = edit(news, "ac_kita1", 100);
    row(ng, 0, QStringLiteral("칼라"), {ac_colr1, new QLabel(QStringLiteral("신문종류"), news), ac_jong1,
                                        new QLabel(QStringLiteral("면수"), news), ac_page1,
                                        new QLabel(QStringLiteral("면종류"), news), ac_jgrr1});
    row(ng, 1, QStringLiteral("비고"), {ac_kita1});
    auto *maga = new QWidget(SelectPanel);
    auto *mg = new QGridLayout(maga);
    ac_colr2 = combo(maga, "ac_colr2", kColours);
    ac_jong2 = combo(maga, "ac_jong2", {}, 0, true);
    ac_jgrr2 = combo(maga, "ac_jgrr2", {}, 0, true);
    ac_kita2 = edit(maga, "ac_kita2", 100);
    row(mg, 0, QStringLiteral("칼라"), {ac_colr2, new QLabel(QStringLiteral("잡지종류"), maga), ac_jong2,
                                        new QLabel(QStringLiteral("면종류"), maga), ac_jgrr2});
    row(mg, 1, QStringLiteral("비고"), {ac_kita2});
    for (QComboBox *c : {ac_colr1, ac_colr2})
        c->setCurrentIndex(0);
    // These boxes hold no items until fillKinds() runs on entering them, so their width can't come
    // from their contents.
    for (QComboBox *c : {ac_jong1, ac_jgrr1, ac_jong2, ac_jgrr2})
        c->setMinimumWidth(140);
    auto *copy = new QWidget(SelectPanel);
    auto *cg = new QGridLayout(copy);
    QStringList months;
    // Pads to two digits, so 3 becomes 03, the form the month has in pm_yymm.
    for (int i = 1; i <= 12; ++i)
        months << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    // The years arrive as one string parted by carriage returns; skipping empty parts keeps a
    // trailing one from adding a blank year.
    ac_byear = combo(copy, "ac_byear", TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts), 2, true);
    ac_bmnth = combo(copy, "ac_bmnth", months, 2, true);
    PeriodBoxes::limit(ac_byear, ac_bmnth);
    MoveBTN = new QPushButton(QStringLiteral("이동처리"), copy);
    MoveBTN->setObjectName("MoveBTN");
    row(cg, 0, QStringLiteral("복사년월"), {ac_byear, ac_bmnth, MoveBTN});
    cg->addWidget(new QLabel(QStringLiteral("※ 체크 한 데이터를 복사년월로 복사 이동 합니다. 체크 한 데이터는 그대로 남아  있습니다"), copy),
                  1, 0, 1, 4);
    // The order of the tabs is relied on elsewhere: ac_inguExit() uses index 0 for newspaper, 1
    // for magazine and 2 for the copy, and readFields() passes on the index plus one.
    SelectPanel->addTab(news, QStringLiteral("신문"));
    SelectPanel->addTab(maga, QStringLiteral("잡지"));
    SelectPanel->addTab(copy, QStringLiteral("복사이동"));
    g->addWidget(SelectPanel, 1, 0, 1, 3);
    connect(MoveBTN, &QPushButton::clicked, this, &TME220F::MoveBTNClick);
}

void TME220F::buildFilters(QWidget *s, QHBoxLayout *sl)
{
    addFilter(s, sl, ac_clcd2, ac_clnm2, "ac_clcd2", "광고주명", 5);
    addFilter(s, sl, ac_brcd2, ac_brnm2, "ac_brcd2", "브랜드", 3);
    addFilter(s, sl, ac_mecd2, ac_menm2, "ac_mecd2", "매체명", 6);
    ac_kubn2 = combo(s, "ac_kubn2", {QStringLiteral("1.신문"), QStringLiteral("2.잡지"), QStringLiteral("3.전체")}, 1);
    // Starts on the third choice, for which gridQuerySql() adds no condition on the kind.
    ac_kubn2->setCurrentIndex(2);
    sl->addWidget(ac_kubn2);
}

// The field names are columns or aliases of gridQuerySql(), so a rename has to be made in both.
// TKEY and PM_YYMM are carried in the grid but not shown.
QList<TGridColumn> TME220F::gridColumns() const
{
    auto text = [](const char *f, const char *c, int w, bool shown = true) { return textColumn(f, c, w, shown); };
    auto money = [](const char *field, const char *caption) { return moneyColumn(field, caption); };
    TGridColumn ilno = text("PM_ILNO", "ILNO", 45);
    // The serial numbers would make no sense as a sum, so the footer counts rows.
    ilno.footer = TGridSummary::Count;
    return {TGridColumn::tick(),
            text("TKEY", "TKEY", 80, false),
            text("PM_YYMM", "년월", 60, false),
            text("YY", "년", 40),
            text("MM", "월", 30),
            ilno,
            text("KUBN", "구분", 40),
            text("CLNM", "광고주명", 100),
            text("BRNM", "브랜드명", 90),
            text("PM_SJNM", "소재명", 110),
            text("MSNM", "매체사명", 90),
            text("MENM", "매체명", 90),
            money("PM_AMNT", "광고비"),
            money("PM_SUSU", "수수료"),
            TGridColumn::number("PM_YOUL", QStringLiteral("율"), QStringLiteral("#,##0.##"), 40),
            text("PM_STDT", "게재일", 80),
            text("NAME", "기획담당", 70),
            text("TMNM", "담당팀", 80)};
}

// Holds the fields of both kinds one after the other. The handlers in wireEntryKeys() keep the two
// apart: Enter in ac_suvt jumps to the colour box of the current kind, and Enter in either remark
// field asks for the save button instead of going on.
QList<QWidget *> TME220F::entryChain() const
{
    return {ac_year,  ac_mnth,  ac_ingu,  ac_clcd,  ac_brcd,  ac_sjnm,  ac_mecd,  ac_mscd,  ac_dhcd,
            ac_cgcd,  ac_aenm,  ac_stdt,  ac_cgdt,  ac_invo,  ac_exec,  ac_dnsu,  ac_siz1,  ac_siz2,
            ac_dnga,  ac_seqn,  ac_youl,  ac_amnt,  ac_amvt,  ac_susu,  ac_suvt,  ac_colr1, ac_jong1,
            ac_page1, ac_jgrr1, ac_kita1, ac_colr2, ac_jong2, ac_jgrr2, ac_kita2, ac_clcd2, ac_brcd2,
            ac_mecd2, ac_kubn2, searchBTN};
}

// Shows the company that the query finds for the key. Without a row, the check fields are emptied
// and the tax-free box is unticked. That box matters beyond display, since ac_dngaEnter() takes
// the VAT as 0 while it is ticked.
void TME220F::showCompany(const QString &sql, const QString &key)
{
    QSqlQuery q = Db::exec(sql, {{":p_code", key}});
    const bool found = Db::next(q);
    auto v = [&](int i) { return found ? q.value(i).toString().trimmed() : QString(); };
    // Code and name are replaced only by a row that was found; otherwise what the user typed would
    // be wiped.
    if (found) {
        ac_mscd->setText(v(0));
        ac_msnm->setText(v(1));
    }
    ac_name->setText(v(2));
    ac_saup->setText(v(3));
    // The trim drops the joining space when either half of the address is empty.
    ac_juso->setText((v(4) + QLatin1Char(' ') + v(5)).trimmed());
    ac_tax->setChecked(v(6) == QStringLiteral("면세"));
}

// Reloads a list of kind codes without losing what the box shows. A kept text needn't be in the
// new list; an empty box is offered the first entry.
void TME220F::fillKinds(QComboBox *c, const QString &kubn)
{
    QSqlQuery q = MediaCodes::listKind(kubn);
    // Has to be read before clear(), which also empties the edit text of the box.
    const QString text = c->currentText();
    c->clear();
    // The code must stay in front and two characters long, since readFields() saves the first two
    // characters of this text.
    while (Db::next(q))
        c->addItem(q.value("CODE").toString() + QLatin1Char(':') + q.value("NAME").toString());
    c->setEditText(text.isEmpty() && c->count() > 0 ? c->itemText(0) : text);
}

void TME220F::wireEntryKeys()
{
    // The frame's handlers go in first; the lines below remove or replace entries in the same
    // maps, and the frame's wiring could undo that if it ran later.
    TMediaEntryFrame::wireEntryKeys();
    m_leave.remove(ac_youl); // the rate computes nothing on this screen
    m_leave[ac_ingu] = [this] { ac_inguExit(); };
    // The pattern of the code fields: an empty code opens the lookup, a typed one fetches its
    // name, and the focus moves on only once a name stands there.
    m_enter[ac_cgcd] = [this] {
        if (code(ac_cgcd).isEmpty())
            lookup<TSRclcdF>(4, QStringLiteral("A"));
        else
            ac_cgnm->setText(TPublicFUNC::Get_clnm(code(ac_cgcd)));
        if (!ac_cgnm->text().isEmpty())
            ac_aenm->setFocus();
    };
    m_enter[ac_mecd] = [this] {
        if (code(ac_mecd).isEmpty()) {
            lookup<TSRmecdF>(0, screen().mediaLookupKind);
        } else {
            ac_menm->setText(TMedia::Get_menm(code(ac_mecd)));
            // Also fills the company code and name, which is why the focus can then skip ac_mscd
            // and go straight to ac_dhcd. With the company name still empty, it stops at ac_mscd.
            showCompany(QString::fromLatin1(kByMedium), code(ac_mecd));
        }
        (ac_msnm->text().isEmpty() ? static_cast<QWidget *>(ac_mscd) : ac_dhcd)->setFocus();
    };
    m_enter[ac_mscd] = [this] {
        if (code(ac_mscd).isEmpty()) {
            lookup<TSRclcdF>(2, QStringLiteral("B"));
        } else {
            ac_msnm->setText(TPublicFUNC::Get_clnm(code(ac_mscd)));
            showCompany(QString::fromLatin1(kByCompany), code(ac_mscd));
        }
        if (!ac_msnm->text().isEmpty())
            ac_dhcd->setFocus();
    };
    m_enter[ac_dhcd] = [this] {
        if (code(ac_dhcd).isEmpty())
            lookup<TSRclcdF>(3, QStringLiteral("B"));
        else
            ac_dhnm->setText(TPublicFUNC::Get_clnm(code(ac_dhcd)));
        if (!ac_dhnm->text().isEmpty())
            ac_cgcd->setFocus();
    };
    m_enter[ac_dnga] = [this] { ac_dngaEnter(); };
    m_enter[ac_amnt] = [this] { ac_amntEnter(); };
    m_enter[ac_susu] = [this] {
        // Reads the typed text and writes it back, so the field shows the amount in its usual
        // format.
        setAmount(ac_susu, amountOf(ac_susu));
        // A commission of zero or less leaves the VAT field as it stands.
        if (amountOf(ac_susu) > 0)
            setAmount(ac_suvt, commissionVatOf(amountOf(ac_susu), false));
        focusNext(ac_susu);
    };
    m_enter[ac_suvt] = [this] { (newspaper() ? ac_colr1 : ac_colr2)->setFocus(); };
    for (QLineEdit *kita : {ac_kita1, ac_kita2})
        m_enter[kita] = [this] {
            // Params is a member used again for each message, so values from an earlier one must
            // be cleared before this one is sent.
            Params.Clear();
            Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNSAVEFOCUS"));
            SendMsgTo(QStringLiteral("TfrmMain"));
        };
    // Unlike the medium of the entry, a filter moves on to the next field whether or not a name
    // was found.
    m_enter[ac_mecd2] = [this] {
        if (code(ac_mecd2).isEmpty())
            lookup<TSRmecdF>(1, screen().mediaLookupKind);
        else
            ac_menm2->setText(TMedia::Get_menm(code(ac_mecd2)));
        ac_kubn2->setFocus();
    };
    // The kind lists are read anew on entering, so codes added meanwhile are offered.
    const QList<QPair<QComboBox *, const char *>> kinds = {
        {ac_jong1, "08"}, {ac_jgrr1, "07"}, {ac_jong2, "10"}, {ac_jgrr2, "09"}};
    // The pair is captured by value because the handler runs long after the loop and its list are
    // gone.
    for (const auto &k : kinds)
        m_entering[k.first] = [this, k] { fillKinds(k.first, QString::fromLatin1(k.second)); };
}

// Fits the screen to the kind. The tab follows it, except when the copy tab is open and the kind
// is empty. Hiding ac_siz2 doesn't clear it, so readFields() writes 0 for a newspaper by itself.
void TME220F::ac_inguExit()
{
    const bool news = newspaper();
    if (SelectPanel->currentIndex() != 2 || !ac_ingu->currentText().isEmpty())
        SelectPanel->setCurrentIndex(news ? 0 : 1);
    lb_dnsu->setText(news ? QStringLiteral("단수") : QStringLiteral("Page수"));
    ac_siz2->setVisible(!news);
}

// Works out cost, VAT, commission and the commission's VAT from size, count and unit price. A
// price of zero or less skips the calculation, leaves the amounts alone and just moves the focus
// on.
void TME220F::ac_dngaEnter()
{
    const double price = amountOf(ac_dnga);
    if (price > 0) {
        bool ok = false;
        // Whole numbers only: 5 gives n = 5, while 5.5 or an empty box sets ok to false and ends
        // in the warning below.
        const qint64 n = ac_dnsu->currentText().trimmed().toLongLong(&ok);
        try {
            if (!ok)
                throw TDbError(QStringLiteral("'%1' is not a valid integer value").arg(ac_dnsu->currentText()));
            // Rate and cost are both worked out before the first field is written, so an error in
            // either leaves the four amounts as they were.
            const double rate = rateOf(ac_youl->currentText());
            const double cost = Print::costOf(newspaper(), amountOf(ac_siz1), n, price);
            setAmount(ac_amnt, cost);
            setAmount(ac_amvt, ac_tax->isChecked() ? 0 : vatOf(cost, false));
            setAmount(ac_susu, commissionOf(cost, rate, false));
            // Takes the commission back from its field, so ac_susu has to be set first and the VAT
            // matches the amount on screen.
            setAmount(ac_suvt, commissionVatOf(amountOf(ac_susu), false));
        } catch (const TDbError &e) {
            TfrmRs::Warning(e.message); // the fields keep their values
            return;
        }
    }
    focusNext(ac_dnga);
}

// Derives the dependent amounts from a cost typed by hand, leaving size, count and unit price out
// of it. The commission steps equal those in ac_dngaEnter(); a change to one belongs in the other
// too.
void TME220F::ac_amntEnter()
{
    const double cost = amountOf(ac_amnt);
    if (cost > 0) {
        try {
            // Read before any field is written, so a rate that can't be used changes nothing.
            const double rate = rateOf(ac_youl->currentText());
            // Typed by hand, the cost takes its VAT whatever the tax-free box says.
            setAmount(ac_amvt, vatOf(cost, false));
            setAmount(ac_susu, commissionOf(cost, rate, false));
            setAmount(ac_suvt, commissionVatOf(amountOf(ac_susu), false));
        } catch (const TDbError &e) {
            TfrmRs::Warning(e.message);
            return;
        }
    }
    focusNext(ac_amnt);
}

void TME220F::MoveBTNClick()
{
    // The copy tab's period goes through the frame's copy, which asks the right itself.
    B_year->setEditText(ac_byear->currentText());
    B_mnth->setEditText(ac_bmnth->currentText());
    // Comes last because the frame's copy works with the period just put into B_year and B_mnth.
    CopyBTNClick();
}

// Builds the list query for one month. The outer joins keep a placement in the list when one of
// its codes has no match; the name is then empty. The client table is joined four times, once for
// each role a client plays in a placement.
QString TME220F::gridQuerySql(TBinds &binds) const
{
    // For pm_yymm 202403, YY is 2024, MM is 03 and TKEY is 202403 followed by the serial number.
    QString sql = QStringLiteral(
        "SELECT a.*, a.pm_yymm || a.pm_ilno AS TKEY, SUBSTRING(a.pm_yymm FROM 1 FOR 4) AS YY, "
        "SUBSTRING(a.pm_yymm FROM 5 FOR 2) AS MM, "
        "CAST(CASE a.pm_ingu WHEN '1' THEN '신문' WHEN '2' THEN '잡지' ELSE '' END AS VARCHAR(4)) AS KUBN, "
        "cl.ad_clnm AS CLNM, br.br_brnm AS BRNM, ms.ad_clnm AS MSNM, me.mc_menm AS MENM, cg.ad_clnm AS CGNM, "
        "dh.ad_clnm AS DHNM, tm.pe_tmnm AS TMNM, pe.pe_name AS NAME FROM me120t a "
        "LEFT OUTER JOIN client cl ON cl.ad_clcd = a.pm_clcd "
        "LEFT OUTER JOIN brand br ON br.br_clcd = a.pm_clcd AND br.br_brcd = a.pm_brcd "
        "LEFT OUTER JOIN client ms ON ms.ad_clcd = a.pm_mscd "
        "LEFT OUTER JOIN me010t me ON me.mc_mecd = a.pm_mecd "
        "LEFT OUTER JOIN client cg ON cg.ad_clcd = a.pm_cgcd "
        "LEFT OUTER JOIN client dh ON dh.ad_clcd = a.pm_dhcd "
        "LEFT OUTER JOIN pe201t tm ON tm.pe_bncd = a.pm_bncd AND tm.pe_tmcd = a.pm_tmcd "
        "LEFT OUTER JOIN pe101t pe ON pe.pe_sabn = a.pm_sabn WHERE a.pm_yymm = :p_yymm ");
    binds.push_back({":p_yymm", searchYymm()});
    // The digit in front is the stored code: "1.신문" gives 1 and filters on it, "3.전체" gives 3 and
    // adds nothing.
    const QString kind = ac_kubn2->currentText().left(1);
    if (kind == QLatin1String("1") || kind == QLatin1String("2")) {
        sql += QStringLiteral("AND a.pm_ingu = :p_ingu ");
        binds.push_back({":p_ingu", kind});
    }
    // Comes after the month condition, so further conditions can simply be appended to the WHERE
    // clause.
    appendFilters(sql, binds, QStringLiteral("pm"), {{ac_clcd2, "clcd"}, {ac_brcd2, "brcd"}, {ac_mecd2, "mecd"}});
    // Newspapers come before magazines, and within a kind the highest serial number is on top.
    return sql + QStringLiteral("ORDER BY a.pm_ingu, a.pm_ilno DESC, a.pm_clcd, a.pm_brcd, a.pm_mecd");
}

// Fills the entry from a grid row, the counterpart of readFields(). Of the two kind tabs, only the
// one belonging to the row's kind is filled.
void TME220F::loadRecord(int record)
{
    TMediaEntryFrame::loadRecord(record);
    auto v = [&](const char *field) { return View1->value(record, QString::fromLatin1(field)).toString(); };
    auto amount = [&](const char *field) { return TPublicFUNC::VtoF(View1->value(record, QString::fromLatin1(field))); };
    const bool news = v("PM_INGU") != QLatin1String("2");
    // Must precede ac_inguExit(), which reads the kind back from this box.
    ac_ingu->setCurrentIndex(news ? 0 : 1);
    ac_inguExit();
    try {
        // Goes by the company stored in the placement, not by the medium's present one, so a
        // medium that has since changed company doesn't alter what an old record shows.
        showCompany(QString::fromLatin1(kByCompany), v("PM_MSCD"));
    } catch (const TDbError &e) {
        // The check fields are a side matter: after the warning, the rest of the record is still
        // loaded.
        TfrmRs::Warning(e.message);
    }
    // A kind code shows with its name, or stays empty when the code has no row.
    auto kindText = [](const QString &kubn, const QString &code) {
        // Builds the same code:name text as fillKinds(), so that readFields() can cut the code out
        // again. The kind numbers passed in below must match those in wireEntryKeys().
        QSqlQuery q = MediaCodes::listKind(kubn);
        while (Db::next(q))
            if (q.value("CODE").toString() == code)
                return code + QLatin1Char(':') + q.value("NAME").toString();
        return QString();
    };
    QComboBox *colr = news ? ac_colr1 : ac_colr2;
    // Any value other than C, an empty one included, shows as black and white.
    colr->setCurrentIndex(v("PM_COLR") == QLatin1String("C") ? 0 : 1);
    setAmount(ac_siz1, amount("PM_SIZ1"));
    setAmount(ac_dnga, amount("PM_DNGA"));
    if (news) {
        ac_dnsu->setEditText(v("PM_DNSU"));
        // Clears the size left by a magazine loaded earlier, as the field is hidden now and nobody
        // would see it.
        setAmount(ac_siz2, 0);
        ac_page1->setText(v("PM_PAGE"));
        ac_jong1->setEditText(kindText("08", v("PM_JONG")));
        ac_jgrr1->setEditText(kindText("07", v("PM_JGRR")));
        ac_kita1->setText(v("PM_KITA"));
    } else {
        // For a magazine the shared box holds the page, so it is loaded from PM_PAGE; a newspaper
        // has its page in ac_page1.
        ac_dnsu->setEditText(v("PM_PAGE"));
        setAmount(ac_siz2, amount("PM_SIZ2"));
        ac_jong2->setEditText(kindText("10", v("PM_JONG")));
        ac_jgrr2->setEditText(kindText("09", v("PM_JGRR")));
        ac_kita2->setText(v("PM_KITA"));
    }
}

// Collects the fields for saving and undoes the double use of ac_dnsu. With 5 in that box, a
// newspaper gives dnsu 5 and its page from ac_page1; a magazine gives an empty dnsu and page 5.
void TME220F::readFields(TMediaEntry &e) const
{
    TMediaEntryFrame::readFields(e);
    const bool news = newspaper();
    e.text["ingu"] = ac_ingu->currentText();
    // Counts from 1: newspaper, magazine, copy.
    e.text["tab"] = QString::number(SelectPanel->currentIndex() + 1);
    e.text["dnsu"] = news ? ac_dnsu->currentText() : QString();
    e.text["page"] = news ? ac_page1->text() : ac_dnsu->currentText();
    e.text["colr"] = (news ? ac_colr1 : ac_colr2)->currentText().left(1);
    // Cuts the code from the code:name text, so 01:name is saved as 01.
    e.text["jong"] = (news ? ac_jong1 : ac_jong2)->currentText().left(2);
    e.text["jgrr"] = (news ? ac_jgrr1 : ac_jgrr2)->currentText().left(2);
    e.text["kita"] = (news ? ac_kita1 : ac_kita2)->text();
    e.number["siz1"] = amountOf(ac_siz1);
    e.number["siz2"] = news ? 0 : amountOf(ac_siz2);
    e.number["dnga"] = amountOf(ac_dnga);
}

// Takes the medium picked in a lookup, into the entry for VMECD0 and into the filter for VMECD1.
// The first answer brings the company's check fields along, so showCompany() isn't needed here.
bool TME220F::receiveAnswer(const QString &c, TValueList &params)
{
    if (c == QLatin1String("VMECD0")) {
        ac_mecd->setText(params.Values("MECD"));
        ac_menm->setText(params.Values("MENM"));
        ac_mscd->setText(params.Values("MSCD"));
        ac_msnm->setText(params.Values("MSNM"));
        ac_name->setText(params.Values("NAME"));
        ac_saup->setText(params.Values("SAUP"));
        ac_juso->setText(params.Values("JUSO"));
        // The same test as in showCompany(); both feed the box that decides on VAT in
        // ac_dngaEnter().
        ac_tax->setChecked(params.Values("SEGM") == QStringLiteral("면세"));
        return true;
    }
    if (c == QLatin1String("VMECD1")) {
        ac_mecd2->setText(params.Values("MECD"));
        ac_menm2->setText(params.Values("MENM"));
        return true;
    }
    // VCLCD5 is reported as not handled without being passed to the frame; other codes are left to
    // the frame to judge.
    return c != QLatin1String("VCLCD5") && TMediaEntryFrame::receiveAnswer(c, params);
}
