/*
 * Shows the estimates of one team's jobs without editing them: a job list on top, the chosen job's
 * lines below, and printouts and Excel sheets made from that job. The division and team codes in
 * the read-only boxes are the shared state, and both the SQL filter and the membership test are
 * built from them. A month entry only lists jobs, while a serial entry or a click on the list also
 * picks a job, tests it against the team, then loads its fee rate and lines. Printing and Excel
 * take the job number from the boxes again and repeat the team test before any output.
 */
#include "production/estimate/Tr122P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "master/ClientUi.h"
#include "master/StaffUi.h"
#include "production/estimate/EstimatePrintRows.h"
#include "production/estimate/EstimateSheet.h"
#include "production/JobRecord.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTr122F);

namespace {
const QString kTr122LayoutStamp = QStringLiteral("20180514");
// Either code equal to this value lifts the team restriction altogether.
const QString kAll = QStringLiteral("0000");
} // namespace

namespace OwnTeam {

// Builds the filter for jobs in which the team holds at least one of three roles. An empty result
// means no restriction, and then nothing is added to binds. The caller's query must name tr110t as
// a, and must put the text in parentheses, because its ORs would otherwise escape the AND before
// them. A blank code does not count as the all code and still restricts.
QString condition(const QString &bncd, const QString &tmcd, TBinds *binds)
{
    if (bncd.trimmed() == kAll || tmcd.trimmed() == kAll)
        return {};
    binds->push_back({QStringLiteral(":p_team_bncd"), bncd.trimmed()});
    binds->push_back({QStringLiteral(":p_team_tmcd"), tmcd.trimmed()});
    return QStringLiteral("(a.ga_aebn = :p_team_bncd AND a.ga_aetm = :p_team_tmcd) OR "
                          "(a.ga_crbn = :p_team_bncd AND a.ga_crtm = :p_team_tmcd) OR "
                          "(a.ga_pdbn = :p_team_bncd AND a.ga_pdtm = :p_team_tmcd)");
}

// With the all code this only tests that the job exists, so an unknown job number gives false for
// every team.
bool jobInTeam(const QString &krno, const QString &bncd, const QString &tmcd)
{
    TBinds b{{QStringLiteral(":p_ga_krno"), krno}};
    const QString c = condition(bncd, tmcd, &b);
    return Db::exists(QStringLiteral("SELECT 1 FROM tr110t a WHERE a.ga_krno = :p_ga_krno") +
                          (c.isEmpty() ? QString() : QStringLiteral(" AND (") + c + u')'),
                      b);
}

// Decides only whether the name box is shown, and with it the means to switch to another team; the
// queries never ask it.
bool privileged()
{
    const TPublicVar &pv = PublicVar();
    return pv.SessionLevel == QLatin1String("A") || pv.SessionTrm == QLatin1String("trm") || Rights::isMaintenanceLogin();
}

} // namespace OwnTeam

