#pragma once
// The standard item texts each production type's order request prints: up to three
// list-price items (kind 'A') and fifteen outsourcing items (kind 'B') per type letter.

#include "core/MsgForm.h"

#include <QList>
#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class TGridView;
class TWriteTx;

struct TItemKey {
    QString tpcd, hmku, ilno;
};

namespace OrderItems {
// "정가항목" for 'A', "외주항목" for 'B'.
QString kindName(const QString &hmku);
// The next serial of a type and kind, "01" upwards, read in the writing transaction.
QString newSerial(TWriteTx &tx, const QString &tpcd, const QString &hmku);
// Inserts (insert: the new serial, returned) or changes the text of `key`; refusals are
// thrown as TStaffRefusal with their messages.
QString save(TWriteTx &tx, bool insert, const TItemKey &key, const QString &text);
void remove(TWriteTx &tx, const QList<TItemKey> &keys);
} // namespace OrderItems

class TTR1103F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR1103F(QWidget *parent = nullptr);
    ~TTR1103F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QGroupBox *Group1 = nullptr; // caption = mode
    QComboBox *ac_tpcd = nullptr, *ac_hmku = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_desc = nullptr;
    TGridView *View1 = nullptr; // groups
    TGridView *View2 = nullptr; // texts of one group

    bool insertMode() const;
    void LoadItemGroups();
    void LoadItemTexts(const QString &tpcd, const QString &hmku);
    void SaveItemText();
    void DeleteTickedItems();
    void View1CellClick(int record);
    void View2CellClick(int record);
    void ManyAdd(int num);
    void CancelAll();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    QString kindLetter() const;
    void clearPanel();
    void refresh(const QString &tpcd, const QString &hmku, const QString &ilno);
    TItemKey m_loaded;
    bool m_itemsOpen = false;
};
