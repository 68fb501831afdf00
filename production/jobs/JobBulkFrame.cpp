/*
 * Builds the common part of a bulk-change form: the search boxes, a job list with ticks, and the
 * checks to pass before a change. searchBtnClick validates the period and keeps the filter in
 * m_search; OpenJobList runs it and records in m_open whether there is a list to work on.
 * commonChecks and the Excel export refuse while m_open is false, and the month locks are tested
 * against the months of the search, not the boxes. The enter handlers resolve a typed code or name
 * or open a popup, whose answer arrives in ReceiveMsg.
 */
#include "production/jobs/JobBulkFrame.h"

#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/entry/PeriodBoxes.h"
#include "core/entry/TypedDate.h"
#include "core/report/TypedPeriod.h"
#include "master/ClientUi.h"
#include "master/StaffUi.h"
#include "production/JobRecord.h"
#include "production/PrintCommon.h"
#include "production/ListLoad.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QTableView>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// withBasis adds the box ac_jsku and the settlement date column. Without it ac_jsku is not created
// here and the filter keeps its default basis "0", the job month, so m_withBasis has to be tested
// before that box is used.
TJobBulkFrame::TJobBulkFrame(QWidget *parent, const QString &caption, bool withBasis, const QString &excelTitle)
    : TMsgForm(parent), m_withBasis(withBasis), m_excelTitle(excelTitle)
{
    setWindowTitle(caption);
    auto *root = new QVBoxLayout(this);
    auto *search = new QGroupBox(S("조회조건"), this);
    auto *g = new QGridLayout(search);
    auto box = [&](const char *name, int maxLen, int width) { return ProductionBoxes::comboBox(search, name, maxLen, width, this); };
    ac_styy = box("ac_styy", 4, 65);
    ac_stmm = box("ac_stmm", 2, 45);
    ac_enyy = box("ac_enyy", 4, 65);
    ac_enmm = box("ac_enmm", 2, 45);
    ac_tpcd = box("ac_tpcd", 20, 100);
    ac_tpcd->setEditText(S("T.전체"));
    ac_sttm = box("ac_sttm", 20, 120);
    // JobBulkChange::role goes by the first character of these texts; the leading digits must stay
    // in step with it.
    ac_sttm->addItems({S("1.기획담당/팀"), S("2.제작담당/팀"), S("3.PD담당/팀")});
    ac_sttm->setEditText(S("1.기획담당/팀"));
    auto *period = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{ac_styy, ac_stmm, new QLabel(QStringLiteral("~"), search), ac_enyy, ac_enmm})
        period->addWidget(w);
    if (withBasis) {
        ac_jsku = box("ac_jsku", 20, 150);
        // searchBtnClick cuts this text to its first character and accepts "0", "1" or "2"; the
        // digits select the date condition in JobBulkChange::List.
        ac_jsku->addItems({S("0.Job년월"), S("1.정산일자"), S("2.정산일자+정산안된것")});
        ac_jsku->setEditText(S("0.Job년월"));
        period->addWidget(ac_jsku);
    }
    period->addStretch(1);
    g->addWidget(new QLabel(S("기간"), search), 0, 0);
    g->addLayout(period, 0, 1, 1, 3);
    ac_clcd = ClientUi::edit(search, QStringLiteral("ac_clcd"), 5, 0, 1);
    ac_clnm = ClientUi::edit(search, QStringLiteral("ac_clnm"), 0, 0, 1);
    ac_brcd = ClientUi::edit(search, QStringLiteral("ac_brcd"), 3, 0, 1);
    ac_brnm = ClientUi::edit(search, QStringLiteral("ac_brnm"), 0, 0, 1);
    ac_tmcd = ClientUi::edit(search, QStringLiteral("ac_tmcd"), 4, 0, 1);
    ac_tmnm = ClientUi::edit(search, QStringLiteral("ac_tmnm"), 0, 0, 1);
    ac_bncd = ClientUi::edit(search, QStringLiteral("ac_bncd"), 4, 0, 1);
    ac_dmdg = ClientUi::edit(search, QStringLiteral("ac_dmdg"), 0, 0, 1);
    ac_sabn = ClientUi::edit(search, QStringLiteral("ac_sabn"), 6, 0, 1);
    for (QLineEdit *e : {ac_clcd, ac_brcd, ac_tmcd, ac_bncd, ac_sabn})
        e->setFixedWidth(55);
    // Each pair takes two grid columns, label then boxes: col 1 puts its label in column 2 and its
    // boxes in column 3. That is why the period row above spans three columns from column 1.
    auto pair = [&](int row, int col, const char *label, std::initializer_list<QWidget *> ws) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : ws)
            h->addWidget(w);
        g->addWidget(new QLabel(S(label), search), row, col * 2);
        g->addLayout(h, row, col * 2 + 1);
    };
    pair(1, 0, "구분", {ac_tpcd});
    pair(1, 1, "담당구분", {ac_sttm});
    pair(2, 0, "광고주", {ac_clcd, ac_clnm});
    pair(2, 1, "브랜드", {ac_brcd, ac_brnm});
    pair(3, 0, "팀", {ac_tmcd, ac_tmnm, ac_bncd});
    searchBtn = new QPushButton(S("조회"), search);
    pair(3, 1, "담당자", {ac_dmdg, ac_sabn, searchBtn});
    root->addWidget(search);

    ChangeGroup = new QGroupBox(S("변경조건"), this);
    ProcessBTN = new QPushButton(S("변경"), ChangeGroup);
    root->addWidget(ChangeGroup);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    auto t = [](const char *f, const char *c, int w) { return TGridColumn::text(QString::fromLatin1(f), S(c), w); };
    auto money = [](const char *f, const char *c) {
        TGridColumn m = TGridColumn::number(QString::fromLatin1(f), S(c), QStringLiteral(",###"), 90);
        m.footer = TGridSummary::Sum;
        m.footerFormat = QStringLiteral(",###");
        return m;
    };
    TGridColumn jobno = t("JOBNO", "JOB NO", 100);
    jobno.footer = TGridSummary::Count;
    TGridColumn clcd = t("CLCD", "CLCD", 40), brcd = t("BRCD", "BRCD", 30), bncd = t("BNCD", "BNCD", 40), tmcd = t("TMCD", "TMCD", 40),
                tkey = t("TKEY", "TKEY", 40);
    // Hidden, but still filled with each row: tickedJobs reads the job key from TKEY, so that
    // column cannot be dropped as unused.
    clcd.visible = brcd.visible = bncd.visible = tmcd.visible = tkey.visible = false;
    // The field names are the aliases selected by JobBulkChange::List; renaming one means changing
    // both places.
    QList<TGridColumn> cols{TGridColumn::tick(), jobno, clcd, t("CLNM", "광고주명", 110), brcd, t("BRNM", "브랜드명", 100), t("SJNM", "소재명", 110),
                            t("DESCR", "건명", 150), bncd, tmcd, t("TMNM", "부서명", 90), t("SANM", "담당자", 70), money("GJM3", "견적금액"),
                            money("CGMT", "청구금액"), money("WJMT", "외주금액")};
    if (withBasis)
        cols << t("JSDT", "정산일자", 80);
    cols << tkey;
    View1->setColumns(cols);
    root->addWidget(View1, 1);
    // Loaded after the columns are set; the destructor saves the layout under the same form and
    // grid.
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});
    auto *excel = new QAction(S("ExcelDown"), this);
    connect(excel, &QAction::triggered, this, [this] { ExcelDown1Click(); });
    View1->tableView()->addAction(excel);

    connect(ac_clcd, &QLineEdit::returnPressed, this, [this] { enterClient(ac_clcd, ac_clnm, ac_brcd, 0); });
    connect(ac_brcd, &QLineEdit::returnPressed, this, [this] { enterBrand(ac_clcd, ac_brcd, ac_brnm, ac_sttm, 0); });
    connect(ac_tmcd, &QLineEdit::returnPressed, this, [this] {
        if (enterTeam(ac_tmcd, ac_tmnm, ac_bncd, 0))
            ac_dmdg->setFocus();
    });
    connect(ac_dmdg, &QLineEdit::returnPressed, this, [this] {
        if (enterName(ac_dmdg, ac_sabn, 0))
            searchBtn->setFocus();
    });
    connect(searchBtn, &QPushButton::clicked, this, [this] { searchBtnClick(); });
    connect(ProcessBTN, &QPushButton::clicked, this, [this] { ProcessBTNClick(); });
}

