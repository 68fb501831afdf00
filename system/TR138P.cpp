/*
 * Runs SQL typed into a memo and shows a query's rows in a grid, on one of two paths chosen by
 * privilege. RunSql lets one statement through at a time and hands over to runSql, which takes the
 * selection or the whole text. Privileged text goes to runWrite when it holds one of the changing
 * words and to Db::exec otherwise; other users' text must pass TR138::refusal and then runs in
 * ReadOnlySql::query under the configured limits. While that query runs, m_cancel points to a flag
 * on runSql's stack which the wait window can raise. m_open tells ExcelDown whether there is a
 * result to export.
 */
#include "system/TR138P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "system/ConsoleAccount.h"
#include "system/ReadOnlySql.h"
#include "system/SystemUi.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTextCursor>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR138F);

namespace TR138 {

namespace {
const char *const kTr138Words[8] = {"DELETE", "INSERT", "UPDATE", "EXECSQL", "MODIFY", "DROP", "CREATE", "ALTER"};
}

// The checks run in order and the first hit picks the message: a DELETE on a table with BIMIL in
// its name is reported as the password case, not as a changing statement. The caller passes upper
// case text, since the comparisons are case-sensitive.
QString refusal(const QString &upper)
{
    if (upper.contains(QLatin1String("BIMIL")))
        return QStringLiteral("[Bimil] 은 PassWord 관련 Table 이므로 조회 할 수 없습니다.!!");
    // A statement built while it runs names tables no check can see, the password table too.
    static const QRegularExpression dynamic(QStringLiteral("\\bEXECUTE\\s+STATEMENT\\b"));
    // The white space part also matches line breaks, so splitting the two words over lines is
    // still found, while the word boundaries leave longer identifiers such as MY_EXECUTE alone.
    if (dynamic.match(upper).hasMatch())
        return QStringLiteral("실행 중에 만드는 SQL[EXECUTE STATEMENT]은 조회 할 수 없습니다.!!");
    if (isStatement(upper))
        return QStringLiteral("Data를 변형 시킬 수 있는 단어[Delete,Insert,UpDate,Modify,ExecSQL 등]가 있습니다.");
    return QString();
}

bool isStatement(const QString &upper)
{
    // The words are sought as substrings, not as whole words, so UPDATED_AT counts through UPDATE.
    // The answer matters twice: refusal turns the text away on it, and runSql uses it to send a
    // privileged text to runWrite.
    for (const char *w : kTr138Words)
        if (upper.contains(QLatin1String(w)))
            return true;
    return false;
}

QStringList preparedItems()
{
    return {QStringLiteral("0."),
            QStringLiteral("1.Table 보기"),
            QStringLiteral("2.Procedure 보기"),
            QStringLiteral("3.View 보기"),
            QStringLiteral("4.Table 삭제"),
            QStringLiteral("5.Procedure 삭제"),
            QStringLiteral("6.View 삭제"),
            QStringLiteral("7.Firebird Version"),
            QStringLiteral("8.Table Constraints Name"),
            QStringLiteral("9. Table Key Field View"),
            QStringLiteral("A.ME505T 데이터이동"),
            QStringLiteral("B.기존영역코드삭제")};
}

QString preparedStatement(const QString &item)
{
    // Only the first character counts, so the wording of an item may change but its leading
    // character must keep matching a case here. The test for an empty item guards at(0); it ends
    // in the default as "0." does, and the empty text returned clears the memo.
    switch (item.isEmpty() ? '\0' : item.at(0).toLatin1()) {
    case '1':
        return QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS TABNAME FROM RDB$RELATIONS\nWHERE RDB$SYSTEM_FLAG = 0\nORDER BY RDB$RELATION_NAME");
    case '2':
        // The source table has a row for each parameter, so DISTINCT brings a procedure with
        // several of them down to one row.
        return QStringLiteral("SELECT DISTINCT TRIM(RDB$PROCEDURE_NAME) AS ProcNAME FROM RDB$PROCEDURE_PARAMETERS");
    case '3':
        return QStringLiteral("SELECT DISTINCT TRIM(RDB$VIEW_NAME) AS ViewNAME FROM RDB$VIEW_RELATIONS");
    case '4':
        // This and the next two are patterns: choosing an item only fills the memo, and the user
        // puts in the real name before running it.
        return QStringLiteral("DROP TABLE TableName");
    case '5':
        return QStringLiteral("DROP PROCEDURE ProcedureName");
    case '6':
        return QStringLiteral("DROP VIEW ViewName");
    case '7':
        return QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') AS Firebird_version FROM RDB$DATABASE");
    case '8':
        return QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) AS CONSTNAME FROM RDB$RELATION_CONSTRAINTS\nWHERE RDB$RELATION_NAME = 'AD000T' "
                              "AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
    case '9':
        return QStringLiteral("SELECT s.RDB$FIELD_POSITION AS POS, TRIM(s.RDB$FIELD_NAME) AS FIELDNAME\n"
                              "FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME\n"
                              "WHERE c.RDB$RELATION_NAME = 'AD000T' AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'\n"
                              "AND s.RDB$FIELD_NAME = 'AD_KUBN' --여기빼면 전체\n"
                              "ORDER BY s.RDB$FIELD_POSITION");
    case 'A':
        return QStringLiteral("INSERT INTO me505t (in_kubn, in_code, in_cdnm)\nSELECT '1', in_code, in_cdnm FROM me501t\n"
                              "WHERE in_kubn = '7' ORDER BY in_code");
    case 'B':
        return QStringLiteral("DELETE FROM me501t WHERE in_kubn = '7'");
    default:
        return QString();
    }
}

} // namespace TR138

