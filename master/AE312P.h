#pragma once
// Personnel code tables: positions, grades and functions, one tab each.

#include "core/MsgForm.h"
#include "master/StaffMaster.h"

class QGroupBox;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class TGridView;
class TLoadedKey;

class TAE312F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE312F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QTabWidget *CodeTab = nullptr;
    QGroupBox *EntryGroup = nullptr; // caption = mode
    QLineEdit *codeEdit[3] = {};
    QLineEdit *nameEdit[3] = {};
    TGridView *View[3] = {};

    QString mode() const;
    TStaffCodeKind activeKind() const;
    TGridView *activeView() const { return View[activeIndex()]; }
    void ViewCellClick(int record);
    void SaveCode();
    void DeleteCodes();
    void LoadList(int index);

private:
    int activeIndex() const;
    void setMode(const QString &m);
    QStackedWidget *m_stack = nullptr;
    // The tab and code of the row clicked: "수정" renames that row only.
    TLoadedKey *m_code = nullptr;
};
