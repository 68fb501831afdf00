/*
 * Finds free codes by subtraction: the used numbers of a kind are read once, and each number of
 * the chosen range that is not among them is listed. find() does this when the button is clicked
 * and remembers the kind in m_kind. A double click then runs the base class's answer(), which
 * calls fillAnswer() to join that kind with the chosen number. The base's own text search is
 * switched off.
 */
#include "master/lookups/SR301P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TSR301F);

TSR301F::TSR301F(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("거래처빈코드찾기(SR301F)"));
    searchBox()->hide();
    auto *group = new QGroupBox(QStringLiteral("조회정보"), this);
    auto *g = new QHBoxLayout(group);
    g->addWidget(new QLabel(QStringLiteral("구분"), group));
    cbKind = new QComboBox(group);
    cbKind->setEditable(true);
    cbKind->setMaxVisibleItems(20);
    cbKind->addItems({QStringLiteral("A.광고주"), QStringLiteral("B.매체사"), QStringLiteral("C.거래처"), QStringLiteral("D.개인"),
                      QString(), QStringLiteral("1.TV"), QStringLiteral("2.Radio"), QStringLiteral("3.CATV"),
                      QStringLiteral("4.신문"), QStringLiteral("5.잡지"), QStringLiteral("6.인터넷"), QStringLiteral("7.옥외"),
                      QStringLiteral("8.기타"), QStringLiteral("9.기타")});
    // The opener's first string becomes the edit text, so a bare letter such as "A" is enough;
    // find() looks only at the first character.
    cbKind->setEditText(m_str[0]);
    g->addWidget(cbKind);
    g->addWidget(new QLabel(QStringLiteral("기준번호"), group));
    cbRange = new QComboBox(group);
    cbRange->setEditable(true);
    // Each entry has eleven characters, such as "1000 ~ 1999", and find() cuts the numbers out by
    // position. A change of this format must be made there too.
    for (int k = 0; k <= 9; ++k)
        cbRange->addItem(QString::number(k) + QStringLiteral("000 ~ ") + QString::number(k) + QStringLiteral("999"));
    cbRange->setCurrentIndex(1);
    g->addWidget(cbRange);
    btnFind = new QPushButton(QStringLiteral("찾기"), group);
    btnFind->setAutoDefault(false);
    g->addWidget(btnFind);
    btnHelp = new QPushButton(QStringLiteral("?"), group);
    btnHelp->setFixedWidth(28);
    btnHelp->setAutoDefault(false);
    g->addWidget(btnHelp);
    mainLayout()->insertWidget(0, group);
    lbNotice = new QLabel(this);
    // The layout now holds the group, search row, grid and button row, so index 3 puts the notice
    // between grid and button row.
    mainLayout()->insertWidget(3, lbNotice);

    setColumns({TGridColumn::text(QStringLiteral("no"), QStringLiteral("조회된 번호"), 200)});
    setSearchMode(SearchMode::OnRequest);
    connect(btnFind, &QPushButton::clicked, this, [this] { find(); });
    connect(btnHelp, &QPushButton::clicked, this, [] {
        // The help form is opened only if it is registered in this program.
        if (TClassRegistry::instance().IsRegistered(QStringLiteral("TSRHelpF")))
            TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRHelpF")), QStringLiteral("TSR301F"), 0,
                                   QStringLiteral("SR301F"));
    });
    setInitialFocus(cbKind);
    resize(420, 520);
}

bool TSR301F::find()
{
    const QString kindText = cbKind->currentText();
    // The empty entry gives a null character and a small "a" is no match either; both are refused
    // below.
    const QChar k = kindText.isEmpty() ? QChar() : kindText.at(0);
    const bool letter = k >= QLatin1Char('A') && k <= QLatin1Char('D');
    const bool digit = k >= QLatin1Char('1') && k <= QLatin1Char('9');
    if (!letter && !digit) {
        TfrmRs::Info(QStringLiteral("구분에서 지정한 값이 아닙니다."));
        return false;
    }
    const QString range = cbRange->currentText();
    bool ok1 = false, ok2 = false;
    // Positions 0 to 3 and 7 to 10 hold the bounds: "2000 ~ 2999" gives 2000 and 2999. The length
    // test below refuses text such as "2000 ~ 29990", whose extra digit these cuts would miss.
    const int first = range.mid(0, 4).toInt(&ok1);
    const int last = range.mid(7, 4).toInt(&ok2);
    if (!ok1 || !ok2) {
        TfrmRs::Info(QStringLiteral("지정된 기준번호가 아닙니다."));
        return false;
    }
    if (range.size() != 11) {
        TfrmRs::Info(QStringLiteral("지정된 기준번호가변경된것 같습니다."));
        return false;
    }
    // Set only after the checks pass, so a refused search leaves the old list together with the
    // kind it belongs to.
    m_kind = QString(k);

    // The used numbers of the kind within the range, from one query.
    QSet<QString> used;
    const QString table = letter ? QStringLiteral("client") : QStringLiteral("me010t");
    const QString column = letter ? QStringLiteral("ad_clcd") : QStringLiteral("mc_mecd");
    // Without the table no number counts as used, and the whole range is listed.
    if (Db::tableExists(table)) {
        // A code is the kind character followed by four digits: "B1003" is kind B, number 1003.
        // Only the fixed table and column names are put into the text; the values are bound.
        const QString sql = QStringLiteral("SELECT SUBSTRING(%2 FROM 2 FOR 4) FROM %1 WHERE SUBSTRING(%2 FROM 1 FOR 1) = :p_kind "
                                           "AND SUBSTRING(%2 FROM 2 FOR 4) BETWEEN :p_from AND :p_to ORDER BY 1")
                                .arg(table, column);
        QSqlQuery q = Db::exec(sql, {{QStringLiteral(":p_kind"), m_kind},
                                      {QStringLiteral(":p_from"), range.mid(0, 4)},
                                      {QStringLiteral(":p_to"), range.mid(7, 4)}});
        while (Db::next(q))
            used.insert(q.value(0).toString());
    }
    std::vector<TGridRow> rows;
    for (int n = first; n <= last; ++n) {
        // Padded to four digits, because the used numbers are compared as text: 7 becomes "0007".
        // With 1000 and 1002 used, the range 1000 to 1999 gives 998 rows, starting with 1001 and
        // 1003.
        const QString no = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        if (!used.contains(no))
            rows.push_back({no});
    }
    const int count = int(rows.size());
    grid()->setRows(std::move(rows));
    if (count > 0)
        grid()->setFocusedRecord(grid()->recordAt(0));
    lbNotice->setText(QString::number(count) + QStringLiteral("개의 빈 번호를 찾았습니다. ") +
                      QStringLiteral("사용 할 번호를 더블 클릭 하세요"));
    return true;
}

void TSR301F::fillAnswer(int record)
{
    // The kind of the last search is used, not the box's present text, which may have changed
    // since. Kind B and row 1003 give "B1003".
    Params.setValues(QStringLiteral("GETMEMO"), m_kind + grid()->value(record, 0).toString());
}

bool TSR301F::eventFilter(QObject *watched, QEvent *event)
{
    // Only a double click answers here; Enter in the list is the grid's own.
    if (watched == grid()->tableView() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // False skips the base filter, which would answer and close, and hands the key to the
        // table.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return false;
    }
    return TSRLookupF::eventFilter(watched, event);
}
