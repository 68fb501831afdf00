#pragma once
// The props register: props of production jobs by registration month, entered through the
// toolbar, deleted when ticked, with one photo each, printed and exported.

#include "core/MsgForm.h"
#include "production/jobs/Props.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;

class TTr112F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTr112F(QWidget *parent = nullptr);
    ~TTr112F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QGroupBox *Group1 = nullptr; // caption = mode
    QComboBox *ac_tpcd = nullptr, *ac_year = nullptr, *ac_mnth = nullptr;
    QLineEdit *ac_ilno = nullptr;
    QPushButton *SearBTN = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_desc = nullptr, *ac_pumk = nullptr, *ac_save = nullptr, *ac_exec = nullptr;
    QLineEdit *ac_indt = nullptr, *ac_ondt = nullptr;
    QComboBox *ac_kubn = nullptr;
    QComboBox *ac_year2 = nullptr, *ac_mnth2 = nullptr;
    QLineEdit *ac_ilno2 = nullptr, *ac_sura = nullptr, *ac_amnt = nullptr, *ac_big1 = nullptr, *ac_big2 = nullptr;
    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr;
    QPushButton *SeatchBTN = nullptr, *cxButton1 = nullptr, *ImgSAVE = nullptr, *ImageDEL = nullptr;
    QLabel *cxImage1 = nullptr;
    TGridView *View1 = nullptr;

    QString mode() const;
    bool listed() const { return !m_listedMonth.isEmpty(); }
    // The picture as shown (the bytes that "저장" stores).
    QByteArray shownPhoto() const { return m_photo; }

    void SeatchBTNClick();
    void View1CellClick(int record);
    void SaveProp();
    void DeleteTicked();
    void PrintList();
    // 찾기 with a chosen file (the dialog gives it).
    void ChoosePhoto(const QString &file);
    void ImgSAVEClick();
    void ImageDELClick();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void setMode(const QString &m);
    void listMonth(const QString &yymm, const QString &clcd, bool quiet);
    void relocate(const QString &year, const QString &month, const QString &ilno);
    void setPhoto(const QByteArray &bytes);
    TPropInput input() const;
    QString m_listedMonth, m_listedClcd;
    TPropKey m_loaded; // the prop a save in "수정" updates
    QByteArray m_photo;
    // The prop whose stored photo is shown: once the number boxes name another prop, that
    // photo goes, so "저장" cannot copy one prop's photo onto another.
    TLoadedKey *m_photoOf = nullptr;
};
