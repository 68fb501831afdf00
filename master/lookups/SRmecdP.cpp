/*
 * Searches media by name within a kind, joined to the client record of the media company. The kind
 * box first comes from m_raw[0] and can then be changed by the user. Typed text reaches query
 * through runSearch, while ckView calls it without text to list the whole kind. The chosen row
 * answers with the medium and also with details of its company, some of them kept in hidden
 * columns.
 */
#include "master/lookups/SRmecdP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TSRmecdF);

TSRmecdF::TSRmecdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("매체조회(SRmecdF)"));
    auto *kinds = new QHBoxLayout;
    ckAll = new QCheckBox(QStringLiteral("전체"), this);
    ckNet = new QCheckBox(QStringLiteral("인터넷"), this);
    ckOut = new QCheckBox(QStringLiteral("옥외"), this);
    ckPrint = new QCheckBox(QStringLiteral("인쇄"), this);
    ckCatv = new QCheckBox(QStringLiteral("CATV"), this);
    ckTv = new QCheckBox(QStringLiteral("TV/Radio"), this);
    ckView = new QCheckBox(QStringLiteral("보기"), this);
    for (QCheckBox *b : {ckAll, ckNet, ckOut, ckPrint, ckCatv, ckTv})
        kinds->addWidget(b);
    kinds->addStretch(1);
    kinds->addWidget(ckView);
    mainLayout()->insertLayout(0, kinds);
    // Grouped before the start box is ticked, so that one of the six stands for the kind from the
    // beginning.
    makeExclusive({ckAll, ckNet, ckOut, ckPrint, ckCatv, ckTv});
    // The kind digit is compared as passed; only these digits pick a box of their own.
    const QString kind = m_raw[0];
    if (kind == u"1")
        ckTv->setChecked(true);
    else if (kind == u"3")
        ckCatv->setChecked(true);
    else if (kind == u"4")
        ckPrint->setChecked(true);
    else if (kind == u"6")
        ckNet->setChecked(true);
    else if (kind == u"7")
        ckOut->setChecked(true);
    else
        ckAll->setChecked(true);
    // Only ticking loads the list; unticking keeps what is shown. The query reads the kind boxes
    // at that moment, so changing the kind afterwards does not reload through this handler.
    connect(ckView, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            query(nullptr);
    });

    setSearchLabel(QStringLiteral("매체명"));
    TGridColumn mscd = TGridColumn::text(QStringLiteral("mc_mscd"), QStringLiteral("매체사코드"));
    TGridColumn segm = TGridColumn::text(QStringLiteral("ad_segm"), QStringLiteral("과세구분"));
    TGridColumn juso = TGridColumn::text(QStringLiteral("juso"), QStringLiteral("주소"));
    TGridColumn name = TGridColumn::text(QStringLiteral("ad_name"), QStringLiteral("대표자"));
    // Hidden from the user but part of the row, because the answer fields below take MSCD, SEGM,
    // JUSO and NAME from these columns.
    for (TGridColumn *c : {&mscd, &segm, &juso, &name})
        c->visible = false;
    setColumns({TGridColumn::text(QStringLiteral("mc_mecd"), QStringLiteral("CODE"), 60),
                TGridColumn::text(QStringLiteral("mc_menm"), QStringLiteral("매체명"), 170),
                TGridColumn::text(QStringLiteral("ad_clnm"), QStringLiteral("매체사명"), 150),
                TGridColumn::text(QStringLiteral("ad_saup"), QStringLiteral("사업자번호"), 110), mscd, segm, juso, name});
    // The field names on the left are what the receiver looks up in the answer; those on the right
    // must match column names of the grid.
    setAnswerKey(QStringLiteral("MECD"), 2);
    setAnswerFields({{QStringLiteral("MECD"), QStringLiteral("mc_mecd")},
                     {QStringLiteral("MENM"), QStringLiteral("mc_menm")},
                     {QStringLiteral("NAME"), QStringLiteral("ad_name")},
                     {QStringLiteral("MSCD"), QStringLiteral("mc_mscd")},
                     {QStringLiteral("MSNM"), QStringLiteral("ad_clnm")},
                     {QStringLiteral("SAUP"), QStringLiteral("ad_saup")},
                     {QStringLiteral("SEGM"), QStringLiteral("ad_segm")},
                     {QStringLiteral("JUSO"), QStringLiteral("juso")}});
    setEnterColumn(QStringLiteral("mc_menm"));
    setSearchMode(SearchMode::NonEmpty);
}

