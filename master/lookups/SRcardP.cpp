/*
 * Finds cards by name or by number, with one list shared by both boxes. The base search box
 * reaches query through runSearch and ac_no_srch reaches it through its own signal. Each query
 * uses one text alone, so the box typed in last decides what is listed. The scope in m_str[0] is
 * applied to both kinds of search.
 */
#include "master/lookups/SRcardP.h"

#include "core/ClassRegistry.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TOVANEL_REGISTER_FORM(TSRcardF);

TSRcardF::TSRcardF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("카드조회(SRcardF)"));
    setSearchLabel(QStringLiteral("카드명"));
    ac_no_srch = new QLineEdit(this);
    ac_no_srch->setObjectName(QStringLiteral("ac_no_srch"));
    searchRow()->addWidget(new QLabel(QStringLiteral("카드번호"), this));
    searchRow()->addWidget(ac_no_srch);
    setColumns({TGridColumn::text(QStringLiteral("ca_cdno"), QStringLiteral("카드번호"), 150),
                TGridColumn::text(QStringLiteral("ca_cdnm"), QStringLiteral("카드명"), 160),
                TGridColumn::text(QStringLiteral("ca_wjcd"), QStringLiteral("CLCD"), 60)});
    setAnswerFields({{QStringLiteral("CDNO"), QStringLiteral("ca_cdno")},
                     {QStringLiteral("CDNM"), QStringLiteral("ca_cdnm")},
                     {QStringLiteral("CLCD"), QStringLiteral("ca_wjcd")}});
    setEnterColumn(QStringLiteral("ca_cdno"));
    setSearchMode(SearchMode::NonEmpty);
    // Clearing the number box starts no query, so the last list stays.
    connect(ac_no_srch, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.trimmed().isEmpty())
            query(QStringLiteral("number"), t.trimmed());
    });
    connect(ac_no_srch, &QLineEdit::returnPressed, this, [this] { searchBoxEnter(); });
    // With no text there is no LIKE condition, so the window opens with the cards in scope,
    // ordered by name.
    query(QStringLiteral("name"), QString());
}

void TSRcardF::runSearch(const QString &text) { query(QStringLiteral("name"), text); }

// The second slot answers with a 2, not a 1, so the code cannot be built from m_slot. Other slots
// give an empty code.
QString TSRcardF::answerCode() const
{
    if (m_slot == 0)
        return QStringLiteral("VCDNO0");
    if (m_slot == 1)
        return QStringLiteral("VCDNO2");
    return {};
}

void TSRcardF::query(const QString &by, const QString &text)
{
    // The condition that is true for each row lets the later parts start with AND, whichever of
    // them are added.
    QString sql = QStringLiteral("SELECT ca_cdno, ca_cdnm, ca_wjcd FROM facardt WHERE 1 = 1");
    TBinds binds;
    if (m_str[0] != QLatin1String("9")) {
        // The voucher's division and team, written by the caller just before opening.
        const TPublicVar &pv = PublicVar();
        // The outer brackets must stay: AND binds tighter than OR, so without them the text
        // condition added below would limit only the ca_alll branch.
        sql += QStringLiteral(" AND ((ca_slbn = :p_bncd AND ca_sltm = :p_tmcd) OR (ca_gobn = :p_gobn AND ca_gotm = :p_gotm) "
                              "OR ca_alll = '*')");
        binds.push_back({QStringLiteral(":p_bncd"), pv.EmpRet[1].trimmed()});
        binds.push_back({QStringLiteral(":p_tmcd"), pv.EmpRet[2].trimmed()});
        binds.push_back({QStringLiteral(":p_gobn"), pv.EmpRet[1].trimmed()});
        binds.push_back({QStringLiteral(":p_gotm"), pv.EmpRet[2].trimmed()});
    }
    const bool number = by == QLatin1String("number");
    if (!text.isEmpty()) {
        sql += number ? QStringLiteral(" AND ca_cdno LIKE :p_ca_cdno") : QStringLiteral(" AND ca_cdnm LIKE :p_ca_cdnm");
        binds.push_back({number ? QStringLiteral(":p_ca_cdno") : QStringLiteral(":p_ca_cdnm"), containsPattern(text)});
    }
    loadList(sql + (number ? QStringLiteral(" ORDER BY ca_cdno") : QStringLiteral(" ORDER BY ca_cdnm")), binds);
}
