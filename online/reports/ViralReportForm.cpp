/*
 * Describes seven report screens as data and drives them all with one form. screen() looks up a
 * form class in a list built once; each entry holds captions, grid layout, the kind of search bar
 * and the function that fetches the rows. The constructor builds the bar and grid from that entry,
 * so behaviour that differs by screen mostly hangs on its flags. A search runs from filter()
 * through the entry's run function to showRows(), and the grid filled there is what workbook() and
 * the Excel command later export.
 */
#include "online/reports/ViralReportForm.h"

#include "core/Help.h"
#include "core/page/FlowRow.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"
#include "online/viral/ViralUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

using namespace OnlineUi;

namespace ViralReport {

namespace {

// One grid column as written in the tables below. The alias must match a field of the report's
// result, since it also serves as the column's name and as the key into the money and footer
// lists.
struct TCol {
    const char *alias;
    const char *caption;
    int width; // 0: hidden
};

// Turns a column table into a grid layout. A column is treated as money when moneyFields() lists
// its alias, while footer names the columns to be totalled for this screen alone. levelAlias names
// the field whose codes tell the row levels apart, and colours lists the codes that get a total
// colour, in order.
LevelReport::TLayout layoutOf(const QList<TCol> &cols, const QStringList &footer, const QString &levelAlias,
                              const QStringList &colours)
{
    LevelReport::TLayout l;
    l.levelAlias = levelAlias;
    l.colourCodes = colours;
    const QStringList money = moneyFields();
    for (const TCol &c : cols) {
        LevelReport::TOutput o;
        o.alias = QString::fromLatin1(c.alias);
        o.name = o.alias;
        // A null caption falls back to the alias, which suits hidden columns. An empty string is
        // not null and stays as a blank heading, as for ILNO and LINO in the keyword report.
        o.caption = c.caption ? QString::fromUtf8(c.caption) : o.alias;
        o.width = c.width;
        o.money = money.contains(o.alias);
        o.footer = footer.contains(o.alias);
        l.columns << o;
    }
    return l;
}

const QList<TCol> kPersonCols{{"AESB", nullptr, 0}, {"AETC", nullptr, 0}, {"AEBC", nullptr, 0}};
const QList<TCol> kSalesCols{{"SLSB", nullptr, 0}, {"SLTC", nullptr, 0}, {"SLBC", nullptr, 0}};

// Both project lists share these columns; the flag swaps the captions of the middle block and adds
// MISU and YJDT. A field named here must be supplied by both settlement() and receivables() unless
// it sits in the flagged part.
QList<TCol> settlementCols(bool receivables)
{
    QList<TCol> c{{"PRNO", "Pro-No", 100}, {"KUBN", nullptr, 0},  {"KUNM", "구분", 70},      {"YGYK", nullptr, 0},
                  {"YGNM", "영역", 80},    {"CLCD", nullptr, 0},  {"CLNM", "광고주명", 150}, {"BRCD", nullptr, 0},
                  {"BRNM", nullptr, 0},    {"AMNT", "광고비", 90}, {"VAMT", "광고부가세", 90}, {"HPMT", "광고비계", 90}};
    if (receivables)
        c << QList<TCol>{{"CGMT", "청구금액", 90}, {"WJMT", "대견적", 90}, {"NASU", "내수(청-대견)", 90},
                         {"MISU", "미수금", 90},   {"YJDT", "청구예정일", 80}};
    else
        c << QList<TCol>{{"CGMT", "청구금액", 90}, {"WJMT", "정산(대견적)", 90}, {"NASU", "내수(청-대견적)", 100}};
    c << kPersonCols << QList<TCol>{{"AENM", "담장자", 70}, {"AETM", "담당자팀", 100}} << kSalesCols
      << QList<TCol>{{"SLNM", "영업자", 70}, {"SLTM", "영업팀", 100}, {"SLDT", "영업일", 80}, {"STDT", "시작일", 80},
                     {"JSDT", "마감일", 80}, {"TDESC", "Pro 내용", 200}, {"BIGO", "Pro 비고", 150}};
    return c;
}

const QList<TCol> kLevelKeys{{"STR", nullptr, 0}, {"YYY", nullptr, 0}, {"MMM", nullptr, 0}, {"YY", "년", 45}, {"MM", "월", 35},
                             {"PRNO", "ilno", 45}, {"KUNM", "구분", 70}, {"YGNM", "영역", 80}};
const QList<TCol> kDates{{"SLDT", "영업일", 80}, {"STDT", "시작일", 80}, {"JSDT", "마감일", 80}, {"TDESC", "내용", 200},
                         {"BIGO", "비고", 150}};

// A screen's class, tab caption, grid-layout stamp and Excel title, and its check box.
TScreen screenOf(const char *formClass, const char *caption, const char *layoutStamp, const char *excelTitle,
                 const char *checkName = "", const char *checkText = "")
{
    TScreen s;
    s.formClass = QString::fromLatin1(formClass);
    s.caption = QString::fromUtf8(caption);
    s.layoutStamp = QString::fromLatin1(layoutStamp);
    s.excelTitle = QString::fromUtf8(excelTitle);
    s.checkName = QString::fromLatin1(checkName);
    s.checkText = QString::fromUtf8(checkText);
    return s;
}

QList<TScreen> build()
{
    QList<TScreen> list;
    {
        TScreen s = screenOf("TON2931F", "바이럴 정산현황 (ON2931F)", "20160819", "바이럴 정산현황",
                             "CB_jigb", "입급,지급처리 한");
        // Typing an advertiser code on this screen leaves the name alone and clears the employee
        // number instead; the constructor picks the handler by this flag.
        s.codeClearsName = false;
        s.layout = layoutOf(settlementCols(false), {"AMNT", "VAMT", "HPMT", "CGMT", "WJMT", "NASU"}, "NONE", {});
        s.run = settlement;
        list << s;
    }
    {
        TScreen s = screenOf("TON2935F", "바이럴 미수금 현황 (ON2935F)", "20160301", "바이럴 미수금 현황",
                             "CB_misu", "미수 恨");
        s.layout = layoutOf(settlementCols(true), {"AMNT", "VAMT", "HPMT", "CGMT", "WJMT", "NASU", "MISU"}, "NONE", {});
        // The constructor gives a count field a footer that counts rows instead of adding values,
        // which suits PRNO because it is an identifier.
        s.countFields = QStringList{"PRNO"};
        // showRows() puts this style on the MISU cell of every row, whatever the amount.
        s.cellStyleField = "MISU";
        s.cellStyle = "Background";
        s.run = receivables;
        list << s;
    }
    {
        TScreen s = screenOf("TON2932F", "바이럴 광고주별 실적 (ON2932F)", "20160808", "바이럴 광고주별 실적",
                             "CB_cgst", "입금,지급처리 한");
        QList<TCol> c = kLevelKeys;
        c << QList<TCol>{{"CLCD", nullptr, 0}, {"CLNM", "광고주명", 150}, {"CGMT", "청구금액", 90}, {"WJMT", "정산(대견적)", 90},
                         {"NASU", "내수(청구-대견)", 100}}
          << kPersonCols << QList<TCol>{{"AENM", "담당자", 70}, {"AETM", "담당팀", 100}} << kSalesCols
          << QList<TCol>{{"SLNM", "영업자", 70}, {"SLTM", "영업팀", 100}} << kDates;
        s.layout = layoutOf(c, {"CGMT", "WJMT", "NASU"}, "STR", {"2", "9"});
        // The footer adds up only rows whose STR is "9". Rows of other levels carry amounts too,
        // and adding them in would count the same money more than once.
        s.footerCode = "9";
        // The capture computes the column order here and keeps its own copy, so s.layout has to be
        // complete before this line. The loop at the end of build() changes only footer settings,
        // which leaves the order valid.
        s.run = [order = LevelReport::gridOrder(s.layout)](const TFilter &f) { return byAdvertiser(f, order); };
        list << s;
    }
    {
        TScreen s = screenOf("TON2933F", "바이럴 개인별 실적 (ON2933F)", "20160201", "바이럴 개인별 실적",
                             "CB_cgst", "입금,지급처리 한");
        // Has to equal an entry of the person kind list letter for letter, because the constructor
        // selects it with findText(). Its first character, "1", is what filter() passes on as
        // dmku.
        s.personKindDefault = "1.담당자";
        s.needsPersonKind = true;
        QList<TCol> c = kLevelKeys;
        c << kPersonCols << QList<TCol>{{"AENM", "담당자", 70}, {"AETM", "담당팀", 100}} << kSalesCols
          << QList<TCol>{{"SLNM", "영업자", 70},      {"SLTM", "영업팀", 100},          {"CLCD", nullptr, 0},
                         {"CLNM", "광고주명", 150},   {"AMNT", "광고비", 90},           {"VAMT", "광고부가세", 90},
                         {"HPMT", "광고비계", 90},    {"CGMT", "청구금액", 90},         {"WJMT", "정산(대견적)", 90},
                         {"NASU", "내수(청구-대견)", 100}}
          << kDates;
        s.layout = layoutOf(c, {"AMNT", "VAMT", "HPMT", "CGMT", "WJMT", "NASU"}, "STR", {"2", "9"});
        s.footerCode = "9";
        s.run = [order = LevelReport::gridOrder(s.layout)](const TFilter &f) { return byPerson(f, order); };
        list << s;
    }
    {
        TScreen s = screenOf("TON2934F", "바이럴 대행처별 실적 (ON2934F)", "20160201", "바이럴 대행처별 실적");
        // This bar has no person fields and no check box, so those parts of the filter keep their
        // defaults and the agency code travels in clcd.
        s.bar = TBar::Agency;
        const QList<TCol> c{{"SRT", nullptr, 0},       {"YYY", nullptr, 0},         {"MMM", nullptr, 0},
                            {"YY", "년", 45},          {"MM", "월", 35},            {"ILNO", "ilno", 45},
                            {"LINO", "lino", 45},      {"WORD", "키워드", 150},      {"WJCD", nullptr, 0},
                            {"WJNM", "대행처", 150},    {"AMNT", "견적금액", 90},     {"AMVT", "견부가세", 90},
                            {"AMTT", "견적합계", 90},   {"DHMT", "대행금액", 90},     {"DHVT", "대부가세", 90},
                            {"DHTT", "대행합계", 90},   {"NASU", "내수(견적-대행)", 100}, {"JINH", "진행", 60},
                            {"DYNM", "대행영역", 80},   {"JIST", "지급", 40},         {"JIDT", "지급일", 80},
                            {"JIKU", "방법", 60},       {"SGKU", "계산서", 60},       {"TDESC", "내용", 200}};
        s.layout = layoutOf(c, {"AMNT", "AMVT", "AMTT", "DHMT", "DHVT", "DHTT", "NASU"}, "SRT", {"2", "3"});
        s.footerCode = "1";
        s.run = [order = LevelReport::gridOrder(s.layout)](const TFilter &f) { return byAgency(f, order); };
        list << s;
    }
    {
        TScreen s = screenOf("TON2936F", "바이럴 키워드별 현황 (ON2936F)", "20160331", "바이럴 키워드별 현황");
        // Any value other than "No" sends the Excel command through workbook()->show(), with a
        // totals line under the rows.
        s.excelTotals = QString();
        s.checkName = "CB_pro";
        s.checkText = "Project 恨";
        s.cancelKeepsCheck = true;
        // Does two jobs: it makes the column headers clickable, and it lets searchBTNClick()
        // rename the SLNM column after the person kind that was searched.
        s.headerSort = true;
        const QList<TCol> c{{"SRT", nullptr, 0},     {"YYMM", nullptr, 0},    {"YY", "년", 45},         {"MM", "월", 35},
                            {"ILNO", "", 45},        {"LINO", "", 45},        {"KUBN", nullptr, 0},     {"KUNM", "구분명", 70},
                            {"YGYK", nullptr, 0},    {"YGNM", "영역", 80},    {"WORD", "키워드", 180},   {"CLCD", nullptr, 0},
                            {"CLNM", "광고주명", 150}, {"BRCD", nullptr, 0},    {"BRNM", "브랜드명", 120}, {"AMNT", "광고비", 90},
                            {"CGMT", "청구금액", 90}, {"DHCD", nullptr, 0},    {"DHNM", "대행처명", 120}, {"DHMT", "대행금액", 90},
                            {"NASU", "내수", 90},     {"SLSB", nullptr, 0},    {"SLNM", "담당자", 70},    {"SLDT", "시작일", 80}};
        s.layout = layoutOf(c, {"AMNT", "CGMT", "DHMT", "NASU"}, "SRT", {"A"});
        // Only project rows count in the footer. A project of 100 with keyword lines of 60 and 40
        // adds 100, not 200.
        s.footerCode = "A";
        s.run = byKeyword;
        list << s;
    }
    {
        TScreen s = screenOf("TON2918F", "온라인 전체 미수현황(ON2918F)", "20160607", "온라인 전체 미수현황");
        s.bar = TBar::Online;
        // An empty result simply shows an empty grid here, without the message the other screens
        // may give.
        s.noRowAlert = false;
        const QList<TCol> c{{"SRT", nullptr, 0},    {"SRTNM", "구분", 60},  {"YY", "년", 45},       {"MM", "월", 35},
                            {"PRNO", "Project No", 100}, {"CLCD", nullptr, 0}, {"CLNM", "광고주명", 150}, {"AMNT", "광고비", 90},
                            {"VAMT", "부가세", 90},  {"HPMT", "광고비계", 90}, {"HNMT", "환불금액", 90}, {"CGMT", "청구금액", 90},
                            {"MISU", "미수", 90},    {"TDESC", "내용", 200}, {"BIGO", "비고", 150}};
        // Subtotals take the second total colour.
        s.layout = layoutOf(c, {"AMNT", "VAMT", "HPMT", "HNMT", "CGMT", "MISU"}, "SRT", {QString(), "Y"});
        // The footer adds up the advertisers' subtotals and passes over the detail rows. Details
        // of 30 and 20 with their subtotal of 50 add 50 to the footer.
        s.footerCode = "Y";
        s.run = [order = LevelReport::gridOrder(s.layout)](const TFilter &f) { return onlineReceivables(f, order); };
        list << s;
    }
    // Runs after every screen is in the list and by reference, because the list holds copies and a
    // change to a copy of an entry would be lost.
    for (TScreen &s : list) {
        // The grid's footer adds up the rows of the footer's level (every row without one).
        s.layout.footerAlias = s.layout.levelAlias;
        // A code such as "9" gives the list {"9"} with footerExcept off, so only those rows count.
        // Without a code the list is empty and footerExcept is on: nothing is excepted, so every
        // row counts.
        s.layout.footerCodes = s.footerCode.isEmpty() ? QStringList() : QStringList{s.footerCode};
        s.layout.footerExcept = s.footerCode.isEmpty();
    }
    return list;
}

} // namespace

const TScreen &screen(const QString &formClass)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for as long as a form needs it. The list must not be altered afterwards.
    static const QList<TScreen> screens = build();
    return LevelReport::memberOf(screens, formClass, "viral report");
}

} // namespace ViralReport

