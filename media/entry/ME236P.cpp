/*
 * Builds, loads and saves the digital form by running the frame's version of each step and then
 * adding its own fields. Enter runs a handler from m_enter, and leaving the markup rate runs one
 * from m_leave; these fill names, dates and derived amounts. An empty code opens a lookup, whose
 * answer comes back through receiveAnswer and fills the code and name together. The grid query has
 * to return the names that loadRecord reads, because this form's own fields are filled from the
 * clicked grid row.
 */
#include "media/entry/ME236P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "master/ClientUi.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRmecdP.h"
#include "media/entry/DigitalRecord.h"
#include "media/MediaUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TME236F);

using namespace ClientUi;
using namespace MediaRecord;

namespace {

using MediaUi::code;
using MediaUi::kRates;
} // namespace

TMediaScreen TME236F::screenConfig()
{
    TMediaScreen s;
    s.kind = TMediaKind::Digital;
    s.caption = QStringLiteral("디지털광고 관리(ME236F)");
    s.mediaLookupKind = QStringLiteral("6");
    s.dataTitle = QStringLiteral("디지털 데이터 현황");
    s.excelTitle = QStringLiteral("디지털 조회현황");
    s.copyChecksTargetLock = false;
    s.rateItems = kRates;
    s.printPopItem = false;
    s.layoutVersion = QStringLiteral("20190920");
    // The second text of a pair agrees with the grid headings below: 캠페인명 heads DT_SJNM and 상품명
    // heads MENM.
    s.labels = {{QStringLiteral("소 재  명"), QStringLiteral("캠페인명")},
                {QStringLiteral("매체명"), QStringLiteral("상품명")},
                {QStringLiteral("방송~"), QStringLiteral("광고~")}};
    s.rules = Digital::saveRules();
    return s;
}

// The build is deferred to this body so that the virtual steps it calls reach the overrides here.
// The starting rate is set after build(), when the rate box exists.
TME236F::TME236F(QWidget *parent) : TMediaEntryFrame(screenConfig(), TDeferBuild{}, parent)
{
    build();
    ac_youl->setEditText(QStringLiteral("15"));
}

// The frame's part goes first, since the extra fields are placed on its panel and added to its
// layout.
void TME236F::buildEntry(QGridLayout *g)
{
    TMediaEntryFrame::buildEntry(g);
    QWidget *p = entryPanel;
    // The list is editable, so a kind outside it can be typed, up to four characters; readFields
    // saves the text and not the list position.
    ac_kubn = combo(p, "ac_kubn", {"DA", "CM", "키워드", "동영상", "앱다운", "바이럴"}, 0, true);
    ac_kubn->lineEdit()->setMaxLength(4);
    ac_kubn->setCurrentIndex(0);
    ac_rpcd = edit(p, "ac_rpcd", 5);
    ac_rpcd->setMaximumWidth(60);
    ac_rpnm = nameEdit(p, "ac_rpnm");
    CB_cg = check(p, "CB_cg", QStringLiteral("미청구"));
    ac_rpdt = dateEdit(p, "ac_rpdt");
    ac_rpdt->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    CB_rp = check(p, "CB_rp", QStringLiteral("미청구"));
    ac_wjmt = amountEdit(p, "ac_wjmt", QStringLiteral("매체비"));
    ac_wjvt = amountEdit(p, "ac_wjvt", QStringLiteral("매체비부가세"));
    // The fixed rates are only the first filling: showEvent passes this box to Get_ME_susuYoul
    // when the form is first shown.
    ac_mkul = combo(p, "ac_mkul", kRates, 0, true);
    limitRate(ac_mkul);
    ac_mkul->setEditText(QStringLiteral("15"));
    ac_mksu = amountEdit(p, "ac_mksu", QStringLiteral("마크업수수료"));
    auto *extra = new QGridLayout;
    int r = 0;
    row(extra, r++, QStringLiteral("구분"), {ac_kubn});
    row(extra, r++, QStringLiteral("REP사"), {ac_rpcd, ac_rpnm});
    row(extra, r++, QStringLiteral("광고청구"), {CB_cg});
    row(extra, r++, QStringLiteral("REP청구"), {ac_rpdt, CB_rp});
    row(extra, r++, QStringLiteral("매체비"), {ac_wjmt, new QLabel(QStringLiteral("부가세"), p), ac_wjvt});
    row(extra, r++, QStringLiteral("마크업율"), {ac_mkul, new QLabel(QStringLiteral("마크업수수료"), p), ac_mksu});
    g->addLayout(extra, 0, 2);
}

