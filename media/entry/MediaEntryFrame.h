#pragma once
// The entry frame of the media screens: the entry panel with its mode, the Enter chain
// with its look-ups, the search filters, the record grid with ticks and footers, the copy
// box and the grid's pop-up menu. A media screen is this frame configured by its medium
// (the table's metadata decides which fields and columns exist); the records are read
// and written through the media-record layer.

#include "core/MsgForm.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/entry/TypedAmount.h"
#include "core/grid/Grid.h"
#include "media/MediaRecord.h"

#include <QHash>
#include <functional>

class TLoadedKey;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QGridLayout;
class QHBoxLayout;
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
    bool basicPopItems = true; // "기본ExcelDown" and "UserPrint" in the grid's pop-up menu
    bool printPopItem = true;  // with basicPopItems: "UserPrint" among them
    bool copyInPopup = true;   // "복사이동" in the pop-up menu, opening the copy box
    QString layoutVersion;     // the variant of the grid-layout file ("20190920"), if any
    QHash<QString, QString> labels; // the entry panel's row captions a medium names its own way
    MediaRecord::TSaveRules rules; // what the screen's save and delete check and say
    // The look-up slots of the billing party and of the advertiser filter.
    int billingSlot = 4;
    int filterClientSlot = 1;
    QString initialRate;           // the rate field's text when the screen opens
    bool rateOnEnter = false;      // the commission follows Enter in the rate, not leaving it
    bool agencySetsRate = true;    // choosing an agency sets the agency rate "4.5"
    bool startSetsEnd = false;     // Enter in the start date also sets the end date
    bool excelNeedsOpen = true;    // the toolbar's Excel export wants a searched grid
    bool personFromAnyMatch = false; // an empty employee number takes the search's result even of several matches
};

class TMediaEntryFrame : public TMsgForm
{
    Q_OBJECT
public:
    // The common entry panel, built at once.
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
    virtual QString gridQuerySql(TBinds &binds) const;
    // The panel's month as the grid searches it, read as numbers ("3" is "03"); empty when
    // the boxes hold none (the search refuses it).
    QString searchYymm() const;
    // Every column of the table as "a" with the year, month, kind label and names of the
    // grid, up to its WHERE.
    QString recordSelectSql(TBinds &binds) const;
    void View1CellClick(int record);
    void Save();
    void DataDelete();
    void Pop_copyClick();
    void CopyBTNClick();
    void Pop_4Click();
    void Pop_8Click();
    void ac_youlExit();

    // Amount fields hold whole won shown with thousands separators. An amount field takes
    // only what an amount can hold; caption names it when its text is refused.
    static QLineEdit *amountEdit(QWidget *parent, const char *name, const QString &caption,
                                 TypedAmount::TKind kind = TypedAmount::TKind::Won);
    // The field's amount as its kind reads it; TypedAmount::TAmountRefused naming the field
    // when it holds none, so that a save stops before it asks or writes anything.
    static double amountOf(const QLineEdit *edit);
    static void setAmount(QLineEdit *edit, double value);
    // A rate typed into an editable combo: letters never enter; nothing when the box is
    // blank or its text is no number.
    static void limitRate(QComboBox *rate);
    static std::optional<double> typedRate(const QComboBox *rate);

