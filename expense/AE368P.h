#pragma once
// The corporate card register: who received each card, who really uses it for which team,
// the team that may share it, the card company and the issue, limit and return dates.

#include "core/MsgForm.h"
#include "expense/Cards.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class TGridView;

class TAE368F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE368F(QWidget *parent = nullptr);
    ~TAE368F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // Search panel (area 1).
    QLineEdit *ac_search = nullptr, *ac_sercd = nullptr, *sr_tmcd = nullptr, *sr_tmnm = nullptr, *sr_bncd = nullptr,
              *sr_name = nullptr, *sr_sabn = nullptr;
    QCheckBox *CB1 = nullptr, *CB2 = nullptr, *CB3 = nullptr;
    // Entry panel (area 0).
    QGroupBox *Group3 = nullptr;
    QLineEdit *ac_yymm = nullptr, *ac_ilno = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_cdno = nullptr,
              *ac_cdnm = nullptr;
    QLineEdit *ac_crnm = nullptr, *ac_crsb = nullptr, *ac_crbu = nullptr, *ac_crtm = nullptr, *ac_crbn = nullptr;
    QLineEdit *ac_ornm = nullptr, *ac_orsb = nullptr, *ac_orbu = nullptr, *ac_ortm = nullptr, *ac_orbn = nullptr;
    QLineEdit *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_bncd = nullptr;
    QCheckBox *ac_alll = nullptr;
    QLineEdit *ac_neyg = nullptr, *ac_jidt = nullptr, *ac_stdt = nullptr, *ac_bndt = nullptr;
    TGridView *View1 = nullptr;

    QString mode() const;
    bool listOpen() const { return m_open; }
    void SearchCards(const QString &kind);
    void View1CellClick(int record);
    // What the entry fields describe.
    TCard entry() const;
    void SaveCard();
    void DeleteCards();
    // Enter in the fields that look something up.
    void sr_tmcdEnter();
    void sr_nameEnter();
    void ac_clcdEnter();
    void personEnter(int slot); // 1 receiver, 2 real user
    void ac_tmcdEnter();

private:
    void setMode(const QString &m);
    void clearEntry();
    void clearSearch();
    void fillPerson(int slot, const QString &name, const QString &sabn, const QString &tmcd, const QString &tmnm,
                    const QString &bncd);
    void orderBox(QCheckBox *box, const QString &kind);
    bool m_open = false;
    bool m_layoutReset = false;
};
