/*
 * Turns ticked charge rows into a printable document in two separate steps. rows reads the chosen
 * me610t rows and their total with one query, and prepare puts that table into a report together
 * with the titles, payee, payment way, approval lines and logo. buildLayout is the fallback that
 * prepare calls when there is no template file, so its memo, picture and data set names must stay
 * the ones prepare fills in. The total text is shared too: the query writes it and the layout
 * shades the line by it.
 */
#include "online/keyword/KeywordResolution.h"

#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncApproval.h"
#include "core/PublicVar.h"
#include "core/report/Report.h"

#include <QFile>
#include <QFileInfo>

namespace KeywordResolution {

LevelReport::TTable rows(const QList<Keyword::TKey> &keys)
{
    // With no keys the joined condition would be an empty pair of brackets, which is not valid
    // SQL.
    if (keys.isEmpty())
        return {};
    // Each ticked row by its own month and number: a change of the month boxes after ticking
    // does not change what is printed.
    TBinds b;
    // Called once for each half of the union, so part keeps the placeholders apart: key 0 gives
    // :p_dy0 and :p_di0 for the details, :p_ty0 and :p_ti0 for the total. Each call also appends
    // its values to b, so the text and the bindings grow together.
    auto where = [&](const char *part) {
        QStringList one;
        for (int i = 0; i < keys.size(); ++i) {
            const QString y = QStringLiteral(":p_%1y%2").arg(QLatin1String(part)).arg(i), n = QStringLiteral(":p_%1i%2").arg(QLatin1String(part)).arg(i);
            one << QStringLiteral("(a.in_yymm = %1 AND a.in_ilno = %2)").arg(y, n);
            b.push_back({y, keys[i].yymm});
            b.push_back({n, keys[i].ilno});
        }
        // The key list is bracketed because AND binds tighter than OR; without the brackets the
        // charge test would apply to the last key alone. A null in_wjmt counts as zero.
        return QStringLiteral("(") + one.join(QStringLiteral(" OR ")) + QStringLiteral(") AND (a.in_chng = 'B' OR COALESCE(a.in_wjmt, 0) <> 0)");
    };
    QString sql =
        QStringLiteral("SELECT CAST('A' AS VARCHAR(1)) AS SRT, a.in_ilno AS TILNO, a.in_wjdt AS JSDT, c.ad_clnm AS CLNM, "
                       "CAST(a.in_desc AS VARCHAR(100)) AS TDESC, a.in_wjmt AS WJMT, m.ad_clnm AS MSNM FROM me610t a "
                       "LEFT OUTER JOIN client c ON c.ad_clcd = a.in_clcd LEFT OUTER JOIN client m ON m.ad_clcd = a.in_mscd WHERE ") +
        where("d");
    // Both halves must keep the same columns in the same order. A SUM without GROUP BY gives one
    // row even when nothing matches, so a total row comes back for a list of keys that are not
    // charge rows too. 'Z' sorts it below the 'A' details. kTotalText is placed between quotes as
    // it is, so it must not contain an apostrophe.
    sql += QStringLiteral(" UNION ALL SELECT CAST('Z' AS VARCHAR(1)), CAST('' AS VARCHAR(3)), CAST('' AS VARCHAR(10)), "
                          "CAST('' AS VARCHAR(100)), CAST('%1' AS VARCHAR(100)), SUM(a.in_wjmt), CAST('' AS VARCHAR(100)) "
                          "FROM me610t a WHERE ")
               .arg(kTotalText) +
           where("t") + QStringLiteral(" ORDER BY 1, 2");
    return LevelReport::run(sql, b, {QStringLiteral("WJMT")});
}

void buildLayout(TReport &rep)
{
    rep.clear();
    rep.name = QStringLiteral("ON2702FR");
    TReportPage *page = rep.addPage(QStringLiteral("Page1"));
    const double width = page->printableWidth();
    auto memo = [](TReportBand *b, const QString &name, double l, double t, double w, double h, const QString &text,
                   Qt::Alignment align = Qt::AlignLeft) {
        TMemoView *m = b->addMemo(name, l, t, w, h, text);
        m->vAlign = Qt::AlignVCenter;
        m->hAlign = align;
        m->wordWrap = false;
        return m;
    };
    TReportBand *title = page->addBand(TBandType::Title, 190, QStringLiteral("ReportTitle1"));
    // prepare passes the same two offsets to the approval setters, so a change here has to be made
    // there as well.
    TPublicFUNC_Approval::AddApprovalBlock(title, QStringLiteral("L"), 26.46);
    TPublicFUNC_Approval::AddApprovalBlock(title, QStringLiteral("R"), 665.39);
    TMemoView *t = memo(title, QStringLiteral("FR_title"), width / 2 - 170, 92, 340, 36, kTitle, Qt::AlignHCenter);
    t->fontSize = 18;
    t->bold = true;
    // Fixed and passed-in texts have expressions off, so square brackets in them print as typed.
    // FR_date and FR_page keep them on for [Date], [Page#] and [TotalPages#].
    t->allowExpressions = false;
    memo(title, QStringLiteral("FR_titleSub"), width / 2 - 170, 128, 340, 18, QString(), Qt::AlignHCenter)->allowExpressions = false;
    memo(title, QStringLiteral("FR_date"), width - 260, 150, 260, 18, QStringLiteral("출력일: [Date]   (단위:원)"), Qt::AlignRight);
    memo(title, QStringLiteral("FR_wjl"), 0, 168, 60, 18, QStringLiteral("지급처:"))->allowExpressions = false;
    memo(title, QStringLiteral("FR_wjnm"), 60, 168, 200, 18, QString())->allowExpressions = false;
    memo(title, QStringLiteral("FR_stl"), 270, 168, 70, 18, QStringLiteral("지급방법:"))->allowExpressions = false;
    memo(title, QStringLiteral("FR_style"), 340, 168, 200, 18, QString())->allowExpressions = false;

    TReportBand *head = page->addBand(TBandType::PageHeader, 24, QStringLiteral("PageHeader1"));
    TReportBand *data = page->addBand(TBandType::MasterData, 20, QStringLiteral("MasterData1"));
    data->dataSet = QStringLiteral("FRDSTR");
    // The rule recognises the total line by its TDESC text, which is the same constant that rows
    // writes there.
    TBandRule shade;
    shade.expression = QStringLiteral("FRDSTR.\"TDESC\"");
    shade.values = QStringList{kTotalText};
    shade.fill = QColor(0xE8, 0xE8, 0xE8);
    data->rules.push_back(shade);
    // The weights are shares, not widths. They add up to 680, so on a printable width of 714 the
    // amount column gets 100 * 714 / 680 = 105. Heading and data cells use the same x and w and so
    // stay aligned.
    const struct {
        const char *heading, *field;
        double weight;
    } cols[] = {{"No", "TILNO", 40}, {"일자", "JSDT", 80}, {"광고주", "CLNM", 130}, {"내용", "TDESC", 200}, {"금액", "WJMT", 100},
                {"매체사", "MSNM", 130}};
    double total = 0;
    for (const auto &c : cols)
        total += c.weight;
    double x = 0;
    for (const auto &c : cols) {
        const double w = c.weight * width / total;
        TMemoView *h = memo(head, QStringLiteral("FH_%1").arg(QLatin1String(c.field)), x, 0, w, 24, QString::fromUtf8(c.heading), Qt::AlignHCenter);
        h->bold = true;
        h->frame.setAll(true);
        h->fill = QColor(0xE8, 0xE8, 0xE8);
        h->allowExpressions = false;
        const bool money = QLatin1String(c.field) == QLatin1String("WJMT");
        TMemoView *d = memo(data, QStringLiteral("FD_%1").arg(QLatin1String(c.field)), x, 0, w, 20,
                            QStringLiteral("[FRDSTR.\"%1\"]").arg(QLatin1String(c.field)), money ? Qt::AlignRight : Qt::AlignLeft);
        d->frame.setAll(true);
        if (money)
            d->displayFormat = QStringLiteral("###,###");
        x += w;
    }
    TReportBand *foot = page->addBand(TBandType::PageFooter, 40, QStringLiteral("PageFooter1"));
    foot->addPicture(QStringLiteral("FR_logo"), width / 2 - 60, 4, 120, 32);
    memo(foot, QStringLiteral("FR_page"), width - 200, 10, 200, 20, QStringLiteral("Page [Page#] / [TotalPages#]"), Qt::AlignRight);
}

bool prepare(TReport &rep, const TPrint &p, const LevelReport::TTable &table)
{
    const QString file = TPaths::reportFile(QStringLiteral("ON2702FR"));
    // Only a missing file leads to the built-in layout. A template that exists but does not load
    // ends here with false instead of falling back.
    if (!QFile::exists(file))
        buildLayout(rep);
    else if (!rep.loadFromFile(file))
        return false;
    rep.setMemoText(QStringLiteral("FR_title"), kTitle);
    rep.setMemoText(QStringLiteral("FR_titleSub"), QStringLiteral("(") + p.year + QLatin1Char('.') + p.month + QLatin1Char(')'));
    rep.setMemoText(QStringLiteral("FR_wjnm"), p.card.trimmed());
    rep.setMemoText(QStringLiteral("FR_style"), p.way.trimmed());
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("15"), 665.39, 0);
    // The left approval block uses list "1E" when Get_sub_gulje accepts it, otherwise "%%".
    TPublicFUNC::Set_FRFm_ApprovalL(rep, TPublicFUNC::Get_sub_gulje(QStringLiteral("1E")) ? QStringLiteral("1E") : QStringLiteral("%%"), 26.46, 0);
    const QString logo = PublicVar().LogoFile;
    // The logo is optional: without the picture object, a configured path or the file itself, the
    // document is still prepared.
    if (TPictureView *pic = rep.findPicture(QStringLiteral("FR_logo")); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    // The name FRDSTR ties these rows to the data band and its cell expressions, and it has to be
    // set before rep.prepare() lays out the pages.
    TReportDataSet d(table.fields);
    d.rows = table.rows;
    rep.setDataSet(QStringLiteral("FRDSTR"), d);
    return rep.prepare();
}

} // namespace KeywordResolution
