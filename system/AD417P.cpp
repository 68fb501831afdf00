/*
 * Lists the tables of the database with their field and row counts, previews one of them, and
 * empties or drops the ticked ones. Three codes open the steps in turn: the first enables the
 * search, the second loads the list and enables the delete buttons, and the third is asked for at
 * a delete. askCode compares an entry with the configured value and keeps a count of wrong entries
 * for each step. DeleteClick gathers the ticked names and hands them to clearTables, which handles
 * them all in the one transaction of a BulkRun.
 */
#include "system/AD417P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFuncPassword.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/run/BulkRun.h"
#include "system/SystemUi.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD417F);

namespace AD417 {

QString codeKey(int step) { return QStringLiteral("tabledeletecode%1").arg(step); }

// All three codes have to be present before even the first step can be passed. A value of blanks
// counts as missing, so setting only codes 1 and 2 gives false.
bool codesConfigured()
{
    for (int step = 1; step <= 3; ++step)
        if (TConfigFile::value(QStringLiteral("install"), codeKey(step)).toString().trimmed().isEmpty())
            return false;
    return true;
}

bool codeMatches(int step, const QString &entry)
{
    const QString stored = TConfigFile::value(QStringLiteral("install"), codeKey(step)).toString().trimmed();
    // An empty stored value never matches, whatever was typed, and VerifyPassword is not called
    // for it. The stored value is trimmed, but the entry is compared as typed.
    return !stored.isEmpty() && TPublicFUNC_Password::VerifyPassword(entry, stored);
}

const QString &msgNoCodes()
{
    static const QString m =
        QStringLiteral("Table 삭제 접근코드가 설정되어 있지 않습니다. 설치 설정(tovanel-setup --table-delete-codes)을 확인해 주세요.");
    return m;
}

// A statement parameter cannot stand for a table name, so the name goes into the SQL text and has
// to be quoted. Quotes inside it are doubled: A"B becomes "A""B", which keeps the whole name one
// identifier.
QString quoted(const QString &table)
{
    QString t = table.trimmed();
    return QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The outer loop walks the user tables and leaves out views. Each count needs a statement put
// together at run time because the table name is known only then, and SUSPEND hands out one row
// per table. Counting reads through the tables, so the time taken grows with the amount of data.
QSqlQuery tableList()
{
    // Names of up to 31 characters, the engine's limit for identifiers.
    return Db::exec(QStringLiteral(
        "EXECUTE BLOCK RETURNS (TABLENAME VARCHAR(31), FIELDSU INTEGER, RECORDCOUNT BIGINT) AS "
        "BEGIN "
        "  FOR SELECT TRIM(RDB$RELATION_NAME), RDB$FIELD_ID FROM RDB$RELATIONS "
        "      WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL ORDER BY RDB$RELATION_NAME "
        "      INTO :TABLENAME, :FIELDSU DO "
        "  BEGIN "
        "    EXECUTE STATEMENT 'SELECT COUNT(*) FROM \"' || REPLACE(TABLENAME, '\"', '\"\"') || '\"' INTO :RECORDCOUNT; "
        "    SUSPEND; "
        "  END "
        "END"));
}

// There is no ORDER BY, so the engine decides which 200 rows come first.
QSqlQuery firstRows(const QString &table) { return Db::exec(QStringLiteral("SELECT FIRST 200 * FROM %1").arg(quoted(table))); }

// A view, procedure, trigger of another table or foreign key that uses the table and is not
// itself among the tables going; empty when none.
QString ad417Dependent(TWriteTx &tx, const QString &table, const QStringList &going)
{
    const TBinds b = {{":p_name", table.trimmed().toUpper()}};
    // Looks for objects that the engine records as depending on the table. The table's own
    // triggers are left out because they disappear with it and so cannot stand in the way.
    QSqlQuery d = tx.exec(QStringLiteral("SELECT DISTINCT TRIM(d.RDB$DEPENDENT_NAME) FROM RDB$DEPENDENCIES d "
                                         "WHERE d.RDB$DEPENDED_ON_NAME = :p_name AND d.RDB$DEPENDED_ON_TYPE = 0 "
                                         "AND NOT EXISTS (SELECT 1 FROM RDB$TRIGGERS t WHERE t.RDB$TRIGGER_NAME = d.RDB$DEPENDENT_NAME "
                                         "AND t.RDB$RELATION_NAME = :p_name) "
                                         "AND d.RDB$DEPENDENT_NAME <> :p_name"),
                          b);
    while (Db::next(d))
        if (!going.contains(d.value(0).toString(), Qt::CaseInsensitive))
            return d.value(0).toString();
    // Foreign keys are followed from the referring constraint to the unique key it points at, and
    // then to that key's table. If ORDERS refers to CUST and only CUST is ticked, this finds
    // ORDERS. With both ticked, ORDERS is in the list of tables going and is passed over. A table
    // that refers to itself is excluded by the last condition.
    QSqlQuery f = tx.exec(QStringLiteral("SELECT TRIM(rc.RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS rc "
                                         "JOIN RDB$REF_CONSTRAINTS r ON r.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
                                         "JOIN RDB$RELATION_CONSTRAINTS u ON u.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ "
                                         "WHERE u.RDB$RELATION_NAME = :p_name AND rc.RDB$RELATION_NAME <> :p_name"),
                          b);
    while (Db::next(f))
        if (!going.contains(f.value(0).toString(), Qt::CaseInsensitive))
            return f.value(0).toString();
    return QString();
}

// Works through the tables in the given order inside the caller's transaction. A table still in
// use is reported by throwing TDbError, which ends the work before any table has been dropped. The
// progress function may be empty.
void clearTables(TWriteTx &tx, const QStringList &tables, bool drop, const std::function<void(int)> &progress)
{
    // The engine refuses to drop a table something else still uses, but once one drop of a
    // run has gone through, that refusal leaves the dropped table locked for this connection
    // after the rollback. So every drop is checked before the first one runs.
    if (drop)
        for (const QString &t : tables)
            if (const QString user = ad417Dependent(tx, t, tables); !user.isEmpty())
                throw TDbError(QStringLiteral("[%1] 테이블을 사용하는 [%2]이(가) 있어 삭제 할 수 없습니다.").arg(t.trimmed(), user));
    for (int i = 0; i < tables.size(); ++i) {
        // The percentage is reported before the statement runs: with four tables it goes 25, 50,
        // 75, 100. The multiplication comes first because integer division would otherwise give 0
        // until the last table.
        if (progress)
            progress(int((i + 1) * 100 / tables.size()));
        // The check for dependent objects above covers drops only; emptying goes straight to the
        // DELETE statements.
        tx.exec((drop ? QStringLiteral("DROP TABLE %1") : QStringLiteral("DELETE FROM %1")).arg(quoted(tables.at(i))));
    }
}

} // namespace AD417

TAD417F::TCodeInput &TAD417F::codeInput()
{
    // The static function object is returned by reference, so assigning to it replaces the dialog
    // for every form of this class.
    static TCodeInput input = [](QWidget *parent, QString *entry) {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, QStringLiteral("PassWord를 입력 하세요"), QStringLiteral("PassWord"),
                                                   QLineEdit::Password, QStringLiteral("********"), &ok);
        *entry = text;
        return ok;
    };
    return input;
}

