/*
 * Lists the vendors with settlement lines in a period, shows the lines of the one clicked and
 * prints an agreement with an attached statement for each ticked one. The SettlementAgreement
 * functions build the SQL and the statement table; the form runs them and fills the report. The
 * search stores its filter in m_searched, and both the click and the printing read that copy, so
 * they stay with the rows shown when the boxes change later. The column order of linesSql, of
 * statementLayout and of the total row in statement must agree, because the values are matched by
 * position.
 */
#include "production/contracts/TR1005P.h"

#include "core/ClassRegistry.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/report/ReportLogo.h"
#include "production/contracts/ServiceContract.h"
#include "production/ListLoad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>

TOVANEL_REGISTER_FORM(TTR1005F);

namespace SettlementAgreement {

namespace {

// The vendor list, the lines and the total share these conditions, so they cover the same period
// and type. The function overwrites *binds, so it has to run before a caller appends binds of its
// own.
QString conditions(const TFilter &f, TBinds *binds)
{
    QString where = QStringLiteral("gc_jymd BETWEEN :p_from AND :p_to");
    *binds = {{":p_from", f.from}, {":p_to", f.to}};
    // "T" and an empty type add no condition. With type "A" the clause keeps the job numbers that
    // start with A and :p_type becomes the third bind.
    if (!f.type.isEmpty() && f.type != QLatin1String("T")) {
        where += QStringLiteral(" AND SUBSTRING(gc_krno FROM 1 FOR 1) = :p_type");
        binds->push_back({":p_type", f.type});
    }
    return where;
}

} // namespace

QString vendorSql(const TFilter &f, TBinds *binds)
{
    // The VAT kinds are limited for the vendor list alone, not in linesSql. A vendor with 100 in
    // kind 부 and 50 in a third kind shows 100 in the list, while its lines add up to 150.
    QString where = conditions(f, binds) + QStringLiteral(" AND gc_vtkb IN ('부', '비')");
    if (!f.wjcd.isEmpty()) {
        where += QStringLiteral(" AND gc_clcd = :p_wjcd");
        binds->push_back({":p_wjcd", f.wjcd});
    }
    // The left join keeps a vendor whose code has no client record, with a null name. ORDER BY 1,
    // 2 means code and then name.
    return QStringLiteral("SELECT gc_clcd AS WJCD, ad_clnm AS WJNM, COUNT(*) AS CNT, SUM(gc_amnt) AS AMNT "
                          "FROM tr140t LEFT JOIN client ON ad_clcd = gc_clcd WHERE %1 GROUP BY gc_clcd, ad_clnm ORDER BY 1, 2")
        .arg(where);
}

// Takes the vendor from wjcd and leaves f.wjcd unread, so a search over all vendors can still ask
// for the lines of one.
QString linesSql(const TFilter &f, const QString &wjcd, TBinds *binds)
{
    const QString where = conditions(f, binds) + QStringLiteral(" AND gc_clcd = :p_wjcd");
    binds->push_back({":p_wjcd", wjcd});
    // JOBNO is cut from the ten characters of gc_krno: "A202405001" becomes "A-2024-05-001". The
    // job table is joined strictly, so a line without its job drops out, whereas a missing name
    // just stays null. client is joined twice, as w for the vendor and as a for the job's client.
    return QStringLiteral(
               "SELECT gc_clcd AS WJCD, w.ad_clnm AS WJNM, SUBSTRING(gc_krno FROM 1 FOR 1) || '-' || SUBSTRING(gc_krno FROM 2 FOR 4) || "
               "'-' || SUBSTRING(gc_krno FROM 6 FOR 2) || '-' || SUBSTRING(gc_krno FROM 8 FOR 3) AS JOBNO, ga_clcd AS CLCD, "
               "a.ad_clnm AS CLNM, ga_brcd AS BRCD, br_brnm AS BRNM, ga_desc AS JBNM, gc_hmcd AS HMCD, cd_des2 AS HMNM, "
               "gc_amnt AS AMNT, ga_ordt AS ORDT FROM tr140t JOIN tr110t ON ga_krno = gc_krno "
               "LEFT JOIN client w ON w.ad_clcd = gc_clcd LEFT JOIN client a ON a.ad_clcd = ga_clcd "
               "LEFT JOIN brand ON br_clcd = ga_clcd AND br_brcd = ga_brcd LEFT JOIN tr010t ON cd_iden = '3' AND cd_code = gc_hmcd "
               "WHERE %1 ORDER BY ga_clcd, gc_clcd, ga_ordt, gc_krno, gc_hmcd, gc_hmno")
        .arg(where);
}

// Built once on the first call and then shared by reference. The columns stand in the order of the
// SELECT in linesSql; a column added to one must be added at the same place in the other and in
// the total row. The columns of width 0 without a caption carry codes beside their names.
const LevelReport::TLayout &statementLayout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        auto col = [](const char *alias, const char *name, const char *caption, int width, bool money = false) {
            return LevelReport::TOutput{QString::fromLatin1(alias), QString::fromUtf8(name), QString::fromUtf8(caption), width, money, money};
        };
        l.columns = {col("WJCD", "WJCD", "외주처", 60),       col("WJNM", "WJNM", "외주처명", 120), col("JOBNO", "Job No", "Job No", 100),
                     col("CLCD", "CLCD", "", 0),              col("CLNM", "CLNM", "광고주명", 120), col("BRCD", "BRCD", "", 0),
                     col("BRNM", "브랜드명", "브랜드명", 100), col("JBNM", "건명", "건명", 180),      col("HMCD", "HMCD", "", 0),
                     col("HMNM", "항목명", "항목명", 100),     col("AMNT", "금액", "금액", 100, true), col("ORDT", "의뢰일", "의뢰일", 80)};
        l.levelAlias = QStringLiteral("HMCD");
        return l;
    }();
    return l;
}

