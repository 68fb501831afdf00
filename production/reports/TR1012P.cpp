/*
 * Lists jobs found by a part of their title, with their quote, billing, outsourcing and settlement
 * data. The form only passes its description, its search column and the address of sql() to
 * TQuickSearchForm, which does the work. The column codes in layout() repeat the aliases of the
 * statement, so the two change together.
 */
#include "production/reports/TR1012P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TTR1012F);

namespace {

ProdReport::TDesc tr1012Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("실행의뢰 Quick 검색(TR1012F)");
    d.buttons = {5};
    d.layout = TR1012::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    d.excelTitle = QStringLiteral("실행의뢰 Quick 검색");
    d.excelSum = QStringLiteral("Yes");
    return d;
}

} // namespace

namespace TR1012 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        using QuickSearch::column;
        LevelReport::TLayout l;
        l.columns = QuickSearch::jobColumns();
        l.columns << column("JBCD", "JBCD", 0) << column("JBNM", "종별", 70) << column("ORDT", "의뢰일", 80)
                  << column("GJMT", "견적금액", 100, true) << column("GJDT", "견적일", 80) << column("CGMT", "청구금액", 100, true)
                  << column("CGDT", "청구일", 80) << column("WJMT", "외주금액", 100, true) << column("JSDT", "정산일", 80)
                  << column("AENM", "기획담당", 70);
        // The statement returns plain job rows without a level column, so there is no alias to
        // name.
        l.levelAlias.clear();
        return l;
    }();
    return l;
}

QString sql(const QString &condition)
{
    // The quote date is ga_gjd3 when filled, otherwise ga_gjd1. The condition follows "1 = 1"
    // directly, so it is either empty or starts with " AND". The three texts go in with a single
    // arg() call, so a percent sign inside the condition is not taken for a placeholder.
    return QStringLiteral("SELECT %1, j.ga_jbcd AS JBCD, k.cd_des1 AS JBNM, j.ga_ordt AS ORDT, j.ga_gjm3 AS GJMT, "
                          "CASE WHEN j.ga_gjd3 IS NOT NULL AND j.ga_gjd3 <> '' THEN j.ga_gjd3 ELSE j.ga_gjd1 END AS GJDT, "
                          "j.ga_cgmt AS CGMT, j.ga_cgdt AS CGDT, j.ga_wjmt AS WJMT, j.ga_jsdt AS JSDT, p.pe_name AS AENM "
                          "FROM tr110t j %2 LEFT JOIN tr010t k ON k.cd_iden = '1' AND k.cd_code = j.ga_jbcd "
                          "LEFT JOIN pe101t p ON p.pe_sabn = j.ga_aesb WHERE 1 = 1%3 ORDER BY j.ga_desc")
        .arg(QuickSearch::jobSelect(), QuickSearch::jobJoins(), condition);
}

} // namespace TR1012

TTR1012F::TTR1012F(QWidget *parent)
    : TQuickSearchForm(tr1012Desc(), "ac_gnnm", QStringLiteral("Job No 건명"), QStringLiteral("NEYG"), &TR1012::sql, parent)
{
}
