/*
 * Builds the broadcast entry screen and moves data between its fields, the grid and the save
 * rules. The base frame is configured by screenConfig and then calls back into this class for
 * widgets, columns, query, loading and reading. Enter on a code field finds the name or opens a
 * look-up, whose choice comes back through receiveAnswer under a code ending in the look-up's slot
 * number. m_cost is the state to watch: it holds the unrounded cost behind ac_amnt, is set by
 * ac_costEnter and loadRecord, and is read by costValue when readFields fills the entry for
 * saving.
 */
#include "media/entry/ME211P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "master/ClientUi.h"
#include "master/lookups/SRbncdP.h"
#include "master/lookups/SRbrcdP.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRmecdP.h"
#include "master/lookups/SRrscdP.h"
#include "master/lookups/SRtmcdP.h"
#include "media/entry/BroadcastRecord.h"
#include "media/MediaUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TME211F);

using namespace ClientUi;
using namespace MediaRecord;

namespace {

// The position decides the column: index 0 belongs to ac_yo1 and BM_YO1, index 6 to ac_yo7 and
// BM_YO7. Reordering the names would put the wrong day over stored marks.
const char *const kWeekDays[7] = {"일", "월", "화", "수", "목", "금", "토"};

using MediaUi::code;
} // namespace

// The result is an argument of the base constructor, so this runs before any member of the form
// exists and may not touch one.
TMediaScreen TME211F::screenConfig()
{
    TMediaScreen s;
    s.kind = TMediaKind::Broadcast;
    s.caption = QStringLiteral("전파광고 관리(ME211F)");
    // The leading digit matters: the save rules take the first character of the chosen text and
    // accept "1" or "2". The rest is for display.
    s.kindItems = {QStringLiteral("1.TV"), QStringLiteral("2.Radio")};
    s.mediaLookupKind = QStringLiteral("1");
    s.dataTitle = QStringLiteral("전파 데이터 현황");
    s.excelTitle = QStringLiteral("전파 데이터 현황");
    // The rep company decides the copy's business, not the target month's lock.
    s.copyChecksTargetLock = false;
    // Empties whatever the configuration holds by default, as this screen offers no choice of
    // rate.
    s.rateItems.clear();
    s.rateKind.clear();
    s.basicPopItems = false;
    s.rules = Broadcast::saveRules();
    return s;
}

// build() is called from this body because virtual calls made inside the base constructor would
// not reach the overrides of this class.
TME211F::TME211F(QWidget *parent) : TMediaEntryFrame(screenConfig(), TDeferBuild{}, parent) { build(); }