// With an empty list there is no first record to focus, so that step is skipped, but focusListAt
// is still called.
void TSRmecdF::searchBoxEnter()
{
    // Always into the list, on its first row.
    if (grid()->recordCount() > 0)
        grid()->setFocusedRecord(grid()->recordAt(0));
    focusListAt(QStringLiteral("mc_menm"));
}

void TSRmecdF::runSearch(const QString &text) { query(&text); }

// A null text stands for no name condition. The kind and status conditions are built first and
// apply to both ways of loading.
void TSRmecdF::query(const QString *text)
{
    TNameSearch s;
    // Each address part is guarded on its own, because joining a null with || would make the whole
    // address null. A medium without a client record therefore gets a single blank as juso.
    s.fields = QStringLiteral("m.mc_mecd, m.mc_menm, c.ad_clnm, c.ad_saup, m.mc_mscd, c.ad_segm, "
                              "COALESCE(c.ad_juso1, '') || ' ' || COALESCE(c.ad_juso2, '') AS juso, c.ad_name");
    // The left join keeps a medium whose company code has no client record; its company fields are
    // then null.
    s.from = QStringLiteral("me010t m LEFT JOIN client c ON c.ad_clcd = m.mc_mscd");
    // A null status is turned into an empty text, so such media stay in the list; only those
    // marked '*' are left out.
    QString sql = QStringLiteral("COALESCE(m.mc_stat, '') <> '*'");
    // The first character of the code gives the kind, and two boxes cover two digits each: ckTv
    // takes 1 and 2, ckPrint takes 4 and 5. A code starting with 5 is thus listed under ckPrint.
    // With ckAll no branch applies and no digit is excluded.
    if (ckTv->isChecked())
        sql += QStringLiteral(" AND SUBSTRING(m.mc_mecd FROM 1 FOR 1) IN ('1', '2')");
    else if (ckCatv->isChecked())
        sql += QStringLiteral(" AND SUBSTRING(m.mc_mecd FROM 1 FOR 1) = '3'");
    else if (ckPrint->isChecked())
        sql += QStringLiteral(" AND SUBSTRING(m.mc_mecd FROM 1 FOR 1) IN ('4', '5')");
    else if (ckNet->isChecked())
        sql += QStringLiteral(" AND SUBSTRING(m.mc_mecd FROM 1 FOR 1) = '6'");
    else if (ckOut->isChecked())
        sql += QStringLiteral(" AND SUBSTRING(m.mc_mecd FROM 1 FOR 1) = '7'");
    s.where = sql;
    s.order = QStringLiteral(" ORDER BY m.mc_mecd");
    s.tables = {QStringLiteral("me010t"), QStringLiteral("client")};
    // Blanks are ignored on both sides: "K B S" finds "KBS" and the other way round.
    s.nameExpr = QStringLiteral("UPPER(REPLACE(m.mc_menm, ' ', ''))");
    s.nameParam = QStringLiteral(":p_mc_menm");
    // The typed text gets the same treatment as the name expression: "k b s" becomes "KBS". Text
    // made of blanks alone reaches searchNames empty.
    if (text)
        searchNames(s, QString(*text).remove(QLatin1Char(' ')).toUpper());
    else
        loadList(QStringLiteral("SELECT ") + s.fields + QStringLiteral(" FROM ") + s.from + QStringLiteral(" WHERE ") +
                     s.where + s.order,
                 {});
}
