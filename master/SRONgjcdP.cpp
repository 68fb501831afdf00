/*
 * Lists the me502t rows for the code in the top box, narrowed by a name search. The constructor
 * fills that box from m_str[0] and loads the first list; each later search reads the code from the
 * box again. Enter in the code box goes through eventFilter to codeEnter, which fetches the name
 * or opens TSRclcdF, and ReceiveMsg writes a VCLCD0 answer into both boxes.
 */
#include "master/SRONgjcdP.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/grid/Grid.h"
#include "master/SRclcdP.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TSRONgjcdF);

TSRONgjcdF::TSRONgjcdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("계정코드조회(SRONgjcdF)"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("매체사"), this));
    edMscd = new QLineEdit(this);
    edMscd->setMaxLength(5);
    edMscd->setFixedWidth(70);
    edMsnm = new QLineEdit(this);
    edMsnm->setReadOnly(true);
    row->addWidget(edMscd);
    row->addWidget(edMsnm, 1);
    mainLayout()->insertLayout(0, row);
    // Must come before the runSearch that ends the constructor, since that reads the code from
    // this box. The five-character limit also cuts text set from code: "1234567" would stay as
    // "12345".
    edMscd->setText(m_str[0]);
    edMscd->installEventFilter(this);

    setSearchLabel(QStringLiteral("광고주명"));
    setColumns({TGridColumn::text(QStringLiteral("in_gjcd"), QStringLiteral("계정코드"), 110),
                TGridColumn::text(QStringLiteral("in_clcd"), QStringLiteral("CLCD"), 60),
                TGridColumn::text(QStringLiteral("in_clnm"), QStringLiteral("광고주명"), 200),
                TGridColumn::text(QStringLiteral("in_jigb"), QStringLiteral("결제"), 50)});
    setAnswerKey(QStringLiteral("GJCD"), 1);
    setAnswerFields({{QStringLiteral("GJCD"), QStringLiteral("in_gjcd")}, {QStringLiteral("GJNM"), QStringLiteral("in_clnm")}});
    setEnterColumn(QStringLiteral("in_clnm"));
    setSearchMode(SearchMode::NonEmpty);
    hideCloseButton();
    setInitialFocus(edMscd);
    runSearch(QString());
}

void TSRONgjcdF::runSearch(const QString &text)
{
    TNameSearch s;
    s.fields = QStringLiteral("in_gjcd, in_clcd, in_clnm, in_jigb");
    s.from = QStringLiteral("me502t");
    s.where = QStringLiteral("in_mscd = :p_in_mscd");
    s.binds = {{QStringLiteral(":p_in_mscd"), edMscd->text().trimmed()}};
    s.nameExpr = QStringLiteral("in_clnm");
    s.nameParam = QStringLiteral(":p_in_clnm");
    s.order = QStringLiteral(" ORDER BY in_gjcd");
    s.tables = {QStringLiteral("me502t")};
    searchNames(s, text);
}

void TSRONgjcdF::codeEnter()
{
    // Trimming comes before the test, so a box holding only spaces counts as empty and opens the
    // lookup.
    const QString code = edMscd->text().trimmed();
    if (!code.isEmpty())
        edMsnm->setText(TPublicFUNC::Get_clnm(code));
    else
        TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), 0, QStringLiteral("B"));
    if (!edMsnm->text().isEmpty())
        searchBox()->setFocus();
    // The list depends on the code as well as the name, so it is loaded again with whatever the
    // search box already holds.
    runSearch(searchBox()->text());
}

void TSRONgjcdF::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == u"VCLCD0") {
        edMscd->setText(params.Values(QStringLiteral("CLCD")));
        edMsnm->setText(params.Values(QStringLiteral("CLNM")));
    }
}

bool TSRONgjcdF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edMscd && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            codeEnter();
            // Stops the key press here, so the line edit does not handle it too.
            return true;
        }
    }
    return TSRLookupF::eventFilter(watched, event);
}