namespace {

const QString kNoPersonKind = QStringLiteral("담당구분이 있어야 합니다.");

QComboBox *list(QWidget *parent, const char *name, int minWidth)
{
    QComboBox *c = combo(parent, QString::fromLatin1(name), {}, 0, false);
    c->setMinimumWidth(minWidth);
    return c;
}

} // namespace

using ViralReport::TBar;

// Creates only the controls of the screen's bar. filter(), clientEnter() and ReceiveMsg() test the
// control pointers to see which bar they face, so a control that a bar lacks has to stay null.
TViralReportForm::TViralReportForm(const QString &formClass, QWidget *parent)
    : TReportForm(TYearEntry::RefillUnselected, parent), m_screen(ViralReport::screen(formClass))
{
    setWindowTitle(m_screen.caption);
    auto *outer = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("조회"), this);
    auto *rows = new QVBoxLayout(group);
    auto *row1 = new TFlowRow;
    rows->addLayout(row1);
    auto *top = new QHBoxLayout;
    top->addWidget(group);
    outer->addLayout(top);

    addPeriod(row1, m_screen.bar == TBar::Online ? QStringLiteral("조회년월") : QStringLiteral("Pro-년월"), group);

    // Comes before the branches because each of them places searchBTN in its own row.
    addSearchButton(group);

    if (m_screen.bar == TBar::Project) {
        ac_kubn = list(this, "ac_kubn", 120);
        ac_ygyk = list(this, "ac_ygyk", 120);
        row1->addWidget(new QLabel(QStringLiteral("구분"), group));
        row1->addWidget(ac_kubn);
        row1->addWidget(new QLabel(QStringLiteral("영역"), group));
        row1->addWidget(ac_ygyk);
        row1->addStretch(1);
        auto *row2 = new TFlowRow;
        rows->addLayout(row2);
        ac_clcd = edit(this, "ac_clcd", 5);
        ac_clnm = edit(this, "ac_clnm");
        ac_dmku = list(this, "ac_dmku", 90);
        ac_dmku->addItems({QStringLiteral("1.담당자"), QStringLiteral("2.영업자")});
        // The entries must be in the list before this search. A default that matches none gives
        // index -1, which leaves nothing selected and makes filter() pass an empty dmku.
        ac_dmku->setCurrentIndex(ac_dmku->findText(m_screen.personKindDefault));
        ac_aenm = edit(this, "ac_aenm");
        ac_aesb = edit(this, "ac_aesb", 6);
        // The controls already exist at this point; the two lambdas only place them, so the parts
        // can swap order without being built twice.
        auto clientPart = [&] {
            row2->addWidget(new QLabel(QStringLiteral("광고주"), group));
            row2->addWidget(ac_clcd);
            row2->addWidget(ac_clnm);
        };
        auto personPart = [&] {
            row2->addWidget(new QLabel(QStringLiteral("담당구분"), group));
            row2->addWidget(ac_dmku);
            row2->addWidget(new QLabel(QStringLiteral("담당"), group));
            row2->addWidget(ac_aenm);
            row2->addWidget(ac_aesb);
        };
        // The person report begins its second row with the person kind.
        if (m_screen.needsPersonKind) {
            personPart();
            clientPart();
        } else {
            clientPart();
            personPart();
        }
        check = new QCheckBox(m_screen.checkText, group);
        check->setObjectName(m_screen.checkName);
        if (m_screen.cancelKeepsCheck)
            check->setProperty("Tag", 1);
        row2->addWidget(check);
        row2->addWidget(searchBTN);
        row2->addStretch(1);
        onEnter(ac_aenm, [this] { read([this] { personEnter(); }); });
        onEnter(ac_clcd, [this] { read([this] { clientEnter(); }); });
        // An employee number belongs to the name it was looked up for, so a changed name drops it.
        // textChanged also fires on setText(), so code that fills both must set the name first and
        // the number after it.
        connect(ac_aenm, &QLineEdit::textChanged, this, [this] { ac_aesb->clear(); });
        connect(ac_clnm, &QLineEdit::textChanged, this, [this] { ac_aesb->clear(); });
        if (m_screen.codeClearsName)
            connect(ac_clcd, &QLineEdit::textChanged, this, [this] { ac_clnm->clear(); });
        else
            connect(ac_clcd, &QLineEdit::textChanged, this, [this] { ac_aesb->clear(); });
        ViralUi::fillKinds({ac_kubn});
        ViralUi::fillAreas({ac_ygyk});
        // The first item added to an empty combo box becomes current, so the selection is dropped
        // only after filling. Otherwise a fresh form could search one kind or area without the
        // user having chosen it.
        for (QComboBox *c : {ac_kubn, ac_ygyk})
            c->setCurrentIndex(-1);
        for (QWidget *w : std::initializer_list<QWidget *>{ac_kubn, ac_ygyk, ac_dmku, ac_aenm, ac_aesb})
            w->installEventFilter(this);
    } else if (m_screen.bar == TBar::Agency) {
        ac_ygyk = list(this, "ac_ygyk", 120);
        ac_wjcd = edit(this, "ac_wjcd", 5);
        ac_wjnm = edit(this, "ac_wjnm");
        row1->addWidget(new QLabel(QStringLiteral("영역"), group));
        row1->addWidget(ac_ygyk);
        row1->addWidget(new QLabel(QStringLiteral("대행처"), group));
        row1->addWidget(ac_wjcd);
        row1->addWidget(ac_wjnm);
        row1->addWidget(searchBTN);
        row1->addStretch(1);
        onEnter(ac_wjcd, [this] { read([this] { clientEnter(); }); });
        connect(ac_wjcd, &QLineEdit::textChanged, this, [this] { ac_wjnm->clear(); });
        ViralUi::fillAreas({ac_ygyk});
        ac_ygyk->setCurrentIndex(-1);
        ac_ygyk->installEventFilter(this);
    } else {
        ac_clcd = edit(this, "ac_clcd", 5);
        ac_clnm = edit(this, "ac_clnm");
        row1->addWidget(new QLabel(QStringLiteral("광고주"), group));
        row1->addWidget(ac_clcd);
        row1->addWidget(ac_clnm);
        row1->addWidget(searchBTN);
        onEnter(ac_clcd, [this] { read([this] { clientEnter(); }); });
        auto *note = new QLabel(QStringLiteral("※미수금 : \n배너   : 광고비계-환불금액 - 청구처리OK(청구금액)\n"
                                               "키워드: 광고비(청구+정산청구+부가세)-환불금 -  청구처리금액\n"
                                               "바이럴: (광고비계-환불금) -입금처리금액(청구금액)"),
                                this);
        note->setObjectName("note");
        top->addWidget(note);
    }
    top->addStretch(1);

    addGrid(outer, m_screen.layout, m_screen.excelTitle);
    // The settlement status and the receivables mark the focused row.
    View1->setRowIndicator(formClass == u"TON2931F" || formClass == u"TON2935F");
    for (const QString &f : m_screen.countFields) {
        // columnRef() gives the column itself for changing in place; columnsChanged() follows
        // once, after all the changes are made.
        const int col = View1->columnIndex(f);
        View1->columnRef(col).footer = TGridSummary::Count;
        View1->columnRef(col).footerFormat = QStringLiteral("###,###");
    }
    View1->columnsChanged();
    View1->tableView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the keyword report sorts on a header click.
    View1->tableView()->horizontalHeader()->setSectionsClickable(m_screen.headerSort);
    finishSetup(m_screen.layoutStamp);
}