void TME236F::buildFilters(QWidget *s, QHBoxLayout *sl)
{
    addFilter(s, sl, ac_clcd2, ac_clnm2, "ac_clcd2", "광고주명", 5);
    addFilter(s, sl, ac_brcd2, ac_brnm2, "ac_brcd2", "브랜드", 3);
    addFilter(s, sl, ac_mecd2, ac_menm2, "ac_mecd2", "상품명", 6);
}

// The field names must match the columns and aliases of gridQuerySql. YY, MM, KUBN and SUSUALL
// exist only as aliases there, while the DT_ names come from a.*.
QList<TGridColumn> TME236F::gridColumns() const
{
    auto text = [](const char *f, const char *c, int w, bool shown = true) { return textColumn(f, c, w, shown); };
    auto money = [](const char *field, const char *caption) { return moneyColumn(field, caption, QStringLiteral("###,###")); };
    TGridColumn ilno = text("DT_ILNO", "ilno", 45);
    ilno.footer = TGridSummary::Count;
    return {TGridColumn::tick(),          text("TKEY", "TKEY", 80, false), text("DT_YYMM", "년월", 60, false),
            text("YY", "년", 40),         text("MM", "월", 30),            ilno,
            text("KUBN", "구분", 50),     text("CLNM", "광고주명", 100),   text("BRNM", "브랜드명", 90),
            text("DT_SJNM", "캠페인명", 110), text("MENM", "상품명", 100),   text("MSNM", "매체사명", 90),
            text("RPNM", "랩사명", 90),   text("TMNM", "팀 명", 80),       money("DT_AMNT", "광고비"),
            money("DT_WJMT", "매체비"),   money("DT_MKSU", "마크업수수료"), money("DT_SUSU", "수수료"),
            money("SUSUALL", "수수료계"), text("NAME", "당당자", 70)};
}

// Keep this order in step with the targets in wireEntryKeys: CB_cg follows ac_cgcd, CB_rp follows
// ac_rpcd and ac_exec follows ac_endt in both. Enter in ac_rpdt goes straight to ac_amnt, past
// ac_invo.
QList<QWidget *> TME236F::entryChain() const
{
    return {ac_year, ac_mnth, ac_kubn, ac_clcd, ac_brcd, ac_sjnm, ac_cgcd, CB_cg, ac_aenm, ac_mecd,
            ac_mscd, ac_rpcd, CB_rp, ac_stdt, ac_endt, ac_exec, ac_seqn, ac_cgdt, ac_rpdt, ac_invo,
            ac_amnt, ac_amvt, ac_wjmt, ac_wjvt, ac_mkul, ac_mksu, ac_youl, ac_susu, ac_suvt, ac_clcd2,
            ac_brcd2, ac_mecd2, searchBTN};
}

