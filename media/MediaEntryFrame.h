#pragma once
// The entry frame of the media screens: the entry panel with its mode, the Enter chain
// with its look-ups, the search filters, the record grid with ticks and footers, the copy
// box and the grid's pop-up menu. A media screen is this frame configured by its medium
// (the table's metadata decides which fields and columns exist); the records are read
// and written through the media-record layer.

#include "core/MsgForm.h"
#include "core/Db.h"
#include "media/MediaRecord.h"

#include <QHash>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TGridView;

struct TMediaScreen {
    MediaRecord::TMediaKind kind = MediaRecord::TMediaKind::Catv;
    QString caption;          // window title
    QStringList kindItems;    // items of the kind box ("1.CATV"); the first is the initial one
    QString mediaLookupKind;  // kind of the media look-up
    QString dataTitle;        // title of the pop-up Excel export and of the printout
    QString excelTitle;       // title of the toolbar Excel export
    bool copyChecksTargetLock = true;
    QStringList rateItems = {"4.5", "9", "10", "11", "12", "13", "14", "15", "16",
                             "17",  "18", "19", "20", "25", "30"};
    QString rateKind = QStringLiteral("11"); // ME020T kind of the rate list
};

class TMediaEntryFrame : public TMsgForm
{
    Q_OBJECT
public:
    TMediaEntryFrame(const TMediaScreen &screen, QWidget *parent = nullptr);
    ~TMediaEntryFrame() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    const TMediaScreen &screen() const { return m_screen; }
    const MediaRecord::TMediaTable &table() const { return MediaRecord::mediaTable(m_screen.kind); }
    QString mode() const { return m_mode; }
    bool queryOpen() const { return m_open; }

    // entry panel (Tag 0)
    QGroupBox *entryPanel = nullptr;
    QComboBox *ac_year = nullptr, *ac_mnth = nullptr, *ac_mekb = nullptr, *ac_exec = nullptr, *ac_seqn = nullptr,
              *ac_youl = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr,
              *ac_sjnm = nullptr, *ac_cgcd = nullptr, *ac_cgnm = nullptr, *ac_mecd = nullptr, *ac_menm = nullptr,
              *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_prog = nullptr, *ac_dhcd = nullptr, *ac_dhnm = nullptr,
              *ac_aenm = nullptr, *ac_aesb = nullptr, *ac_tmnm = nullptr, *ac_tmcd = nullptr, *ac_bncd = nullptr,
              *ac_stdt = nullptr, *ac_endt = nullptr, *ac_cgdt = nullptr, *ac_amnt = nullptr, *ac_amvt = nullptr,
              *ac_susu = nullptr, *ac_suvt = nullptr;
    QCheckBox *ac_tax = nullptr, *ac_invo = nullptr;
    // search filters (Tag 1)
    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr, *ac_brcd2 = nullptr, *ac_brnm2 = nullptr,
              *ac_mscd2 = nullptr, *ac_msnm2 = nullptr;
    QPushButton *searchBTN = nullptr, *cxButton1 = nullptr;
    QMenu *APop = nullptr;
    QAction *Pop_4 = nullptr, *Pop_8 = nullptr, *Pop_6 = nullptr, *Pop_copy = nullptr;
    TGridView *View1 = nullptr;
    // copy box
    QFrame *Panel1 = nullptr;
    QComboBox *B_year = nullptr, *B_mnth = nullptr;
    QPushButton *CopyBTN = nullptr;
    QCheckBox *cxCheckBox1 = nullptr;

    void DataSearch();
    // The grid query of the panel's month and filters, with its bound values.
    QString gridQuerySql(TBinds &binds) const;
    void View1CellClick(int record);
    void Save();
    void DataDelete();
    void Pop_copyClick();
    void CopyBTNClick();
    void Pop_4Click();
    void Pop_8Click();
    void ac_youlExit();

    // Amount fields hold whole won shown with thousands separators.
    static double amountOf(const QLineEdit *edit);
    static void setAmount(QLineEdit *edit, double value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void wireKeys();
    void setMode(const QString &mode);
    void focusNext(QWidget *from);
    void focusField(const QString &name);
    MediaRecord::TMediaEntry readEntry() const;
    void enterField(QWidget *w);
    void enteredField(QWidget *w);
    template <class Popup>
    void lookup(int slot, const QString &text);
    template <class Popup>
    void lookup(int slot, const QString &text1, const QString &text2);

    TMediaScreen m_screen;
    QString m_mode;
    bool m_open = false;
    bool m_ratesFilled = false;
    QList<QWidget *> m_chain; // Enter order of the entry panel and the filters
    QHash<QWidget *, std::function<void()>> m_enter; // fields whose Enter does more than move on
};