LevelReport::TTable statement(const TFilter &f, const QString &wjcd)
{
    TBinds binds;
    QSqlQuery q = Db::exec(linesSql(f, wjcd, &binds), binds);
    LevelReport::TTable t;
    for (const LevelReport::TOutput &o : statementLayout().columns)
        t.fields << o.alias;
    // Values are taken by position, as many as the layout has columns, and the layout's alias
    // becomes the field name whatever the query calls the column.
    while (Db::next(q)) {
        QVariantList r;
        for (int i = 0; i < t.fields.size(); ++i)
            r << q.value(i);
        t.rows.push_back(r);
    }
    // The total counts every line of the vendor in the period, with or without its names.
    TBinds totalBinds;
    // The sum is asked for separately and leaves the name tables out. If a brand or item code were
    // stored twice, the list would repeat a line, but this sum would still count it once. The join
    // to tr110t stays, so that lines without a job are missing from both.
    const QString where = conditions(f, &totalBinds) + QStringLiteral(" AND gc_clcd = :p_wjcd");
    totalBinds.push_back({":p_wjcd", wjcd});
    const QVariant total = Db::scalar(QStringLiteral("SELECT SUM(gc_amnt) FROM tr140t JOIN tr110t ON ga_krno = gc_krno WHERE ") + where, totalBinds);
    // Twelve values in layout order: "zzzzz" is WJCD, "zzzzx" CLCD, the label JBNM and "ZZ" HMCD.
    // SUM over no lines gives null, which becomes 0.0, so the table has its total row even for an
    // empty period. ORDT stays empty, which makes startDate pass over this row.
    t.rows.push_back({QStringLiteral("zzzzz"), QString(), QString(), QStringLiteral("zzzzx"), QString(), QString(), QString(),
                      QStringLiteral("[합       계]"), QStringLiteral("ZZ"), QString(), total.isNull() ? 0.0 : total.toDouble(), QString()});
    return t;
}

// Compares the dates as text, which gives the right order as long as they are year first with
// fixed width: "2024-03-05" comes before "2024-03-12".
QString startDate(const LevelReport::TTable &s)
{
    QString first;
    for (int r = 0; r < s.rowCount(); ++r) {
        const QString d = s.value(r, QStringLiteral("ORDT")).toString();
        if (!d.isEmpty() && (first.isEmpty() || d < first))
            first = d;
    }
    return first;
}

} // namespace SettlementAgreement

namespace {

const QString kAgreementNotice = QStringLiteral("안내메시지");

ProdReport::TDesc agreementDesc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("정산합의서(TR1005F)");
    d.buttons = {4, 5};
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.excelTitle = QStringLiteral("정산합의서 대상업체");
    d.excelSum = QString();
    d.excelWhen = ProdReport::TExcelWhen::Searched;
    d.excelRefusal = QStringLiteral("먼저 조회를 해 주세요.!!");
    return d;
}