TTr122F::TTr122F(QWidget *parent) : TLineEditorBase(parent)
{
    setWindowTitle(S("본인팀 견적서조회(Tr122F)"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QWidget(this);
    auto *tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);

    auto *keys = new QHBoxLayout;
    keys->addWidget(buildJobBoxes());
    auto fixed = [this](const char *name, int width) {
        QLineEdit *e = ClientUi::edit(this, QString::fromLatin1(name), 0, 0, 1);
        e->setReadOnly(true);
        e->setFixedWidth(width);
        return e;
    };
    ac_bncd = fixed("ac_bncd", 50);
    ac_tmcd = fixed("ac_tmcd", 50);
    ac_tmnm = fixed("ac_tmnm", 110);
    ac_name = ClientUi::edit(this, QStringLiteral("ac_name"), 0, 20, 1);
    ac_name->setFixedWidth(90);
    auto *nameLabel = new QLabel(S("성명"), this);
    // ManyExcel passes on the value held here, so a rate goes out as the box keeps it: rounded to
    // two decimals and held within -1000 to 1000.
    ac_youl = new QDoubleSpinBox(this);
    ac_youl->setObjectName(QStringLiteral("ac_youl"));
    ac_youl->setDecimals(2);
    ac_youl->setRange(-1000, 1000);
    ac_youl->setReadOnly(true);
    ac_youl->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ClientUi::setTag(ac_youl, 1);
    CB4 = ClientUi::check(this, QStringLiteral("CB4"), QStringLiteral("Yes"), 1);
    CB5 = ClientUi::check(this, QStringLiteral("CB5"), QStringLiteral("No"), 1);
    for (QCheckBox *c : {CB4, CB5})
    {
        // Display only: the rate of the chosen job's fee line.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Ignoring the mouse is not enough, since a focused check box could still be toggled with
        // the space bar.
        c->setFocusPolicy(Qt::NoFocus);
    }
    Excel_calcu = ClientUi::check(this, QStringLiteral("Excel_calcu"), S("ExcelDown수식제외"), 0);
    keys->addWidget(new QLabel(S("팀"), this));
    for (QWidget *w : std::initializer_list<QWidget *>{ac_bncd, ac_tmcd, ac_tmnm, nameLabel, ac_name})
        keys->addWidget(w);
    keys->addWidget(new QLabel(S("수수료"), this));
    keys->addWidget(CB4);
    keys->addWidget(CB5);
    keys->addWidget(new QLabel(S("수수료율"), this));
    keys->addWidget(ac_youl);
    keys->addWidget(Excel_calcu);
    keys->addStretch();
    tv->addLayout(keys);

    // The team name column is a subquery on the job's ga_aebn and ga_aetm, so it depends on the
    // job list query using the alias a. It is put in front of the shared estimate columns.
    tv->addWidget(
        buildJobList(
            QList<TJobListColumn>{TJobListColumn::text(QStringLiteral("AETMNM"), S("기획팀"),
                                  QStringLiteral("(SELECT t.pe_tmnm FROM pe201t t WHERE t.pe_bncd = a.ga_aebn AND t.pe_tmcd = a.ga_aetm)"), 90)} +
            LineEditor::estimateJobColumns()),
        1);

    TGridColumn srng = TGridColumn::number(QStringLiteral("SRNG"), S("수량"), QStringLiteral("#,##0.0"), 50);
    TGridColumn dnka = TGridColumn::number(QStringLiteral("DNKA"), S("단가"), QStringLiteral("#,##0"));
    TGridColumn amnt = TGridColumn::number(QStringLiteral("AMNT"), S("금액"), QStringLiteral("#,##0"));
    TGridColumn sym = TGridColumn::text(QStringLiteral("SYM"), S("수수료"), 44);
    TGridColumn fe = TGridColumn::text(QStringLiteral("FE"), QStringLiteral("Fe"), 26);
    sym.alignment = fe.alignment = Qt::AlignCenter;
    TGridView *lines = buildLineGrid({TGridColumn::text(QStringLiteral("DESCR"), S("내용"), 200), srng, dnka, amnt,
                                      TGridColumn::text(QStringLiteral("GDATE"), S("견적일"), 80),
                                      TGridColumn::text(QStringLiteral("SANM"), S("견적담당"), 70), sym, fe});

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(lines);
    split->setChildrenCollapsible(false);
    root->addWidget(split);
    useLayouts(kTr122LayoutStamp, {});

    // The session's own team is the starting filter. The three boxes are read-only, so afterwards
    // they change only through code: a name lookup, a VSANM0 message or clearing.
    const TPublicVar &pv = PublicVar();
    ac_bncd->setText(pv.SessionBncd);
    ac_tmcd->setText(pv.SessionTmcd);
    ac_tmnm->setText(pv.SessionTmnm);
    const bool priv = OwnTeam::privileged();
    ac_name->setVisible(priv);
    nameLabel->setVisible(priv);

    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { View2CellClick(rec); });
    connect(ac_name, &QLineEdit::returnPressed, this, &TTr122F::NameEnter);
    // textEdited fires for typing but not for setText, so filling the box from code does not come
    // through here. Clearing the codes at the first keystroke keeps the former team's jobs from
    // standing beside a new name, and teamGiven refuses any listing until the name is resolved.
    connect(ac_name, &QLineEdit::textEdited, this, [this] {
        closeJobs();
        closeLines();
        for (QLineEdit *e : {ac_bncd, ac_tmcd, ac_tmnm})
            e->clear();
    });
    ac_tpcd->setFocus();
}

TTr122F::~TTr122F() = default;

QString TTr122F::jobCondition(TBinds *binds) const { return OwnTeam::condition(ac_bncd->text(), ac_tmcd->text(), binds); }

// Stops at the first blank code, so the user gets one warning at a time. The all code passes, as
// it is not blank.
bool TTr122F::teamGiven()
{
    if (ac_bncd->text().trimmed().isEmpty()) {
        TfrmRs::Warning(S("본부코드가 없습니다"));
        return false;
    }
    if (ac_tmcd->text().trimmed().isEmpty()) {
        TfrmRs::Warning(S("팀코드가 없습니다"));
        return false;
    }
    return true;
}

