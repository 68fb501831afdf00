/*
 * Declares an entry screen that settles purchases on top of the shared banner project screen. The
 * base's hooks for a picked, a dropped and a missing project are overridden here, while searching,
 * saving and deleting are methods of this class, and clicks in the two grids arrive as record
 * numbers. The entry mode is not kept as a member of the screen: it is read from the entry group
 * at each call.
 */
#pragma once
// Banner purchase settlement: the purchase rows of a project's billing lines, beside the
// project's advance payments and provisional settlements.

#include "online/banner/BannerProjectScreen.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TGridView;

class TON264F : public TBannerProjectScreen
{
    Q_OBJECT
public:
    explicit TON264F(QWidget *parent = nullptr);
    ~TON264F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    // Goes straight through Group3, which starts out null, so the group must be assigned before
    // the mode is asked for.
    QString mode() const { return Group3->mode(); }

    QCheckBox *CB_cgjs = nullptr;
    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr, *ac_kubn = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_dtno = nullptr, *ac_dtno2 = nullptr;
    TBannerEntryGroup *Group3 = nullptr;
    QComboBox *ac_kubn2 = nullptr, *ac_suul = nullptr, *ac_sett = nullptr;
    QLineEdit *ac_desc = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_bknm = nullptr, *ac_bklm = nullptr,
              *ac_bkno = nullptr, *ac_dhcd = nullptr, *ac_dhnm = nullptr, *ac_dhul = nullptr, *ac_dhmt = nullptr,
              *ac_dhvt = nullptr, *ac_wjmt = nullptr, *ac_wjvt = nullptr, *ac_susu = nullptr, *ac_suvt = nullptr,
              *ac_wjdt = nullptr, *ac_indt = nullptr;
    TGridView *View3 = nullptr, *View1 = nullptr;
    bool linesOpen() const { return m_linesOpen; }

    void Select_Project(int record) override;
    void projectDropped() override;
    void typedProjectMissing() override;
    void Search_Line();
    void Search_Purchase();
    void View3CellClick(int record);
    void View1CellClick(int record);
    void Save_Data();
    void Delete_Data();
    void AmountEnter(QLineEdit *field);
    void RateEnter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeLists();
    void payeeBank();
    void loadKinds();

    bool m_linesOpen = false;
};