namespace {

bool tr138Privileged()
{
    const TPublicVar &pv = PublicVar();
    return pv.SessionLevel == QLatin1String("A") || Rights::isMaintenanceLogin();
}

void tr138Refuse(const QString &text)
{
    QApplication::beep();
    TfrmRs::Info(text);
}

// A positive whole number of config.ini [sql] key (no more than most), else def.
int tr138Setting(const char *key, int def, int most)
{
    bool ok = false;
    // An empty or non-numeric value leaves ok false and gives def, as do zero and negative
    // numbers. For maxrows, "abc" gives 100000, "500" gives 500 and "20000000" is held to
    // 10000000.
    const int v = TConfigFile::value(QStringLiteral("sql"), QLatin1String(key)).toInt(&ok);
    return ok && v > 0 ? std::min(v, most) : def;
}

// An ordinary user's rows, bytes and time, unless the installation says otherwise.
ReadOnlySql::TLimits tr138Limits()
{
    ReadOnlySql::TLimits l;
    l.maxRows = tr138Setting("maxrows", TR138::kDefaultMaxRows, 10000000);
    // The cap keeps the product within int: 86400 seconds become 86400000 milliseconds.
    l.timeoutMs = tr138Setting("timeoutseconds", TR138::kDefaultTimeoutSeconds, 24 * 3600) * 1000;
    // Widened before multiplying, because the cap of 4096 megabytes is 4294967296 bytes, more than
    // an int holds. The blob bound below needs no widening: at most 65536 * 1024 = 67108864.
    l.maxBytes = qint64(tr138Setting("maxmegabytes", TR138::kDefaultMaxMegabytes, 4096)) * 1024 * 1024;
    l.maxBlobBytes = tr138Setting("maxblobkilobytes", TR138::kDefaultMaxBlobKilobytes, 64 * 1024) * 1024;
    return l;
}

// What an administrator made or granted through the console (a table, a view, a privilege)
// comes under the console account's rule at once, as the set-up would grant it.
void tr138KeepGrants()
{
    // Called after the statement has been carried out, so a failure here only warns; it does not
    // undo the statement.
    QString error;
    if (!ConsoleAccount::grant(&error))
        TfrmRs::Warning(QStringLiteral("처리실패.\r\r") + error);
}

} // namespace

