/*
 * Turns a keyword request list into a prepared, printable request document. documentOf picks the
 * document from the list's kind and the ticked request types, and spec maps it to a layout name, a
 * title, the three total fields and two approval codes. prepareDocument takes the layout from a
 * report file or has buildLayout draw the same objects in code, then fills texts, totals, approval
 * blocks, logo and data sets before it prepares the report. Layout and filling meet only through
 * object names such as FR_TTamnt and data set names such as FRDSTR, so a name changed in a build
 * function must change in prepareDocument too.
 */
#include "online/keyword/KeywordRequestDocs.h"

#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/report/Report.h"

#include <QDate>
#include <QFileInfo>

namespace KeywordRequest {

// The order of the tests decides when several request types are ticked: cg wins over everything,
// and for settlement rows sucg wins over jg. Settlement with sucg and jg both set therefore gives
// CommissionBilling. sucg is not looked at for billing and charge rows, so on its own it yields
// None there.
TDoc documentOf(TKind kind, bool cg, bool jg, bool sucg)
{
    switch (kind) {
    case TKind::Billing:
        return cg ? TDoc::Billing : jg ? TDoc::ChargeApplication : TDoc::None;
    case TKind::Charge:
        return cg ? TDoc::ChargeBilling : jg ? TDoc::ChargeApplication : TDoc::None;
    case TKind::Settlement:
        return cg ? TDoc::SettlementBilling : sucg ? TDoc::CommissionBilling : jg ? TDoc::SettlementApplication : TDoc::None;
    case TKind::None:
        break;
    }
    return TDoc::None;
}

// Four layouts serve six documents: billing and charge billing share ON272AFR, settlement and
// commission billing share ON272BFR. The three field names are keys into the caller's sums and
// feed FR_TTamnt, FR_TTvamt and FR_TThpmt. For None the empty name is what prepareDocument tests
// to refuse printing.
TDocSpec spec(TDoc doc)
{
    const QString a = QStringLiteral("ON272AFR"), b = QStringLiteral("ON272BFR"), c = QStringLiteral("ON272CFR"), d = QStringLiteral("ON272DFR");
    const QString r15 = QStringLiteral("15"), l1e = QStringLiteral("1E"), r16 = QStringLiteral("16"), l1f = QStringLiteral("1F");
    switch (doc) {
    case TDoc::Billing:
        return {a, QStringLiteral("키워드 청구의뢰서"), "CGMT", "CGVT", "CGTT", r15, l1e};
    case TDoc::ChargeBilling:
        return {a, QStringLiteral("키워드충전액 청구의뢰서"), "CGMT", "CGVT", "CGTT", r15, l1e};
    case TDoc::ChargeApplication:
        return {c, QStringLiteral("충전 신청서"), "WJMT", "WJVT", "WJTT", r16, l1f};
    case TDoc::SettlementBilling:
        return {b, QStringLiteral("키워드정산액 청구의뢰서"), "JSMT", "JSVT", "JSTT", r15, l1e};
    case TDoc::CommissionBilling:
        return {b, QStringLiteral("키워드수수료 청구의뢰서"), "SUSU", "SUVT", "SUTT", r15, l1e};
    case TDoc::SettlementApplication:
        return {d, QStringLiteral("키워드정산액 정산신청서"), "CGMT", "CGVT", "CGTT", r16, l1f};
    case TDoc::None:
        break;
    }
    return {};
}

namespace {

// Base for the text objects drawn here: one line, centered vertically. Bracketed expressions in
// the text stay active unless the caller turns allowExpressions off, which is done for fixed text
// and for values that prepareDocument fills in.
TMemoView *memo(TReportBand *b, const QString &name, double l, double t, double w, double h, const QString &text, bool frame = false,
                Qt::Alignment align = Qt::AlignLeft)
{
    TMemoView *m = b->addMemo(name, l, t, w, h, text);
    m->vAlign = Qt::AlignVCenter;
    m->hAlign = align;
    m->frame.setAll(frame);
    m->wordWrap = false;
    return m;
}

// A framed, grey, centered label. Expressions are off, so its text prints literally.
TMemoView *caption(TReportBand *b, const QString &name, double l, double t, double w, double h, const QString &text)
{
    TMemoView *m = memo(b, name, l, t, w, h, text, true, Qt::AlignHCenter);
    m->allowExpressions = false;
    m->fill = QColor(0xE8, 0xE8, 0xE8);
    return m;
}

// Wraps a column name as a report expression: CGMT becomes [FRDSTR."CGMT"]. It works only in a
// memo that keeps allowExpressions on, and FRDSTR must be the name under which prepareDocument
// registers the rows.
QString field(const char *f) { return QStringLiteral("[FRDSTR.\"%1\"]").arg(QLatin1String(f)); }

// The approval block objects that the shared layout function moves, fills and hides.
void approvalBlock(TReportBand *b, const QString &p, double left)
{
    // The box width comes from the shared layout code, so the boxes drawn here and those it moves
    // later agree in size.
    const double w = TPublicFUNC::BoxWidth;
    // The heading cell sits left of the first box, so left must be at least 26.46 to stay on the
    // band. The left block is called with exactly that value, which puts its heading at 0.
    b->addShape(p + QStringLiteral("S_0"), left - 26.46, 0, 26.46, 80);
    TMemoView *head = memo(b, p + QStringLiteral("M_0"), left - 26.46, 0, 26.46, 80, QStringLiteral("결\n\n재"), false, Qt::AlignHCenter);
    head->allowExpressions = false;
    head->wordWrap = true;
    // Six boxes, each a 20 high title cell over a 60 high cell, together as tall as the 80 high
    // heading. The names run from 1 to 6 behind the prefix, for example LTS_1, LBS_1 and LM_1;
    // number 0 is the heading.
    for (int i = 1; i <= 6; ++i) {
        const double x = left + (i - 1) * w;
        b->addShape(p + QStringLiteral("TS_%1").arg(i), x, 0, w, 20);
        b->addShape(p + QStringLiteral("BS_%1").arg(i), x, 20, w, 60);
        TMemoView *t = memo(b, p + QStringLiteral("M_%1").arg(i), x, 0, w, 20, QString(), false, Qt::AlignHCenter);
        t->fontSize = 8;
        t->allowExpressions = false;
    }
}

// Common top of the built layouts. The approval blocks take the first 80 units, the title starts
// at 88 and the subtitle ends at 142, so callers place their own objects from 150 down. The page's
// margins and orientation must be set before this call, because the right block and the title are
// placed from the printable width.
TReportBand *titleBand(TReportPage *page, double height)
{
    const double width = page->printableWidth();
    TReportBand *title = page->addBand(TBandType::Title, height, QStringLiteral("ReportTitle1"));
    approvalBlock(title, QStringLiteral("L"), 26.46);
    approvalBlock(title, QStringLiteral("R"), width - 6 * TPublicFUNC::BoxWidth);
    TMemoView *t = memo(title, QStringLiteral("FR_title"), width / 2 - 170, 88, 340, 36, QString(), false, Qt::AlignHCenter);
    t->fontSize = 18;
    t->bold = true;
    t->allowExpressions = false;
    memo(title, QStringLiteral("FR_titleSub"), width / 2 - 170, 124, 340, 18, QString(), false, Qt::AlignHCenter)->allowExpressions = false;
    return title;
}

void pageFooter(TReportPage *page)
{
    const double width = page->printableWidth();
    TReportBand *foot = page->addBand(TBandType::PageFooter, 40, QStringLiteral("PageFooter1"));
    foot->addPicture(QStringLiteral("FR_logo"), 0, 4, 120, 32);
    memo(foot, QStringLiteral("FR_page"), width - 200, 10, 200, 20, QStringLiteral("Page [Page#] / [TotalPages#]"), false, Qt::AlignRight);
}

// One table column: its heading, the detail memo under it and the width both share.
struct TCol {
    const char *heading;
    const char *name;  // detail memo
    QString expr;      // detail text
    double width;
    // Right aligned with thousands separators, and given the next total memo in the summary.
    bool amount;
};

// Lays the columns out from left to right on three bands, so heading, detail and total share the
// same x and width. The names in totals go to the amount columns in order: the second name lands
// under the second amount column, whatever text columns lie between. At least one amount column is
// needed, since the total caption fills the space to the left of the first one.
void table(TReportPage *page, const QList<TCol> &cols, const QStringList &totals, const QString &totalCaption)
{
    TReportBand *head = page->addBand(TBandType::PageHeader, 24, QStringLiteral("PageHeader1"));
    TReportBand *data = page->addBand(TBandType::MasterData, 20, QStringLiteral("MasterData1"));
    // Repeats the band for each row of the data set that prepareDocument registers last.
    data->dataSet = QStringLiteral("FRDSTR");
    TReportBand *sum = page->addBand(TBandType::Summary, 24, QStringLiteral("ReportSummary1"));
    double x = 0;
    int amounts = 0;
    double firstAmount = -1;
    for (int i = 0; i < cols.size(); ++i) {
        const TCol &c = cols[i];
        TMemoView *h = caption(head, QStringLiteral("FR_H%1").arg(i), x, 0, c.width, 24, QString::fromUtf8(c.heading));
        // The date heading gets a fixed name in place of its FR_H number, because prepareDocument
        // rewrites its text for ON272BFR.
        h->name = c.name == QLatin1String("FR_DBcgdt") ? QStringLiteral("FR_Tcgdt") : h->name;
        TMemoView *m = memo(data, QString::fromLatin1(c.name), x, 0, c.width, 20, c.expr, true, c.amount ? Qt::AlignRight : Qt::AlignLeft);
        if (c.amount) {
            // Grouped by thousands: 1234567 prints as 1,234,567.
            m->displayFormat = QStringLiteral("#,##0");
            if (firstAmount < 0)
                firstAmount = x;
            if (amounts < totals.size()) {
                // Left empty here; prepareDocument writes the sum as finished text, so the memo
                // must not evaluate it.
                memo(sum, totals[amounts], x, 0, c.width, 24, QString(), true, Qt::AlignRight)->allowExpressions = false;
                ++amounts;
            }
        }
        x += c.width;
    }
    caption(sum, QStringLiteral("FR_TTcaption"), 0, 0, firstAmount, 24, totalCaption);
}

// Supplier and recipient blocks of the billing requests.
void parties(TReportBand *title, double top, double width)
{
    const char *caps[6] = {"사업자등록번호", "상 호", "성 명", "주 소", "업 태", "종 목"};
    const char *fields[6] = {"AD_SAUP", "AD_CLNM", "AD_NAME", "ADDR", "AD_UPTE", "AD_JONG"};
    const double half = width / 2 - 4;
    const struct {
        const char *label, *set, *prefix;
        double left;
    } blocks[2] = {{"공\n급\n자", "FRD_from", "FR_F", 0}, {"공\n급\n받\n는\n자", "FRD_to", "FR_T", half + 8}};
    for (const auto &bl : blocks) {
        TMemoView *l = caption(title, QString::fromLatin1(bl.prefix) + QStringLiteral("label"), bl.left, top, 24, 6 * 18, QString::fromUtf8(bl.label));
        // The label is written one syllable per line and needs more than the single line memo sets
        // up.
        l->wordWrap = true;
        for (int i = 0; i < 6; ++i) {
            caption(title, QString::fromLatin1(bl.prefix) + QStringLiteral("c%1").arg(i), bl.left + 24, top + i * 18, 86, 18, QString::fromUtf8(caps[i]));
            memo(title, QString::fromLatin1(bl.prefix) + QStringLiteral("v%1").arg(i), bl.left + 110, top + i * 18, half - 110, 18,
                 QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(bl.set), QLatin1String(fields[i])), true);
        }
    }
}

// Layout of both billing forms. The settlement flag changes only the date column, WJDT instead of
// CGDT; the other columns start with the CG fields, and prepareDocument points them at settlement
// or commission fields for ON272BFR.
void buildBilling(TReport &rep, bool settlement)
{
    TReportPage *page = rep.addPage(QStringLiteral("Page1"));
    page->marginLeft = 10;
    page->marginTop = 15;
    page->marginRight = 10;
    page->marginBottom = 10;
    const double width = page->printableWidth();
    TReportBand *title = titleBand(page, 330);
    parties(title, 150, width);
    // Below the parties: 150 + 108 + 10 = 268. The second strip starts at 290 and ends at 310,
    // inside the 330 high band.
    const double strip = 150 + 6 * 18 + 10;
    caption(title, QStringLiteral("FR_Cinfo"), 0, strip, 90, 20, QStringLiteral("◆청구정보"));
    memo(title, QStringLiteral("FR_aenm"), 90, strip, 120, 20, QString(), true)->allowExpressions = false;
    memo(title, QStringLiteral("FR_aetm"), 210, strip, 150, 20, QString(), true)->allowExpressions = false;
    caption(title, QStringLiteral("FR_Ccgdt"), 360, strip, 70, 20, QStringLiteral("청구일"));
    memo(title, QStringLiteral("FR_cgdt"), 430, strip, width - 430, 20, QString(), true)->allowExpressions = false;
    caption(title, QStringLiteral("FR_Cclient"), 0, strip + 22, 90, 20, QStringLiteral("◆거  래 처"));
    memo(title, QStringLiteral("FR_crnm"), 90, strip + 22, 90, 20, QString(), true)->allowExpressions = false;
    memo(title, QStringLiteral("FR_crtm"), 180, strip + 22, 110, 20, QString(), true)->allowExpressions = false;
    caption(title, QStringLiteral("FR_Cmail"), 290, strip + 22, 40, 20, QStringLiteral("메일"));
    memo(title, QStringLiteral("FR_crmail"), 330, strip + 22, 200, 20, QString(), true)->allowExpressions = false;
    caption(title, QStringLiteral("FR_Cphone"), 530, strip + 22, 40, 20, QStringLiteral("전화"));
    memo(title, QStringLiteral("FR_crphone"), 570, strip + 22, width - 570, 20, QString(), true)->allowExpressions = false;
    // The content column takes what the fixed columns leave, 520 in all, so the table fills the
    // printable width. A change to a fixed width in the list below must be made here too.
    const double rest = width - 130 - 3 * 80 - 70 - 80;
    table(page,
          {{"청구처", "FR_DBcgnm", field("CGNM"), 130, false},
           {"내용", "FR_DBdesc", field("TDESC"), rest, false},
           {"공급가액", "FR_DBamnt", field("CGMT"), 80, true},
           {"부가세", "FR_DBvamt", field("CGVT"), 80, true},
           {"합계", "FR_DBhpmt", field("CGTT"), 80, true},
           {"발행방법", "FR_DBcgku", field("BLKU"), 70, false},
           {"요청일", "FR_DBcgdt", settlement ? field("WJDT") : field("CGDT"), 80, false}},
          {QStringLiteral("FR_TTamnt"), QStringLiteral("FR_TTvamt"), QStringLiteral("FR_TThpmt")}, QStringLiteral("합계"));
    pageFooter(page);
}

void buildCharge(TReport &rep)
{
    TReportPage *page = rep.addPage(QStringLiteral("Page1"));
    // Set before titleBand and printableWidth, which both depend on the page being landscape.
    page->orientation = QPageLayout::Landscape;
    titleBand(page, 150);
    const double width = page->printableWidth();
    // The fixed columns add up to 980; the content column gets the remainder.
    const double rest = width - (75 + 100 + 100 + 110 + 60 + 3 * 75 + 50 + 80 + 100 + 80);
    table(page,
          {{"지급일", "FR_DBwjdt", field("WJDT"), 75, false},
           {"광고주", "FR_DBclnm", field("CLNM"), 100, false},
           {"매체명", "FR_DBmsnm", field("MSNM"), 100, false},
           {"계정번호", "FR_DBgjcd", field("GJCD"), 110, false},
           {"계 정  명", "FR_DBgjnm", field("GJNM"), 60, false},
           {"내용", "FR_DBdesc", field("TDESC"), rest, false},
           {"지급금액", "FR_DBamnt", field("WJMT"), 75, true},
           {"부가세", "FR_DBvamt", field("WJVT"), 75, true},
           {"합   계", "FR_DBhpmt", field("WJTT"), 75, true},
           {"구분", "FR_DBkunm", field("KUNM"), 50, false},
           {"은행명", "FR_DBbknm", field("BKNM"), 80, false},
           {"계좌", "FR_DBbkno", field("BKNO"), 100, false},
           {"예금주", "FR_DBbklm", field("BKLM"), 80, false}},
          {QStringLiteral("FR_TTamnt"), QStringLiteral("FR_TTvamt"), QStringLiteral("FR_TThpmt")}, QStringLiteral("합 계"));
    // The charge's content is a free remark: it may run past its column.
    rep.findMemo(QStringLiteral("FR_DBdesc"))->mayCut = true;
    pageFooter(page);
}

// Layout of the settlement application, which sets the month's billed amounts beside the
// settlement amounts. Its six amount columns take six totals: the first three come from spec, the
// last three are filled separately in prepareDocument.
void buildSettlement(TReport &rep)
{
    TReportPage *page = rep.addPage(QStringLiteral("Page1"));
    page->orientation = QPageLayout::Landscape;
    TReportBand *title = titleBand(page, 172);
    caption(title, QStringLiteral("FR_Cclnm"), 0, 150, 60, 20, QStringLiteral("광고주:"));
    memo(title, QStringLiteral("FR_clnm"), 60, 150, 200, 20, QString())->allowExpressions = false;
    caption(title, QStringLiteral("FR_Cbrnm"), 270, 150, 60, 20, QStringLiteral("브랜드:"));
    memo(title, QStringLiteral("FR_brnm"), 330, 150, 200, 20, QString())->allowExpressions = false;
    const double width = page->printableWidth();
    // The fixed part is 1030. It counts four widths of 80 although only three amount columns use
    // one; the fourth goes into the combined media column, declared as rest + 80, so the widths
    // still add up to the page.
    const double rest = width - (120 + 4 * 80 + 75 + 3 * 85 + 80 + 100 + 80);
    table(page,
          {{"청구내용", "FR_DBcdesc", field("CDESC"), 120, false},
           {"광고비", "FR_DBcgmt", field("CGMT"), 80, true},
           {"부가세", "FR_DBcgvt", field("CGVT"), 80, true},
           {"광고비계", "FR_DBcgtt", field("CGTT"), 80, true},
           {"정산일", "FR_DBwjdt", field("WJDT"), 75, false},
           {"매 체  사/정산내용", "FR_DBmsnm", QStringLiteral("[FRDSTR.\"MSNM\"] [FRDSTR.\"TDESC\"]"), rest + 80, false},
           {"외주비계①", "FR_DBjstt", field("JSTT"), 85, true},
           {"수수료계②", "FR_DBsutt", field("SUTT"), 85, true},
           {"지급①-②", "FR_DBjimt", field("JIMT"), 85, true},
           {"은행명", "FR_DBbknm", field("BKNM"), 80, false},
           {"계좌", "FR_DBbkno", field("BKNO"), 100, false},
           {"예금주", "FR_DBbklm", field("BKLM"), 80, false}},
          {QStringLiteral("FR_TTamnt"), QStringLiteral("FR_TTvamt"), QStringLiteral("FR_TThpmt"), QStringLiteral("FR_TTwjmt"),
           QStringLiteral("FR_TTsumt"), QStringLiteral("FR_TTjgmt")},
          QStringLiteral("합 계"));
    // The band table just made, found by its name. It grows from 24 to 64 so that the two notes
    // under the totals, ending at 60, fit in it.
    TReportBand *sum = rep.findBand(QStringLiteral("ReportSummary1"));
    sum->height = 64;
    memo(sum, QStringLiteral("FR_note1"), 0, 28, width, 16, QStringLiteral("※ 광고비는 해당월 광고주의 광고비 입니다. "))->allowExpressions = false;
    memo(sum, QStringLiteral("FR_note2"), 0, 44, width, 16, QStringLiteral("조회 조건에 브랜드가 있으면 적용 합니다."))->allowExpressions = false;
    pageFooter(page);
}

// The supplier's data, from the row with code 00000. The aliases are the field names that parties
// prints.
TReportDataSet ownCompany()
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_saup AS AD_SAUP, ad_clnm AS AD_CLNM, ad_name AS AD_NAME, ad_addr AS ADDR, "
                                          "ad_upte AS AD_UPTE, ad_jong AS AD_JONG FROM pe100t WHERE ad_clcd = '00000'"));
    return TReportDataSet::fromQuery(q);
}

