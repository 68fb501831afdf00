#pragma once
// "폼별 사용자": who reaches one registered screen (total administrators, the managers of its
// module, the holders of a right on it) with the rights each holds; ticked entries can be
// taken away and the list exported.

#include "core/MsgForm.h"

class QComboBox;
class QLineEdit;
class TGridView;

class TAD418F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD418F(QWidget *parent = nullptr);
    ~TAD418F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *Sfmku;
    QLineEdit *Sfmnm;
    TGridView *View1;
    QLineEdit *ac_kubn, *ac_fmnm, *ac_titl;
    TGridView *View2;

    void ReloadScreens();
    void ScreenClick(int record);
    void DeleteUsers();

private:
    void loadUsers(bool tellEmpty);
    void filterScreens();
    bool toolbarAllows(int flagIndex) const;
    // The screen the user list was loaded for.
    QString m_kubn, m_fmnm;
};