// Creates the widgets first and lays them out afterwards in two grids side by side. The pointers
// set here are used by the key handlers, loadRecord and readFields, so those may run only after
// this.
void TME211F::buildEntry(QGridLayout *g)
{
    QWidget *p = entryPanel;
    auto label = [p](const char *text) { return new QLabel(QString::fromUtf8(text), p); };
    // Makes a code field and its name field in one go; the name field's object name comes from
    // swapping "cd" for "nm", so "ac_clcd" gives "ac_clnm". The number is the longest code that
    // can be typed.
    auto codeName = [&](QLineEdit *&c, QLineEdit *&n, const char *name, int max) {
        c = edit(p, QString::fromLatin1(name), max);
        c->setMaximumWidth(60);
        n = nameEdit(p, QString::fromLatin1(name).replace("cd", "nm"));
    };
    codeName(ac_clcd, ac_clnm, "ac_clcd", 5);
    codeName(ac_brcd, ac_brnm, "ac_brcd", 3);
    codeName(ac_bncd, ac_bnnm, "ac_bncd", 4);
    codeName(ac_tmcd, ac_tmnm, "ac_tmcd", 4);
    codeName(ac_mecd, ac_menm, "ac_mecd", 6);
    codeName(ac_mscd, ac_msnm, "ac_mscd", 5);
    codeName(ac_dhcd, ac_dhnm, "ac_dhcd", 5);
    codeName(ac_cgcd, ac_cgnm, "ac_cgcd", 5);
    codeName(ac_rscd, ac_rsnm, "ac_rscd", 4);
    ac_stdt = dateEdit(p, "ac_stdt");
    ac_endt = dateEdit(p, "ac_endt");
    for (QLineEdit *e : {ac_stdt, ac_endt})
        e->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    ac_prog = edit(p, "ac_prog", 50);
    ac_sigb = edit(p, "ac_sigb", 2);
    ac_bcdd = edit(p, "ac_bcdd", 20);
    ac_hosu = edit(p, "ac_hosu", 10);
    ac_invo = check(p, "ac_invo", QStringLiteral("Invoice"));
    for (int i = 0; i < 7; ++i)
        ac_yo[i] = check(p, QStringLiteral("ac_yo%1").arg(i + 1), QString::fromUtf8(kWeekDays[i]));
    ac_yoall = check(p, "ac_yoall", QStringLiteral("전체요일"));
    // The medium kind belongs with the filters: "CANCEL" empties it with them.
    ac_mekb = combo(p, "ac_mekb", screen().kindItems, 1);
    ac_mekb->setCurrentIndex(0);
    ac_dmba = check(p, "ac_dmba", QStringLiteral("DMB광고"));
    CB1 = check(p, "CB1", QStringLiteral("직거래"));
    ac_cost = amountEdit(p, "ac_cost", QStringLiteral("단가"));
    ac_amnt = amountEdit(p, "ac_amnt", QStringLiteral("금액"));
    ac_susu = amountEdit(p, "ac_susu", QStringLiteral("수수료"));
    ac_sjnm = edit(p, "ac_sjnm", 40);
    // Works in one direction: the box passes its own state to the seven days, but ticking or
    // clearing a single day leaves the box as it is.
    connect(ac_yoall, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox *d : ac_yo)
            d->setChecked(on);
    });

    auto *left = new QGridLayout;
    auto *right = new QGridLayout;
    int r = 0;
    row(left, r++, QStringLiteral("해당년월"), {ac_year, ac_mnth, ac_ilno});
    row(left, r++, QStringLiteral("광고주명"), {ac_clcd, ac_clnm});
    row(left, r++, QStringLiteral("브랜드명"), {ac_brcd, ac_brnm});
    row(left, r++, QStringLiteral("본 부  명"), {ac_bncd, ac_bnnm});
    row(left, r++, QStringLiteral("부 서  명"), {ac_tmcd, ac_tmnm});
    row(left, r++, QStringLiteral("    매체명"), {ac_mecd, ac_menm});
    row(left, r++, QStringLiteral("매체사"), {ac_mscd, ac_msnm});
    row(left, r++, QStringLiteral("    대행사"), {ac_dhcd, ac_dhnm});
    row(left, r++, QStringLiteral("청구처"), {ac_cgcd, ac_cgnm});
    r = 0;
    row(right, r++, QStringLiteral("시작일"), {ac_stdt, label("종료일"), ac_endt});
    row(right, r++, QStringLiteral("랩   사"), {ac_rscd, ac_rsnm});
    row(right, r++, QStringLiteral("프로그램"), {ac_prog});
    row(right, r++, QStringLiteral("시      급"), {ac_sigb, label("방송구분"), ac_bcdd, label("횟수"), ac_hosu, ac_invo});
    QList<QWidget *> days(ac_yo, ac_yo + 7);
    days << ac_yoall;
    row(right, r++, QStringLiteral("요      일"), days);
    row(right, r++, QStringLiteral("구  분"), {ac_mekb, ac_dmba, CB1});
    row(right, r++, QStringLiteral("단      가"), {ac_cost, label("금액"), ac_amnt, label("수수료"), ac_susu});
    row(right, r++, QStringLiteral("소 재  명"), {ac_sjnm});
    g->addLayout(left, 0, 0);
    g->addLayout(right, 0, 1);
}