// The same aliases for the client with the given code, plus its bank fields. The two address parts
// are joined with COALESCE because a NULL part would make the whole address NULL; with the second
// part missing, TRIM drops the blank left at the end.
TReportDataSet recipient(const QString &clcd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_saup AS AD_SAUP, ad_clnm AS AD_CLNM, ad_name AS AD_NAME, "
                                          "TRIM(COALESCE(ad_juso1, '') || ' ' || COALESCE(ad_juso2, '')) AS ADDR, ad_upte AS AD_UPTE, "
                                          "ad_jong AS AD_JONG, ad_bknm AS AD_BKNM, ad_bkno AS AD_BKNO, ad_bklm AS AD_BKLM "
                                          "FROM client WHERE ad_clcd = :p_ad_clcd"),
                           {{":p_ad_clcd", clcd}});
    return TReportDataSet::fromQuery(q);
}

// Formats one of the caller's sums. The sums are not computed from the rows here, so the caller
// must supply them for the same rows it passes.
QString total(const TDocInput &in, const QString &field)
{
    return TReport::formatFloat(QStringLiteral("###,###"), in.sums.value(field));
}

} // namespace

// Draws the layout in code. The report is cleared first, so nothing of an earlier or half loaded
// layout remains. For None it stays empty.
void buildLayout(TReport &rep, TDoc doc)
{
    rep.clear();
    const TDocSpec s = spec(doc);
    rep.name = s.name;
    if (s.name == QLatin1String("ON272AFR"))
        buildBilling(rep, false);
    else if (s.name == QLatin1String("ON272BFR"))
        buildBilling(rep, true);
    else if (s.name == QLatin1String("ON272CFR"))
        buildCharge(rep);
    else if (s.name == QLatin1String("ON272DFR"))
        buildSettlement(rep);
}

