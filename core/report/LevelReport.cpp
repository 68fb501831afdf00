#include "core/report/LevelReport.h"

#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QSqlRecord>

namespace LevelReport {

namespace {

QString part(const TQuery &q, const TLevel &level, int n, TBinds *binds)
{
    QStringList items, groupBy;
    for (const TColumn &c : q.columns) {
        QString expr;
        if (level.detail) {
            expr = c.detail;
        } else if (level.fixed.contains(c.alias)) {
            expr = level.fixed.value(c.alias);
        } else if (level.grouped.contains(c.alias)) {
            expr = c.detail;
            groupBy << c.detail;
        } else if (!c.total.isEmpty()) {
            expr = c.total;
        } else {
            expr = QStringLiteral("' '");
        }
        if (level.groupedHidden.contains(c.alias))
            groupBy << c.detail;
        items << expr + QStringLiteral(" AS ") + c.alias;
    }
    // A literal is CHAR, which the driver hands back padded to the UTF8 byte length.
    if (!q.levelAlias.isEmpty())
        items << QStringLiteral("CAST('%1' AS VARCHAR(10)) AS ").arg(level.code) + q.levelAlias;
    QStringList where;
    const QString number = QString::number(n);
    for (const TCondition &cond : q.conditions) {
        if (cond.detailOnly && !level.detail)
            continue;
        QString s = cond.sql;
        where << s.replace(QStringLiteral("%1"), number);
        for (const auto &[name, value] : cond.binds)
            binds->push_back({name + number, value});
    }
    QString text = QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + q.source;
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!groupBy.isEmpty())
        text += QStringLiteral(" GROUP BY ") + groupBy.join(QStringLiteral(", "));
    return text;
}

} // namespace

QString sql(const TQuery &query, TBinds *binds)
{
    QStringList parts;
    int n = 0;
    for (const TLevel &level : query.levels)
        parts << part(query, level, ++n, binds);
    QString text = QStringLiteral("SELECT ") + query.select.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
                   parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") u");
    if (!query.joins.isEmpty())
        text += QLatin1Char(' ') + query.joins.join(QLatin1Char(' '));
    if (!query.order.isEmpty())
        text += QStringLiteral(" ORDER BY ") + query.order.join(QStringLiteral(", "));
    return text;
}

