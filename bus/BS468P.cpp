/*
 * Posts one contract on several buses of a transport company, with one amount per advertising
 * position, and lists and deletes that company's running postings. A contract picked in View1
 * fills the panel, and a company picked in View3 fills the hidden ac_mscd, from which the lists of
 * buses (View4) and postings (View2) are queried. SaveBusLines needs both, plus ticked buses and
 * at least one amount, and writes through a single busWrite call. ReceiveMsg maps the toolbar
 * messages and look-up answers to these steps.
 */
#include "bus/BS468P.h"
#include "core/entry/TypedAmount.h"

#include "bus/BusContract.h"
#include "bus/BusLoad.h"
#include "bus/BusPosting.h"
#include "core/entry/TypedDate.h"
#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS468F);

namespace {
// Loading, saving and the grid menu must all be given the same stamp, which is why it is one
// constant.
const char *kBs468Stamp = "20181231";
} // namespace

TBS468F::TBS468F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("버스별 게재등록(BS468F)"));
    auto *root = new QHBoxLayout(this);
    using C = TGridColumn;
    // Assigns only the BusUi::TContractSearch part of this object and leaves the form part alone.
    // The box, SearchBtn, View1 and ac_styy used further down are null or unset until this has
    // run.
    static_cast<BusUi::TContractSearch &>(*this) = BusUi::contractSearch(
        this,
        {BusUi::hiddenColumn(C::text("TKEY", "TKEY")), C::text("BS_YEAR", S("년"), 40), C::text("BS_MNTH", S("월"), 30),
         C::text("BS_ILNO", "ILNO", 36), C::text("DESCR", S("계약내용"), 150), C::number("CNT", S("게재"), "#,##0", 40),
         C::text("CGOK", S("확정"), 35)},
        false);
    root->addWidget(box, 2);

    auto *companies = new QVBoxLayout;
    SR_msnm = BusUi::lineEdit(this, "SR_msnm", 30, 3, false);
    BusUi::hangulField(SR_msnm);
    companies->addWidget(BusUi::row(this, {new QLabel(S("운수회사"), this), SR_msnm}));
    View3 = new TGridView(this);
    View3->setObjectName("View3");
    View3->setColumns({C::text("CODE", "CODE", 50), C::text("CLNM", S("회사명"), 110), C::number("CNT", "CNT", "#,##0", 40)});
    companies->addWidget(View3, 1);
    root->addLayout(companies, 1);

    auto *right = new QVBoxLayout;
    panel = BusUi::contractPanel(this, S("계약내용"));
    right->addWidget(panel.box);
    Group1 = new QGroupBox(S("입력"), this);
    auto *g = new QGridLayout(Group1);
    auto f = [this](const char *n, int len, int tag, bool moves = true) {
        return BusUi::lineEdit(Group1, QString::fromLatin1(n), len, tag, moves);
    };
    ac_stdt = BusUi::dateEdit(Group1, "ac_stdt", 0);
    ac_endt = BusUi::dateEdit(Group1, "ac_endt", 0);
    ac_area = f("ac_area", 3, 1, false);
    ac_arnm = f("ac_arnm", 0, 1);
    ac_work = f("ac_work", 3, 1, false);
    ac_wknm = f("ac_wknm", 0, 1);
    ac_adve = f("ac_adve", 50, 1, false);
    ac_mscd = f("ac_mscd", 5, 1);
    // Hidden because it is not typed into: it keeps the code of the company clicked in View3, and
    // OpenBuses and OpenBusLines read it from here.
    ac_mscd->hide();
    ac_today = BusUi::dateEdit(Group1, "ac_today", 0);
    ac_today->setToolTip(S("게첨현황조회시 참조하는 날짜"));
    for (QLineEdit *e : {ac_arnm, ac_wknm})
        e->setReadOnly(true);
    for (QLineEdit *d : {ac_stdt, ac_endt, ac_today})
        d->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    BusUi::hangulField(ac_adve);
    BusUi::addRow(g, 0, 0, S("게첨기간"), BusUi::row(Group1, {ac_stdt, new QLabel(QStringLiteral("~"), Group1), ac_endt}));
    BusUi::addRow(g, 0, 1, S("지역"), BusUi::row(Group1, {ac_area, ac_arnm}));
    // Two pairs a row, so that the region's and the trade's names are shown whole beside the
    // lists at 1366 x 768.
    BusUi::addRow(g, 1, 0, S("업종"), BusUi::row(Group1, {ac_work, ac_wknm}));
    BusUi::addRow(g, 2, 0, S("광고물"), ac_adve, 3);
    // The hint beside the date box wraps where the screen is narrow rather than push it sideways.
    auto *todayHint = new QLabel(S("종료일이 이 날짜보다 크거나 같은것을 조회 합니다"), Group1);
    todayHint->setWordWrap(true);
    BusUi::addRow(g, 1, 1, S("기준일"), BusUi::row(Group1, {ac_today, todayHint}));
    auto *amounts = new QGridLayout;
    // Builds the amount fields with their labels, all hidden until the positions are known. Names
    // are padded to two digits, so n = 0 gives D01 and LD01 and n = 11 gives D12 and LD12. D has
    // 12 entries, so kPositionFields must not exceed that.
    for (int n = 0; n < BusPosting::kPositionFields; ++n) {
        D[n] = BusUi::moneyEdit(Group1, QStringLiteral("D%1").arg(n + 1, 2, 10, QLatin1Char('0')), 0);
        D[n]->setProperty("Caption", QString());
        amounts->addWidget(D[n], 1, n);
        auto *l = new QLabel(Group1);
        l->setObjectName(QStringLiteral("LD%1").arg(n + 1, 2, 10, QLatin1Char('0')));
        amounts->addWidget(l, 0, n);
        D[n]->hide();
        l->hide();
    }
    g->addLayout(amounts, 3, 0, 1, 4);
    OverLabel = new QLabel(Group1);
    OverLabel->hide();
    g->addWidget(OverLabel, 4, 0, 1, 4);
    right->addWidget(Group1);

    CB_nsno = new QComboBox(this);
    CB_nsno->setObjectName("CB_nsno");
    // Editable, so a route can be typed as well as picked; cxButton1Click reads the text, not the
    // selected index.
    CB_nsno->setEditable(true);
    cxButton1 = new QPushButton(S("조회"), this);
    right->addWidget(BusUi::row(this, {new QLabel(S("노선"), this), CB_nsno, cxButton1}));
    auto *lists = new QHBoxLayout;
    View4 = new TGridView(this);
    View4->setObjectName("View4");
    TGridColumn busTick = C::tick();
    TGridColumn bsno = C::text("BSNO", S("버스번호"), 70);
    bsno.footer = TGridSummary::Count;
    View4->setColumns({busTick, BusUi::hiddenColumn(C::text("TKEY", "TKEY")), BusUi::hiddenColumn(C::text("MSCD", "MSCD")),
                       C::text("MSNM", S("운수회사"), 80), C::text("NSNO", S("노선"), 50), C::text("SBNO", "SBNO", 36), bsno,
                       C::text("BSKU", S("구분"), 45), C::text("MAXGC", S("Max게첨"), 200)});
    lists->addWidget(View4, 2);
    View2 = new TGridView(this);
    View2->setObjectName("View2");
    TGridColumn amnt = BusUi::moneyColumn("AMNT", "광고비");
    TGridColumn bus2 = C::text("BSNO", S("버스번호"), 60);
    bus2.footer = TGridSummary::Count;
    View2->setColumns({C::tick(), BusUi::hiddenColumn(C::text("TKEY", "TKEY")), BusUi::hiddenColumn(C::text("MSCD", "MSCD")),
                       C::text("MSNM", S("운수회사"), 80), BusUi::hiddenColumn(C::text("ILNO", "ILNO")), C::text("NSNO", S("노선번호"), 60),
                       C::text("SBNO", "SBNO", 36), bus2, C::text("TSTDT", S("게첨시작일"), 80), C::text("TENDT", S("게첨종료일"), 80),
                       BusUi::hiddenColumn(C::text("AREA", "AREA")), C::text("EREA", S("지역"), 50),
                       BusUi::hiddenColumn(C::text("WORK", "WORK")), C::text("JOJG", S("업종"), 50),
                       BusUi::hiddenColumn(C::text("POCD", "POCD")), C::text("POSI", S("위치"), 50), C::text("ADVE", S("광고부착물"), 100),
                       C::text("BSKU", S("버스종류"), 50), amnt, C::text("CTNO", S("계약번호"), 75), C::text("TDESC", S("계약내용"), 120)});
    lists->addWidget(View2, 3);
    right->addLayout(lists, 1);
    root->addLayout(right, 5);

    // Called after all four grids have their columns, because a layout applies to existing
    // columns. The destructor saves the same four grids.
    TPublicFUNC::LoadGridLayouts(this, {View1, View2, View3, View4}, QString::fromLatin1(kBs468Stamp));
    TPublicFUNC::AddGridInitMenu(this, {View1, View4, View2}, QString::fromLatin1(kBs468Stamp));

    // The positions: one amount field each, as many as there are fields.
    try {
        // If this query fails the form still opens, but m_codes stays empty. No amount field is
        // then shown and CheckBusLines cannot pass, so nothing can be posted.
        for (const auto &p : BusPosting::positions()) {
            m_codes << p.code;
            m_names << p.name;
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
    // Index n ties together D[n], m_codes and m_names, and the smaller of the two counts limits
    // the loop. Five positions show five fields; fourteen show twelve and the warning below.
    for (int n = 0; n < std::min<int>(int(m_codes.size()), BusPosting::kPositionFields); ++n) {
        D[n]->setProperty("Caption", m_names.at(n));
        D[n]->setToolTip(m_names.at(n));
        D[n]->show();
        // The labels are not kept in a member, so they are found again by the object name given
        // when they were built. Both places must format the name the same way.
        if (auto *l = findChild<QLabel *>(QStringLiteral("LD%1").arg(n + 1, 2, 10, QLatin1Char('0')))) {
            l->setText(m_names.at(n));
            l->show();
        }
    }
    // Positions past the last field stay in m_codes, but the other loops stop at the field count
    // too, so they are never posted from here.
    if (m_codes.size() > BusPosting::kPositionFields) {
        OverLabel->setText(S("광고위치가 12개를 넘습니다. 이 화면에서는 처음 12개 위치만 게재 할 수 있습니다."));
        OverLabel->show();
    }

    connect(SearchBtn, &QPushButton::clicked, this, &TBS468F::SearchContracts);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    connect(View3, &TGridView::cellClicked, this, [this](int record, int) { View3CellClick(record); });
    connect(cxButton1, &QPushButton::clicked, this, &TBS468F::cxButton1Click);
    // The company list is queried again at each change of the text, without a search button.
    connect(SR_msnm, &QLineEdit::textChanged, this, [this] { OpenCompanies(); });
    // Focus moves on to the trade only when enterRegion reports success; otherwise it is not moved
    // from here. The trade field below works the same way towards ac_adve.
    connect(ac_area, &QLineEdit::returnPressed, this, [this] {
        if (BusUi::enterRegion(this, ac_area, ac_arnm))
            ac_work->setFocus();
    });
    connect(ac_work, &QLineEdit::returnPressed, this, [this] {
        if (BusUi::enterBusinessType(this, ac_work, ac_wknm))
            ac_adve->setFocus();
    });
    Keys::enter(ac_adve, Keys::saveButton(this));
    ac_today->setText(PublicVar().SessionLoginDate);
    OpenCompanies();
    ac_styy->setFocus();
}

// The grids are children of this form and are deleted only after this body has run, so their
// layouts can still be read here.
TBS468F::~TBS468F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2, View3, View4}, QString::fromLatin1(kBs468Stamp)); }