// The grid still exists here, since Qt deletes child widgets later, in the base class destructor.
TJobBulkFrame::~TJobBulkFrame() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

// Refills the year, month and kind boxes as they gain focus. ac_sttm and ac_jsku are not passed
// because the constructor gives them fixed items. The event then goes on to the base class, so
// normal focus handling still happens.
bool TJobBulkFrame::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::FocusIn)
        ProductionBoxes::FillOnFocus(obj, {{}, {ac_styy, ac_enyy}, {ac_stmm, ac_enmm}, {ac_tpcd}});
    return TMsgForm::eventFilter(obj, ev);
}

// Takes the choices made in the look-up popups. The codes handled here end in 0, matching the slot
// 0 that the search boxes pass to the enter handlers; other codes leave the search boxes
// untouched.
void TJobBulkFrame::ReceiveMsg(const QString &code, TValueList &params)
{
    auto v = [&](const char *n) { return params.Values(QString::fromLatin1(n)); };
    if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(v("CLCD"));
        ac_clnm->setText(v("CLNM"));
    } else if (code == QLatin1String("VBRCD0")) {
        ac_brcd->setText(v("BRCD"));
        ac_brnm->setText(v("BRNM"));
    } else if (code == QLatin1String("VSANM0")) {
        ac_dmdg->setText(v("SANM"));
        ac_sabn->setText(v("SABN"));
    } else if (code == QLatin1String("VTMCD0")) {
        ac_tmcd->setText(v("TMCD"));
        ac_tmnm->setText(v("TMNM"));
        ac_bncd->setText(v("BNCD"));
    }
}