// The frame's handlers are set first; an assignment to the same m_enter key below then replaces
// the frame's handler for that field.
void TME236F::wireEntryKeys()
{
    TMediaEntryFrame::wireEntryKeys();
    // Makes an Enter handler for a code and name pair. The slot must match the number in
    // receiveAnswer: slot 1 comes back as VCLCD1 for ac_cgcd and slot 3 as VCLCD3 for ac_rpcd. The
    // focus stays while the name is empty. Captures are by value because the handler runs long
    // after this method has returned.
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
    m_enter[ac_cgcd] = client(ac_cgcd, ac_cgnm, "A", 1, CB_cg);
    m_enter[ac_rpcd] = client(ac_rpcd, ac_rpnm, "B", 3, CB_rp);
    // Makes an Enter handler that holds the focus on a date Get_date does not accept, with the
    // text selected for retyping. The message is kept as a bare pointer, so pass a string literal,
    // which lives as long as the program.
    auto dateEnter = [this](QLineEdit *field, QWidget *next, const char *message) {
        return [this, field, next, message] {
            if (!TPublicFUNC::Get_date(code(field))) {
                TfrmRs::Info(QString::fromUtf8(message));
                field->setFocus();
                field->selectAll();
                return;
            }
            next->setFocus();
        };
    };
    m_enter[ac_stdt] = [this] {
        if (!TPublicFUNC::Get_date(code(ac_stdt))) {
            TfrmRs::Info(QStringLiteral("게재일이 부족 합니다. 입력해 주세요.!"));
            ac_stdt->setFocus();
            ac_stdt->selectAll();
            return;
        }
        // A placement runs, and is billed, to the end of its month unless the user says otherwise.
        const QString last = TPublicFUNC::Get_Last_Date(code(ac_stdt));
        // Enter in the start date overwrites both dates each time: a start of 2024-02-10 puts the
        // last day of February 2024 into the end date and the billing date. A different billing
        // date therefore has to be typed after this step.
        ac_endt->setText(last);
        ac_cgdt->setText(last);
        ac_endt->setFocus();
    };
    m_enter[ac_endt] = dateEnter(ac_endt, ac_exec, "게재일이 부족 합니다. 입력해 주세요.!");
    m_enter[ac_cgdt] = dateEnter(ac_cgdt, ac_rpdt, "광고비 청구일이 부족 합니다. 입력해 주세요.!");
    m_enter[ac_rpdt] = dateEnter(ac_rpdt, ac_amnt, "Rep사 정구일이 부족 합니다. 입력해 주세요.!");
    // Writing the amount back puts it in the display form of setAmount. The VAT is then worked out
    // from the media cost and depends on whether ac_invo is ticked.
    m_enter[ac_wjmt] = [this] {
        setAmount(ac_wjmt, amountOf(ac_wjmt));
        setAmount(ac_wjvt, Digital::roundedVatOf(amountOf(ac_wjmt), ac_invo->isChecked()));
        focusNext(ac_wjmt);
    };
    m_enter[ac_susu] = [this] {
        setAmount(ac_susu, amountOf(ac_susu));
        setAmount(ac_suvt, Digital::roundedVatOf(amountOf(ac_susu), ac_invo->isChecked()));
        focusNext(ac_susu);
    };
    m_leave[ac_mkul] = [this] { ac_mkulExit(); };
    // Slot 4 returns as VCLCD4 in receiveAnswer. The focus stays here without a client code,
    // whereas the product filter below moves on even when it is empty.
    m_enter[ac_clcd2] = [this] {
        if (code(ac_clcd2).isEmpty())
            lookup<TSRclcdF>(4, QStringLiteral("A"));
        else
            ac_clnm2->setText(TPublicFUNC::Get_clnm(code(ac_clcd2)));
        if (!code(ac_clcd2).isEmpty())
            focusNext(ac_clcd2);
    };
    m_enter[ac_mecd2] = [this] {
        if (code(ac_mecd2).isEmpty())
            lookup<TSRmecdF>(1, screen().mediaLookupKind);
        else
            ac_menm2->setText(TMedia::Get_menm(code(ac_mecd2)));
        focusNext(ac_mecd2);
    };
}

