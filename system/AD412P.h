#pragma once
// "My menu 추가": the logged-in employee assembles his personal menu from the screens he may
// use, each with a caption of his own (AD105T). It always works on his own entries.

#include "core/MsgForm.h"

class QGroupBox;
class QLineEdit;
class TGridView;

class TAD412F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD412F(QWidget *parent = nullptr);
    ~TAD412F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_sabn, *ac_name, *ac_tmcd, *ac_tmnm;
    TGridView *View1; // the screens that may be added
    TGridView *View2; // his entries
    QGroupBox *EntryGroup;
    QLineEdit *ac_fmnm, *ac_kubn, *ac_titl;

    QString mode() const;
    void ReloadScreens();
    void ReloadEntries(const QString &fmnm = {}, const QString &kubn = {});
    void ScreenClick(int record);
    void EntryClick(int record);
    void SaveEntry();
    void DeleteEntries();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void take(const TGridView *view, int record, const QString &mode);
    void clearEntry(const QString &mode);
    bool toolbarAllows(int flagIndex) const;
    bool m_shown = false;
};