int TTable::field(const QString &alias) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(alias, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TTable::value(int row, const QString &alias) const
{
    const int f = field(alias);
    if (row < 0 || row >= rowCount() || f < 0 || f >= rows[size_t(row)].size())
        return {};
    return rows[size_t(row)].at(f);
}

TTable run(const QString &sql, const TBinds &binds, const QStringList &money)
{
    QSqlQuery q = Db::exec(sql, binds);
    TTable t;
    const QSqlRecord rec = q.record();
    std::vector<bool> isMoney;
    for (int i = 0; i < rec.count(); ++i) {
        t.fields << rec.fieldName(i);
        isMoney.push_back(money.contains(rec.fieldName(i), Qt::CaseInsensitive));
    }
    const int n = rec.count();
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            if (isMoney[size_t(i)])
                row << (v.isNull() ? QVariant() : QVariant(v.toDouble()));
            else
                row << (v.isNull() ? QVariant() : QVariant(v.toString()));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

QList<TGridColumn> gridColumns(const TLayout &layout)
{
    QList<TGridColumn> cols;
    for (const TOutput &o : layout.columns) {
        const QString caption = o.caption.isEmpty() ? o.name : o.caption;
        TGridColumn c = !o.format.isEmpty() ? TGridColumn::number(o.alias, caption, o.format, o.width ? o.width : 70)
                        : o.money ? TGridColumn::number(o.alias, caption, QStringLiteral("###,###"), o.width ? o.width : 100)
                                : TGridColumn::text(o.alias, caption, o.width ? o.width : 40);
        c.visible = o.width > 0;
        if (o.footer) {
            c.footer = TGridSummary::Sum;
            c.footerFormat = QStringLiteral("###,###");
        }
        cols << c;
    }
    return cols;
}

TColumn column(const char *alias, const QString &detail, const QString &total)
{
    return {QString::fromLatin1(alias), detail, total};
}

QString sum(const char *column) { return QStringLiteral("SUM(%1)").arg(QLatin1String(column)); }

QString styleOf(const TLayout &layout, const QString &code)
{
    if (layout.sameColour.contains(code))
        return QStringLiteral("sumColor1");
    const int i = layout.colourCodes.indexOf(code);
    return i < 0 || i > 2 ? QString() : QStringLiteral("sumColor%1").arg(i + 1);
}

void showInGrid(TGridView *view, const TTable &table, const TLayout &layout)
{
    std::vector<int> source;
    for (int c = 0; c < view->columnCount(); ++c)
        source.push_back(table.field(view->column(c).field));
    std::vector<TGridRow> rows;
    rows.reserve(table.rows.size());
    for (const QVariantList &r : table.rows) {
        TGridRow g;
        g.reserve(int(source.size()));
        for (int f : source)
            g << (f >= 0 && f < r.size() ? r.at(f) : QVariant());
        rows.push_back(std::move(g));
    }
    view->beginUpdate();
    view->clear();
    view->setRows(std::move(rows));
    for (int r = 0; r < table.rowCount(); ++r) {
        const QString code = table.value(r, layout.levelAlias).toString();
        view->setRowStyle(r, styleOf(layout, code));
        // The footer adds up the detail rows alone; the total rows already hold their sums.
        view->setSummarySkip(r, code != layout.detailCode);
    }
    view->endUpdate();
}

TReportDataSet dataSet(const TTable &table, const TLayout &layout)
{
    QStringList names;
    for (const QString &f : table.fields) {
        QString name = f;
        for (const TOutput &o : layout.columns)
            if (o.alias.compare(f, Qt::CaseInsensitive) == 0 && !o.name.isEmpty()) {
                name = o.name;
                break;
            }
        names << name;
    }
    TReportDataSet d(names);
    d.rows = table.rows;
    return d;
}

void buildList(TReport &report, const TListDesign &design)
{
    report.clear();
    report.name = design.name;
    TReportPage *page = report.addPage(QStringLiteral("Page1"));
    page->orientation = QPageLayout::Landscape;
    page->marginLeft = 10;
    page->marginRight = 10;
    page->marginBottom = 10;
    page->marginTop = 15;
    const double width = page->printableWidth();
    const QColor yellow(0xFF, 0xFF, 0xE1);

    auto plain = [](TMemoView *m, double size, bool bold = false) {
        m->fontName = QStringLiteral("굴림");
        m->fontSize = size;
        m->bold = bold;
        m->vAlign = Qt::AlignVCenter;
        m->wordWrap = false;
        return m;
    };
    TReportBand *title = page->addBand(TBandType::Title, 74, QStringLiteral("ReportTitle1"));
    plain(title->addMemo(QStringLiteral("FR_mark"), 0, 0, 90, 22, design.mark), 10, true)->allowExpressions = false;
    plain(title->addMemo(QStringLiteral("FR_kubn"), 90, 0, 300, 22), 9)->allowExpressions = false;
    TMemoView *t = plain(title->addMemo(QStringLiteral("FR_title"), 0, 22, width, 30), 16, true);
    t->hAlign = Qt::AlignHCenter;
    t->allowExpressions = false;
    TMemoView *sub = plain(title->addMemo(QStringLiteral("FR_titleSub"), 0, 52, width, 20), 9);
    sub->hAlign = Qt::AlignHCenter;
    sub->allowExpressions = false;
    plain(title->addMemo(QStringLiteral("FR_date"), width - 200, 52, 200, 20, QStringLiteral("출력일: [Date]   (단위:원)")), 9)->hAlign =
        Qt::AlignRight;

    double total = 0;
    for (const TPrinted &p : design.columns)
        total += p.width > 0 ? p.width : 80;
    TReportBand *head = page->addBand(TBandType::PageHeader, 22, QStringLiteral("PageHeader1"));
    TReportBand *data = page->addBand(TBandType::MasterData, 18, QStringLiteral("MasterData1"));
    data->dataSet = QStringLiteral("FRDSTR");
    TBandRule rule;
    rule.expression = QStringLiteral("FRDSTR.\"%1\"").arg(design.levelName);
    rule.values = QStringList{design.detailCode};
    rule.negate = true;
    rule.fill = yellow;
    data->rules.push_back(rule);
    double left = 0;
    int i = 0;
    for (const TPrinted &p : design.columns) {
        const double w = (p.width > 0 ? p.width : 80) * width / total;
        TMemoView *h = plain(head->addMemo(QStringLiteral("FH_%1").arg(i), left, 0, w, 22, p.caption), 9, true);
        h->hAlign = Qt::AlignHCenter;
        h->fill = yellow;
        h->frame.setAll(true);
        h->allowExpressions = false;
        const QString text = p.name.contains(QLatin1Char('[')) ? p.name : QStringLiteral("[FRDSTR.\"%1\"]").arg(p.name);
        TMemoView *d = plain(data->addMemo(QStringLiteral("FD_%1").arg(i), left, 0, w, 18, text), 8);
        d->frame.setAll(true);
        if (design.money.contains(p.name)) {
            d->hAlign = Qt::AlignRight;
            d->displayFormat = QStringLiteral("###,### ");
        }
        left += w;
        ++i;
    }
    TReportBand *foot = page->addBand(TBandType::PageFooter, 28, QStringLiteral("PageFooter1"));
    foot->addPicture(QStringLiteral("FR_logo"), width / 2 - 60, 2, 120, 24);
    plain(foot->addMemo(QStringLiteral("FR_page"), width - 200, 4, 200, 20, QStringLiteral("Page [Page#] / [TotalPages#]")), 8)->hAlign =
        Qt::AlignRight;
}

QString periodSubtitle(const QString &styy, const QString &stmm, const QString &enyy, const QString &enmm)
{
    return QStringLiteral("(조회월: ") + styy + QLatin1Char('.') + stmm + QLatin1Char('-') + enyy + QLatin1Char('.') + enmm +
           QLatin1Char(')');
}

} // namespace LevelReport