// Has to happen here, while the grid still exists: the child widgets are deleted later, in
// QWidget's own destructor.
TViralReportForm::~TViralReportForm() { saveLayout(); }

void TViralReportForm::personEnter()
{
    // One match fills the person even without an employee number.
    if (personLookup(false))
        searchBTN->setFocus();
}

// Serves both the advertiser and the agency field. The online bar moves on only when the look-up
// reports success, whereas the other bars go by whether the name field holds text afterwards.
void TViralReportForm::clientEnter()
{
    QLineEdit *code = ac_wjcd ? ac_wjcd : ac_clcd;
    QLineEdit *name = ac_wjcd ? ac_wjnm : ac_clnm;
    // The qualified name is required, since a plain clientEnter would find this method and not the
    // helper. "B" asks for agencies and "A" for advertisers.
    const bool looked = OnlineUi::clientEnter(this, code, name, 0, ac_wjcd ? QStringLiteral("B") : QStringLiteral("A"));
    if (m_screen.bar == TBar::Online) {
        if (looked)
            THelp::focusNext(code);
        return;
    }
    if (!name->text().isEmpty())
        searchBTN->setFocus();
}

// Collects the search conditions, starting from an empty filter so that fields without a control
// on this bar mean no condition. On false the filter may be partly filled and must not be used.
// The names typed beside the codes are never passed on: only the employee number and the client
// code narrow a search.
bool TViralReportForm::filter(ViralReport::TFilter *f)
{
    *f = {};
    if (!readPeriod(false, &f->start, &f->end, false))
        return false;
    // The entry's first character is the code. With nothing selected the text is empty, left(1) is
    // empty too, and TFilter reads that as any kind.
    if (ac_kubn)
        f->kubn = ac_kubn->currentText().left(1);
    if (ac_ygyk)
        f->ygyk = TOnline::Get_ON_ygyk_Value(ac_ygyk->currentText());
    if (ac_dmku)
        f->dmku = ac_dmku->currentText().left(1);
    if (ac_aesb)
        f->sabn = ac_aesb->text();
    if (ac_clcd)
        f->clcd = ac_clcd->text();
    // Shares clcd with the advertiser code without conflict, because no bar has both fields.
    if (ac_wjcd)
        f->clcd = ac_wjcd->text();
    f->check = check && check->isChecked();
    // The person report cannot run without knowing whose sales to group by, so anything but "1" or
    // "2" stops the search with a message. The other screens accept an empty kind.
    if (m_screen.needsPersonKind && f->dmku != QLatin1String("1") && f->dmku != QLatin1String("2")) {
        TfrmRs::Info(kNoPersonKind);
        return false;
    }
    return true;
}

