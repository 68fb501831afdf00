/*
 * Declares the project screen: the entry fields, the search fields ending in 2, one grid and the
 * handlers that tie them together. The entry group holds the insert or update mode and m_chosen
 * the project an update refers to; the two change together.
 */
#pragma once
// Banner project numbers: creating, changing, deleting, closing and reopening projects,
// listed with their billing, settlement and net sums.

#include "core/MsgForm.h"
#include "online/banner/BannerFrame.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TON261F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON261F(QWidget *parent = nullptr);
    ~TON261F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    // Read from the entry group, so the screen keeps no second copy of the mode that could differ.
    QString mode() const { return entry->mode(); }

    TBannerEntryGroup *entry = nullptr;
    QLineEdit *ac_prku = nullptr, *ac_ilno = nullptr;
    QComboBox *ac_year = nullptr, *ac_mnth = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr, *ac_desc = nullptr,
              *ac_aenm = nullptr, *ac_aesb = nullptr, *ac_tmnm = nullptr, *ac_tmcd = nullptr, *ac_bncd = nullptr,
              *ac_innm = nullptr, *ac_insb = nullptr, *ac_indt = nullptr, *ac_mgdt = nullptr;
    QPushButton *magamBTN = nullptr, *searchBTN = nullptr;
    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr, *ac_brcd2 = nullptr, *ac_brnm2 = nullptr, *ac_tmcd2 = nullptr,
              *ac_tmnm2 = nullptr, *ac_bncd2 = nullptr;
    TGridView *View1 = nullptr;
    // Valid once the constructor has run, which creates the list object.
    Banner::TProjectGrid &projects() { return *m_projects; }

    void Search_Data();
    void Save_Data();
    void Delete_Data();
    void magamBTNClick();
    void View1CellClick(int record);
    void PersonEnter();
    void CreatorEnter();

private:
    void afterWrite(const QString &prno);
    void brandEnter(QLineEdit *clcd, QLineEdit *code, QLineEdit *name, int slot);
    void teamEnter();

    // Works on View1 and is destroyed before it, because members go before the base class deletes
    // the child widgets.
    std::unique_ptr<Banner::TProjectGrid> m_projects;
    QString m_chosen; // the project clicked in the grid
};