// Fields here end in "2" to keep them apart from the entry fields of the same code; gridQuerySql
// reads these and not the entry fields.
void TME211F::buildFilters(QWidget *s, QHBoxLayout *sl)
{
    auto pair = [&](QLineEdit *&c, QLineEdit *&n, const char *name, const char *caption, int max) {
        addFilter(s, sl, c, n, name, caption, max);
        c->setMaximumWidth(50);
        n->setMaximumWidth(90);
    };
    pair(ac_clcd2, ac_clnm2, "ac_clcd2", "광고주", 5);
    pair(ac_brcd2, ac_brnm2, "ac_brcd2", "브랜드", 3);
    pair(ac_bncd2, ac_bnnm2, "ac_bncd2", "본부", 4);
    pair(ac_tmcd2, ac_tmnm2, "ac_tmcd2", "팀", 4);
    pair(ac_mscd2, ac_msnm2, "ac_mscd2", "매체사", 5);
    pair(ac_mecd2, ac_menm2, "ac_mecd2", "매체", 6);
    pair(ac_dhcd2, ac_dhnm2, "ac_dhcd2", "대행사", 5);
    ac_kubn = combo(s, "ac_kubn", {QStringLiteral("TV"), QStringLiteral("RD"), QStringLiteral("전체")}, 1);
    // Starts on "전체", for which gridQuerySql adds no condition on the medium kind.
    ac_kubn->setCurrentIndex(2);
    ac_jick2 = check(s, "ac_jick2", QStringLiteral("직거래제외"), 1);
    sl->addWidget(ac_kubn);
    sl->addWidget(ac_jick2);
}

// The field names have to match the columns and aliases of gridQuerySql; loadRecord reads the grid
// by the same names, so renaming one means changing the others.
QList<TGridColumn> TME211F::gridColumns() const
{
    auto text = [](const char *f, const char *c, int w, bool shown = true) { return textColumn(f, c, w, shown); };
    // Amount and commission get a footer sum; the unit price is a plain number, since a total of
    // prices says nothing.
    auto money = [](const char *field, const char *caption, bool sum) {
        return sum ? moneyColumn(field, caption, QStringLiteral(",###"))
                   : TGridColumn::number(QString::fromLatin1(field), QString::fromUtf8(caption));
    };
    // The serial column carries the record count in its footer, so it is built apart from the
    // list.
    TGridColumn ilno = text("BM_ILNO", "ILNO", 45);
    ilno.footer = TGridSummary::Count;
    QList<TGridColumn> cols = {TGridColumn::tick(),
                               text("BM_YYMM", "년월", 60, false),
                               text("YY", "년", 40),
                               text("MM", "월", 30),
                               ilno,
                               text("CLNM", "광고주명", 100),
                               text("BRNM", "브랜드명", 90),
                               text("BNNM", "본부명", 80),
                               text("TMNM", "팀명", 80),
                               text("DHNM", "대행사명", 90),
                               text("MSNM", "매체사명", 90),
                               text("MENM", "매체명", 90),
                               text("MEKBNM", "매체구분", 50),
                               text("DMB", "DMB", 40),
                               text("BM_PROG", "프로그램명", 110),
                               text("BM_STDD", "시작일", 80),
                               text("BM_EDDD", "종료일", 80),
                               text("BM_SIGB", "시급", 35),
                               text("BM_BCDD", "방송구분", 60),
                               text("BM_HOSU", "회수", 40),
                               money("BM_COST", "단가", false),
                               money("BM_AMNT", "광고비", true),
                               money("BM_SUSU", "수수료", true)};
    for (int i = 0; i < 7; ++i)
        cols << TGridColumn::text(QStringLiteral("BM_YO%1").arg(i + 1), QString::fromUtf8(kWeekDays[i]), 24);
    cols << text("BM_JICK", "JICK", 35) << text("BM_SJNM", "소재명", 110) << text("CGNM", "청구처명", 90)
         << text("RSNM", "Rep사명", 90);
    return cols;
}

// The order of the fields for the keyboard, which is not the order on the screen: ac_sjnm is drawn
// last in the right column but comes before ac_hosu here. The entry fields run on into the filters
// and end at the search button.
QList<QWidget *> TME211F::entryChain() const
{
    QList<QWidget *> c = {ac_year, ac_mnth, ac_clcd, ac_brcd, ac_bncd, ac_tmcd, ac_mecd, ac_mscd,
                          ac_dhcd, ac_cgcd, ac_stdt, ac_endt, ac_rscd, ac_prog, ac_sigb, ac_bcdd,
                          ac_sjnm, ac_hosu, ac_invo};
    for (QCheckBox *d : ac_yo)
        c << d;
    c << ac_yoall << ac_mekb << ac_dmba << CB1 << ac_cost << ac_amnt << ac_susu << ac_clcd2 << ac_brcd2
      << ac_bncd2 << ac_tmcd2 << ac_mscd2 << ac_mecd2 << ac_dhcd2 << ac_kubn << ac_jick2 << searchBTN;
    return c;
}