TAD417F::TAD417F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("DataBase Table Delete(AD417F)"));
    auto *root = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    BTNPass = new QPushButton(QStringLiteral("PassWord"), this);
    // Builds a panel with one button and stores both through the pointers passed in. Disabling the
    // panel disables the button in it, so the steps are opened by enabling D_search, D_exec and
    // D_delete and not the buttons.
    auto box = [this](QWidget **holder, QPushButton **button, const QString &caption) {
        *holder = new QWidget(this);
        auto *l = new QHBoxLayout(*holder);
        l->setContentsMargins(0, 0, 0, 0);
        *button = new QPushButton(caption, *holder);
        l->addWidget(*button);
        (*holder)->setEnabled(false);
    };
    box(&D_search, &SearchBTN, QStringLiteral("조회"));
    box(&D_exec, &ExecBTN, QStringLiteral("Data Delete"));
    box(&D_delete, &DeleteBTN, QStringLiteral("Table Delete"));
    // The cast gives the list one common element type; QPushButton and QWidget pointers mixed in
    // the braces would not compile.
    for (QWidget *w : {static_cast<QWidget *>(BTNPass), D_search, D_exec, D_delete})
        bar->addWidget(w);
    bar->addWidget(new QLabel(QStringLiteral("※ 왼편 테이블 이름을 더블 클릭하면 오른쪽 그리드에 최대 200Row가 보여 집니다"), this));
    bar->addStretch(1);
    root->addLayout(bar);

    auto *split = new QSplitter(Qt::Horizontal, this);
    View1 = new TGridView(split);
    View1->setObjectName(QStringLiteral("View1"));
    QList<TGridColumn> cols = {TGridColumn::tick(QStringLiteral("View1Check")),
                               TGridColumn::text(QStringLiteral("TABLENAME"), QStringLiteral("TABLE NAME"), 140),
                               TGridColumn::number(QStringLiteral("FIELDSU"), QStringLiteral("FIELD SU"), QStringLiteral("#,##0"), 60),
                               TGridColumn::number(QStringLiteral("RECORDCOUNT"), QStringLiteral(" COUNT"), QStringLiteral("#,##0"), 80)};
    cols[0].caption = QStringLiteral("S");
    cols[0].footerFormat = QStringLiteral(",###");
    cols[1].footer = TGridSummary::Count;
    cols[1].footerFormat = QStringLiteral("###,###");
    View1->setColumns(cols);
    // Gets no columns here because they differ with each table that ShowRows loads.
    View2 = new TGridView(split);
    View2->setObjectName(QStringLiteral("View2"));
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    root->addWidget(split, 1);

    connect(BTNPass, &QPushButton::clicked, this, &TAD417F::BTNPassClick);
    connect(SearchBTN, &QPushButton::clicked, this, &TAD417F::SearchBTNClick);
    connect(ExecBTN, &QPushButton::clicked, this, [this] { DeleteClick(false); });
    connect(DeleteBTN, &QPushButton::clicked, this, [this] { DeleteClick(true); });
    connect(View1, &TGridView::cellDoubleClicked, this, [this](int record, int) { ShowRows(record); });
}

