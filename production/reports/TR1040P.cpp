/*
 * Lists settlement lines per outside vendor with vendor totals and a grand total. query()
 * describes the joined lines, the signed tax amounts and the levels; rows() has
 * LevelReport::build() carry this out and then computes three calendar dates in code for the line
 * rows. ProBTNClick() fills the filter, including the payment term that rows() needs for the due
 * date, and shows the table under a wait cursor. The period text saved there is what fillReport()
 * prints. The aliases link query(), layout() and the field lookups in rows(), so a renamed column
 * must be changed in all of them.
 */
#include "production/reports/TR1040P.h"

#include "core/ClassRegistry.h"
#include "core/PublicVar.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "core/report/ReportLogo.h"
#include "production/reports/ProdMeasures.h"
#include "production/settlement/SettlementSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>

TOVANEL_REGISTER_FORM(TTR1040F);

namespace {

const QString kTr1040Logo = QStringLiteral("FR_logo");

ProdReport::TDesc tr1040Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("외주처별 정산 명세(TR1040F)"), QStringLiteral("TR1040FR"),
                                               QStringLiteral("외주처별 정산명세"), QStringLiteral("먼저 조회를 하셔야 합니다.!!"));
    d.layoutStamp = QStringLiteral("20220314");
    d.layout = TR1040::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    // The print asks for a search only; the template keeps its own picture without a logo file.
    d.printNeedsRows = false;
    // The logo is left to fillReport(), which fills the picture only when the file exists.
    d.logoPicture.clear();
    d.noRowsNotice = true;
    return d;
}

// The text and date columns a total row leaves empty; the label goes into JOBNO.
const char *const kTr1040Texts[] = {"HMCD", "HMNO", "SGKU", "JSGB", "ORDT", "YYDT", "OADT", "JSDT", "JYMD", "SNDT", "GIDT",
                                    "SGDT", "MJDT", "CLCD", "BRCD", "JDESC", "AESB", "CRSB", "PDSB", "JSSA"};

} // namespace

