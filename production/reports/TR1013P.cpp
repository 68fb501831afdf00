/*
 * Lists the settlement lines of jobs, found by a part of the vendor's name. TQuickSearchForm runs
 * the search; this form supplies the description, the search column and sql(). The codes in
 * layout() match the aliases of the statement.
 */
#include "production/reports/TR1013P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TTR1013F);

namespace {

ProdReport::TDesc tr1013Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("지급업체 Quick 검색(TR1013F)");
    d.buttons = {5};
    d.layout = TR1013::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    d.excelTitle = QStringLiteral("지급처 Quick 검색");
    d.excelSum = QStringLiteral("Yes");
    return d;
}

} // namespace

namespace TR1013 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        using QuickSearch::column;
        LevelReport::TLayout l;
        l.columns = QuickSearch::jobColumns();
        l.columns << column("HMCD", "HMCD", 0) << column("HMNM", "항목명", 90) << column("WJCD", "WJCD", 0)
                  << column("WJNM", "외주처명", 130) << column("SNDT", "선급일", 80) << column("SNGB", "지급구분", 70)
                  << column("AMNT", "지급금액", 100, true) << column("JYMD", "지불일", 80);
        // Rows are single lines with no subtotals, so no level column is named.
        l.levelAlias.clear();
        return l;
    }();
    return l;
}

// A job with three vendor lines gives three rows. The test for an empty vendor code stands in the
// join, not in WHERE, so a job without such a line still yields one row with null line columns
// unless the condition drops it. A kind other than '*' or '#', null included, shows as a space.
// The condition must be empty or begin with " AND".
QString sql(const QString &condition)
{
    // The kinds' names are written by the statement from constants, not from anything typed.
    return QStringLiteral("SELECT %1, l.gc_hmcd AS HMCD, i.cd_des2 AS HMNM, l.gc_clcd AS WJCD, v.ad_clnm AS WJNM, "
                          "l.gc_sndt AS SNDT, CASE l.gc_ckcd WHEN '*' THEN '%4' WHEN '#' THEN '%5' ELSE ' ' END AS SNGB, "
                          "l.gc_amnt AS AMNT, l.gc_jymd AS JYMD "
                          "FROM tr110t j %2 LEFT JOIN tr140t l ON l.gc_krno = j.ga_krno AND l.gc_clcd <> '' "
                          "LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = l.gc_hmcd LEFT JOIN client v ON v.ad_clcd = l.gc_clcd "
                          "WHERE 1 = 1%3 ORDER BY v.ad_clnm, l.gc_hmcd, j.ga_krno")
        .arg(QuickSearch::jobSelect(), QuickSearch::jobJoins(), condition, QStringLiteral("가지급"), QStringLiteral("선지급"));
}

} // namespace TR1013

TTR1013F::TTR1013F(QWidget *parent)
    : TQuickSearchForm(tr1013Desc(), "ac_clnm", QStringLiteral("외주처명"), QStringLiteral("WJNM"), &TR1013::sql, parent)
{
}