TAD417F::~TAD417F() = default;

void TAD417F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    if (!event->spontaneous())
        BTNPass->setFocus();
}

// One code of a step. A wrong entry counts; the third ends the program. tellThird: the count
// message is shown at the third entry too.
bool TAD417F::askCode(int step, int *wrong, bool tellThird)
{
    // Without a complete set of codes nothing is asked and no wrong entry is counted.
    if (!AD417::codesConfigured()) {
        TfrmRs::Warning(AD417::msgNoCodes());
        return false;
    }
    QString entry;
    codeInput()(this, &entry);
    if (AD417::codeMatches(step, entry))
        return true;
    // The counter belongs to the step that was passed in, and a right entry does not set it back.
    // Wrong, right, wrong, wrong therefore reaches three and ends the program.
    ++*wrong;
    // Only the search step passes false for tellThird, so its third wrong entry ends the program
    // without this message.
    if (*wrong < 3 || tellThird)
        TfrmRs::Warning(QStringLiteral("PassWord가 ") + QString::number(*wrong) + QStringLiteral("회 틀렸습니다.\r\n\r3회 틀리면 프로그램을 종료 합니다."));
    if (*wrong >= 3)
        TfrmMain::hooks().quit();
    // Also reached after quit has been called, so the caller goes no further with its step.
    return false;
}

