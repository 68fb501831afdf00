#pragma once
// "DataBase Table Delete": a maintenance tool that lists every table of the company database
// with its row count, shows the first rows of one, and empties or drops the ticked tables.
// Three access codes of the installation settings guard it in steps; a third wrong entry of
// a step ends the program.

#include "core/MsgForm.h"

#include <functional>

class QPushButton;
class QWidget;
class TGridView;
class TWriteTx;

namespace AD417 {
// config.ini [install] tabledeletecode1..3: salted hashes of the three codes (step 1..3).
QString codeKey(int step);
bool codesConfigured();
bool codeMatches(int step, const QString &entry);
const QString &msgNoCodes();

// A table name as an identifier of a statement.
QString quoted(const QString &table);
// The tables (neither system tables nor views) with their field and row counts, by name:
// TABLENAME, FIELDSU, RECORDCOUNT; one block on the server counts every table.
QSqlQuery tableList();
// The first 200 rows of a table, every column.
QSqlQuery firstRows(const QString &table);
// Empties (drop false) or drops the tables in the order given, inside tx.
void clearTables(TWriteTx &tx, const QStringList &tables, bool drop, const std::function<void(int)> &progress = {});
} // namespace AD417

class TAD417F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD417F(QWidget *parent = nullptr);
    ~TAD417F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // The masked input box every code is asked with; tests replace it. False: cancelled.
    using TCodeInput = std::function<bool(QWidget *parent, QString *entry)>;
    static TCodeInput &codeInput();

    QPushButton *BTNPass;
    QWidget *D_search, *D_exec, *D_delete;
    QPushButton *SearchBTN, *ExecBTN, *DeleteBTN;
    TGridView *View1, *View2;

    void BTNPassClick();
    void SearchBTNClick();
    void ShowRows(int record);
    // Empties (drop false) or drops the ticked tables.
    void DeleteClick(bool drop);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool askCode(int step, int *wrong, bool tellThird);
    bool m_listOpen = false;
    int m_passWrong = 0, m_searchWrong = 0, m_deleteWrong = 0;
};
