#pragma once
// Substitute entrants of expense vouchers: personal substitutes (kb301t) and department
// substitutes (kb303t), entered and deleted only.

#include "core/MsgForm.h"

class QGroupBox;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class TGridView;

class TAE366F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE366F(QWidget *parent = nullptr);
    ~TAE366F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QTabWidget *NewPage = nullptr;
    QLineEdit *ac_aenm = nullptr, *ac_sabn = nullptr, *ac_bncd2 = nullptr, *ac_tmcd2 = nullptr;
    QLineEdit *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_bncd = nullptr;
    QGroupBox *Group2 = nullptr;
    QLineEdit *ac_Dsanm = nullptr, *ac_Dsabn = nullptr, *ac_Dtmcd = nullptr, *ac_Dbncd = nullptr;
    QStackedWidget *Levels = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr;

    bool personal() const;
    void ShowList();
    void ac_aenmEnter();
    void ac_DsanmEnter();
    void ac_tmcdEnter();
    void View1CellClick(int record);
    void View2CellClick(int record);
    void SaveSubstitute();
    void DeleteSubstitute();
    void ExportList();

private:
    // Searches a name; true when the fields of the slot were filled or a pop-up answered.
    bool searchName(QLineEdit *name, int slot);
    void fillEmployee(int slot, const QString &name, const QString &sabn, const QString &bncd, const QString &tmcd);
    void clearFields();
    void focusField(const QString &name);
    bool m_layoutReset = false;
};