// Fills m_enter with what Enter does on a field. The local lambdas are factories returning a
// handler; they capture widget pointers by value, so the widgets must exist by now. The slot given
// to a look-up must match a row of receiveAnswer: a client look-up in slot 2 answers as "VCLCD2",
// and a slot without a row there would have no field to fill.
void TME211F::wireEntryKeys()
{
    // A client code field: the look-up when empty, else its name; then the next field
    // once a name was found.
    auto client = [this](QLineEdit *c, QLineEdit *n, const char *kind, int slot, QWidget *next) {
        return [this, c, n, kind, slot, next] {
            if (code(c).isEmpty())
                lookup<TSRclcdF>(slot, QString::fromLatin1(kind));
            else
                n->setText(TPublicFUNC::Get_clnm(code(c)));
            if (!n->text().isEmpty())
                next->setFocus();
        };
    };
    // A brand code means something only under its advertiser, so without one neither look-up nor
    // name search is started. byCode decides when the focus moves: the entry field needs a name
    // that was found, the filter is content with a code.
    auto brand = [this](QLineEdit *adv, QLineEdit *c, QLineEdit *n, int slot, QWidget *next, bool byCode) {
        return [this, adv, c, n, slot, next, byCode] {
            if (code(adv).isEmpty()) {
                TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
                return;
            }
            if (code(c).isEmpty())
                lookup<TSRbrcdF>(slot, code(adv), QString());
            else
                n->setText(TPublicFUNC::Get_brnm(code(adv), code(c)));
            if (!(byCode ? code(c) : n->text()).isEmpty())
                next->setFocus();
        };
    };
    auto division = [this](QLineEdit *c, QLineEdit *n, int slot, QWidget *next) {
        return [this, c, n, slot, next] {
            if (code(c).isEmpty()) {
                lookup<TSRbncdF>(slot);
            } else {
                // The answer comes back in the shared DivRet, name in [1] and code in [2], and has
                // to be read before another division search overwrites it. An empty name means an
                // unknown code: the message is shown and the focus stays.
                TPublicFUNC::Get_bncd_bnnm(code(c));
                const TPublicVar &v = PublicVar();
                if (v.DivRet[1].isEmpty()) {
                    TfrmRs::Info(QStringLiteral("본부코드가 없습니다."));
                    return;
                }
                c->setText(v.DivRet[2]);
                n->setText(v.DivRet[1]);
            }
            // Also reached after a look-up, whether or not a division was chosen there.
            next->setFocus();
        };
    };
    auto team = [this](QLineEdit *div, QLineEdit *c, QLineEdit *n, int slot, QWidget *next) {
        return [this, div, c, n, slot, next] {
            if (code(c).isEmpty()) {
                lookup<TSRtmcdF>(slot, code(div));
            } else {
                // Team codes are searched within the division given, and the answer follows the
                // division's pattern in TeamRet: name in [1], code in [2].
                TPublicFUNC::Get_tmcd_tmnm(code(div), code(c));
                const TPublicVar &v = PublicVar();
                if (v.TeamRet[1].isEmpty()) {
                    TfrmRs::Info(QStringLiteral("팀코드가 없습니다."));
                    return;
                }
                c->setText(v.TeamRet[2]);
                n->setText(v.TeamRet[1]);
            }
            next->setFocus();
        };
    };
    // client is captured by copy because the local is gone when Enter is pressed. The billing
    // party is copied after the inner handler has filled the name, and each Enter here overwrites
    // it, so another party has to be named after the advertiser.
    m_enter[ac_clcd] = [this, client] {
        client(ac_clcd, ac_clnm, "A", 0, ac_brcd)();
        // The advertiser is billed unless the user names another party.
        ac_cgcd->setText(ac_clcd->text());
        ac_cgnm->setText(ac_clnm->text());
    };
    m_enter[ac_brcd] = brand(ac_clcd, ac_brcd, ac_brnm, 0, ac_bncd, false);
    m_enter[ac_bncd] = division(ac_bncd, ac_bnnm, 0, ac_tmcd);
    m_enter[ac_tmcd] = team(ac_bncd, ac_tmcd, ac_tmnm, 0, ac_mecd);
    m_enter[ac_mecd] = [this] {
        if (code(ac_mecd).isEmpty())
            lookup<TSRmecdF>(0, screen().mediaLookupKind);
        else
            ac_menm->setText(TMedia::Get_menm(code(ac_mecd)));
        // The code is tested again because the look-up may have filled it in the meantime. A
        // medium brings its own media company, but as a code only; the company's name follows on
        // Enter in ac_mscd.
        if (!code(ac_mecd).isEmpty())
            ac_mscd->setText(TMedia::Get_mecd_mscd(code(ac_mecd)));
        ac_mscd->setFocus();
    };
    // Media companies and agencies are both picked with kind "B", the billing party with "A" like
    // the advertiser. The slot numbers differ so that the answers reach the right pair of fields.
    m_enter[ac_mscd] = client(ac_mscd, ac_msnm, "B", 1, ac_dhcd);
    m_enter[ac_dhcd] = client(ac_dhcd, ac_dhnm, "B", 2, ac_cgcd);
    m_enter[ac_cgcd] = client(ac_cgcd, ac_cgnm, "A", 3, ac_stdt);
    // An invalid date keeps the focus and is selected, so typing replaces it. A valid one fills
    // the end date from Get_Last_Date, replacing what stood there.
    m_enter[ac_stdt] = [this] {
        if (!TPublicFUNC::Get_date(code(ac_stdt))) {
            TfrmRs::Info(QStringLiteral("시작일이 부족 합니다. 입력해 주세요.!"));
            ac_stdt->setFocus();
            ac_stdt->selectAll();
            return;
        }
        ac_endt->setText(TPublicFUNC::Get_Last_Date(code(ac_stdt)));
        ac_endt->setFocus();
    };
    m_enter[ac_endt] = [this] {
        if (!TPublicFUNC::Get_date(code(ac_endt))) {
            TfrmRs::Info(QStringLiteral("게재일이 부족 합니다. 입력해 주세요.!"));
            ac_endt->setFocus();
            ac_endt->selectAll();
            return;
        }
        ac_rscd->setFocus();
    };
    m_enter[ac_rscd] = [this] {
        if (code(ac_rscd).isEmpty()) {
            lookup<TSRrscdF>(0);
        } else {
            // The search leaves code and name in the shared CodeRet, [1] and [2], which are copied
            // at once; the focus then moves on only when there is a name.
            TPublicFUNC::Get_rsnm(code(ac_rscd));
            const TPublicVar &v = PublicVar();
            ac_rscd->setText(v.CodeRet[1]);
            ac_rsnm->setText(v.CodeRet[2]);
        }
        if (!ac_rsnm->text().isEmpty())
            ac_prog->setFocus();
    };
    m_enter[ac_cost] = [this] { ac_costEnter(); };
    m_enter[ac_susu] = [this] {
        // Writes the amount back in the field's own format. The save button belongs to the main
        // form, so the focus is requested by message; Params is cleared first so that values of an
        // earlier message do not travel along.
        setAmount(ac_susu, amountOf(ac_susu));
        Params.Clear();
        Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNSAVEFOCUS"));
        SendMsgTo(QStringLiteral("TfrmMain"));
    };
    // The filters: media companies and agencies are picked among media companies, media
    // among the broadcast media, as the records name them.
    m_enter[ac_clcd2] = [this] {
        if (code(ac_clcd2).isEmpty())
            lookup<TSRclcdF>(5, QStringLiteral("A"));
        else
            ac_clnm2->setText(TPublicFUNC::Get_clnm(code(ac_clcd2)));
        // Unlike the entry field, this filter moves on with a code alone, even when no name was
        // found for it.
        if (!code(ac_clcd2).isEmpty())
            focusNext(ac_clcd2);
    };
    m_enter[ac_brcd2] = brand(ac_clcd2, ac_brcd2, ac_brnm2, 1, ac_bncd2, true);
    m_enter[ac_bncd2] = division(ac_bncd2, ac_bnnm2, 1, ac_tmcd2);
    m_enter[ac_tmcd2] = team(ac_bncd2, ac_tmcd2, ac_tmnm2, 1, ac_mscd2);
    m_enter[ac_mscd2] = client(ac_mscd2, ac_msnm2, "B", 6, ac_mecd2);
    // As a filter the medium does not set the media company, and the focus moves on even when the
    // field was left empty.
    m_enter[ac_mecd2] = [this] {
        if (code(ac_mecd2).isEmpty())
            lookup<TSRmecdF>(1, screen().mediaLookupKind);
        else
            ac_menm2->setText(TMedia::Get_menm(code(ac_mecd2)));
        ac_dhcd2->setFocus();
    };
    m_enter[ac_dhcd2] = client(ac_dhcd2, ac_dhnm2, "B", 7, ac_kubn);
}