// The result says only whether a team was given, not whether the listing found any jobs.
bool TTr122F::ListTeamJobs(const QString &prefix7)
{
    if (!teamGiven())
        return false;
    ListJobs(prefix7);
    return true;
}

void TTr122F::onMonthEnter()
{
    ListTeamJobs();
    closeLines();
    THelp::focusNext(ac_mnth);
}

// Tests the job number in the boxes, not a row of the list, because the number can be typed by
// hand. A database error counts as not in the team, so a failed check never lets a job through.
// Each way to false shows its own message, and callers can simply return.
bool TTr122F::currentJobInTeam()
{
    const QString krno = jobNo();
    try {
        if (OwnTeam::jobInTeam(krno, ac_bncd->text(), ac_tmcd->text()))
            return true;
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return false;
    }
    TfrmRs::Warning(S("[") + JobRecord::displayForm(krno) + S("] 본인팀의 Job No가 아닙니다."));
    return false;
}

// The job boxes must already hold krno, because the team test reads them and not the argument.
// Lines are closed before the test, so a refused job leaves none of the previous job's lines on
// screen.
void TTr122F::choose(const QString &krno)
{
    closeLines();
    if (!currentJobInTeam())
        return;
    ShowFeeRate(krno);
    LoadLines(krno);
}

void TTr122F::onSerialEnter()
{
    if (!jobMonthValid())
        return;
    // The number is taken before the list is rebuilt. Its first seven characters select the jobs
    // to list: X123456789 lists by X123456, and locateJob then looks for the full number in that
    // list.
    const QString krno = jobNo();
    if (!ListTeamJobs(krno.left(7)))
        return;
    locateJob(krno);
    choose(krno);
    THelp::focusNext(ac_ilno);
}

void TTr122F::View2CellClick(int record)
{
    if (record < 0)
        return;
    closeLines();
    // The boxes must be filled from the row first, since jobNo() on the next line reads them.
    setJobBoxesFromList(record);
    choose(jobNo());
}