void TAD417F::BTNPassClick()
{
    if (askCode(1, &m_passWrong, true))
        D_search->setEnabled(true);
}

void TAD417F::SearchBTNClick()
{
    // The list is closed and emptied before the code is asked for. After a wrong code the delete
    // buttons may still be enabled from an earlier search, but DeleteClick then stops at
    // m_listOpen.
    m_listOpen = false;
    View1->clear();
    if (!askCode(2, &m_searchWrong, false))
        return;
    SystemUi::guardedRead({View1}, [this] {
        QSqlQuery q = AD417::tableList();
        const TGridUpdate held(View1);
        View1->loadQuery(q);
        // Set only once the list has loaded, so a failed read leaves the deletes blocked.
        m_listOpen = true;
        D_exec->setEnabled(true);
        D_delete->setEnabled(true);
    });
}

void TAD417F::ShowRows(int record)
{
    if (record < 0)
        return;
    const QString table = View1->value(record, QStringLiteral("TABLENAME")).toString();
    SystemUi::guardedRead({View2}, [&] {
        QSqlQuery q = AD417::firstRows(table);
        const TGridUpdate held(View2);
        // The columns of the table shown before are removed first, since the next table has its
        // own.
        View2->setColumns({});
        View2->loadQuery(q);
        if (View2->rowCount() > 0)
            View2->tableView()->resizeColumnsToContents();
    });
}

void TAD417F::DeleteClick(bool drop)
{
    if (!m_listOpen) {
        TfrmRs::Info(QStringLiteral("먼저 조회를 해주세요"));
        return;
    }
    // The open list and the ticks are checked before the code is asked for, so a click with
    // nothing selected cannot use up one of the three tries.
    const QList<int> ticked = View1->tickedRecords();
    if (ticked.isEmpty()) {
        TfrmRs::Info(QStringLiteral("삭제할 테이블을 Check 해주세요"));
        return;
    }
    if (!askCode(3, &m_deleteWrong, true))
        return;
    // The names are copied out of the grid as plain text, so the question, its count and the run
    // all use the same fixed list.
    QStringList tables;
    for (int rec : ticked)
        tables << View1->value(rec, QStringLiteral("TABLENAME")).toString().trimmed();
    const QString n = QString::number(tables.size());
    BulkRun::TOptions opt;
    opt.question = drop ? QStringLiteral("체크 한") + n + QStringLiteral("개 Table을 삭제 하시겠습니까 ?\r\r삭제한 Table은 영원히 복구 할 수 없습니다.")
                        : QStringLiteral("체크 한") + n +
                              QStringLiteral("개 Table의 Data를 삭제 하시겠습니까 ?\r\r삭제한 Table 데이터는 영원히 복구 할 수 없습니다.");
    opt.stage = drop ? QStringLiteral("Table을 삭제하고 있습니다. 잠시 기다려 주세요.!!")
                     : QStringLiteral("Table Data를 삭제하고 있습니다. 잠시 기다려 주세요.!!");
    opt.done = QStringLiteral("삭제 처리 되었습니다.");
    opt.failure = QStringLiteral("Table 삭제 실패.\r\r");
    // Locks the list during the question and the run, so neither ticks nor double clicks can
    // change or preview anything meanwhile.
    View1->setEnabled(false);
    // The second grid may still hold a table that is about to go.
    View2->clear();
    // All the tables share one transaction, so an exception thrown by clearTables concerns the
    // whole run and not just the table it was working on.
    BulkRun::run(opt, [&](TWriteTx &tx, const BulkRun::TProgress &progress) { AD417::clearTables(tx, tables, drop, progress); });
    // The list is released whether the run went through or returned false.
    View1->setEnabled(true);
}

void TAD417F::ReceiveMsg(const QString &code, TValueList &params)
{
    Q_UNUSED(params)
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 0);
}