void TME211F::ac_costEnter()
{
    // The typed unit price is rewritten in amount format before it is used. Count "3" and price
    // 1,500 put 4,500 into ac_amnt; an empty count leaves the price itself as the cost.
    setAmount(ac_cost, amountOf(ac_cost));
    try {
        m_cost = Broadcast::costOf(ac_hosu->text(), amountOf(ac_cost));
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message); // the cost stays as it was
        return;
    }
    // m_cost keeps any fraction that the amount field does not show. A failed count returns before
    // this point, so amount and focus stay put.
    setAmount(ac_amnt, m_cost);
    focusNext(ac_cost);
}

double TME211F::costValue() const
{
    // The field shows the won; the value behind it keeps what count x unit cost gave.
    const double shown = amountOf(ac_amnt);
    // A difference below one is taken for rounding in the display: with m_cost 1000.5 and 1,000
    // shown, 1000.5 is returned. Once the user types 1,200 the difference is 199.5 and the typed
    // amount counts.
    return qAbs(shown - m_cost) < 1 ? m_cost : shown;
}

// Builds the list query and adds a bind for each placeholder it writes. The outer joins keep a
// placement whose codes have no master record. Brand is joined together with its advertiser and
// team with its division, because a code repeated under another owner would otherwise double the
// row. The rep's name takes two steps: bm_rscd finds repsdb, whose re_mscd finds the client.
QString TME211F::gridQuerySql(TBinds &binds) const
{
    QString sql = QStringLiteral(
        "SELECT a.*, SUBSTRING(a.bm_yymm FROM 1 FOR 4) AS YY, SUBSTRING(a.bm_yymm FROM 5 FOR 2) AS MM, "
        "cl.ad_clnm AS CLNM, br.br_brnm AS BRNM, bn.pe_bnnm AS BNNM, tm.pe_tmnm AS TMNM, dh.ad_clnm AS DHNM, "
        "ms.ad_clnm AS MSNM, me.mc_menm AS MENM, cg.ad_clnm AS CGNM, rc.ad_clnm AS RSNM, "
        "CAST(CASE a.bm_mekb WHEN '1' THEN 'TV' WHEN '2' THEN 'Radio' ELSE '' END AS VARCHAR(5)) AS MEKBNM, "
        "CAST(CASE WHEN a.bm_dmba = 'D' THEN 'DMB' ELSE ' ' END AS VARCHAR(3)) AS DMB "
        "FROM me110t a "
        "LEFT OUTER JOIN client cl ON cl.ad_clcd = a.bm_clcd "
        "LEFT OUTER JOIN brand br ON br.br_clcd = a.bm_clcd AND br.br_brcd = a.bm_brcd "
        "LEFT OUTER JOIN pe200t bn ON bn.pe_bncd = a.bm_bncd "
        "LEFT OUTER JOIN pe201t tm ON tm.pe_bncd = a.bm_bncd AND tm.pe_tmcd = a.bm_tmcd "
        "LEFT OUTER JOIN client dh ON dh.ad_clcd = a.bm_dhcd "
        "LEFT OUTER JOIN client ms ON ms.ad_clcd = a.bm_mscd "
        "LEFT OUTER JOIN me010t me ON me.mc_mecd = a.bm_mecd "
        "LEFT OUTER JOIN client cg ON cg.ad_clcd = a.bm_cgcd "
        "LEFT OUTER JOIN repsdb re ON re.re_code = a.bm_rscd "
        "LEFT OUTER JOIN client rc ON rc.ad_clcd = re.re_mscd "
        "WHERE a.bm_yymm = :p_yymm ");
    binds.push_back({":p_yymm", searchYymm()});
    const QString kind = ac_kubn->currentText();
    // "TV" becomes '1' and "RD" becomes '2', as stored in bm_mekb; any other text leaves both
    // kinds in the list.
    if (kind == QLatin1String("TV") || kind == QLatin1String("RD")) {
        sql += QStringLiteral("AND a.bm_mekb = :p_mekb ");
        binds.push_back({":p_mekb", kind == QLatin1String("TV") ? QStringLiteral("1") : QStringLiteral("2")});
    }
    // The prefix and the suffix together name the column, so "bm" and "clcd" give bm_clcd.
    appendFilters(sql, binds, QStringLiteral("bm"),
                  {{ac_clcd2, "clcd"}, {ac_brcd2, "brcd"}, {ac_bncd2, "bncd"}, {ac_tmcd2, "tmcd"}, {ac_mscd2, "mscd"},
                   {ac_mecd2, "mecd"}, {ac_dhcd2, "dhcd"}});
    if (ac_jick2->isChecked())
        sql += QStringLiteral("AND COALESCE(a.bm_jick, '') = '' ");
    sql += QStringLiteral("ORDER BY a.bm_yymm, a.bm_ilno");
    return sql;
}

