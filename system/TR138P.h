#pragma once
// "SQL조회": a console to type, load, save and run SQL and see a query's result. Ordinary
// users only read, and never the login table: their text runs as a query in a read-only
// transaction of an attachment of its own as the console's database account
// (system/ReadOnlySql.h, system/ConsoleAccount.h), so the server refuses any write, sequence,
// routine or the login table whatever the words, and runs only what it describes as one plain
// SELECT whose plan keeps clear of the login table and calls no sequence or function and
// builds no blob, within bounds of text, rows, bytes and time, and can be cancelled while it
// runs; one statement at a time. Administrators and the maintenance login run any statement,
// each in a write transaction of its own, after which the console account's grants are
// brought in step; the maintenance login also gets prepared statements.

#include "core/MsgForm.h"

class QComboBox;
class QDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TGridView;

namespace ReadOnlySql {
struct TCancel;
}

namespace TR138 {
// An ordinary user's statement: the rows shown, the memory they may take, the bytes read of
// one blob and the seconds it may run, unless config.ini [sql] maxrows / maxmegabytes /
// maxblobkilobytes / timeoutseconds say otherwise.
constexpr int kDefaultMaxRows = 100000;
constexpr int kDefaultMaxMegabytes = 256;
constexpr int kDefaultMaxBlobKilobytes = 1024;
constexpr int kDefaultTimeoutSeconds = 60;
// The refusal an ordinary user's text (upper case) meets before anything runs, or empty.
QString refusal(const QString &upperText);
// The text holds one of the words that make it a statement rather than a query.
bool isStatement(const QString &upperText);
// The prepared statements of the maintenance login, by the first character of the item.
QStringList preparedItems();
QString preparedStatement(const QString &item);
} // namespace TR138

class TTR138F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR138F(QWidget *parent = nullptr);
    ~TTR138F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QPlainTextEdit *Memo1;
    QPushButton *cxButton1, *cxButton2, *cxButton3, *cxButton4, *cxButton5;
    QWidget *D_combo;
    QComboBox *ac_sys;
    TGridView *View1;
    QLabel *lb_cut;        // says the result was cut at its bound
    QPushButton *bt_cancel; // stops the running statement

    // The whole text or the selection; true when it ran.
    bool RunSql();
    void LoadFile(const QString &path);
    void SaveFile(const QString &path);
    void ClearSql();
    void ExcelDown();
    bool queryOpen() const { return m_open; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool runSql();
    void closeQuery();
    // Rows and columns: a refused or failed statement leaves nothing of the one before.
    void emptyResult();
    bool m_busy = false;
    QDialog *m_running = nullptr;
    ReadOnlySql::TCancel *m_cancel = nullptr;
    bool m_open = false;
    bool m_shown = false;
};