// Fills and prepares the document; false means *error holds the text, so error must not be null.
// rows is taken by value and handed over to the report near the end.
bool prepareDocument(TReport &rep, const TDocInput &in, TReportDataSet rows, QString *error)
{
    const TDocSpec s = spec(in.doc);
    if (s.name.isEmpty()) {
        *error = QStringLiteral("출력할 양식이 없습니다.");
        return false;
    }
    const QString file = TPaths::reportFile(s.name);
    // A report file takes precedence over the built layout; a missing file or one that fails to
    // load falls back to the code. A file must use the same object names, since everything below
    // is set by name.
    if (!QFileInfo::exists(file) || !rep.loadFromFile(file))
        buildLayout(rep, in.doc);
    rep.setMemoText(QStringLiteral("FR_title"), s.title);
    rep.setMemoText(QStringLiteral("FR_titleSub"), QStringLiteral("(") + in.year + QLatin1Char('.') + in.month + QLatin1Char(')'));
    rep.setMemoText(QStringLiteral("FR_TTamnt"), total(in, s.amnt));
    rep.setMemoText(QStringLiteral("FR_TTvamt"), total(in, s.vamt));
    rep.setMemoText(QStringLiteral("FR_TThpmt"), total(in, s.hpmt));
    // Only these two layouts have the client strip, the issue date and the two party blocks.
    const bool billing = s.name == QLatin1String("ON272AFR") || s.name == QLatin1String("ON272BFR");
    if (billing) {
        rep.setMemoText(QStringLiteral("FR_crnm"), in.crnm);
        rep.setMemoText(QStringLiteral("FR_crtm"), in.crtm);
        rep.setMemoText(QStringLiteral("FR_crmail"), in.crma);
        rep.setMemoText(QStringLiteral("FR_crphone"), in.crpo);
        // The issue date is the day of printing, not a date from the rows or the search.
        rep.setMemoText(QStringLiteral("FR_cgdt"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // The person in charge and team of the first listed row.
        const int nameField = std::max(rows.fieldIndex(QStringLiteral("TNAM")), rows.fieldIndex(QStringLiteral("TNAMT")));
        const int teamField = rows.fieldIndex(QStringLiteral("TMNM"));
        if (!rows.rows.empty()) {
            rep.setMemoText(QStringLiteral("FR_aenm"), nameField >= 0 ? rows.rows[0].value(nameField).toString() : QString());
            rep.setMemoText(QStringLiteral("FR_aetm"), teamField >= 0 ? rows.rows[0].value(teamField).toString() : QString());
        }
        rep.setDataSet(QStringLiteral("FRD_from"), ownCompany());
        rep.setDataSet(QStringLiteral("FRD_to"), recipient(in.recipient));
    }
    // Settlement and commission billing share this layout, so the detail memos are pointed at the
    // right fields on each run. Commission billing shows MSNM with SUSU, SUVT and SUTT, settlement
    // billing CLNM with JSMT, JSVT and JSTT. These amounts must match the total fields in spec, or
    // the columns and their totals would show different things.
    if (s.name == QLatin1String("ON272BFR")) {
        rep.setMemoText(QStringLiteral("FR_Tcgdt"), QStringLiteral("지급일"));
        const bool commission = in.doc == TDoc::CommissionBilling;
        const auto detail = [&](const char *memo, const char *f) {
            rep.setMemoText(QString::fromLatin1(memo), QStringLiteral("[FRDSTR.\"%1\"]").arg(QLatin1String(f)));
        };
        detail("FR_DBcgnm", commission ? "MSNM" : "CLNM");
        detail("FR_DBdesc", "TDESC");
        detail("FR_DBamnt", commission ? "SUSU" : "JSMT");
        detail("FR_DBvamt", commission ? "SUVT" : "JSVT");
        detail("FR_DBhpmt", commission ? "SUTT" : "JSTT");
    }
    if (s.name == QLatin1String("ON272DFR")) {
        rep.setMemoText(QStringLiteral("FR_clnm"), in.clnm);
        rep.setMemoText(QStringLiteral("FR_brnm"), in.brnm);
        // The three totals beyond those of spec; in.sums must hold JSTT, SUTT and JIMT for this
        // document.
        rep.setMemoText(QStringLiteral("FR_TTwjmt"), total(in, QStringLiteral("JSTT")));
        rep.setMemoText(QStringLiteral("FR_TTsumt"), total(in, QStringLiteral("SUTT")));
        rep.setMemoText(QStringLiteral("FR_TTjgmt"), total(in, QStringLiteral("JIMT")));
    }
    // Code 15 belongs to the portrait billing forms and 16 to the landscape applications, hence
    // the two left positions of the right block.
    TPublicFUNC::Set_FRFm_ApprovalR(rep, s.right, s.right == QLatin1String("15") ? 665.39 : 994, 0);
    // The left block's own code is used only if Get_sub_gulje accepts it; otherwise %% is passed.
    // 26.46 is the position titleBand gave the block.
    TPublicFUNC::Set_FRFm_ApprovalL(rep, TPublicFUNC::Get_sub_gulje(s.left) ? s.left : QStringLiteral("%%"), 26.46, 0);
    if (TPictureView *logo = rep.findPicture(QStringLiteral("FR_logo"))) {
        const QString logoFile = PublicVar().LogoFile;
        // With no logo file set, found or readable, the picture is cleared so that one kept in the
        // layout does not print.
        if (logoFile.isEmpty() || !QFileInfo::exists(logoFile) || !logo->loadFromFile(logoFile))
            logo->clear();
    }
    // Must come after the reads of the first row above, because the rows are moved out here.
    rep.setDataSet(QStringLiteral("FRDSTR"), std::move(rows));
    // Runs last, once the texts, expressions and data sets are in place.
    if (!rep.prepare()) {
        *error = rep.lastError();
        return false;
    }
    return true;
}

} // namespace KeywordRequest