// An empty code opens the popup, a typed one is looked up for its name. The code is read again at
// the end, so focus moves on only when the box holds something; a failed look-up returns before
// that and leaves the focus where it was.
void TJobBulkFrame::enterClient(QLineEdit *code, QLineEdit *name, QWidget *next, int slot)
{
    const QString c = code->text().trimmed();
    if (c.isEmpty()) {
        StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), slot, QStringLiteral("A"));
    } else {
        try {
            name->setText(TPublicFUNC::Get_clnm(c));
        } catch (const TDbError &e) {
            TfrmRs::Error(S("처리실패.\r\r") + e.message);
            return;
        }
    }
    if (!code->text().trimmed().isEmpty())
        next->setFocus();
}

// A brand is identified by advertiser and brand code together, so the advertiser must be filled in
// before either the popup or the look-up is used.
void TJobBulkFrame::enterBrand(QLineEdit *client, QLineEdit *code, QLineEdit *name, QWidget *next, int slot)
{
    if (client->text().trimmed().isEmpty()) {
        TfrmRs::Info(S("광고주코드가 있어야 합니다."));
        return;
    }
    const QString c = code->text().trimmed();
    if (c.isEmpty()) {
        StaffUi::openPopup(QStringLiteral("TSRbrcdF"), className(), slot, client->text().trimmed());
    } else {
        try {
            name->setText(TPublicFUNC::Get_brnm(client->text().trimmed(), c));
        } catch (const TDbError &e) {
            TfrmRs::Error(S("처리실패.\r\r") + e.message);
            return;
        }
    }
    if (!code->text().trimmed().isEmpty())
        next->setFocus();
}

