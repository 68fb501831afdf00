/*
 * Supplies the SQL pieces that job searches share and runs a text box that searches by filtering
 * rows already read. The free functions write over the table aliases j, a and b; the function
 * handed to the constructor turns a period condition into the whole statement, and load() runs it.
 * Typing leads to search(), where isOpen() decides between reading first and merely setting a new
 * grid filter.
 */
#include "production/reports/QuickSearch.h"

#include "core/Db.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "master/lookups/SRLookupBase.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace QuickSearch {

QString periodCondition(const TFilter &f, TBinds *binds)
{
    QString sql;
    if (f.basis == QStringLiteral("의뢰월"))
        sql = ProdMeasures::orderMonthBetween(QStringLiteral("j.ga_krno"));
    else if (f.basis == QStringLiteral("청구월"))
        sql = QStringLiteral("j.ga_cgdt BETWEEN :p_from AND :p_to");
    else if (f.basis == QStringLiteral("정산월"))
        sql = QStringLiteral("j.ga_jsdt BETWEEN :p_from AND :p_to");
    else
        return {};
    // Pushed only once a basis has matched, so text and values stay in step: an unknown basis has
    // already returned with neither.
    binds->push_back({":p_from", f.from});
    binds->push_back({":p_to", f.to});
    return QStringLiteral(" AND ") + sql;
}

QString jobSelect()
{
    // The ten characters are cut 1, 4, 2 and 3 with dashes between, so A202403001 reads
    // A-2024-03-001.
    return QStringLiteral("SUBSTRING(j.ga_krno FROM 1 FOR 1) || '-' || SUBSTRING(j.ga_krno FROM 2 FOR 4) || '-' || "
                          "SUBSTRING(j.ga_krno FROM 6 FOR 2) || '-' || SUBSTRING(j.ga_krno FROM 8 FOR 3) AS JOBNO, "
                          "j.ga_clcd AS CODE, a.ad_clnm AS CLNM, j.ga_brcd AS BRDE, b.br_brnm AS BRNM, j.ga_desc AS NEYG");
}

QString jobJoins()
{
    return QStringLiteral("LEFT JOIN client a ON a.ad_clcd = j.ga_clcd LEFT JOIN brand b ON b.br_clcd = j.ga_clcd AND b.br_brcd = j.ga_brcd");
}

LevelReport::TOutput column(const char *alias, const char *caption, int width, bool money)
{
    return {QString::fromLatin1(alias), QString::fromUtf8(caption), QString::fromUtf8(caption), width, money, money};
}

QList<LevelReport::TOutput> jobColumns()
{
    return {column("JOBNO", "JOBNO", 100), column("CODE", "CODE", 0),      column("CLNM", "광고주명", 120),
            column("BRDE", "BRDE", 0),     column("BRNM", "브랜드명", 100), column("NEYG", "건명", 220)};
}

} // namespace QuickSearch

TQuickSearchForm::TQuickSearchForm(const ProdReport::TDesc &desc, const char *searchName, const QString &searchCaption,
                                   const QString &column, std::function<QString(const QString &)> sql, QWidget *parent)
    : TProdReportForm(desc, parent), m_column(column), m_sql(std::move(sql))
{
    addLabel(QStringLiteral("구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("의뢰월"), QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("의뢰월"));
    addPeriod(QStringLiteral("년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(searchCaption);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QString::fromLatin1(searchName));
    m_search->setMinimumWidth(200);
    bar()->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) { search(text); });
    finishSetup();
    ProBTN->setText(QStringLiteral("취소"));
}

bool TQuickSearchForm::load()
{
    fillEmptyPeriod();
    if (ac_kubn->currentText().isEmpty())
        ac_kubn->setCurrentText(QStringLiteral("의뢰월"));
    QuickSearch::TFilter f{ac_kubn->currentText()};
    // The flag picks the form of both bounds, since the order month is compared differently from
    // the two dates. On false nothing has been read yet.
    if (!typedBounds(f.basis == QStringLiteral("의뢰월"), &f.from, &f.to))
        return false;
    TBinds binds;
    const QString condition = QuickSearch::periodCondition(f, &binds);
    try {
        QSqlQuery q = Db::exec(m_sql(condition), binds);
        showQuery(q);
        // Comes after showQuery(), so a read that throws is not counted.
        ++m_loads;
        return true;
    } catch (const TDbError &e) {
        // The rows stay closed; the next keystroke tries again.
        failSearch(e.message);
        return false;
    }
}

void TQuickSearchForm::search(const QString &text)
{
    if (text.isEmpty()) {
        closeResult();
        return;
    }
    if (!isOpen() && !load())
        return;
    const int col = View1->columnIndex(m_column);
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    // Built once per keystroke and copied into the lambda, which outlives this call. Typing ab
    // gives %ab% and keeps rows holding ab anywhere; a%b gives %a%b%, an a with a b somewhere
    // after it.
    const TLikeMatch match(pattern);
    View1->setFilter([col, match](const TGridView &v, int record) { return match(v.value(record, col).toString()); });
}

void TQuickSearchForm::ProBTNClick()
{
    {
        // An unblocked clear() would emit textChanged and run search(), so closeResult() is called
        // directly below. The inner scope ends the block before the focus moves.
        const QSignalBlocker quiet(m_search);
        m_search->clear();
    }
    ac_kubn->setFocus();
    closeResult();
}