// The title of the input box doubles as the mode, so the text shown there is also state. Each
// place in this class that sets it writes the same word.
QString TBS468F::mode() const { return Group1->title(); }

void TBS468F::ReceiveMsg(const QString &code, TValueList &params)
{
    // Look-up answers for the advertiser are offered to the contract search first; once it takes
    // one, nothing below sees the message.
    if (advertiserAnswer(code, params))
        return;
    auto v = [&params](const char *n) { return params.Values(QString::fromLatin1(n)); };
    if (code == u"BTNREFRESH") {
        BtnShow(1, 1, 1, 1, 0, 1);
    } else if (code == u"ADD") {
        Group1->setTitle(S("입력"));
    } else if (code == u"SAVE") {
        SaveBusLines();
    } else if (code == u"CANCEL") {
        // Asks for tags 0 and 1, which take in the contract panel, the dates, the amounts and the
        // hidden company code. SR_msnm was given tag 3 and is not among them.
        View2->clear();
        BusUi::clearTag(this, 0);
        BusUi::clearTag(this, 1);
    } else if (code == u"DELETE") {
        DeleteLines();
    } else if (code == u"VARCD0") {
        ac_area->setText(v("ARCD"));
        ac_arnm->setText(v("ARNM"));
    } else if (code == u"VUJCD0") {
        ac_work->setText(v("UJCD"));
        ac_wknm->setText(v("UJNM"));
    }
}