// Returns true when the popup is opened as well as when the team is found, so the caller moves the
// focus on in both cases. enterName differs: it returns false after opening its popup.
bool TJobBulkFrame::enterTeam(QLineEdit *code, QLineEdit *name, QLineEdit *division, int slot)
{
    const QString c = code->text().trimmed();
    if (c.isEmpty()) {
        StaffUi::openPopup(QStringLiteral("TSRtmcdF"), className(), slot, division->text());
        return true;
    }
    try {
        TPublicFUNC::Get_tmcd_tmnm(division->text().trimmed(), c);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return false;
    }
    // The look-up leaves its answer in the shared PublicVar: TeamRet[1] is the name, [2] the code,
    // [3] the division. Read it before another team look-up can replace it. All three boxes are
    // rewritten, so a division typed earlier gives way to the one found.
    const TPublicVar &pv = PublicVar();
    if (pv.TeamRet[1].isEmpty()) {
        TfrmRs::Info(S("팀코드가 없습니다."));
        code->setFocus();
        return false;
    }
    code->setText(pv.TeamRet[2]);
    name->setText(pv.TeamRet[1]);
    division->setText(pv.TeamRet[3]);
    return true;
}

// True only when the name was resolved at once and both boxes are filled. An opened popup, a
// failed look-up, a SanmCount of 2 and an unknown name all return false, and the caller then keeps
// the focus away from the search button.
bool TJobBulkFrame::enterName(QLineEdit *name, QLineEdit *sabn, int slot)
{
    const QString n = name->text().trimmed();
    if (n.isEmpty()) {
        StaffUi::openPopup(QStringLiteral("TSRnameF"), className(), slot);
        return false;
    }
    try {
        TPublicFUNC::Get_sanm(n, className(), slot);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return false;
    }
    const TPublicVar &pv = PublicVar();
    if (pv.SanmCount == 2)
        return false; // the look-up answers
    if (pv.EmpRet[1].isEmpty()) {
        TfrmRs::Info(S("담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!"));
        return false;
    }
    sabn->setText(pv.EmpRet[1]);
    name->setText(pv.EmpRet[2]);
    return true;
}

void TJobBulkFrame::searchBtnClick()
{
    JobBulkChange::TFilter f;
    // Both bounds are read as months ("3" is March); a bound that is none is refused, never
    // dropped or joined into a key.
    const bool startEmpty = (PeriodBoxes::text(ac_styy) + PeriodBoxes::text(ac_stmm)).trimmed().isEmpty();
    const bool endEmpty = (PeriodBoxes::text(ac_enyy) + PeriodBoxes::text(ac_enmm)).trimmed().isEmpty();
    const std::optional<TypedPeriod::TMonth> start = PeriodBoxes::read(ac_styy, ac_stmm), end = PeriodBoxes::read(ac_enyy, ac_enmm);
    if (m_withBasis) {
        f.basis = ac_jsku->currentText().left(1);
        if (f.basis != QLatin1String("0") && f.basis != QLatin1String("1") && f.basis != QLatin1String("2")) {
            return refuseSearch(S("구분값을 정확히기록해 주세요"));
        }
    }
    // With the basis box both months are required. Without it an empty bound is allowed and only
    // typed text that reads as no month is refused. After these two tests the optionals can be
    // dereferenced in the m_withBasis branch below.
    if (!start && (m_withBasis || !startEmpty))
        return refuseSearch(S("조회 시작년월을 기록해 주세요"));
    if (!end && (m_withBasis || !endEmpty))
        return refuseSearch(S("조회 종료년월을 기록해 주세요"));
    if (m_withBasis) {
        f.from = TypedPeriod::key(*start);
        f.to = TypedPeriod::key(*end);
        // For March 2024 basis "0" keeps "202403" in both bounds, while the settlement bases need
        // "2024-03-01" and "2024-03-31" to match the form of ga_jsdt.
        if (f.basis != QLatin1String("0")) {
            // Settlement dates are compared as text over the whole months.
            f.from = TypedPeriod::firstDay(*start);
            f.to = TypedPeriod::lastDay(*end);
        }
    } else {
        // An empty bound is the login month.
        const QString login = TypedDate::lockMonth(PublicVar().SessionLoginDate);
        f.from = start ? TypedPeriod::key(*start) : login;
        f.to = end ? TypedPeriod::key(*end) : login;
    }
    // "T.전체" is cut to "T", for which List adds no condition on the kind; an emptied box means the
    // same.
    f.kind = ac_tpcd->currentText().isEmpty() ? QStringLiteral("T") : ac_tpcd->currentText().left(1);
    f.roleField = ac_sttm->currentText();
    f.withSettleDate = m_withBasis;
    m_search = f;
    // Both forms of the bound come down to a month: "2024-03-31" loses its hyphens and is cut to
    // "202403", and "202403" stays as it is. commonChecks relies on these six digits.
    m_listedStart = QString(f.from).remove(u'-').left(6);
    m_listedEnd = QString(f.to).remove(u'-').left(6);
    OpenJobList(QStringLiteral("A"));
}