void TME236F::showEvent(QShowEvent *event)
{
    TMediaEntryFrame::showEvent(event);
    if (m_markupFilled)
        return;
    // The flag is set before the read, so a database error is reported once and the read is not
    // repeated each time the form is shown.
    m_markupFilled = true;
    try {
        TMedia::Get_ME_susuYoul(screen().rateKind, ac_mkul);
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
}

// The markup is taken on the advertising cost, not the media cost. Without a readable rate the old
// markup stays, unless ac_invo is ticked; then markupOf is called with a rate of 0.
void TME236F::ac_mkulExit()
{
    const std::optional<double> rate = typedRate(ac_mkul);
    if (rate || ac_invo->isChecked())
        setAmount(ac_mksu, Digital::markupOf(amountOf(ac_amnt), rate.value_or(0), ac_invo->isChecked()));
}

// Gives the frame the media cost as the base of the commission. With an advertising cost of
// 1,000,000 and a media cost of 800,000 the base is 800,000.
double TME236F::commissionBase() const { return amountOf(ac_wjmt); }

// Outer joins keep a placement in the list when a client, brand or person has no match. The client
// table is joined four times, once for each role. COALESCE stops an empty amount from blanking the
// total: no commission and a markup of 5000 give a SUSUALL of 5000. Month 202403 with number 0012
// gives the TKEY 2024030012.
QString TME236F::gridQuerySql(TBinds &binds) const
{
    QString sql = QStringLiteral(
        "SELECT a.*, a.dt_yymm || a.dt_ilno AS TKEY, SUBSTRING(a.dt_yymm FROM 1 FOR 4) AS YY, "
        "SUBSTRING(a.dt_yymm FROM 5 FOR 2) AS MM, a.dt_kubn AS KUBN, cl.ad_clnm AS CLNM, br.br_brnm AS BRNM, "
        "me.mc_menm AS MENM, cg.ad_clnm AS CGNM, ms.ad_clnm AS MSNM, rp.ad_clnm AS RPNM, tm.pe_tmnm AS TMNM, "
        "pe.pe_name AS NAME, COALESCE(a.dt_susu, 0) + COALESCE(a.dt_mksu, 0) AS SUSUALL FROM me170t a "
        "LEFT OUTER JOIN client cl ON cl.ad_clcd = a.dt_clcd "
        "LEFT OUTER JOIN brand br ON br.br_clcd = a.dt_clcd AND br.br_brcd = a.dt_brcd "
        "LEFT OUTER JOIN me010t me ON me.mc_mecd = a.dt_mecd "
        "LEFT OUTER JOIN client cg ON cg.ad_clcd = a.dt_cgcd "
        "LEFT OUTER JOIN client ms ON ms.ad_clcd = a.dt_mscd "
        "LEFT OUTER JOIN client rp ON rp.ad_clcd = a.dt_rpcd "
        "LEFT OUTER JOIN pe201t tm ON tm.pe_bncd = a.dt_bncd AND tm.pe_tmcd = a.dt_tmcd "
        "LEFT OUTER JOIN pe101t pe ON pe.pe_sabn = a.dt_sabn WHERE a.dt_yymm = :p_yymm ");
    binds.push_back({":p_yymm", searchYymm()});
    // The filters extend the WHERE clause, so the ordering can only be added after them.
    appendFilters(sql, binds, QStringLiteral("dt"), {{ac_clcd2, "clcd"}, {ac_brcd2, "brcd"}, {ac_mecd2, "mecd"}});
    return sql + QStringLiteral("ORDER BY a.dt_ilno DESC");
}

// The frame fills the common fields first, then the digital ones come from the same grid row.
void TME236F::loadRecord(int record)
{
    TMediaEntryFrame::loadRecord(record);
    auto v = [&](const char *field) { return View1->value(record, QString::fromLatin1(field)).toString(); };
    auto amount = [&](const char *field) { return TPublicFUNC::VtoF(View1->value(record, QString::fromLatin1(field))); };
    ac_kubn->setEditText(v("DT_KUBN"));
    ac_rpcd->setText(v("DT_RPCD"));
    ac_rpnm->setText(v("RPNM"));
    ac_rpdt->setText(v("DT_RPDT"));
    // A flag is ticked for "1" alone; an empty or other value unticks it. Spaces around the stored
    // text are ignored.
    CB_cg->setChecked(v("DT_CGKU").trimmed() == QLatin1String("1"));
    CB_rp->setChecked(v("DT_RPKU").trimmed() == QLatin1String("1"));
    setAmount(ac_wjmt, amount("DT_WJMT"));
    setAmount(ac_wjvt, amount("DT_WJVT"));
    setAmount(ac_mksu, amount("DT_MKSU"));
    // The number is shown without trailing zeros, so 15.00 appears as 15 and 12.50 as 12.5.
    ac_mkul->setEditText(QString::number(amount("DT_MKUL")));
}

// Adds the digital values to those of the frame, under the column names without their dt_ prefix.
// The markup rate travels as text and the three amounts as numbers.
void TME236F::readFields(TMediaEntry &e) const
{
    TMediaEntryFrame::readFields(e);
    e.text["kubn"] = ac_kubn->currentText();
    e.text["rpcd"] = ac_rpcd->text();
    e.text["rpdt"] = ac_rpdt->text();
    // Both flags are written as "1" or "0", the form that loadRecord tests.
    e.text["cgku"] = CB_cg->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    e.text["rpku"] = CB_rp->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    e.text["mkul"] = ac_mkul->currentText();
    e.number["wjmt"] = amountOf(ac_wjmt);
    e.number["wjvt"] = amountOf(ac_wjvt);
    e.number["mksu"] = amountOf(ac_mksu);
}

bool TME236F::receiveAnswer(const QString &c, TValueList &params)
{
    // Each row ties an answer code to the two fields it fills and the two values it is filled
    // from. A new lookup slot needs its own row here, or its answer fills nothing.
    if (answer(c, params,
               {{"VCLCD0", ac_clcd, ac_clnm, "CLCD", "CLNM"},   {"VCLCD1", ac_cgcd, ac_cgnm, "CLCD", "CLNM"},
                {"VCLCD2", ac_mscd, ac_msnm, "CLCD", "CLNM"},   {"VCLCD3", ac_rpcd, ac_rpnm, "CLCD", "CLNM"},
                {"VCLCD4", ac_clcd2, ac_clnm2, "CLCD", "CLNM"}, {"VBRCD0", ac_brcd, ac_brnm, "BRCD", "BRNM"},
                {"VBRCD1", ac_brcd2, ac_brnm2, "BRCD", "BRNM"}, {"VMECD0", ac_mecd, ac_menm, "MECD", "MENM"},
                {"VMECD1", ac_mecd2, ac_menm2, "MECD", "MENM"}}))
        return true;
    // The person in charge answers as on every media screen.
    return c == QLatin1String("VSANM0") && TMediaEntryFrame::receiveAnswer(c, params);
}