QList<TGridColumn> vendorColumns()
{
    TGridColumn count = TGridColumn::number(QStringLiteral("CNT"), QStringLiteral("건수"), QStringLiteral(",###"), 60);
    count.footer = TGridSummary::Sum;
    TGridColumn amount = TGridColumn::number(QStringLiteral("AMNT"), QStringLiteral("금액"), QStringLiteral(",###"), 110);
    amount.footer = TGridSummary::Sum;
    amount.footerFormat = QStringLiteral(",###");
    return {TGridColumn::tick(), TGridColumn::text(QStringLiteral("WJCD"), QStringLiteral("외주처"), 60),
            TGridColumn::text(QStringLiteral("WJNM"), QStringLiteral("외주처명"), 160), count, amount};
}

} // namespace

TTR1005F::TTR1005F(QWidget *parent) : TProdReportForm(agreementDesc(), parent)
{
    View1->setColumns(vendorColumns());
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    // The line grid takes its columns from the statement's layout, so the screen and the attached
    // statement have the same fields. The footers are added to this copy and leave the layout as
    // it is.
    QList<TGridColumn> lines = LevelReport::gridColumns(SettlementAgreement::statementLayout());
    for (TGridColumn &c : lines)
        if (c.field == QLatin1String("AMNT")) {
            c.footer = TGridSummary::Sum;
            c.footerFormat = QStringLiteral(",###");
        } else if (c.field == QLatin1String("JOBNO")) {
            c.footer = TGridSummary::Count;
        }
    View2->setColumns(lines);
    layout()->addWidget(View2);
    addView(View2, false);
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addType();
    addPeriod(QStringLiteral("정산월"));
    addLabel(QStringLiteral("거래처명"));
    addClientPair(&ac_wjcd, &ac_wjnm, "ac_wjcd", "ac_wjnm", 1, QStringLiteral("C"), nullptr);
    addCopyBoxes(&CB1, &CB2);
    finishSetup();
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
}

void TTR1005F::ProBTNClick()
{
    SettlementAgreement::TFilter f;
    // Without a valid period the method ends before touching a grid or m_searched.
    if (!period(&f.from, &f.to))
        return;
    const QString type = ac_tpcd->currentText().left(1);
    f.type = type.isEmpty() ? QStringLiteral("T") : type;
    f.wjcd = ac_wjcd->text().trimmed();
    TBinds binds;
    QSqlQuery q = Db::exec(SettlementAgreement::vendorSql(f, &binds), binds);
    // Cleared once the query has succeeded, since the lines shown belong to a vendor of the
    // previous search. If Db::exec throws, both grids and m_searched keep their old, matching
    // state.
    View2->clear();
    showQuery(q);
    m_searched = f;
    if (View1->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), kAgreementNotice);
}

// The vendor comes from the clicked record, period and type from the stored filter. A negative
// record has no vendor to read and is ignored.
void TTR1005F::View1CellClick(int record)
{
    if (!isOpen() || record < 0)
        return;
    ProdList::load(View2, [&] {
        TBinds binds;
        const QString sql = SettlementAgreement::linesSql(m_searched, View1->value(record, QStringLiteral("WJCD")).toString(), &binds);
        return Db::exec(sql, binds);
    });
}

void TTR1005F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("MANY_PRINT")) {
        const int num = params.Values(QStringLiteral("NUM")).toInt();
        if (allowed(4) && (num == 1 || num == 2))
            PrintAgreements(num == 1 ? QStringLiteral("Print") : QStringLiteral("View"));
    } else if (code != QLatin1String("PRINT")) {
        // "PRINT" is dropped without effect; codes other than that and MANY_PRINT go on to the
        // base form.
        TProdReportForm::ReceiveMsg(code, params);
    }
}