void TJobBulkFrame::refuseSearch(const QString &message)
{
    // A refused search is a search: no job of the list before stays to tick, change or export.
    m_open = false;
    TGridView::refuse({View1}, {message});
}

// Period, kind and role field come from the last accepted search, but advertiser, brand and,
// outside mode "B", the role's codes are read from the boxes at each call. Mode "B" clears the
// role's codes first, so applyModeB starts without the search's division, team and person.
void TJobBulkFrame::OpenJobList(const QString &mode)
{
    JobBulkChange::TFilter f = m_search;
    f.clcd = ac_clcd->text();
    f.brcd = ac_brcd->text();
    if (mode == QLatin1String("B")) {
        f.bncd.clear();
        f.tmcd.clear();
        f.sabn.clear();
        applyModeB(f);
    } else {
        f.bncd = ac_bncd->text();
        f.tmcd = ac_tmcd->text();
        f.sabn = ac_sabn->text();
    }
    m_open = ProdList::load(View1, [&f] { return JobBulkChange::List(f); });
}

// Says whether a change may start, telling the user the first reason against it. It writes nothing
// itself and tests the cheap conditions before it collects the months.
bool TJobBulkFrame::commonChecks()
{
    if (!m_open) {
        TfrmRs::Info(S("먼저 조회를 해 주세요.!!"));
        return false;
    }
    // The end month of the search that made the list, not the boxes as they stand now.
    if (!JobRecord::monthOpen(m_listedEnd)) {
        TfrmRs::Info(S("제작 ZUZevaz 가 잠금처리 되었습니다.처리 할 수 없습니다"));
        return false;
    }
    if (View1->tickCount() == 0) {
        TfrmRs::Info(S("변경 할 데이터를 Check 해 주세요!!"));
        return false;
    }
    // A change writes jobs of every month of the listed range, not only of its end month:
    // each of them, and each ticked job's own month, must be open.
    QStringList months;
    const QDate first = QDate::fromString(m_listedStart + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    const QDate last = QDate::fromString(m_listedEnd + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    // Stepping from the first of one month to the first of the next includes both ends: 202401 to
    // 202403 gives three months.
    for (QDate d = first; d.isValid() && last.isValid() && d <= last; d = d.addMonths(1))
        months << d.toString(QStringLiteral("yyyyMM"));
    // Under a settlement basis a job's own month can lie outside the searched range: "A202312005"
    // settled in January 2024 adds "202312". Keys under seven characters hold no full month and
    // are passed over, and contains() keeps a month from being added twice.
    for (const QString &krno : tickedJobs())
        if (krno.size() >= 7 && !months.contains(krno.mid(1, 6)))
            months << krno.mid(1, 6);
    // One locked month stops the whole change, and the message names that month.
    for (const QString &month : months)
        if (!JobRecord::monthOpen(month)) {
            TfrmRs::Info(JobRecord::lockedText(month.left(4), month.mid(4, 2), S("변경")));
            return false;
        }
    return true;
}

// Returns the unhyphenated keys from TKEY, not the displayed JOBNO: commonChecks cuts the month
// out by position, and the updates compare the key with ga_krno.
QStringList TJobBulkFrame::tickedJobs() const
{
    QStringList jobs;
    for (int rec : View1->tickedRecords())
        jobs << View1->value(rec, QStringLiteral("TKEY")).toString();
    return jobs;
}

void TJobBulkFrame::ExcelDown1Click()
{
    if (!m_open) {
        TfrmRs::Info(S("먼저 조회를 해 주세요."));
        return;
    }
    TPublicFUNC::Excel_GridDown(View1, m_excelTitle, QStringLiteral(" "));
}