// Leaves one of three states: neither box ticked and 0 when the job has no fee line or the query
// fails, Yes with the rate when it is not zero, and No when it is zero or null. A fee line with
// rate 10 gives Yes and 10.00.
void TTr122F::ShowFeeRate(const QString &krno)
{
    CB4->setChecked(false);
    CB5->setChecked(false);
    ac_youl->setValue(0);
    try {
        // Item codes from 9000 up, compared as text, are taken as fee lines. Only the first by
        // code and number is read, so the ordering decides which rate is shown if there are
        // several.
        QSqlQuery q = Db::exec(QStringLiteral("SELECT gb_suyl FROM tr120t WHERE gb_krno = :p_gb_krno AND gb_revn = '0' AND gb_hmcd >= '9000' "
                                              "ORDER BY gb_hmcd, gb_hmno"),
                               {{":p_gb_krno", krno}});
        if (!Db::next(q))
            return;
        const double rate = q.value(0).toDouble();
        if (rate != 0) {
            CB4->setChecked(true);
            ac_youl->setValue(rate);
        } else {
            CB5->setChecked(true);
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

void TTr122F::LoadLines(const QString &krno, const QString &revn)
{
    // The team test stands in the query itself, so no other team's lines can be read here.
    TBinds binds{{QStringLiteral(":p_gb_krno"), krno}, {QStringLiteral(":p_gb_revn"), revn}};
    // This may append two more binds, so it has to run before the query is executed.
    const QString team = OwnTeam::condition(ac_bncd->text(), ac_tmcd->text(), &binds);
    try {
        // tr110t is joined because the team filter refers to it as a. The item and staff tables
        // are left joined, so a line whose code or staff number has no match still appears, with
        // that column blank. JOBNO splits the number 1-4-2-3: X123456789 becomes X-1234-56-789.
        QSqlQuery q = Db::exec(
            QStringLiteral("SELECT "
                           "SUBSTRING(g.gb_krno FROM 1 FOR 1) || '-' || SUBSTRING(g.gb_krno FROM 2 FOR 4) || '-' || "
                           "SUBSTRING(g.gb_krno FROM 6 FOR 2) || '-' || SUBSTRING(g.gb_krno FROM 8 FOR 3) AS JOBNO, "
                           "g.gb_hmcd AS CODE, g.gb_hmno AS ILNO, i.cd_des2 AS HMNM, g.gb_desc AS DESCR, g.gb_srng AS SRNG, "
                           "g.gb_dnka AS DNKA, g.gb_amnt AS AMNT, g.gb_date AS GDATE, p.pe_name AS SANM, "
                           "CAST(CASE WHEN g.gb_suym = 'Y' THEN 'Y' ELSE '' END AS VARCHAR(1)) AS SYM, "
                           "CAST(CASE WHEN g.gb_wjkb = '1' THEN 'N' ELSE '' END AS VARCHAR(1)) AS FE "
                           "FROM tr120t g JOIN tr110t a ON a.ga_krno = g.gb_krno "
                           "LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = g.gb_hmcd "
                           "LEFT JOIN pe101t p ON p.pe_sabn = g.gb_sabn "
                           "WHERE g.gb_krno = :p_gb_krno AND g.gb_revn = :p_gb_revn") +
                (team.isEmpty() ? QString() : QStringLiteral(" AND (") + team + u')') + QStringLiteral(" ORDER BY g.gb_hmcd, g.gb_hmno"),
            binds);
        showLines(q);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

void TTr122F::NameEnter()
{
    const QString name = ac_name->text().trimmed();
    TPublicVar &pv = PublicVar();
    try {
        if (!name.isEmpty()) {
            TPublicFUNC::Get_sanm(name, className(), 0);
            // Only a single match with a filled EmpRet[1] sets the team. Otherwise the boxes stay
            // as they are, which after typing means blank, until a VSANM0 message fills them.
            if (pv.SanmCount == 1 && !pv.EmpRet[1].isEmpty()) {
                ac_tmnm->setText(pv.EmpRet[6]);
                ac_tmcd->setText(pv.EmpRet[4]);
                ac_bncd->setText(pv.EmpRet[3]);
            }
        } else {
            StaffUi::openPopup(QStringLiteral("TSRnameF"), className(), 0);
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
    // Both lists are closed whatever the lookup gave, since they may belong to the team that was
    // set before.
    closeJobs();
    closeLines();
}

void TTr122F::CancelAll()
{
    closeJobs();
    closeLines();
    TPublicFUNC::FormClear(className(), 0);
    TPublicFUNC::FormClear(className(), 1);
    ac_tpcd->setFocus();
}

// Needs a complete ten-character job number but not loaded lines. The team test is repeated here
// because the boxes may have been changed since the job was chosen. Values of num other than 1 and
// 2 do nothing.
void TTr122F::ManyPrint(int num)
{
    const QString krno = jobNo();
    if (krno.size() != 10) {
        TfrmRs::Info(S("Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."));
        return;
    }
    if (!currentJobInTeam())
        return;
    if (num == 1) {
        // If the form class is not registered, the exception is swallowed and the request ends
        // without a message.
        try {
            TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TTR121F")), className(), 1, krno);
        } catch (const EClassNotFound &) {
        }
    } else if (num == 2) {
        EstimateRows::showPrintout(krno, false);
    }
}

// Unlike ManyPrint, this also requires the lines to be open. The checks that need no database come
// first, and the team test comes last.
void TTr122F::ManyExcel(int num)
{
    const QString krno = jobNo();
    if (krno.size() != 10) {
        TfrmRs::Info(S("위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."));
        return;
    }
    if (!linesOpen()) {
        TfrmRs::Info(S("먼저 조회를 해 주세요.!!"));
        return;
    }
    if (!currentJobInTeam())
        return;
    if (num == 1)
        EstimateSheet::runFirst(krno, false, Excel_calcu->isChecked());
    else if (num == 2 && LineEditor::amountsRead({{ac_youl, S("수수료율")}}))
        EstimateSheet::runSecond(krno, ac_youl->value(), Excel_calcu->isChecked(), false, true);
}

void TTr122F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 0, 1, 1);
    } else if (code == QLatin1String("CANCEL")) {
        CancelAll();
    } else if (code == QLatin1String("MANY_PRINT")) {
        ManyPrint(params.GetIntegers(QStringLiteral("NUM")));
    } else if (code == QLatin1String("MANY_EXCEL")) {
        ManyExcel(params.GetIntegers(QStringLiteral("NUM")));
    } else if (code == QLatin1String("VSANM0")) {
        // Only the team boxes are filled here; jobs are listed at the next month or serial entry.
        ac_tmcd->setText(params.Values(QStringLiteral("TMCD")));
        ac_tmnm->setText(params.Values(QStringLiteral("TMNM")));
        ac_bncd->setText(params.Values(QStringLiteral("BNCD")));
    }
}
