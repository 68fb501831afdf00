#pragma once
// The keyword entry frame: what the keyword billing and charge screens (and the settlement
// screen after them) share. The entry group whose caption is the mode, the boxes from the
// number to the person in charge and the issue method with their look-ups and Enter flow,
// the month's grid with its tick column, the search bar, "부가처리" with "Grid초기화" and
// "복사이동", the copy panel, and the command messages. A screen adds its amount boxes, its
// grid columns, its checks (through Keyword::save) and its hand-over slot.

#include "core/MsgForm.h"
#include "online/banner/BannerFrame.h"
#include "online/keyword/KeywordRecords.h"

#include <utility>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QAction;
class TGridView;
struct TGridColumn;

struct TKeywordScreenOptions {
    QString chng;          // Keyword::kBilling or kCharge
    QString caption;       // window title
    QString excelTitle;
    QString layoutStamp;   // suffix of the grid layout file; empty for none
    QString printKind;     // RetInfo9 of the hand-over: "Cung" billing, "Chong" charge
    bool kindsOnEveryEntry = true; // the kind list is rebuilt whenever the box is entered
    QString kindList = QStringLiteral("2");      // me501t kind of the kind box
    QString mediaCompanyKind = QStringLiteral("B"); // client kind the media-company look-up offers
    QString noMediaCompany = QStringLiteral("매체사코드가 있어야 합니다."); // Enter in the account without it
    bool monthEndAlways = false;   // the date boxes take the month's last day on every entry
    bool hangulPersonCodes = false; // the person's code boxes switch to Hangul too
    QString mediaCompanyCaption = QStringLiteral("매체사 ");
};

class TKeywordEntryScreen : public TMsgForm
{
    Q_OBJECT
public:
    ~TKeywordEntryScreen() override;
    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return Group3->mode(); }
    const TKeywordScreenOptions &options() const { return m_opt; }

    TBannerEntryGroup *Group3 = nullptr;
    QLineEdit *ac_ilno = nullptr;
    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr, *ac_kubn = nullptr, *ac_blku = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr, *ac_cgcd = nullptr,
              *ac_cgnm = nullptr, *ac_mecd = nullptr, *ac_menm = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr,
              *ac_gjcd = nullptr, *ac_gjnm = nullptr, *ac_desc = nullptr, *ac_aenm = nullptr, *ac_tmcd = nullptr,
              *ac_bncd = nullptr, *ac_aesb = nullptr, *ac_tmnm = nullptr;
    // search bar
    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr, *ac_mscd2 = nullptr, *ac_msnm2 = nullptr;
    QPushButton *SearchBtn = nullptr;
    QToolButton *cxButton1 = nullptr;
    QAction *Pop_6 = nullptr, *Pop_copy = nullptr;
    TGridView *View1 = nullptr;
    // copy panel
    QFrame *Panel1 = nullptr;
    QComboBox *B_year = nullptr, *B_mnth = nullptr;
    QPushButton *CopyBTN = nullptr;
    QCheckBox *cxCheckBox1 = nullptr;

    bool gridOpen() const { return m_gridOpen; }
    QString loadedYymm() const { return m_loadedYymm; }

    void LoadGrid();
    void View1CellClick(int record);
    void SaveInput();
    void DeleteTicked();
    void Pop_copyClick();
    void CopyBTNClick();
    void PrintHandOver();
    // The Enter steps of the code boxes.
    void ClientEnter();       // advertiser, then billing party proposed
    void BrandEnter();
    void BillingPartyEnter();
    void MediumEnter();
    void MediaCompanyEnter();
    void AccountEnter();
    void PersonEnter();

protected:
    TKeywordEntryScreen(const TKeywordScreenOptions &options, QWidget *parent);
    // Called by the screen's constructor once its amount boxes exist: lays out the common
    // boxes around rows the screen fills in amountRows, builds the grid and wires Enter.
    void build();
    virtual void amountRows(QGridLayout *g, int firstRow) = 0;
    virtual QList<TGridColumn> columns() const = 0;
    // The screen's own boxes into the entry / from a grid record / after a save.
    virtual void fillEntry(Keyword::TRowEntry &e) const = 0;
    virtual void loadOwn(int record) = 0;
    virtual void clearAfterSave() = 0;
    // Where Enter in the person box goes when an employee was found.
    virtual QWidget *afterPerson() const = 0;
    // After the media company's name (the charge screen fills the bank boxes).
    virtual void mediaCompanyChosen() {}
    // Date boxes that take the applied month's last day when entered empty.
    virtual QList<QLineEdit *> monthEndDates() const = 0;
    // Where Enter in the medium goes once it has a name.
    virtual QWidget *afterMedium() const;
    // The search bar: by default advertiser and media company (look-up slots 3 and 4).
    virtual void buildSearchBar(QHBoxLayout *bar);
    // The code and name boxes of the client look-up's slots ("VCLCD" + slot).
    virtual QList<std::pair<QLineEdit *, QLineEdit *>> clientSlots() const;
    // The rows behind the screen: by default me610t rows of the screen's kind.
    virtual QSqlQuery listRows();
    virtual Banner::TResult saveRow(QString *savedIlno);
    virtual Banner::TResult removeRows(const QList<Keyword::TKey> &keys);
    virtual Banner::TResult copyRows(const QList<Keyword::TKey> &keys, const QString &year, const QString &month);
    QList<Keyword::TKey> tickedKeys() const;
    void openClientLookup(int slot, const QString &kind);
    // Enter in a client code box: its name, or the look-up of that slot when it is empty.
    void codeName(QLineEdit *code, QLineEdit *name, int slot, const QString &kind);
    bool eventFilter(QObject *watched, QEvent *event) override;
    QString value(int record, const char *field) const;
    // Grid columns both screens show first ("S" to "계정명") and keep hidden (keys, codes,
    // the entering and changing users); an amount column with its footer sum.
    static QList<TGridColumn> leadColumns();
    static QList<TGridColumn> hiddenColumns();
    static TGridColumn amountColumn(const char *field, const char *caption, bool sum);
    // An amount box: thousands separators, 0 shown blank, right-aligned.
    QLineEdit *amountBox(const char *name, const QString &caption);
    static void showAmount(QLineEdit *box, double value);

private:
    void loadList(QComboBox *box, const QString &kind);
    // Boxes that switch the keyboard to Hangul input on entry when the setting asks for it.
    QList<QLineEdit *> hangulBoxes() const;
    void takePerson(const QString &name, const QString &sabn, const QString &tmcd, const QString &tmnm, const QString &bncd);

    TKeywordScreenOptions m_opt;
    bool m_gridOpen = false;
    QString m_loadedYymm;
};