// The counterpart of readFields. A field saved there but not loaded here would keep the previous
// record's content and be written into this one on update.
void TME211F::loadRecord(int record)
{
    auto v = [&](const char *field) { return View1->value(record, QString::fromLatin1(field)).toString(); };
    auto amount = [&](const char *field) { return TPublicFUNC::VtoF(View1->value(record, QString::fromLatin1(field))); };
    // Sets the text itself and not a list index, so a year missing from the list can still be
    // shown.
    ac_year->setEditText(v("YY").trimmed());
    ac_mnth->setEditText(v("MM").trimmed());
    ac_ilno->setText(v("BM_ILNO"));
    const QList<std::tuple<QLineEdit *, QLineEdit *, const char *, const char *>> pairs = {
        {ac_clcd, ac_clnm, "BM_CLCD", "CLNM"}, {ac_brcd, ac_brnm, "BM_BRCD", "BRNM"},
        {ac_bncd, ac_bnnm, "BM_BNCD", "BNNM"}, {ac_tmcd, ac_tmnm, "BM_TMCD", "TMNM"},
        {ac_mecd, ac_menm, "BM_MECD", "MENM"}, {ac_mscd, ac_msnm, "BM_MSCD", "MSNM"},
        {ac_dhcd, ac_dhnm, "BM_DHCD", "DHNM"}, {ac_cgcd, ac_cgnm, "BM_CGCD", "CGNM"},
        {ac_rscd, ac_rsnm, "BM_RSCD", "RSNM"}};
    for (const auto &[c, n, cf, nf] : pairs) {
        c->setText(v(cf));
        n->setText(v(nf));
    }
    ac_prog->setText(v("BM_PROG"));
    ac_stdt->setText(v("BM_STDD"));
    ac_endt->setText(v("BM_EDDD"));
    ac_sigb->setText(v("BM_SIGB"));
    ac_bcdd->setText(v("BM_BCDD"));
    ac_hosu->setText(v("BM_HOSU"));
    ac_sjnm->setText(v("BM_SJNM"));
    setAmount(ac_cost, amount("BM_COST"));
    // The stored amount must replace the cost of the record shown before; otherwise costValue
    // would compare with the old one, and two records less than one apart would save the wrong
    // amount.
    m_cost = amount("BM_AMNT");
    setAmount(ac_amnt, m_cost);
    const QString kind = v("MEKBNM");
    // A stored kind other than '1' or '2' has an empty MEKBNM and selects nothing, so the save is
    // refused until the user picks one.
    ac_mekb->setCurrentIndex(kind == QLatin1String("TV") ? 0 : kind == QLatin1String("Radio") ? 1 : -1);
    // Any non-blank mark counts as ticked, though readFields writes "*".
    for (int i = 0; i < 7; ++i)
        ac_yo[i]->setChecked(!v(QStringLiteral("BM_YO%1").arg(i + 1).toLatin1().constData()).trimmed().isEmpty());
    // Only a direct deal's commission is the user's; the others' belongs to the run.
    const bool direct = !v("BM_JICK").trimmed().isEmpty();
    CB1->setChecked(direct);
    // For other rows the field shows 0 even where the grid shows a commission from the run.
    setAmount(ac_susu, direct ? amount("BM_SUSU") : 0);
    ac_dmba->setChecked(v("DMB") == QLatin1String("DMB"));
    ac_invo->setChecked(v("BM_INVO") == QLatin1String("I"));
}

