/*
 * Lists the contacts of one client, or of all clients when the code box is blank, and leaves the
 * chosen one in shared result slots. Typed text and the button go through runSearch to query,
 * which reads the client code from edClcd each time. Enter in that box goes to codeEnter, which
 * fetches the client name or opens the client look-up; its reply comes back through ReceiveMsg. On
 * a choice, deliverAnswer copies the focused row into TeamRet.
 */
#include "master/lookups/SRchargeP.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "master/lookups/SRclcdP.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TSRchargeF);

TSRchargeF::TSRchargeF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("거래처담당자조회(SRchargeF)"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("거래처"), this));
    edClcd = new QLineEdit(this);
    edClcd->setMaxLength(5);
    edClcd->setFixedWidth(70);
    edClnm = new QLineEdit(this);
    row->addWidget(edClcd);
    row->addWidget(edClnm, 1);
    // Inserted at 0 and then at 1, so the client row stands on top, the note under it and the base
    // class's own rows below.
    mainLayout()->insertLayout(0, row);
    mainLayout()->insertWidget(1, new QLabel(QStringLiteral("※ 거래처가 없으면 전체를 조회 합니다"), this));
    btnSearch = new QPushButton(QStringLiteral("조회"), this);
    btnSearch->setAutoDefault(false);
    searchRow()->addWidget(btnSearch);
    // Must be set before the query at the end of the constructor, which takes its client condition
    // from this box.
    edClcd->setText(m_str[0]);
    edClnm->setText(m_str[1]);
    edClcd->installEventFilter(this);
    edClnm->installEventFilter(this);

    setSearchLabel(QStringLiteral("담당자"));
    TGridColumn hidden[] = {TGridColumn::text(QStringLiteral("jg_clcd"), QStringLiteral("거래처코드")),
                            TGridColumn::text(QStringLiteral("jg_ilno"), QStringLiteral("순번")),
                            TGridColumn::text(QStringLiteral("jg_hand"), QStringLiteral("휴대폰")),
                            TGridColumn::text(QStringLiteral("jg_faxx"), QStringLiteral("팩스")),
                            TGridColumn::text(QStringLiteral("jg_male"), QStringLiteral("메일"))};
    QList<TGridColumn> cols = {TGridColumn::text(QStringLiteral("ad_clnm"), QStringLiteral("거래처"), 150),
                               TGridColumn::text(QStringLiteral("jg_bunm"), QStringLiteral("부서명"), 110),
                               TGridColumn::text(QStringLiteral("jg_name"), QStringLiteral("담당자"), 90),
                               TGridColumn::text(QStringLiteral("jg_phon"), QStringLiteral("전화번호"), 110)};
    // Hidden columns still hold their values in the grid; deliverAnswer reads mobile, fax and mail
    // from there.
    for (TGridColumn &c : hidden) {
        c.visible = false;
        cols.append(c);
    }
    setColumns(cols);
    setEnterColumn(QStringLiteral("jg_name"));
    setSearchMode(SearchMode::NonEmpty);
    connect(btnSearch, &QPushButton::clicked, this, [this] { runSearch(searchBox()->text()); });
    // Without a client code the user starts at the code box, otherwise at the contact name.
    setInitialFocus(m_str[0].isEmpty() ? static_cast<QWidget *>(edClcd) : searchBox());
    // The name part of the call is matched as passed, without case folding.
    query(m_str[2], false);
}

void TSRchargeF::runSearch(const QString &text) { query(text, true); }

// A blank client code or name drops its condition. With foldCase, "kim" is bound as "KIM" against
// UPPER(c.jg_name), so "Kim" is found; without it the letters are compared as given.
void TSRchargeF::query(const QString &name, bool foldCase)
{
    QString sql = QStringLiteral("SELECT c.jg_clcd, c.jg_ilno, cl.ad_clnm, c.jg_bunm, c.jg_name, c.jg_phon, c.jg_hand, "
                                 "c.jg_faxx, c.jg_male FROM tr095t c LEFT JOIN client cl ON cl.ad_clcd = c.jg_clcd WHERE 1 = 1");
    TBinds binds;
    const QString clcd = edClcd->text().trimmed();
    if (!clcd.isEmpty()) {
        sql += QStringLiteral(" AND c.jg_clcd = :p_jg_clcd");
        binds.push_back({QStringLiteral(":p_jg_clcd"), clcd});
    }
    if (!name.isEmpty()) {
        sql += foldCase ? QStringLiteral(" AND UPPER(c.jg_name) LIKE :p_jg_name") : QStringLiteral(" AND c.jg_name LIKE :p_jg_name");
        binds.push_back({QStringLiteral(":p_jg_name"), containsPattern(foldCase ? name.toUpper() : name)});
    }
    loadList(sql + QStringLiteral(" ORDER BY c.jg_clcd, c.jg_name"), binds);
}

// The blank case asks for slot 0, which is why ReceiveMsg waits for "VCLCD0". The focus moves on
// only if the name box holds text at that moment, so after an unknown code that yields no name it
// stays where it is.
void TSRchargeF::codeEnter()
{
    const QString code = edClcd->text().trimmed();
    if (!code.isEmpty())
        edClnm->setText(TPublicFUNC::Get_clnm(code));
    else
        TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), 0, QStringLiteral("A"));
    if (!edClnm->text().isEmpty())
        btnSearch->setFocus();
}

void TSRchargeF::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == u"VCLCD0") {
        edClcd->setText(params.Values(QStringLiteral("CLCD")));
        edClnm->setText(params.Values(QStringLiteral("CLNM")));
    }
}

// The order of fields fixes the slots: fields[0], jg_bunm, goes to TeamRet[1] and fields[5],
// jg_male, to TeamRet[6]. TeamRet[0] is left alone. The slots are shared, so a caller must read
// them before something else writes there.
void TSRchargeF::deliverAnswer()
{
    TPublicVar &v = PublicVar();
    const char *const fields[] = {"jg_bunm", "jg_name", "jg_phon", "jg_hand", "jg_faxx", "jg_male"};
    const int record = grid()->focusedRecord();
    for (int i = 0; i < 6; ++i)
        v.TeamRet[i + 1] = grid()->value(record, QString::fromLatin1(fields[i])).toString();
    Params.Clear();
}

bool TSRchargeF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edClcd && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            codeEnter();
            // The key is consumed here, so the base class does not act on the same Enter.
            return true;
        }
    }
    if ((watched == edClcd || watched == edClnm) && event->type() == QEvent::FocusIn)
        THelp::HangulOnEnter(static_cast<QWidget *>(watched));
    return TSRLookupF::eventFilter(watched, event);
}