namespace TR1040 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        // Alias and data set name are separate arguments because some columns, such as JUMIN or
        // JSHAP, appear under a Korean name in the data set while the query keeps the short alias.
        auto money = [](const char *alias, const char *name, const char *caption) {
            return output(alias, name, caption, 100, "###,###", true);
        };
        auto date = [](const char *alias, const char *name) { return output(alias, name, "", 85); };
        l.columns = {output("WJCD", "WJCD", "", 60),
                     output("SRT", "SRT", "", 0),
                     output("WJNM", "WJNM", "외주처명", 140),
                     output("JOBNO", "JOBNO", "", 100),
                     output("HMCD", "HMCD", "", 0),
                     output("HMNM", "HMNM", "항목명", 110),
                     money("WJMT", "WJMT", "외주금액"),
                     output("SGKU", "SGKU", "세금", 40),
                     output("JSGB", "정산구분", "", 80),
                     money("SNMT", "SNMT", "선급금액"),
                     money("VAMT", "VAMT", "부가세"),
                     money("JUMIN", "주민세", ""),
                     money("JSHAP", "정산합계", ""),
                     date("ORDT", "의뢰일"),
                     date("YYDT", "용역계약일"),
                     date("OADT", "온에어출고일"),
                     date("JSDT", "정산(마감)일"),
                     date("JYMD", "정산서-지불일"),
                     date("SNDT", "선지급일"),
                     date("GIDT", "선지급-수령일"),
                     date("SGDT", "선지급계산서일"),
                     date("MJDT", "목적물수령일"),
                     date("SSDT", "시사일"),
                     date("GSDT", "검수완료일"),
                     date("MGDT", "지급만기일"),
                     output("CLCD", "CLCD", "", 0),
                     output("CLNM", "CLNM", "광고주명", 130),
                     output("BRCD", "BRCD", "", 0),
                     output("BRNM", "BRNM", "브랜드명", 110),
                     output("JOB_DESC", "JOB_DESC", "Job No 건명", 180),
                     output("AESB_NM", "기획담당", "", 70),
                     output("CRSB_NM", "제작담당", "", 70),
                     output("PDSB_NM", "PD담당", "", 70),
                     output("JSSA_NM", "정산완료자", "", 70)};
        l.levelAlias = QStringLiteral("SRT");
        // The empty first entry keeps the vendor total and the grand total at the second and third
        // place of the list.
        l.colourCodes = {QString(), QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

LevelReport::TQuery query(const TFilter &f)
{
    using namespace LevelReport;
    TQuery q;
    // Only lines with a vendor: a job without settlement lines has no row.
    q.source = QStringLiteral("tr140t JOIN tr110t ON ga_krno = gc_krno LEFT JOIN client v ON v.ad_clcd = gc_clcd");
    q.levelAlias = QStringLiteral("SRT");
    // The tax kind decides the signs: "부" adds VAT, "원" withholds both taxes, others carry none.
    const QString kind = QStringLiteral("TRIM(gc_vtkb)");
    // NULL amounts become 0 before any arithmetic; otherwise one missing tax would turn the whole
    // settlement total into NULL.
    const QString amnt = QStringLiteral("COALESCE(gc_amnt, 0)"), vamt = QStringLiteral("COALESCE(gc_vamt, 0)"),
                  givt = QStringLiteral("COALESCE(gc_givt, 0)");
    // With kind "원", a tax of 30 comes out as -30; with "부" it stays 30. Any other kind, NULL
    // included, falls through to 0.
    auto signedTax = [&](const QString &tax) {
        return QStringLiteral("CASE %1 WHEN '부' THEN %2 WHEN '원' THEN %2 * -1 ELSE 0 END").arg(kind, tax);
    };
    // JSHAP is the amount after tax. For "부", 1000 with VAT 100 gives 1100; for "원", 1000 with
    // taxes 30 and 3 gives 1000 - 33 = 967; otherwise it stays 1000. SNMT counts the amount as
    // prepaid only when gc_sndt holds ten characters, so "2024-03-05" counts and "2024-03" gives
    // 0. WJNM uses max() so that the vendor total can carry the name without grouping by it.
    q.columns = {column("WJCD", QStringLiteral("gc_clcd")),
                 column("WJNM", QStringLiteral("v.ad_clnm"), max()),
                 column("KRNO", QStringLiteral("ga_krno")),
                 column("HMCD", QStringLiteral("gc_hmcd")),
                 column("HMNO", QStringLiteral("gc_hmno")),
                 column("WJMT", QStringLiteral("gc_amnt"), sum()),
                 column("SGKU", QStringLiteral("gc_vtkb")),
                 column("JSGB", QStringLiteral("CAST(CASE gc_ckcd WHEN '*' THEN '가지급정산' WHEN '#' THEN '선지급정산' ELSE '' END AS VARCHAR(20))")),
                 column("SNMT", QStringLiteral("CASE WHEN CHAR_LENGTH(TRIM(COALESCE(gc_sndt, ''))) = 10 THEN gc_amnt ELSE 0 END"), sum()),
                 column("VAMT", signedTax(vamt), sum()),
                 column("JUMIN", signedTax(givt), sum()),
                 column("JSHAP", QStringLiteral("CASE %1 WHEN '원' THEN %2 - (%3 + %4) WHEN '부' THEN %2 + %3 ELSE %2 END").arg(kind, amnt, vamt, givt),
                        sum()),
                 column("ORDT", QStringLiteral("ga_ordt")),
                 column("YYDT", QStringLiteral("ga_yydt")),
                 column("OADT", QStringLiteral("ga_oadt")),
                 column("JSDT", QStringLiteral("ga_jsdt")),
                 column("JYMD", QStringLiteral("gc_jymd")),
                 column("SNDT", QStringLiteral("gc_sndt")),
                 column("GIDT", QStringLiteral("gc_gidt")),
                 column("SGDT", QStringLiteral("gc_sgdt")),
                 column("MJDT", QStringLiteral("ga_mjdt")),
                 column("CLCD", QStringLiteral("ga_clcd")),
                 column("BRCD", QStringLiteral("ga_brcd")),
                 column("JDESC", QStringLiteral("ga_desc")),
                 column("AESB", QStringLiteral("ga_aesb")),
                 column("CRSB", QStringLiteral("ga_crsb")),
                 column("PDSB", QStringLiteral("ga_pdsb")),
                 column("JSSA", QStringLiteral("ga_jssa"))};
    QMap<QString, QVariant> vendor, all;
    for (const char *c : kTr1040Texts)
        vendor.insert(QString::fromLatin1(c), QString());
    // KRNO is not in the list of texts and is emptied separately. This must come before the copy
    // on the next line, or the grand total would miss it.
    vendor.insert(QStringLiteral("KRNO"), QString());
    all = vendor;
    // The grand total has no vendor: the code "zzzzz" moves it to the end of the sort, and the
    // name is emptied because max() would otherwise pick some vendor's name.
    all.insert(QStringLiteral("WJCD"), QStringLiteral("zzzzz"));
    all.insert(QStringLiteral("WJNM"), QString());
    // Two vendors with two and one lines give 3 lines, 2 vendor totals and 1 grand total, 6 rows
    // in all.
    q.levels = {TLevel{QStringLiteral("1"), {}, {}, true}, TLevel{QStringLiteral("2"), {QStringLiteral("WJCD")}, vendor},
                TLevel{QStringLiteral("3"), {}, all}};
    // Both tests are needed, as a vendor code can be missing as NULL or as an empty string. Lines
    // whose code is set but has no client record remain, without a name.
    q.conditions << TCondition{QStringLiteral("gc_clcd IS NOT NULL AND gc_clcd <> ''"), {}};
    // The period applies to the settlement date of the job, not to a date on the vendor line.
    ProdMeasures::addPeriodCondition(q.conditions, QStringLiteral("ga_jsdt"), f.from, f.to);
    ProdMeasures::addTypeCondition(q.conditions, f.types);
    ProdMeasures::addEqual(q.conditions, QStringLiteral("gc_clcd"), QStringLiteral("wjcd"), f.wjcd);
    // This drops lines marked "*" or "#", the two marks JSGB names, along with any other mark;
    // NULL and blanks pass.
    if (f.withoutAdvance)
        q.conditions << TCondition{QStringLiteral("COALESCE(TRIM(gc_ckcd), '') = ''"), {}};
    const TRule empty = constant(QString());
    // The second argument is the join alias, so p1 to p4 must match the four pe101t joins below.
    // Total rows show no person.
    auto person = [&](const char *alias, const char *join) {
        return item(QString::fromLatin1(alias), QStringLiteral("%1.pe_name").arg(QLatin1String(join)), empty);
    };
    // A typed NULL reserves the three date columns in the result, so that rows() finds the fields
    // and can write into them.
    const QString none = QStringLiteral("CAST(NULL AS VARCHAR(10))");
    q.select = {item(QStringLiteral("WJCD")),
                item(QStringLiteral("SRT")),
                item(QStringLiteral("WJNM")),
                item(QStringLiteral("JOBNO"), ProdMeasures::dashedJobNo(QStringLiteral("u.KRNO")),
                     byLevel({{QStringLiteral("2"), QStringLiteral("[외 주 처 계]")}, {QStringLiteral("3"), QStringLiteral("[전   체   계]")}})),
                item(QStringLiteral("HMCD")),
                item(QStringLiteral("HMNM"), QStringLiteral("h.cd_des2"), empty),
                item(QStringLiteral("WJMT")), item(QStringLiteral("SGKU")), item(QStringLiteral("JSGB")),
                item(QStringLiteral("SNMT")), item(QStringLiteral("VAMT")), item(QStringLiteral("JUMIN")),
                item(QStringLiteral("JSHAP")), item(QStringLiteral("ORDT")), item(QStringLiteral("YYDT")),
                item(QStringLiteral("OADT")), item(QStringLiteral("JSDT")), item(QStringLiteral("JYMD")),
                item(QStringLiteral("SNDT")), item(QStringLiteral("GIDT")), item(QStringLiteral("SGDT")),
                item(QStringLiteral("MJDT")),
                // Calendar dates, computed in code on the lines.
                item(QStringLiteral("SSDT"), none, empty), item(QStringLiteral("GSDT"), none, empty),
                item(QStringLiteral("MGDT"), none, empty),
                item(QStringLiteral("CLCD")),
                item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm"), empty),
                item(QStringLiteral("BRCD")),
                item(QStringLiteral("BRNM"), QStringLiteral("b.br_brnm"), empty),
                item(QStringLiteral("JOB_DESC"), QStringLiteral("u.JDESC"), empty),
                person("AESB_NM", "p1"), person("CRSB_NM", "p2"), person("PDSB_NM", "p3"), person("JSSA_NM", "p4")};
    // The names are joined to the finished levels through u. The item lookup is limited to one
    // cd_iden, because the same code under another one could repeat a line. A brand needs client
    // and brand code together.
    q.joins = {QStringLiteral("LEFT JOIN tr010t h ON h.cd_iden = '3' AND h.cd_code = u.HMCD"),
               QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD"),
               QStringLiteral("LEFT JOIN pe101t p1 ON p1.pe_sabn = u.AESB"),
               QStringLiteral("LEFT JOIN pe101t p2 ON p2.pe_sabn = u.CRSB"),
               QStringLiteral("LEFT JOIN pe101t p3 ON p3.pe_sabn = u.PDSB"),
               QStringLiteral("LEFT JOIN pe101t p4 ON p4.pe_sabn = u.JSSA")};
    // Vendor and level come first, so a vendor's total follows its lines. Among the lines the
    // settlement date leads, then job number and item.
    q.order = {QStringLiteral("u.WJCD"), QStringLiteral("u.SRT"),  QStringLiteral("u.JSDT"),
               QStringLiteral("u.KRNO"), QStringLiteral("u.HMCD"), QStringLiteral("u.HMNO")};
    return q;
}

LevelReport::TTable rows(const TFilter &f)
{
    LevelReport::TTable t = LevelReport::build(
        query(f), {QStringLiteral("WJMT"), QStringLiteral("SNMT"), QStringLiteral("VAMT"), QStringLiteral("JUMIN"), QStringLiteral("JSHAP")});
    // The positions are looked up once before the loop, as they are the same for each row.
    const int srt = t.field(QStringLiteral("SRT")), mjdt = t.field(QStringLiteral("MJDT")), jymd = t.field(QStringLiteral("JYMD"));
    const int preview = t.field(QStringLiteral("SSDT")), inspection = t.field(QStringLiteral("GSDT")), due = t.field(QStringLiteral("MGDT"));
    // A date that cannot be computed shows one blank.
    auto orBlank = [](const QString &date) { return date.isEmpty() ? QStringLiteral(" ") : date; };
    // Rows are taken by reference, because the dates are written straight into the table. Total
    // rows are skipped and keep the empty text from the query.
    for (QVariantList &row : t.rows) {
        if (row.at(srt).toString() != QLatin1String("1"))
            continue;
        const QString received = row.at(mjdt).toString().trimmed();
        // Only a full ten-character date counts as received. For "2024-05" the preview and
        // inspection dates show a blank, and the due date is computed with an empty received date.
        const bool whole = received.size() == 10;
        row[preview] = whole ? orBlank(Settlement::PreviewDate(received)) : QStringLiteral(" ");
        row[inspection] = whole ? orBlank(Settlement::InspectionDate(received)) : QStringLiteral(" ");
        // The due date is tried even without a received date, since it also takes the payment date
        // of the line. The term comes from the filter, so a caller has to set f.term before
        // calling rows().
        row[due] = orBlank(Settlement::PaymentDueDate(row.at(jymd).toString(), whole ? received : QString(), f.term));
    }
    return t;
}

} // namespace TR1040