void TTR1005F::PrintAgreements(const QString &mode)
{
    if (!isOpen()) {
        TfrmRs::DevMsg(QStringLiteral("먼저 조회를 하셔야 합니다.!!"), kAgreementNotice);
        return;
    }
    // The agreement is dated with the end of the search's period, as are its lines.
    const SettlementAgreement::TFilter f = m_searched;
    // The first eight characters hold year and month with their dashes, so "2024-02-15" becomes
    // "2024-02-01", from which the last day of February is asked.
    const QString end = TPublicFUNC::Get_Last_Date(f.to.left(8) + QStringLiteral("01"));
    const int ticked = View1->tickCount();
    if (ticked == 0) {
        TfrmRs::DevMsg(QStringLiteral("출력 할 Data를 Check 해 주세요"), kAgreementNotice);
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("Check 된 데이터 %1건을 출력 하시겠습니까 ?").arg(ticked)))
        return;
    // In the order the search returned the vendors, whatever the grid is sorted by.
    QList<int> records = View1->tickedRecords();
    std::sort(records.begin(), records.end());
    const QString file = TPaths::reportFile(QStringLiteral("TR1005FR"));
    // The agency is the same in all agreements, so it is read once before the loop; the vendor is
    // read for each record.
    const ServiceContract::TParty agency = ServiceContract::agencyParty();
    View1->beginUpdate();
    try {
        for (int record : records) {
            const QString wjcd = View1->value(record, QStringLiteral("WJCD")).toString();
            const QString wjnm = View1->value(record, QStringLiteral("WJNM")).toString();
            // The sum written into the agreement is the vendor row's, thus of the VAT kinds 부 and
            // 비, while the statement's total row covers each kind.
            const double amount = View1->value(record, QStringLiteral("AMNT")).toDouble();
            const ServiceContract::TParty vendor = ServiceContract::vendorParty(wjcd);
            // Read once per vendor and used for all its copies, so the copies agree even if the
            // data changes meanwhile.
            const LevelReport::TTable lines = SettlementAgreement::statement(f, wjcd);
            const QString start = SettlementAgreement::startDate(lines);
            for (int copy = 0; copy < copies(); ++copy) {
                TReport rep;
                if (QFileInfo::exists(file) && !rep.loadFromFile(file))
                    throw TDbError(rep.lastError());
                auto written = [](const QString &d) { return ServiceContract::writtenDate(d, QStringLiteral("  ")); };
                rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("정산 합의서"));
                rep.setMemoText(QStringLiteral("FR_Company1"), agency.name + QStringLiteral(" (이하 \"갑\"이라 함) 와(과)"));
                rep.setMemoText(QStringLiteral("FR_wjnm1"), wjnm + QStringLiteral(" (이하 \"을\"이라 함) 은(는)"));
                // Without an order date on any line the term starts blank and shows just the "~"
                // and the end date.
                rep.setMemoText(QStringLiteral("FR_term"), (start.isEmpty() ? QString() : written(start)) + QStringLiteral("  ~  ") + written(end));
                rep.setMemoText(QStringLiteral("FR_wjmt"), ServiceContract::ilgeum() + QLatin1Char(' ') + ServiceContract::amountWords(amount) +
                                                               QLatin1Char('(') + ServiceContract::wonSign() + ServiceContract::figure(amount) +
                                                               QStringLiteral(")(VAT별도)"));
                const ServiceContract::TDateParts x = ServiceContract::dateParts(end);
                rep.setMemoText(QStringLiteral("FR_Xyear"), x.year);
                rep.setMemoText(QStringLiteral("FR_Xmnth"), x.month);
                rep.setMemoText(QStringLiteral("FR_Xday"), x.day);
                rep.setMemoText(QStringLiteral("FR_Company2"), agency.name);
                rep.setMemoText(QStringLiteral("FR_comaddr"), agency.address);
                rep.setMemoText(QStringLiteral("FR_comname"), agency.representative);
                rep.setMemoText(QStringLiteral("FR_wjnm2"), vendor.name);
                rep.setMemoText(QStringLiteral("FR_wjnmaddr"), vendor.address);
                rep.setMemoText(QStringLiteral("FR_wjnmname"), vendor.representative);
                rep.setMemoText(QStringLiteral("FR_titleB"), QStringLiteral("정산 내역서"));
                rep.setMemoText(QStringLiteral("FR_titleSubB"), QStringLiteral("(조회기간: ") + f.from + QStringLiteral(" ~ ") + end + QLatin1Char(')'));
                rep.setMemoText(QStringLiteral("FR_wjnm3"), QStringLiteral("협력사명 : ") + vendor.name);
                rep.setMemoText(QStringLiteral("FR_jsdt"), QStringLiteral("정산일:") + end + QLatin1Char(' '));
                ReportLogo::fill(rep);
                // The same layout that named the fields in statement describes them to the report.
                // Memos, logo and data all have to be in place before prepare() composes the
                // pages.
                rep.setDataSet(QStringLiteral("FRDSTR"), LevelReport::dataSet(lines, SettlementAgreement::statementLayout()));
                if (!rep.prepare())
                    throw TDbError(rep.lastError());
                // A false result without an error text is not treated as a failure, and the next
                // copy follows.
                if (mode == QLatin1String("Print") ? !rep.printDefault() : !rep.showPreview(this))
                    if (!rep.lastError().isEmpty())
                        throw TDbError(rep.lastError());
            }
        }
    } catch (const TDbError &e) {
        // The failure ends the whole run. Agreements output before it stay output, and the ticks
        // are left as they were.
        View1->endUpdate();
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        return;
    }
    View1->endUpdate();
}
