#pragma once
// The screen the three bus code tables share; each member only names its table.

#include "bus/BusCodes.h"
#include "core/MsgForm.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;

class TBusCodeForm : public TMsgForm
{
    Q_OBJECT
public:
    TBusCodeForm(TBusCodeKind kind, QWidget *parent);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_code = nullptr, *ac_name = nullptr, *ac_search = nullptr;
    QPushButton *AllBtn = nullptr;
    QGroupBox *EntryGroup = nullptr;
    TGridView *View2 = nullptr;

    QString mode() const;
    void ShowBusCodes(bool all);
    void View2CellClick(int record);
    void SaveBusCode();
    void DeleteBusCodes();

private:
    void setMode(const QString &m);
    const TBusCodeTable &m_table;
    // The code clicked for "수정": a save whose code box names another is refused as a
    // change of a missing code, never written over that other code.
    TLoadedKey *m_code = nullptr;
};