TTR1040F::TTR1040F(QWidget *parent) : TProdReportForm(tr1040Desc(), parent)
{
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addTypeCheck();
    addPeriod(QStringLiteral("정산년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("외주처"));
    addClientPair(&ac_wjcd, &ac_wjnm, "ac_wjcd", "ac_wjnm", 0, QStringLiteral("C"), nullptr);
    CB_jic = new QCheckBox(QStringLiteral("선급제외"), this);
    CB_jic->setObjectName(QStringLiteral("CB_jic"));
    Keys::tick(CB_jic, {}, {});
    bar()->addWidget(CB_jic);
    finishSetup();
}

void TTR1040F::ProBTNClick()
{
    TR1040::TFilter f;
    f.types = types();
    // Empty period boxes are filled before typedBounds() reads them, so this order matters.
    fillEmptyPeriod();
    if (!typedBounds(false, &f.from, &f.to))
        return;
    f.wjcd = ac_wjcd->text().trimmed();
    f.withoutAdvance = CB_jic->isChecked();
    // Set only after the period is accepted, so the early return above needs no restore. Override
    // cursors stack in Qt, and each one set must be restored once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out of the function, including an exception
    // from the query.
    struct TRestore {
        ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // Read once per search and handed on in the filter, so all rows use the same term.
    f.term = Settlement::PaymentTerm();
    showTable(TR1040::rows(f));
    // Saved at search time, so the printed subtitle follows the rows shown and not later edits of
    // the period fields.
    m_period = QStringLiteral("정산년월: %1")
                   .arg(periodSpan());
}

void TTR1040F::fillReport(TReport &rep)
{
    // Without the session's logo file the template's own picture stays.
    if (QFileInfo::exists(PublicVar().LogoFile))
        ReportLogo::fill(rep, kTr1040Logo);
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("업체별 정산 명세"));
    rep.setMemoText(QStringLiteral("FR_titlesub"), m_period);
}
