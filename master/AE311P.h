/*
 * Declares a form that pairs a staff search grid with an entry panel and steers both by command
 * strings arriving in ReceiveMsg. Its widgets are public and grouped by a Tag number, the same
 * kind of number clearTag takes.
 */
#pragma once
// Personnel master: employees, their login accounts, leaders and heads, photos,
// retirement and deletion.

#include "core/MsgForm.h"
#include "master/StaffMaster.h"

// Pointers to these widgets are all the class needs, so the full headers are left to the source
// files that use them.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGridView;

class TAE311F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE311F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // search (Tag 0)
    QCheckBox *S_sabn = nullptr, *S_name = nullptr, *S_endt = nullptr;
    QComboBox *Syear = nullptr;
    QLineEdit *Sname = nullptr, *Ssabn = nullptr, *Stmnm = nullptr;
    // Like the other widget pointers this is null until a widget is assigned to it; nothing may
    // read through it earlier.
    TGridView *View1 = nullptr;
    // header (Tag 2)
    QLineEdit *ac_sabn = nullptr, *ac_name = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr;
    // entry (Tag 1)
    QGroupBox *EntryGroup = nullptr;
    QLineEdit *ac_sabn2 = nullptr, *ac_name2 = nullptr, *ac_nmhn = nullptr, *ac_nmen = nullptr, *ac_bncd = nullptr,
              *ac_bnnm = nullptr, *ac_tmcd2 = nullptr, *ac_tmnm2 = nullptr, *ac_jicm = nullptr, *ac_stdt = nullptr,
              *ac_endt = nullptr, *ac_jmin = nullptr, *ac_bday = nullptr, *ac_thom = nullptr, *ac_tcor = nullptr,
              *ac_than = nullptr, *ac_pos1 = nullptr, *ac_add1 = nullptr, *ac_pos2 = nullptr, *ac_add2 = nullptr;
    QComboBox *ac_jicw = nullptr, *ac_jicg = nullptr, *ac_jccd = nullptr, *ac_chyg = nullptr;
    QCheckBox *CB_YD = nullptr, *CB_UD = nullptr, *CB_gucd_st = nullptr;
    QLabel *cxImage1 = nullptr;
    QPushButton *ImgBtn = nullptr, *ImgInsBtn = nullptr, *RetiBtn = nullptr, *BtnPost1 = nullptr, *BtnPost2 = nullptr;

    QString mode() const;
    void SearchStaff(const QString &searchMode);
    void View1CellClick(int record);
    void ShowStaff(const QString &sabn);
    void SaveStaff();
    void DeleteStaff();
    void RetiBtnClick();
    // The picture file chosen with "찾기" (tests set it directly).
    void choosePicture(const QString &file);
    void ImgInsBtnClick();
    void ac_bncdEnter();
    void ac_tmcd2Enter();
    // Const and returned by value: the caller gets its own record and can change it without
    // touching the form.
    TStaffRecord record() const;

private:
    void setMode(const QString &m);
    void clearTag(int tag);
    // The code kind is a parameter, so one method can serve several combo boxes.
    void fillCodeBox(QComboBox *box, TStaffCodeKind kind);
    QString m_lastMode;
    QString m_lastText;
    QString m_pictureFile;
    bool m_clearing = false;
};