void TBS468F::SearchContracts() { loadContracts(&BusPosting::contractsConfirmed); }

void TBS468F::OpenCompanies()
{
    TGridView::search({View3}, [&] {
        QSqlQuery q = BusPosting::companies(SR_msnm->text());
        View3->loadQuery(q);
    });
}

// An empty result means the box holds text that is not a date, and the caller has to deal with it.
// A blank box always yields a date.
std::optional<QString> TBS468F::referenceDate() const
{
    // The end dates are compared with it as text, so it is the date read, in its stored form.
    if (!TypedDate::isBlank(ac_today->text()))
        return TypedDate::normalized(ac_today->text());
    // The login date stands in for a blank box, and today's date is the last resort when the login
    // date cannot be read.
    const std::optional<QDate> login = TypedDate::read(PublicVar().SessionLoginDate);
    return TypedDate::text(login ? *login : QDate::currentDate());
}

void TBS468F::View1CellClick(int record)
{
    if (!BusUi::pickContract(this, panel, View1, record))
        return;
    // The contract text is offered as the advertisement text, cut to the 50 characters the field
    // is created with. A description of 63 characters keeps its first 50.
    ac_adve->setText(panel.ac_desc->text().left(50));
}

void TBS468F::View3CellClick(int record)
{
    if (record < 0)
        return;
    // The code has to be in the box before the lists are opened, since both take the company from
    // there and not from a parameter.
    ac_mscd->setText(BusUi::text(View3, record, "CODE"));
    try {
        TBusLoad::Get_NSNO_Combo(ac_mscd->text(), CB_nsno);
        // Filling the combo may leave a route in its edit line. It is blanked to match the empty
        // route used for the two lists that follow.
        CB_nsno->setEditText(QString());
        OpenBuses(QString());
        OpenBusLines(QString());
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
}

void TBS468F::cxButton1Click()
{
    const QString route = CB_nsno->currentText().trimmed();
    try {
        // Both lists get the same route, so the buses offered for ticking and the postings shown
        // beside them stay in step.
        OpenBuses(route);
        OpenBusLines(route);
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
}

void TBS468F::OpenBuses(const QString &route)
{
    QSqlQuery q = BusPosting::buses(ac_mscd->text().trimmed(), route);
    View4->loadQuery(q);
}

void TBS468F::OpenBusLines(const QString &route)
{
    // Remembered so that DeleteLines can reload this same list even if the route box has been
    // changed in the meantime.
    m_route = route;
    const std::optional<QString> day = referenceDate();
    if (!day) {
        // The list is emptied as well, because its rows could belong to the company or route shown
        // before.
        View2->clear();
        TfrmRs::Warning(TypedDate::refusal(S("기준일")));
        ac_today->setFocus();
        return;
    }
    // No contract and no number range are given here, so the arguments name company, route and
    // reference day only. SaveBusLines uses the same query the other way round.
    QSqlQuery q = BusPosting::currentPostings({ac_mscd->text().trimmed(), route, *day, {}, 0, 0});
    View2->loadQuery(q);
}

// Turns the amount fields into code and amount pairs, where zero means the position is not posted.
// With 100,000 in D01, 0 in D02 and 50,000 in D03, the result holds the first and third codes.
QList<TBS468F::TPair> TBS468F::MakePosiList() const
{
    QList<TPair> out;
    for (int n = 0; n < std::min<int>(int(m_codes.size()), BusPosting::kPositionFields); ++n) {
        const double a = BusUi::money(D[n]);
        if (a != 0)
            out.push_back({m_codes.at(n), a});
    }
    return out;
}

// Runs the checks in a fixed order and stops at the first failure, after telling the user. Nothing
// has been written at that point, and the entry stays as typed.
bool TBS468F::CheckBusLines()
{
    auto refuse = [](const QString &text, QWidget *focus = nullptr) {
        TfrmRs::Info(text);
        if (focus)
            focus->setFocus();
        return false;
    };
    if (View4->tickCount() == 0)
        return refuse(S("입력할 버스에 Check 해 주세요."));
    const TBusKey k = panel.key();
    if (k.year.isEmpty())
        return refuse(S("계약내용의 년도가 없습니다. 왼쪽 Grid에서 선택 해 주세요."));
    if (k.mnth.isEmpty())
        return refuse(S("계약내용의 월이 없습니다. 왼쪽 Grid에서 선택 해 주세요."));
    if (k.ilno.isEmpty())
        return refuse(S("계약내용의 ilno가 없습니다. 왼쪽 Grid에서 선택 해 주세요."));
    QList<TypedAmount::TAmountBox> amounts;
    for (int n = 0; n < std::min<int>(int(m_codes.size()), BusPosting::kPositionFields); ++n)
        amounts.push_back({D[n], m_names.value(n, S("광고비"))});
    // Each shown amount box must be accepted before MakePosiList reads the same boxes as numbers.
    // No message is added here when it is not.
    if (!TypedAmount::readAll(amounts))
        return false;
    if (MakePosiList().isEmpty())
        return refuse(S("광고위치에 광고비를 기록해 주세요."));
    if (!TPublicFUNC::Get_date(ac_stdt->text().trimmed()))
        return refuse(S("게첨 시작일자가 정확하지 않습니다"), ac_stdt);
    if (!TPublicFUNC::Get_date(ac_endt->text().trimmed()))
        return refuse(S("게첨 종료일자가 정확하지 않습니다"), ac_endt);
    if (ac_area->text().trimmed().isEmpty())
        return refuse(S("지역코드를 기록해 주세요."), ac_area);
    if (ac_work->text().trimmed().isEmpty())
        return refuse(S("업종코드를 기록해 주세요."), ac_work);
    return true;
}

// Inserts one posting for each ticked bus and each position with an amount. Three buses with two
// amounts make six postings, while the question counts the three buses.
void TBS468F::SaveBusLines()
{
    if (!CheckBusLines())
        return;
    const QList<int> ticked = View4->tickedRecords();
    if (!TfrmRs::Question(S("Check한 버스의 ") + QString::number(ticked.size()) + S("건을 입력 하시겠습니까 ?")))
        return;
    // Contract number and pairs are read once before writing, so all the postings share them.
    const QString ctno = panel.key().text();
    const QList<TPair> pairs = MakePosiList();
    QString company;
    int first = 0, last = 0;
    const TBusOutcome r = busWrite(
        [&](TWriteTx &tx) {
            // Reset inside the callback, so that the range would start afresh if it were run
            // again.
            first = last = 0;
            TBusPostingWriter writer(tx, ctno);
            for (int rec : ticked) {
                TBusPosting p;
                p.mscd = BusUi::text(View4, rec, "MSCD");
                p.nsno = BusUi::text(View4, rec, "NSNO");
                p.sbno = BusUi::text(View4, rec, "SBNO");
                p.bs01 = BusUi::text(View4, rec, "BSNO");
                p.stdt = ac_stdt->text().trimmed();
                p.endt = ac_endt->text().trimmed();
                p.area = ac_area->text().trimmed();
                p.work = ac_work->text().trimmed();
                p.adve = ac_adve->text().trimmed();
                for (const TPair &pair : pairs) {
                    p.posi = pair.posi;
                    p.amnt = pair.amnt;
                    writer.insert(p);
                    // insert() fills in p.ilno, which is read straight afterwards. Zero marks that
                    // no number has been noted yet, so inserts numbered 41 to 46 leave first at 41
                    // and last at 46.
                    if (first == 0)
                        first = p.ilno.toInt();
                    last = p.ilno.toInt();
                }
                company = p.mscd;
            }
        },
        S("입력 되었습니다"));
    showBusOutcome(r);
    if (!r.ok())
        return;
    try {
        // Shows just what was written, by company, contract and number range, with no route or
        // day. m_route is left alone, so a later delete goes back to the list of the company and
        // route.
        QSqlQuery q = BusPosting::currentPostings({company, {}, {}, ctno, first, last});
        View2->loadQuery(q);
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
    // A filter left on the grid could hide some of the new rows.
    if (View2->isFiltered())
        View2->clearFilter();
    Group1->setTitle(S("입력"));
}

// Identifies each ticked posting by company, contract and number, and leaves the decision to
// BusPosting::removeTicked. An empty tick list is not stopped here but passed on like any other.
void TBS468F::DeleteLines()
{
    QList<TBusTickedPosting> ticked;
    for (int rec : View2->tickedRecords())
        ticked.push_back({BusUi::text(View2, rec, "MSCD"), BusUi::text(View2, rec, "CTNO"), BusUi::text(View2, rec, "ILNO")});
    TBusOutcome r;
    try {
        // The contract picked into the panel decides, as the database holds it, not the
        // row the list's focus has moved to.
        r = BusPosting::removeTicked(panel.key(), ticked);
    } catch (const TDbError &e) {
        // A database error becomes an ordinary failed outcome, so both kinds of failure are shown
        // by the one call below.
        r = TBusOutcome::failed(S("삭제실패.\r\r") + e.message);
    }
    showBusOutcome(r);
    if (!r.ok())
        return;
    // The list shows what is left.
    try {
        OpenBusLines(m_route);
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
    if (View2->isFiltered())
        View2->clearFilter();
    Group1->setTitle(S("입력"));
}
