/*
 * Searches clients by name within a kind chosen by the caller or by the boxes at the top. m_str[0]
 * sets the title and the first ticked box; after that the boxes alone decide. Both typed text and
 * the ckView box end in query, which builds the condition, loads the list and then masks long
 * registration numbers in the grid.
 */
#include "master/lookups/SRclcdP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TSRclcdF);

TSRclcdF::TSRclcdF(QWidget *parent) : TSRLookupF(parent)
{
    const QString kind = m_str[0];
    QString title = QStringLiteral("   ");
    if (kind == u"A")
        title = QStringLiteral("광고주");
    else if (kind == u"B")
        title = QStringLiteral("매체사");
    else if (kind == u"C")
        title = QStringLiteral("외주처");
    else if (kind == u"D")
        title = QStringLiteral("개인");
    else if (kind == u"E")
        title = QStringLiteral("은행");
    else if (kind == u"V")
        title = QStringLiteral("대행사");
    setWindowTitle(QStringLiteral("거래처(") + title + QStringLiteral(")조회(SrclcdF)"));

    auto *kinds = new QHBoxLayout;
    ckA = new QCheckBox(QStringLiteral("광고주"), this);
    ckC = new QCheckBox(QStringLiteral("제작거래처"), this);
    ckB = new QCheckBox(QStringLiteral("매체사"), this);
    ckAll = new QCheckBox(QStringLiteral("전체"), this);
    ckView = new QCheckBox(QStringLiteral("보기"), this);
    for (QCheckBox *b : {ckA, ckC, ckB, ckAll})
        kinds->addWidget(b);
    kinds->addStretch(1);
    kinds->addWidget(ckView);
    mainLayout()->insertLayout(0, kinds);
    // Grouped before the first box is ticked below, so the start state already follows the
    // exclusive rule.
    makeExclusive({ckA, ckC, ckB, ckAll});
    // Only A, B and C have a box. A kind such as "E" gets its own title but ticks ckAll, so the
    // list is not limited to a code letter.
    if (kind == u"A")
        ckA->setChecked(true);
    else if (kind == u"B")
        ckB->setChecked(true);
    else if (kind == u"C")
        ckC->setChecked(true);
    else
        ckAll->setChecked(true);
    // Ticking lists the chosen kind without a name condition; unticking leaves the list as it is.
    connect(ckView, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            query(nullptr);
    });

    setSearchLabel(QStringLiteral("거래처명"));
    setColumns({TGridColumn::text(QStringLiteral("ad_clcd"), QStringLiteral("CODE"), 60),
                TGridColumn::text(QStringLiteral("ad_clnm"), QStringLiteral("거래처명"), 240),
                TGridColumn::text(QStringLiteral("ad_saup"), QStringLiteral("사업자번호"), 120)});
    setAnswerKey(QStringLiteral("CLCD"), 7);
    setAnswerFields({{QStringLiteral("CLCD"), QStringLiteral("ad_clcd")}, {QStringLiteral("CLNM"), QStringLiteral("ad_clnm")}});
    setEnterColumn(QStringLiteral("ad_clnm"));
    setSearchMode(SearchMode::NonEmpty);
}

// Keeps characters 3 to 8 and the length: "123456-1234567" becomes "**3456-1******". Other lengths
// come back unchanged, and masking a masked value gives the same text.
QString TSRclcdF::maskedSaup(const QString &saup)
{
    if (saup.size() != 14)
        return saup;
    return QStringLiteral("**") + saup.mid(2, 6) + QStringLiteral("******");
}

void TSRclcdF::searchTextChanged(const QString &text)
{
    // With no kind ticked the query is unlimited, so ckAll is ticked to show that before the base
    // class handles the text.
    if (!ckA->isChecked() && !ckC->isChecked() && !ckB->isChecked())
        ckAll->setChecked(true);
    TSRLookupF::searchTextChanged(text);
}

void TSRclcdF::runSearch(const QString &text) { query(&text); }

// A null text means no name condition at all and loads directly; a non-null one, even if empty,
// goes through searchNames.
void TSRclcdF::query(const QString *text)
{
    TNameSearch s;
    s.fields = QStringLiteral("ad_clcd, ad_clnm, ad_saup");
    s.from = QStringLiteral("client");
    // COALESCE is needed because a null compared with '*' is not true in SQL, and clients without
    // a status would drop out.
    s.where = QStringLiteral("COALESCE(ad_stat, '') <> '*'");
    if (ckA->isChecked())
        s.where += QStringLiteral(" AND ad_clcd STARTING WITH 'A'");
    else if (ckC->isChecked())
        s.where += QStringLiteral(" AND (ad_clcd STARTING WITH 'C' OR ad_clcd STARTING WITH 'D')");
    else if (ckB->isChecked())
        s.where += QStringLiteral(" AND ad_clcd STARTING WITH 'B'");
    s.nameExpr = QStringLiteral("UPPER(ad_clnm)");
    s.nameParam = QStringLiteral(":p_ad_clnm");
    s.order = QStringLiteral(" ORDER BY ad_clnm, ad_clcd"); // the code settles equal names
    s.tables = {QStringLiteral("client")};
    if (text) // typed "%" and "_" act as wildcards of the match, as the users know it
        searchNames(s, text->toUpper());
    else
        loadList(QStringLiteral("SELECT ") + s.fields + QStringLiteral(" FROM client WHERE ") + s.where + s.order, {});
    TGridView *g = grid();
    const int col = g->columnIndex(QStringLiteral("ad_saup"));
    // Runs after either way of loading, since each brings the numbers unmasked from the table.
    // Only the grid cells change.
    for (int r = 0; r < g->rowCount(); ++r) {
        const QString s = g->value(r, col).toString();
        if (s.size() == 14)
            g->setValue(r, col, maskedSaup(s));
    }
}