TTR138F::TTR138F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("SQL조회(TR138F)"));
    auto *root = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    root->addWidget(split);

    auto *sqlBox = new QGroupBox(QStringLiteral("SQL문"), split);
    auto *sl = new QVBoxLayout(sqlBox);
    auto *bar = new QHBoxLayout;
    cxButton1 = new QPushButton(QStringLiteral("SQL문 불러오기"), sqlBox);
    cxButton2 = new QPushButton(QStringLiteral("SQL실행"), sqlBox);
    cxButton3 = new QPushButton(QStringLiteral("SQL문 저장"), sqlBox);
    cxButton4 = new QPushButton(QStringLiteral("SQL Clear"), sqlBox);
    cxButton5 = new QPushButton(QStringLiteral("Excel Down"), sqlBox);
    for (QPushButton *b : {cxButton1, cxButton2, cxButton3, cxButton4, cxButton5})
        bar->addWidget(b);
    // A container of its own, so that the label and the combo are shown or hidden together by one
    // call further down.
    D_combo = new QWidget(sqlBox);
    auto *dl = new QHBoxLayout(D_combo);
    dl->setContentsMargins(0, 0, 0, 0);
    ac_sys = new QComboBox(D_combo);
    ac_sys->setObjectName(QStringLiteral("ac_sys"));
    ac_sys->addItems(TR138::preparedItems());
    ac_sys->setCurrentIndex(-1);
    dl->addWidget(new QLabel(QStringLiteral("System관련"), D_combo));
    dl->addWidget(ac_sys);
    bar->addWidget(D_combo);
    bar->addStretch(1);
    sl->addLayout(bar);
    Memo1 = new QPlainTextEdit(sqlBox);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sl->addWidget(Memo1);

    auto *resultBox = new QGroupBox(QStringLiteral("SQL실행 내용"), split);
    auto *rl = new QVBoxLayout(resultBox);
    View1 = new TGridView(resultBox);
    View1->setObjectName(QStringLiteral("View1"));
    rl->addWidget(View1);
    lb_cut = new QLabel(resultBox);
    lb_cut->setObjectName(QStringLiteral("lb_cut"));
    lb_cut->setStyleSheet(QStringLiteral("color: #b00000;"));
    lb_cut->hide();
    rl->addWidget(lb_cut);

    // While an ordinary user's statement runs: it blocks every other window and offers the stop.
    m_running = new QDialog(this);
    m_running->setWindowTitle(windowTitle());
    m_running->setWindowModality(Qt::ApplicationModal);
    m_running->setMinimumWidth(280);
    auto *runLayout = new QVBoxLayout(m_running);
    runLayout->addWidget(new QLabel(QStringLiteral("SQL을 실행하고 있습니다."), m_running));
    bt_cancel = new QPushButton(QStringLiteral("취소"), m_running);
    bt_cancel->setObjectName(QStringLiteral("bt_cancel"));
    runLayout->addWidget(bt_cancel);
    // The button, Esc and the window's close all stop it.
    auto stop = [this] {
        // Null outside an ordinary user's query, so a late click does nothing. The stop only
        // raises the flag; the statement ends when the query acts on it, and runSql then catches
        // TCancelled.
        if (m_cancel)
            m_cancel->requested = true;
    };
    connect(bt_cancel, &QPushButton::clicked, this, stop);
    connect(m_running, &QDialog::rejected, this, stop);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);

    D_combo->setVisible(Rights::isMaintenanceLogin());
    // activated fires on a user's choice even when the same item is picked again, so a prepared
    // text that was edited can be fetched afresh. It replaces the whole memo.
    connect(ac_sys, &QComboBox::activated, this, [this](int index) { Memo1->setPlainText(TR138::preparedStatement(ac_sys->itemText(index))); });
    connect(cxButton1, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this);
        if (!path.isEmpty())
            LoadFile(path);
        Memo1->setFocus();
    });
    connect(cxButton2, &QPushButton::clicked, this, [this] { RunSql(); });
    connect(cxButton3, &QPushButton::clicked, this, [this] {
        if (Memo1->toPlainText().trimmed().isEmpty()) {
            tr138Refuse(QStringLiteral("저장 할 내용이 없습니다."));
            Memo1->setFocus();
            return;
        }
        const QString path = QFileDialog::getSaveFileName(this);
        if (!path.isEmpty())
            SaveFile(path);
    });
    connect(cxButton4, &QPushButton::clicked, this, &TTR138F::ClearSql);
    connect(cxButton5, &QPushButton::clicked, this, &TTR138F::ExcelDown);
}

TTR138F::~TTR138F() = default;

void TTR138F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    // Once: coming back to the tab keeps what was typed.
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    Memo1->clear();
    Memo1->setFocus();
    Memo1->moveCursor(QTextCursor::Start);
}