// Clears a commission typed before the direct-deal box was unticked, so the screen agrees with
// what is stored: the save rules ignore the commission of such a row.
void TME211F::beforeSave()
{
    if (!CB1->isChecked())
        setAmount(ac_susu, 0);
}

void TME211F::readFields(TMediaEntry &e) const
{
    // The keys are column names without "bm_", and the save rules ask for them by that suffix.
    // They do not always follow the widget's name: ac_stdt goes to "stdd" and ac_endt to "eddd".
    const QList<QPair<const char *, QLineEdit *>> fields = {
        {"clcd", ac_clcd}, {"brcd", ac_brcd}, {"bncd", ac_bncd}, {"tmcd", ac_tmcd}, {"dhcd", ac_dhcd},
        {"mscd", ac_mscd}, {"mecd", ac_mecd}, {"prog", ac_prog}, {"stdd", ac_stdt}, {"eddd", ac_endt},
        {"cgcd", ac_cgcd}, {"sigb", ac_sigb}, {"bcdd", ac_bcdd}, {"hosu", ac_hosu}, {"sjnm", ac_sjnm},
        {"rscd", ac_rscd}};
    for (const auto &f : fields)
        e.text[QString::fromLatin1(f.first)] = f.second->text();
    // An unticked box gives a null string here, which the broadcast rules turn into '' before
    // storing.
    for (int i = 0; i < 7; ++i)
        e.text[QStringLiteral("yo%1").arg(i + 1)] = ac_yo[i]->isChecked() ? QStringLiteral("*") : QString();
    // The full list text goes in, such as "2.Radio"; the rules cut it to the digit.
    e.text["mekb"] = ac_mekb->currentText();
    e.text["jick"] = CB1->isChecked() ? QStringLiteral("1") : QString();
    e.text["dmba"] = ac_dmba->isChecked() ? QStringLiteral("D") : QString();
    // Taken through costValue and not straight from the field, so that a fraction of count x unit
    // cost reaches the record.
    e.amnt = costValue();
    e.number["cost"] = amountOf(ac_cost);
    e.susu = amountOf(ac_susu);
    e.invoice = ac_invo->isChecked();
}

