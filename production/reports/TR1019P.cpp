/*
 * Lists the jobs of a period with their settlement lines, the lines optionally kept to one account
 * class. The search handler turns the boxes into a filter, which rows() makes into a levelled
 * query over the source shared with TR1018, and the base form shows the resulting table in the
 * columns of layout(). The basis text links the steps: it decides how the period is read as well
 * as which job field the period is compared with. The handler therefore settles the basis before
 * it reads the bounds.
 */
#include "production/reports/TR1019P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "production/reports/ProdMeasures.h"
#include "production/reports/TR1018P.h"

#include <QComboBox>
#include <QDate>
#include <QSqlQuery>

TOVANEL_REGISTER_FORM(TTR1019F);

using LevelReport::column;
using LevelReport::item;

namespace {

// These texts are both the choices of the box and the values rows() compares with TFilter::basis,
// so box and filter must keep sharing them. In rows() a basis that is neither the month nor the
// billing text falls through to the settlement date.
const QString kTr1019Settled = QStringLiteral("정산일");
const QString kTr1019Billed = QStringLiteral("청구일");
const QString kTr1019Month = QStringLiteral("발생월");

ProdReport::TDesc tr1019Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("계정구분별조회(TR1019F)");
    d.buttons = {5};
    d.layout = TR1019::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    d.excelTitle = QStringLiteral("계정구분별 조회 현황");
    d.excelWhen = ProdReport::TExcelWhen::HasRows;
    d.excelRefusal = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");
    d.excelSum = QString();
    return d;
}

} // namespace

namespace TR1019 {

bool accountClass(const QString &text, QString *code, QString *message)
{
    // A picked entry such as "411:name" is cut to "411", while "41" fails on length and "abc" on
    // the number test. The code is emptied before the tests, so a refusal leaves no class behind,
    // and an empty box returns true with an empty code.
    const QString head = text.left(3);
    code->clear();
    if (head.isEmpty())
        return true;
    if (head.size() < 3) {
        *message = QStringLiteral("계정구분의 앞부분은 세자리여야 합니다. ");
        return false;
    }
    bool number = false;
    head.toInt(&number);
    if (!number) {
        *message = QStringLiteral("계정구분코드[앞 세자리]는 숫자여야 합니다.!");
        return false;
    }
    *code = head;
    return true;
}

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        // A width of 0 also drops the caption, leaving code columns such as CLCD with a name but
        // no heading. Amount columns get both flags and the thousands format, the others an empty
        // format.
        auto col = [](const char *alias, const char *name, int width, bool amount = false) {
            const QString n = QString::fromUtf8(name);
            return LevelReport::TOutput{QString::fromLatin1(alias), n, width ? n : QString(), width, amount, amount, {},
                                        amount ? QStringLiteral(",###") : QString()};
        };
        l.columns = {col("SRT", "SRT", 0), col("CLCD", "CLCD", 0), col("CLNM", "광고주명", 140), col("JOBNO", "JOBNO", 100),
                     col("TDESC", "건명", 200), col("CGDT", "청구일", 80), col("CGMT", "청구금액", 110, true),
                     col("JSDT", "정산일", 80), col("HMCD", "항목코드", 0), col("HMNM", "코드명", 120),
                     col("ACCD", "계정구분", 0), col("ACNM", "계정구분명", 120), col("WJCD", "WJCD", 0),
                     col("WJNM", "외주처명", 140), col("WJMT", "외주금액", 110, true), col("SNDT", "선급정산일", 80)};
        // Index 9 is HMNM, counting from SRT at 0. A column inserted before it in the list above
        // would send this caption to the wrong place.
        l.columns[9].caption = QStringLiteral("항목명");
        // Job lines are shaded; the footer adds up every row (set by the screen).
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("-"), QStringLiteral("1")};
        return l;
    }();
    return l;
}