void TTR138F::closeQuery()
{
    // The rows go but the column headings stay; emptyResult drops those as well. With m_open
    // false, ExcelDown asks for a query first.
    m_open = false;
    View1->clear();
    lb_cut->hide();
}

void TTR138F::emptyResult()
{
    closeQuery();
    View1->setColumns({});
}

bool TTR138F::RunSql()
{
    // A click that reaches the button while a statement runs (before its wait window shows,
    // or through the events the wait lets through) runs nothing.
    if (m_busy)
        return false;
    m_busy = true;
    cxButton2->setEnabled(false);
    // Released by a destructor so that each way out of runSql, an exception included, enables the
    // button again; a missed reset would block the console for as long as the form lives.
    struct TIdle {
        TTR138F *f;
        ~TIdle()
        {
            f->m_busy = false;
            f->cxButton2->setEnabled(true);
        }
    } idle{this};
    return runSql();
}

bool TTR138F::runSql()
{
    const QTextCursor cur = Memo1->textCursor();
    // A selection comes with paragraph separators in place of line breaks.
    QString text = cur.hasSelection() ? cur.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')) : Memo1->toPlainText();
    // Used for the word checks only. The text itself is sent as typed, since upper case would
    // alter string literals.
    const QString upper = text.toUpper();
    // The text has been taken already, so an edit handled here does not reach this run, and m_busy
    // turns away a second click.
    QApplication::processEvents();
    // Blank text is turned away before the grid is touched, so an earlier result stays and can
    // still be exported.
    if (text.trimmed().isEmpty()) {
        tr138Refuse(QStringLiteral("실행할 SQL문이 없습니다."));
        Memo1->setFocus();
        Memo1->moveCursor(QTextCursor::Start);
        return false;
    }
    // Asked once, so that the checks and the path taken agree for the whole run although events
    // are handled in between.
    const bool privileged = tr138Privileged();
    if (!privileged) {
        const QString refused = TR138::refusal(upper);
        if (!refused.isEmpty()) {
            emptyResult();
            tr138Refuse(refused);
            return false;
        }
    }
    const QString statement = QLatin1Char(' ') + text + QLatin1Char(' ');
    const QString badSql = QStringLiteral("SQL문이 적합하지 않습니다.!!\r\r");
    // CREATE VIEW is caught by CREATE and goes this way. GRANT SELECT ON a table holds none of the
    // words and goes to Db::exec below.
    if (privileged && TR138::isStatement(upper)) {
        // The administrator's statement is committed before he is told it ran.
        QString error;
        if (!runWrite([&](TWriteTx &tx) { tx.exec(statement); }, false, &error)) {
            closeQuery();
            tr138Refuse(badSql + error);
            return false;
        }
        TfrmRs::Info(QStringLiteral("OK SUCCESS!!  적용하려면 프로그램을 종료해야 합니다."));
        // A failure to grant shows a warning of its own; the statement is committed and still
        // counts as run.
        tr138KeepGrants();
        return true;
    }
    try {
        lb_cut->hide();
        // Each way out from here needs its endUpdate: the normal end has one and so has each
        // handler below. A new handler or an early return must call it too.
        View1->beginUpdate();
        View1->setColumns({});
        if (privileged) {
            QSqlQuery q = Db::exec(statement);
            View1->loadQuery(q);
            // GRANT and the like run as queries, each committed at once.
            tr138KeepGrants();
        } else {
            const ReadOnlySql::TLimits limits = tr138Limits();
            ReadOnlySql::TCancel cancel;
            // Points to a local variable, so it is valid only until TEnd clears it at the end of
            // this block.
            m_cancel = &cancel;
            // Offered once the statement takes a moment, so a quick one does not flash it.
            QTimer offer;
            offer.setSingleShot(true);
            // The timer can fire, and a click on the stop button can arrive, only while events are
            // handled; the callback given to query does that. A statement done in 100 ms destroys
            // the timer before it fires, and the window never shows.
            connect(&offer, &QTimer::timeout, m_running, &QWidget::show);
            offer.start(300);
            // Declared after cancel and offer, so it is destroyed before them and m_cancel is
            // never left pointing to a dead flag. When query throws, unwinding runs it before the
            // handler, so the modal wait window is hidden before a message box opens.
            struct TEnd {
                TTR138F *f;
                ~TEnd()
                {
                    f->m_running->hide();
                    f->m_cancel = nullptr;
                }
            } end{this};
            // The text as typed: its bound counts the user's bytes, not blanks put around them.
            const ReadOnlySql::TResult r = ReadOnlySql::query(text, limits, &cancel, [] { QApplication::processEvents(); });
            // loadRecords takes the rows together with a list of row indexes; here that is all of
            // them in order, {0, 1, 2} for three rows.
            std::vector<int> all(r.rows.size());
            for (size_t i = 0; i < all.size(); ++i)
                all[i] = int(i);
            View1->loadRecords(r.fields, r.rows, all);
            if (r.cut) {
                // The rows kept, whichever bound (their count or their bytes) cut them.
                lb_cut->setText(ReadOnlySql::msgCut(int(r.rows.size())));
                lb_cut->show();
            }
        }
        View1->endUpdate();
        // Set for a result without rows too, so ExcelDown tells "nothing found" from "nothing
        // run".
        m_open = true;
        if (View1->rowCount() > 0)
            View1->tableView()->resizeColumnsToContents();
        return true;
    } catch (const ReadOnlySql::TRefused &e) {
        // The handlers share one order: end the update, empty the grid, then tell the user, so no
        // old rows stand behind the message.
        View1->endUpdate();
        emptyResult();
        tr138Refuse(e.message);
        return false;
    } catch (const ReadOnlySql::TTimedOut &e) {
        View1->endUpdate();
        emptyResult();
        tr138Refuse(e.message);
        return false;
    } catch (const ReadOnlySql::TCancelled &e) {
        View1->endUpdate();
        emptyResult();
        tr138Refuse(e.message);
        return false;
    } catch (const TDbError &e) {
        View1->endUpdate();
        emptyResult();
        // Database and general errors carry the "unsuitable SQL" heading before their detail;
        // refusal, timeout and cancel show their own text alone.
        tr138Refuse(badSql + e.message);
        return false;
    } catch (const std::exception &e) {
        // Memory or anything else a result may run into ends the statement, not the program.
        View1->endUpdate();
        emptyResult();
        tr138Refuse(badSql + QString::fromLocal8Bit(e.what()));
        return false;
    }
}

