#pragma once
// The tax-invoice register of a month: its rows by kind, client and media company, and the
// delete of the ticked rows, which releases the records that carry their stamps.

#include "core/MsgForm.h"

#include <QSqlQuery>
#include <QStringList>

class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TGridView;
class TYearMonthBoxes;

namespace TaxRegisterList {

// The tx_mekb letters of the ticked kinds in the list's order: "전체" gives none (every
// media row), "제작" gives the production letter "9" alone.
QStringList letters(const QStringList &tickedKinds, bool *all);
// The register rows of the month; letters as parameters, one each.
QSqlQuery rows(const QString &yymm, const QStringList &letters, bool all, const QString &clcd, const QString &mscd);

struct TRowKey {
    QString date, ilno, typeName, mediumName;
};
// Undoes every row in one transaction; true when committed (a failure is shown).
bool deleteRows(const QList<TRowKey> &rows);

} // namespace TaxRegisterList

class TME229F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME229F(QWidget *parent = nullptr);
    ~TME229F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    TYearMonthBoxes *period = nullptr;
    TCheckComboBox *ac_mekb = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr;
    QPushButton *SearchBTN = nullptr;
    TGridView *View1 = nullptr;

    void SearchBTNClick();
    void DeleteRows();
    bool searched() const { return m_open; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_open = false;
};