    // Shared by the media screens, the frame's own and the AOR screen.
    // A read-only name beside its code.
    static QLineEdit *nameEdit(QWidget *parent, const QString &name, int tag = 0);
    // A search filter (Tag 1): its caption, the code field and its name ("ac_clcd2" / "ac_clnm2").
    static void addFilter(QWidget *box, QHBoxLayout *l, QLineEdit *&code, QLineEdit *&name, const char *objectName,
                          const char *caption, int maxChars);
    // "AND a.<prefix>_<column> = :p_<column>" for each filter field that holds a code.
    static void appendFilters(QString &sql, TBinds &binds, const QString &prefix,
                              const QList<QPair<QLineEdit *, const char *>> &filters);
    // A look-up's answer into its code and name fields, by the answer's code.
    struct TAnswer {
        const char *code;
        QLineEdit *codeField, *nameField;
        const char *codeValue, *nameValue;
    };
    static bool answer(const QString &code, TValueList &params, std::initializer_list<TAnswer> answers);
    // Grid columns by query field: text, and amounts summed in the footer.
    static TGridColumn textColumn(const char *field, const char *caption, int width, bool visible = true);
    static TGridColumn moneyColumn(const char *field, const char *caption, const QString &footerFormat = {});
    // The same shown ",###" (zero shows blank), as the broadcast and bulk-change lists show won.
    static TGridColumn wonColumn(const char *field, const char *caption);


protected:
    // A medium whose panel differs lays it out through the hooks below: it passes
    // TDeferBuild, then calls build() at the end of its own constructor.
    struct TDeferBuild {};
    TMediaEntryFrame(const TMediaScreen &screen, TDeferBuild, QWidget *parent = nullptr);
    void build();

    // The entry fields besides year, month and serial (created by the frame), laid out in g.
    virtual void buildEntry(QGridLayout *g);
    // The search filters, laid out before the "조회" and "부가처리" buttons.
    virtual void buildFilters(QWidget *box, QHBoxLayout *l);
    virtual QList<TGridColumn> gridColumns() const;
    // The Enter order of the entry panel and the filters, ending with searchBTN.
    virtual QList<QWidget *> entryChain() const;
    // The fields whose Enter does more than move on (m_enter), besides the month.
    virtual void wireEntryKeys();
    // A clicked row into the cleared panel (the mode is "수정" already).
    virtual void loadRecord(int record);
    // The panel's fields from one record's values by query field ("CA_CLCD", "CLNM", "YY").
    void loadValues(const std::function<QVariant(const QString &field)> &value);
    // The panel's fields into the entry (mode, period and serial are filled already).
    virtual void readFields(MediaRecord::TMediaEntry &e) const;
    // A look-up's answer; false when the code is not one of this screen's.
    virtual bool receiveAnswer(const QString &code, TValueList &params);
    // Just before a save reads the panel.
    virtual void beforeSave() {}
    // The amount the rate field's commission is taken on.
    virtual double commissionBase() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    void focusNext(QWidget *from);
    void focusField(const QString &name);
    template <class Popup>
    void lookup(int slot, const QString &text);
    template <class Popup>
    void lookup(int slot, const QString &text1, const QString &text2);
    template <class Popup>
    void lookup(int slot);
    QHash<QWidget *, std::function<void()>> m_enter; // fields whose Enter does more than move on
    QHash<QWidget *, std::function<void()>> m_leave; // fields that compute when the focus leaves them
    QHash<QWidget *, std::function<void()>> m_entering; // fields that prepare themselves on entering

private:
    void wireKeys();
    void setMode(const QString &mode);
    MediaRecord::TMediaEntry readEntry() const;
    void enterField(QWidget *w);
    void enteredField(QWidget *w);

    TMediaScreen m_screen;
    QString m_mode;
    // The record clicked for "수정": CANCEL keeps the caption, so a save whose year, month and
    // number no longer name it is refused rather than written over another record.
    TLoadedKey *m_record = nullptr;
    bool m_open = false;
    bool m_searchFailed = false; // the last search was refused or failed
    bool m_ratesFilled = false;
    QList<QWidget *> m_chain; // Enter order of the entry panel and the filters
};

// The look-ups, opened for the calling screen with its slot (and texts).
template <class Popup>
void TMediaEntryFrame::lookup(int slot, const QString &text)
{
    TLoad::GetObj().MDForm(formClassOf<Popup>(), className(), slot, text);
}
template <class Popup>
void TMediaEntryFrame::lookup(int slot, const QString &text1, const QString &text2)
{
    TLoad::GetObj().MDForm(formClassOf<Popup>(), className(), slot, text1, text2);
}
template <class Popup>
void TMediaEntryFrame::lookup(int slot)
{
    TLoad::GetObj().MDForm(formClassOf<Popup>(), className(), slot);
}