void TTR138F::LoadFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened leaves the memo as it was. Text mode turns Windows line ends
    // into single line feeds.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        TfrmRs::Warning(f.errorString());
        return;
    }
    Memo1->clear();
    // Read as UTF-8, the encoding SaveFile writes; a file in another encoding would show wrong
    // characters.
    Memo1->setPlainText(QString::fromUtf8(f.readAll()));
    Memo1->setFocus();
}

void TTR138F::SaveFile(const QString &path)
{
    QFile f(path);
    // Opening with Truncate empties an existing file at once, before the new text is written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        TfrmRs::Warning(f.errorString());
        return;
    }
    f.write(Memo1->toPlainText().toUtf8());
    // The file ends in a line break without gaining a second one: "SELECT 1" is saved with a break
    // added, while a text that already ends in one is written unchanged.
    if (!Memo1->toPlainText().endsWith(QLatin1Char('\n')))
        f.write("\n");
}

void TTR138F::ClearSql()
{
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        tr138Refuse(QStringLiteral("Clear 할  SQL문이 없습니다."));
        Memo1->setFocus();
        return;
    }
    if (TfrmRs::Question(QStringLiteral("SQL문을 지우시겠습니까 ?"))) {
        Memo1->clear();
        Memo1->setFocus();
        Memo1->moveCursor(QTextCursor::Start);
        // Export is refused from here on until another query succeeds.
        closeQuery();
    }
    View1->setColumns({});
}

void TTR138F::ExcelDown()
{
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요."));
        return;
    }
    TPublicFUNC::Excel_GridDown(View1, QStringLiteral("SQL조회현황"), QString());
}

void TTR138F::ReceiveMsg(const QString &code, TValueList &params)
{
    // On refresh the screen passes zero for all six toolbar buttons, since its actions hang on its
    // own push buttons. Other codes are ignored.
    Q_UNUSED(params)
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 0);
}