// Ties an answer code to the pair of fields it fills and to the names of its values. The digit is
// the slot passed to lookup in wireEntryKeys; client slots 0 to 3 belong to the entry fields and 5
// to 7 to the filters, while the other look-ups use 0 for entry and 1 for filter. A new look-up
// needs a row here with the same slot.
bool TME211F::receiveAnswer(const QString &c, TValueList &params)
{
    return answer(c, params,
                  {{"VCLCD0", ac_clcd, ac_clnm, "CLCD", "CLNM"},   {"VCLCD1", ac_mscd, ac_msnm, "CLCD", "CLNM"},
                   {"VCLCD2", ac_dhcd, ac_dhnm, "CLCD", "CLNM"},   {"VCLCD3", ac_cgcd, ac_cgnm, "CLCD", "CLNM"},
                   {"VCLCD5", ac_clcd2, ac_clnm2, "CLCD", "CLNM"}, {"VCLCD6", ac_mscd2, ac_msnm2, "CLCD", "CLNM"},
                   {"VCLCD7", ac_dhcd2, ac_dhnm2, "CLCD", "CLNM"}, {"VBRCD0", ac_brcd, ac_brnm, "BRCD", "BRNM"},
                   {"VBRCD1", ac_brcd2, ac_brnm2, "BRCD", "BRNM"}, {"VBNCD0", ac_bncd, ac_bnnm, "BNCD", "BNNM"},
                   {"VBNCD1", ac_bncd2, ac_bnnm2, "BNCD", "BNNM"}, {"VTMCD0", ac_tmcd, ac_tmnm, "TMCD", "TMNM"},
                   {"VTMCD1", ac_tmcd2, ac_tmnm2, "TMCD", "TMNM"}, {"VMECD0", ac_mecd, ac_menm, "MECD", "MENM"},
                   {"VMECD1", ac_mecd2, ac_menm2, "MECD", "MENM"}, {"VRSCD0", ac_rscd, ac_rsnm, "RSCD", "RSNM"}});
}