// The rows have to be in the grid before cells can be styled, and the styles are set by table row
// number, so they rely on the grid holding the records in the table's order.
void TViralReportForm::showRows(const LevelReport::TTable &table)
{
    LevelReport::showInGrid(View1, table, m_screen.layout);
    if (m_screen.cellStyleField.isEmpty())
        return;
    const int styled = View1->columnIndex(m_screen.cellStyleField);
    for (int r = 0; r < table.rowCount(); ++r)
        View1->setCellStyle(r, styled, m_screen.cellStyle);
}

void TViralReportForm::searchBTNClick()
{
    ViralReport::TFilter f;
    if (!filter(&f))
        return;
    {
        TWait wait;
        // If run() throws, the assignment does not happen: m_table keeps the previous result and
        // m_open is not set by this search. The inner block also ends the wait object before a
        // message box can open.
        m_table = m_screen.run(f);
        showRows(m_table);
        m_open = true;
    }
    if (m_screen.headerSort) {
        const int col = View1->columnIndex(QStringLiteral("SLNM"));
        // Anything but kind "1" is headed as salesperson, an empty kind included.
        View1->columnRef(col).caption = f.dmku == QLatin1String("1") ? QStringLiteral("담당자") : QStringLiteral("영업자");
        View1->columnsChanged();
    }
    if (m_table.rowCount() == 0 && m_screen.noRowAlert)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

// Builds the Excel book from the grid as it stands, with visible columns only in the totals. A
// screen marked "No" gets the plain download without a totals line.
std::shared_ptr<TWorkbook> TViralReportForm::workbook()
{
    auto book = TPublicFUNC::GridDownWorkbook(View1, m_screen.excelTitle, QStringLiteral("No"));
    if (m_screen.excelTotals == QLatin1String("No"))
        return book;
    // The totals line counts and adds up the rows the footer adds up, so that a project and
    // its keyword lines are not counted twice.
    TWorksheet *ws = book->activeSheet();
    const QList<int> cols = View1->visibleColumns();
    const int n = View1->recordCount();
    // The totals line goes to worksheet row n + 3, so 10 records put it in row 13. It depends on
    // how many rows GridDownWorkbook() writes above the records and must move if that changes.
    const int footer = n + 3;
    int rows = 0;
    // Runs parallel to cols, so the index is a column's place among the visible ones and not its
    // grid number. With visible columns 3, 5 and 9, column 9 adds into sums[2] and is written to
    // worksheet column 3.
    std::vector<double> sums(size_t(cols.size()), 0.0);
    for (int p = 0; p < n; ++p) {
        // p is the place on display and record the row's own number; summarySkip() and value()
        // need the latter, as the two can differ once the grid is sorted.
        const int record = View1->recordAt(p);
        if (View1->summarySkip(record))
            continue;
        ++rows;
        for (int k = 0; k < cols.size(); ++k)
            if (View1->column(cols[k]).valueType == QLatin1String("Float"))
                sums[size_t(k)] += View1->value(record, cols[k]).toDouble();
    }
    TCellFormat number;
    number.numberFormat = QStringLiteral("#,##0");
    ws->setNumber(footer, 1, rows);
    for (int k = 0; k < cols.size(); ++k)
        if (View1->column(cols[k]).valueType == QLatin1String("Float"))
            ws->setNumber(footer, k + 1, sums[size_t(k)]);
    // With no visible column the range would end at column 0, before its start at column 1.
    if (!cols.isEmpty())
        ws->format(TCellRange{footer, 1, footer, int(cols.size())}, number);
    return book;
}

void TViralReportForm::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VCLCD0")) {
        QLineEdit *c = ac_wjcd ? ac_wjcd : ac_clcd;
        QLineEdit *n = ac_wjcd ? ac_wjnm : ac_clnm;
        // The code goes in first: on bars where a changed code clears the name, the opposite order
        // would wipe the name just set.
        c->setText(params.Values(QStringLiteral("CLCD")));
        n->setText(params.Values(QStringLiteral("CLNM")));
        return;
    }
    if (receiveShared(code, params))
        return;
    if (code == QLatin1String("BTNREFRESH")) {
        offerButtons({2, 5});
    } else if (code == QLatin1String("EXCEL") && excelReady()) {
        if (m_screen.excelTotals == QLatin1String("No")) {
            TPublicFUNC::Excel_GridDown(View1, m_screen.excelTitle, QStringLiteral("No"));
        } else {
            QString error;
            bool ok = false;
            // Building the book and showing it can both throw. Either way ok stays false, and the
            // exception's text joins the failure message below instead of leaving the message
            // handler.
            try {
                ok = workbook()->show(m_screen.excelTitle, &error);
            } catch (const std::exception &e) {
                error = QString::fromUtf8(e.what());
            }
            if (!ok)
                TfrmRs::Info(TPublicFUNC::gridDownFailureText() + error);
        }
    }
}
