#pragma once
// The bus register: the buses of each transport company by route, entered, uploaded from
// Excel, stopped, deleted while unused, printed and exported.

#include "core/MsgForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;
class TReport;
struct TBusRoute;

class TBS456F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TBS456F(QWidget *parent = nullptr);
    ~TBS456F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_search = nullptr;
    QCheckBox *CB_end = nullptr;
    TGridView *View1 = nullptr;
    QGroupBox *EntryGroup = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_nsno = nullptr, *ac_sbno = nullptr, *ac_bs02 = nullptr,
              *ac_bs01 = nullptr, *ac_nsnm = nullptr, *ac_endt = nullptr;
    QComboBox *ac_bsku = nullptr;
    QPushButton *UpLoadBtn = nullptr, *UpLoadDown = nullptr, *StopBtn = nullptr;
    TGridView *View2 = nullptr;

    QString mode() const;
    void Clcd_Open();
    void SQL302_open();
    void View1CellClick(int record);
    void View2CellClick(int record);
    void Rec_save();
    void REC_delete();
    void REC_Print();
    bool prepareReport(TReport &rep, QString *error);
    void cxButton1Click(); // "중지처리"
    void UpLoadBtnClick();
    void UpLoadDownClick();
    void ac_clcdEnter();

private:
    void setMode(const QString &m);
    TBusRoute entry() const;
    void afterWrite();
    bool m_busesOpen = false;
    // The bus loaded for "수정": a company, route, sub number or bus number typed over it ends the change.
    TLoadedKey *m_bus = nullptr;
};
