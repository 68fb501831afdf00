#pragma once
// Headquarters register: insert, update, stop, restore, delete and print headquarters.

#include "core/MsgForm.h"
#include "master/StaffUi.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TGridView;
class TLoadedKey;
class TReportDataSet;

class TAE313F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE313F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QCheckBox *S_endt = nullptr, *S_bncd = nullptr;
    TGridView *View1 = nullptr;
    QGroupBox *EntryGroup = nullptr;
    QLineEdit *ac_bncd = nullptr, *ac_bnnm = nullptr, *ac_stdt = nullptr, *ac_bnjg = nullptr, *ac_bnsa = nullptr;
    QLabel *ac_enLB = nullptr, *cxImage1 = nullptr;
    QCheckBox *CB_endt = nullptr, *CB_stdt = nullptr;

    QString mode() const;
    void ListHeadquarters();
    void View1CellClick(int record);
    void SaveHeadquarters();
    void DeleteHeadquarters();
    void PrintHeadquarters();
    void CB_endtClick();
    void CB_stdtClick();
    void ac_bnjgEnter();
    bool listOpen() const { return m_listOpen; }
    // The rows the printout gets.
    TReportDataSet printRows() const;

private:
    void setMode(const QString &m);
    void clearEntry();
    void showPhoto();
    StaffUi::TStopBoxes stopBoxes();
    bool m_listOpen = false;
    // The row clicked (codes and end date): update, stop and restore act on it, never on
    // the row that has the list's focus when the button is pressed.
    TLoadedKey *m_row = nullptr;
    bool m_filling = false;
};
