#pragma once
// The other media codes ME020T: eleven kinds, one tab page each, with the list of the
// current kind and its entry fields.

#include "core/MsgForm.h"

#include <QList>

class QGroupBox;
class QLineEdit;
class QTabWidget;
class TGridView;
class TLoadedKey;

class TME253F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME253F(QWidget *parent = nullptr);
    ~TME253F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return m_mode; }

    QGroupBox *Group1 = nullptr;
    QTabWidget *SelectPanel = nullptr;
    TGridView *View1 = nullptr;
    // The code and name field of each tab (ac_01cd / ac_01nm ... ac_11cd / ac_11nm).
    QLineEdit *codeField(int tab) const;
    QLineEdit *nameField(int tab) const;

    void OpenKind(const QString &kubn);
    void SaveEntry();
    void DeleteTicked();
    void ClearTabFields();
    void View1CellClick(int record);

protected:

private:
    void setMode(const QString &mode);
    QString m_mode;
    // The code loaded for "수정" (every page's code box watched): a code typed over it or another page ends the change.
    TLoadedKey *m_row = nullptr;
    QList<QLineEdit *> m_code, m_name;
};
