/*
 * Lists the me503t rows under one code, narrowed by a search on in_sbnm. The code box is the only
 * place the current code is kept: the constructor, the user and ReceiveMsg write it, and runSearch
 * and codeEnter read it. Enter in that box runs codeEnter, which shows the name for a typed code
 * or opens TSRmecdF for an empty one.
 */
#include "master/SRONmesbcdP.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/PublicFuncMedia.h"
#include "core/grid/Grid.h"
#include "master/SRmecdP.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TSRONmesbcdF);

TSRONmesbcdF::TSRONmesbcdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("SRONmesbcdF"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("매체명"), this));
    edMecd = new QLineEdit(this);
    edMecd->setMaxLength(5);
    edMecd->setFixedWidth(70);
    edMenm = new QLineEdit(this);
    edMenm->setReadOnly(true);
    row->addWidget(edMecd);
    row->addWidget(edMenm, 1);
    // Index 0 puts the code row above whatever the base class has already laid out.
    mainLayout()->insertLayout(0, row);
    edMecd->setText(m_str[0]);
    edMecd->installEventFilter(this);

    setSearchLabel(QStringLiteral("매체상세"));
    setColumns({TGridColumn::text(QStringLiteral("in_mecd"), QStringLiteral("매체코드"), 70),
                TGridColumn::text(QStringLiteral("in_sbcd"), QStringLiteral("상세코드"), 90),
                TGridColumn::text(QStringLiteral("in_sbnm"), QStringLiteral("코드명"), 220)});
    setAnswerKey(QStringLiteral("SBCD"), 1);
    setAnswerFields({{QStringLiteral("SBCD"), QStringLiteral("in_sbcd")}, {QStringLiteral("SBNM"), QStringLiteral("in_sbnm")}});
    setEnterColumn(QStringLiteral("in_sbnm"));
    setSearchMode(SearchMode::NonEmpty);
    hideCloseButton();
    setInitialFocus(edMecd);
    // Runs last because it needs the code box filled; a call from this constructor reaches this
    // class's own runSearch.
    runSearch(QString());
}

void TSRONmesbcdF::runSearch(const QString &text)
{
    TNameSearch s;
    s.fields = QStringLiteral("in_mecd, in_sbcd, in_sbnm");
    s.from = QStringLiteral("me503t");
    s.where = QStringLiteral("in_mecd = :p_in_mecd");
    // The code is trimmed and bound as a value, so " A1 " searches for "A1" and quotes in it
    // cannot alter the SQL.
    s.binds = {{QStringLiteral(":p_in_mecd"), edMecd->text().trimmed()}};
    s.nameExpr = QStringLiteral("in_sbnm");
    s.nameParam = QStringLiteral(":p_in_sbnm");
    s.order = QStringLiteral(" ORDER BY in_sbcd");
    s.tables = {QStringLiteral("me503t")};
    searchNames(s, text);
}

void TSRONmesbcdF::codeEnter()
{
    const QString code = edMecd->text().trimmed();
    if (!code.isEmpty())
        edMenm->setText(TMedia::Get_menm(code));
    else
        TLoad::GetObj().MDForm(formClassOf<TSRmecdF>(), className(), 0, QStringLiteral("6"));
    // Focus moves on to the search box once a name is shown; without one it is not moved, so the
    // code can be corrected.
    if (!edMenm->text().isEmpty())
        searchBox()->setFocus();
}

void TSRONmesbcdF::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == u"VMECD0") {
        edMecd->setText(params.Values(QStringLiteral("MECD")));
        edMenm->setText(params.Values(QStringLiteral("MENM")));
    }
}

bool TSRONmesbcdF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edMecd && event->type() == QEvent::KeyPress) {
        // The cast is valid only because the event type was tested first. Key_Return is the main
        // key and Key_Enter the one on the keypad.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            codeEnter();
            return true;
        }
    }
    return TSRLookupF::eventFilter(watched, event);
}