LevelReport::TTable rows(const TFilter &f)
{
    QString jobCond;
    // The job month is characters 2 to 7 of the job number, after the type letter: "A202403..."
    // gives "202403". Comparing as text works because "yyyymm" has a fixed width and sorts in time
    // order. The "%1" stays in the text for jobAndLineSource, which numbers the parameters.
    if (f.basis == kTr1019Month)
        jobCond = QStringLiteral("SUBSTRING(g.ga_krno FROM 2 FOR 6) BETWEEN :p_st%1 AND :p_en%1");
    else
        jobCond = (f.basis == kTr1019Billed ? QStringLiteral("g.ga_cgdt") : QStringLiteral("g.ga_jsdt")) +
                  QStringLiteral(" BETWEEN :p_st%1 AND :p_en%1");
    QString lineCond;
    TBinds lineBinds;
    if (!f.accd.isEmpty()) {
        // The class keeps the lines only; every job line of the period stays listed.
        lineCond = QStringLiteral("h.cd_accd = :p_accd%1");
        lineBinds = {{":p_accd", f.accd}};
    }
    LevelReport::TQuery q;
    // The call fills q.binds while it returns the SQL, so the binds must not be assigned again
    // afterwards.
    q.source = TR1018::jobAndLineSource(jobCond, {{":p_st", f.from}, {":p_en", f.to}}, lineCond, lineBinds, &q.binds);
    // The level code goes under LVL because SRT is already a column of the source, where it tells
    // job lines from settlement lines. The one level defined is the detail level, so the query
    // adds no subtotals.
    q.levelAlias = QStringLiteral("LVL");
    q.columns = {column("SRT", "srt"), column("CLCD", "clcd"), column("JOBNO", ProdMeasures::dashedJobNo(QStringLiteral("krno"))),
                 column("TDESC", "tdesc"), column("CGDT", "cgdt"), column("CGMT", "cgmt"), column("JSDT", "jsdt"),
                 column("HMCD", "hmcd"), column("HMNM", "hmnm"), column("ACCD", "accd"), column("WJCD", "wjcd"),
                 column("WJMT", "wjmt"), column("SNDT", "sndt")};
    LevelReport::TLevel detail;
    detail.code = QStringLiteral("1");
    detail.detail = true;
    q.levels = {detail};
    // The advertiser name is selected on job lines alone and is null on the settlement lines below
    // them. The class name and the supplier name come from the joined tables.
    q.select = {item(QStringLiteral("SRT")), item(QStringLiteral("CLCD")),
                item(QStringLiteral("CLNM"), QStringLiteral("CASE WHEN u.SRT = '1' THEN c1.ad_clnm END")),
                item(QStringLiteral("JOBNO")), item(QStringLiteral("TDESC")), item(QStringLiteral("CGDT")),
                item(QStringLiteral("CGMT")), item(QStringLiteral("JSDT")), item(QStringLiteral("HMCD")),
                item(QStringLiteral("HMNM")), item(QStringLiteral("ACCD")), item(QStringLiteral("ACNM"), QStringLiteral("ac.cd_des1")),
                item(QStringLiteral("WJCD")), item(QStringLiteral("WJNM"), QStringLiteral("c2.ad_clnm")),
                item(QStringLiteral("WJMT")), item(QStringLiteral("SNDT"))};
    // client is joined twice, as c1 for the advertiser and as c2 for the supplier of the line. The
    // outer joins keep rows without a matching code, such as job lines that carry no supplier.
    q.joins = {QStringLiteral("LEFT OUTER JOIN client c1 ON c1.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT OUTER JOIN tr010t ac ON ac.cd_iden = '5' AND ac.cd_code = u.ACCD"),
               QStringLiteral("LEFT OUTER JOIN client c2 ON c2.ad_clcd = u.WJCD")};
    // SRT after the job number puts the job line "1" directly ahead of its settlement lines "2",
    // which then follow by item code.
    q.order = {QStringLiteral("u.CLCD"), QStringLiteral("u.JOBNO"), QStringLiteral("u.SRT"), QStringLiteral("u.HMCD")};
    return LevelReport::build(q, {QStringLiteral("CGMT"), QStringLiteral("WJMT")});
}

} // namespace TR1019

TTR1019F::TTR1019F(QWidget *parent) : TProdReportForm(tr1019Desc(), parent)
{
    addLabel(QStringLiteral("구분"));
    ac_kubn = addChoice("ac_kubn", {kTr1019Settled, kTr1019Billed, kTr1019Month}, kTr1019Settled);
    addPeriod(QStringLiteral("Job No 년월"));
    addLabel(QStringLiteral("계정구분"));
    ac_accd = addChoice("ac_accd", {}, QString());
    // A failed read of the class list is reported and the constructor goes on, so the form still
    // opens, with whatever entries were added before the failure.
    try {
        ac_accd->clear();
        QSqlQuery q = Db::exec(QStringLiteral("SELECT cd_code, cd_des1 FROM tr010t WHERE cd_iden = '5' ORDER BY cd_code"));
        while (Db::next(q))
            ac_accd->addItem(q.value(0).toString().trimmed() + QLatin1Char(':') + q.value(1).toString());
    } catch (const TDbError &e) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
    }
    // Qt makes the first item added to an empty box the current one, so the text is emptied after
    // the filling, not before it.
    ac_accd->setCurrentText(QString());
    finishSetup();
}

void TTR1019F::ProBTNClick()
{
    // An unknown basis falls back to the settlement date here, before the bounds are read, because
    // the basis decides whether typedBounds returns dates or "yyyymm".
    const QString kind = ac_kubn->currentText();
    if (kind != kTr1019Settled && kind != kTr1019Billed && kind != kTr1019Month)
        ac_kubn->setCurrentText(kTr1019Settled);
    fillEmptyPeriod();
    TR1019::TFilter f;
    QString message;
    if (!TR1019::accountClass(ac_accd->currentText(), &f.accd, &message))
        return refuseSearch(message);
    f.basis = ac_kubn->currentText();
    if (!typedBounds(f.basis == kTr1019Month, &f.from, &f.to))
        return;
    LevelReport::TTable t = TR1019::rows(f);
    // The count is taken before the table is moved into showTable, after which t must not be read.
    // It serves both the loop and the message for an empty result.
    const int n = t.rowCount();
    showTable(std::move(t));
    // Billing amounts stand on the job lines and line amounts on the settlement lines: the
    // footer adds up every row.
    View1->beginUpdate();
    for (int r = 0; r < n; ++r)
        View1->setSummarySkip(r, false);
    View1->endUpdate();
    if (n == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}
