/*
 * Copies the revision "0" estimate or budget lines of one job to another and runs the screen for
 * it. The source comes from the job boxes or a click in the job list, which also loads its lines
 * into the lower grid; the target is typed into the second row of boxes. ExecBTNClick checks both,
 * asks the user, and hands copyLines to staffWrite, so the new lines and the target's totals are
 * written through one TWriteTx. TJobCopyKind picks the table, column prefix, wording and date
 * handling for both the SQL and the widgets.
 */
#include "production/estimate/JobCopy.h"

#include "core/Help.h"
#include "production/LineEditorBase.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "master/ClientUi.h"
#include "master/StaffCommon.h"
#include "production/JobRecord.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace JobCopy {

// Only the table name and column prefix are spliced into the SQL, and both are literals of
// TJobCopyKind; the job number is bound. Lines of other revisions do not count, so a job holding
// only those still passes as a target.
int countTargetLines(const TJobCopyKind &kind, const QString &krno)
{
    const QString p = kind.prefix();
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2krno = :p_krno AND %2revn = '0'").arg(kind.table(), p), {{":p_krno", krno}})
        .toInt();
}

// The caller must already know that the target exists and has no revision "0" lines, because
// nothing here checks it. A source without such lines inserts nothing and still sets the target's
// totals to 0. copyDate is used for estimates only and loginDate for budgets only.
double copyLines(TWriteTx &tx, const TJobCopyKind &kind, const QString &source, const QString &target, const QString &copyDate,
                 const QString &sabn, const QString &loginDate)
{
    // One statement copies every line: the values never leave the database, and the
    // target key, date and author are bound.
    if (kind.budget) {
        // The INSERT and SELECT lists match by position, so a column added to one must be added at
        // the same place in the other. Only the job number and gs_sabn are replaced. gs_revn is
        // copied, but the WHERE clause limits it to '0'.
        tx.exec(QStringLiteral("INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno, gs_desc, gs_srng, gs_dnka, gs_amnt, gs_date, gs_wjkb, "
                               "gs_wjcd, gs_suym, gs_suyl, gs_sabn) "
                               "SELECT :p_target, gs_revn, gs_hmcd, gs_hmno, gs_desc, gs_srng, gs_dnka, gs_amnt, gs_date, gs_wjkb, gs_wjcd, "
                               "gs_suym, gs_suyl, :p_gs_sabn FROM tr130t WHERE gs_krno = :p_source AND gs_revn = '0'"),
                {{":p_target", target}, {":p_gs_sabn", sabn}, {":p_source", source}});
    } else {
        // Here gb_date is replaced as well: each copied line gets the one copyDate, whatever date
        // its source line had.
        tx.exec(QStringLiteral("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_wjkb, gb_upcd, "
                               "gb_suym, gb_suyl, gb_date, gb_sabn) "
                               "SELECT :p_target, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_wjkb, gb_upcd, gb_suym, "
                               "gb_suyl, :p_gb_date, :p_gb_sabn FROM tr120t WHERE gb_krno = :p_source AND gb_revn = '0'"),
                {{":p_target", target}, {":p_gb_date", copyDate}, {":p_gb_sabn", sabn}, {":p_source", source}});
    }
    // The sum is read from the source within the same transaction; it equals the target's new
    // total because the amounts were copied unchanged. Source lines of 100 and 250 give 350. SUM
    // skips NULL amounts, and COALESCE turns the NULL of an empty set into 0.
    const QString p = kind.prefix();
    const double sum = tx.scalar(QStringLiteral("SELECT COALESCE(SUM(%2amnt), 0) FROM %1 WHERE %2krno = :p_source AND %2revn = '0'")
                                     .arg(kind.table(), p),
                                 {{":p_source", source}})
                           .toDouble();
    // A budget fills one total and its date, the login date cut to ten characters, so "2024-03-05
    // 09:10" is stored as "2024-03-05". An estimate writes the same sum to both ga_gjm1 and
    // ga_gjm3.
    if (kind.budget)
        tx.exec(QStringLiteral("UPDATE tr110t SET ga_ysmt = :p_ga_ysmt, ga_ysdt = :p_ga_ysdt WHERE ga_krno = :p_ga_krno"),
                {{":p_ga_ysmt", sum}, {":p_ga_ysdt", loginDate.left(10)}, {":p_ga_krno", target}});
    else
        tx.exec(QStringLiteral("UPDATE tr110t SET ga_gjm1 = :p_ga_gjm1, ga_gjd1 = :p_ga_gjd1, ga_gjm3 = :p_ga_gjm3 WHERE ga_krno = :p_ga_krno"),
                {{":p_ga_gjm1", sum}, {":p_ga_gjd1", copyDate}, {":p_ga_gjm3", sum}, {":p_ga_krno", target}});
    return sum;
}

} // namespace JobCopy

// Builds the source row, target row and job list in the upper pane and the line grid in the lower
// one. kind decides captions, columns and whether a date box exists, so the two screens differ
// only by the options passed in.
TJobCopyScreen::TJobCopyScreen(const TJobCopyKind &kind, QWidget *parent) : TLineEditorBase(parent), m_kind(kind)
{
    auto *root = new QVBoxLayout(this);
    auto *top = new QWidget(this);
    auto *tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);

    auto *source = new QHBoxLayout;
    source->addWidget(new QLabel(S("Job No 조회"), this));
    source->addWidget(buildJobBoxes());
    ExecBTN = new QPushButton(S("이체"), this);
    ExecBTN->setObjectName(QStringLiteral("ExecBTN"));
    source->addWidget(ExecBTN);
    source->addWidget(new QLabel(kind.budget ? S("예산서 내용을 예산서로 복사 이동 합니다.") : S("견적서 내용을 견적서로 복사 이동 합니다."), this));
    source->addStretch();
    tv->addLayout(source);

    auto *target = new QHBoxLayout;
    target->addWidget(new QLabel(S("이체 대상 Job No"), this));
    // The target boxes start with empty lists; eventFilter fills them on focus. The length limit
    // matters because targetJob joins the texts into one number: 1 character of type, 4 of year, 2
    // of month, then up to 3 of serial.
    auto combo = [this](const char *name, int len, int width) {
        QComboBox *c = ClientUi::combo(this, QString::fromLatin1(name), {}, 1, true);
        PeriodBoxes::setLength(c, len);
        c->setFixedWidth(width);
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        return c;
    };
    ac_tpcd2 = combo("ac_tpcd2", 1, 50);
    ac_year2 = combo("ac_year2", 4, 70);
    ac_mnth2 = combo("ac_mnth2", 2, 50);
    ac_ilno2 = ClientUi::edit(this, QStringLiteral("ac_ilno2"), 3, 0, 1);
    ac_ilno2->setFixedWidth(50);
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd2, ac_year2, ac_mnth2, ac_ilno2})
        target->addWidget(w);
    for (QComboBox *c : {ac_tpcd2, ac_year2, ac_mnth2})
        Keys::enter(c);
    Keys::enter(ac_ilno2);
    // ac_mddt stays null on the budget screen, so code that reads it must test m_kind.budget
    // first, as ExecBTNClick does.
    if (!kind.budget) {
        ac_mddt = LineEditor::dateBox(this, QStringLiteral("ac_mddt"), 1);
        ac_mddt->setInputMask(QStringLiteral("9999-99-99"));
        ac_mddt->setFixedWidth(90);
        target->addWidget(new QLabel(S("견적일"), this));
        target->addWidget(ac_mddt);
        auto *grey = new QLabel(S("견적일자의 년/월은 견적년월의 값,  일자는 기존데이터 일자와 같습니다"), this);
        grey->setStyleSheet(QStringLiteral("color: grey"));
        target->addWidget(grey);
    }
    target->addStretch();
    tv->addLayout(target);

    QList<TJobListColumn> marks;
    auto stored = [](const char *field, const char *caption, const char *expr) {
        // As stored: an empty amount stays empty.
        return TJobListColumn{QString::fromLatin1(field), S(caption), QString::fromLatin1(expr), TJobListColumn::Amount, {}, 90};
    };
    if (kind.budget) {
        // COALESCE makes these conditions false rather than NULL for a job without the value. The
        // amounts below are left raw, so NSMT, a difference, is itself NULL when either the billed
        // or the subcontracted amount is missing.
        marks = {TJobListColumn::mark(QStringLiteral("YESN"), S("예"), QStringLiteral("COALESCE(a.ga_ysmt, 0) > 0")),
                 TJobListColumn::mark(QStringLiteral("HWAK"), S("확"), QStringLiteral("COALESCE(a.ga_ysst, '') <> ''")),
                 TJobListColumn::mark(QStringLiteral("GYEN"), S("견"), QStringLiteral("COALESCE(a.ga_gjm1, 0) > 0")),
                 TJobListColumn::mark(QStringLiteral("CHNG"), S("청"), QStringLiteral("COALESCE(a.ga_cgdt, '') <> ''")),
                 stored("YSMT", "예산금액", "a.ga_ysmt"), stored("GJM3", "견적금액", "a.ga_gjm3"), stored("CGMT", "청구금액", "a.ga_cgmt"),
                 stored("WJMT", "외주금액", "a.ga_wjmt"), stored("NSMT", "내수금액", "a.ga_cgmt - a.ga_wjmt")};
    } else {
        marks = LineEditor::estimateJobColumns();
    }
    tv->addWidget(buildJobList(marks), 1);

    auto *group = new QGroupBox(kind.budget ? S("예산서 Data") : S("견적서 Data"), this);
    auto *gv = new QVBoxLayout(group);
    TGridColumn srng = TGridColumn::number(QStringLiteral("SRNG"), S("수량"), QStringLiteral("#,##0.0"), 50);
    TGridColumn dnka = TGridColumn::number(QStringLiteral("DNKA"), S("단가"), QStringLiteral("#,##0"));
    TGridColumn amnt = TGridColumn::number(QStringLiteral("AMNT"), kind.budget ? S("예산금액") : S("금액"), QStringLiteral("#,##0"));
    TGridColumn fe = TGridColumn::text(QStringLiteral("FE"), QStringLiteral("Fe"), 26);
    fe.alignment = Qt::AlignCenter;
    // The field names here are the aliases that LoadLines selects; renaming one side alone would
    // leave a column without its data. WJCD and WJNM are selected and shown for budgets only.
    QList<TGridColumn> cols{TGridColumn::text(QStringLiteral("DESCR"), S("내용"), 200), srng, dnka, amnt,
                            TGridColumn::text(QStringLiteral("GDATE"), S("견적일"), 80), TGridColumn::text(QStringLiteral("SANM"), S("견적담당"), 70)};
    if (kind.budget)
        cols << TGridColumn::text(QStringLiteral("WJCD"), S("외주처"), 60) << TGridColumn::text(QStringLiteral("WJNM"), S("외주처"), 110);
    cols << fe;
    gv->addWidget(buildLineGrid(cols));

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(group);
    split->setChildrenCollapsible(false);
    root->addWidget(split);

    ExcelDown = new QAction(kind.budget ? S("예산서 엑셀 다운") : S("견적서 엑셀 다운"), this);
    connect(ExcelDown, &QAction::triggered, this, &TJobCopyScreen::ExcelDownClick);
    connect(ExecBTN, &QPushButton::clicked, this, &TJobCopyScreen::ExecBTNClick);
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { View2CellClick(rec); });
}

// Refills a target list each time its box gets the focus, so the choices come from the database at
// that moment. The event is then passed on to the base class, since the normal focus handling must
// still run.
bool TJobCopyScreen::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::FocusIn) {
        try {
            // The target's type list holds the production types only: "T" names no job.
            if (obj == ac_tpcd2)
                LineEditor::fillJobBox(ac_tpcd2, LineEditor::TJobBox::Type, false);
            else if (obj == ac_year2)
                LineEditor::fillJobBox(ac_year2, LineEditor::TJobBox::Year, false);
            else if (obj == ac_mnth2)
                LineEditor::fillJobBox(ac_mnth2, LineEditor::TJobBox::Month, false);
        } catch (const TDbError &e) {
            // A database error has to be caught here, because an exception must not leave a Qt
            // event handler.
            TfrmRs::Error(S("처리실패.\r\r") + e.message);
        }
    }
    return TLineEditorBase::eventFilter(obj, ev);
}

// Joins whatever the boxes hold at this moment and checks nothing; ExecBTNClick does the checking.
QString TJobCopyScreen::targetJob() const
{
    return LineEditor::joinJob(ac_tpcd2->currentText(), ac_year2->currentText(), ac_mnth2->currentText(), ac_ilno2->text());
}

// Shows the revision "0" lines of any job: the source after a click or Enter, the target after a
// copy. JOBNO is cut from the ten-character key, so A202403001 reads A-2024-03-001. FE shows "N"
// for a line with the mark '1', the value LineTable::lineBinds writes for noFee. The LEFT JOINs
// keep lines whose item, staff or vendor record is missing, which is why the cd_iden test stands
// in the ON clause and not in the WHERE.
void TJobCopyScreen::LoadLines(const QString &krno)
{
    const QString p = m_kind.prefix();
    const QString vendor = m_kind.budget ? QStringLiteral("g.gs_wjcd AS WJCD, w.ad_clnm AS WJNM, ") : QString();
    const QString vendorJoin = m_kind.budget ? QStringLiteral("LEFT JOIN client w ON w.ad_clcd = g.gs_wjcd ") : QString();
    try {
        // Fixed names of the two line tables; the job number is bound.
        QSqlQuery q = Db::exec(
            QStringLiteral("SELECT "
                           "SUBSTRING(g.%1krno FROM 1 FOR 1) || '-' || SUBSTRING(g.%1krno FROM 2 FOR 4) || '-' || "
                           "SUBSTRING(g.%1krno FROM 6 FOR 2) || '-' || SUBSTRING(g.%1krno FROM 8 FOR 3) AS JOBNO, "
                           "g.%1hmcd AS CODE, g.%1hmno AS ILNO, i.cd_des2 AS HMNM, g.%1desc AS DESCR, g.%1srng AS SRNG, g.%1dnka AS DNKA, "
                           "g.%1amnt AS AMNT, g.%1date AS GDATE, s.pe_name AS SANM, %3"
                           "CAST(CASE WHEN g.%1wjkb = '1' THEN 'N' ELSE '' END AS VARCHAR(1)) AS FE "
                           "FROM %2 g LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = g.%1hmcd "
                           "LEFT JOIN pe101t s ON s.pe_sabn = g.%1sabn %4"
                           "WHERE g.%1krno = :p_krno AND g.%1revn = '0' ORDER BY g.%1hmcd, g.%1hmno")
                .arg(p, m_kind.table(), vendor, vendorJoin),
            {{":p_krno", krno}});
        showLines(q);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

void TJobCopyScreen::onSerialEnter()
{
    if (!jobMonthValid())
        return;
    const QString krno = jobNo();
    // A list that is already open is kept. Otherwise it is loaded by the first seven characters,
    // type, year and month, as in A202403, so that locateJob has rows to search.
    if (!jobListOpen())
        ListJobs(krno.left(7));
    locateJob(krno);
    LoadLines(krno);
    THelp::focusNext(ac_ilno);
}

// The boxes are set first, because jobNo() is asked right after and ExecBTNClick later takes the
// same jobNo() as its source. A negative record stands for no row and is ignored.
void TJobCopyScreen::View2CellClick(int record)
{
    if (record < 0)
        return;
    setJobBoxesFromList(record);
    LoadLines(jobNo());
}

void TJobCopyScreen::ExecBTNClick()
{
    // The screen offers no toolbar, so its save right is asked here.
    if (!mayWrite())
        return;
    if (!jobListOpen()) {
        TfrmRs::Warning(S("먼저 이체하고자 하는 JOB NO데이터를 조회후 선택 해 주세요.!"));
        return;
    }
    if (!linesOpen()) {
        TfrmRs::Warning(S("먼저 이체하고자 하는 JOB NO데이터를 Click 해 주세요.!"));
        return;
    }
    // Both numbers are read once here, so the question names exactly the jobs that are then
    // copied, even if a box changes afterwards.
    const QString source = jobNo(), target = targetJob();
    const QString sourceShown = JobRecord::displayForm(source), targetShown = JobRecord::displayForm(target);
    if (m_kind.budget && ac_tpcd2->currentText().trimmed().toUpper() == QLatin1String("T")) {
        TfrmRs::Warning(S("T 값을 입력 구분 값으로 사용 할 수 없습니다"));
        return;
    }
    QString date;
    try {
        // The target must exist, because copyLines updates its tr110t row and does not create one.
        // A job that has revision "0" lines cannot be copied onto itself either, since the count
        // is then above zero.
        if (!TTraffic::Get_Job_Exist_check(target))
            return;
        if (JobCopy::countTargetLines(m_kind, target) > 0) {
            TfrmRs::Warning(S("[이체할 JOBNO]에 ") + m_kind.content() + S("이 이미 있습니다"));
            TfrmRs::Warning(S("이체대상 JOb No [") + targetShown + S("] 에 이미 ") + m_kind.document() + S(" 내용이 있습니다!."));
            return;
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return;
    }
    // For a budget, date stays empty; copyLines does not use it there, because budget lines keep
    // their own dates.
    if (!m_kind.budget) {
        date = LineEditor::dateText(ac_mddt);
        if (!TPublicFUNC::Get_date(date)) {
            TfrmRs::Warning(S("작성일자가 정확하지 않습니다"));
            return;
        }
    }
    const QString question = m_kind.budget ? S("선택한 예산서 데이터 [") + sourceShown + S("] 번을 [") + targetShown + S("] 번 예산서로 복사이동 하시겠습니까 ?")
                                           : S("선택한 견적서 데이터 [") + sourceShown + S("]번을 [") + targetShown + S("] 번 견적서로 복사이동 하시겠습니까?");
    if (!TfrmRs::Question(question))
        return;
    const TPublicVar &pv = PublicVar();
    // copyLines runs inside the transaction staffWrite provides, and its returned sum is not
    // needed here. On failure the outcome is shown and the list and grid stay as they were.
    const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { JobCopy::copyLines(tx, m_kind, source, target, date, pv.SessionSabn, pv.SessionLoginDate); },
                                       S("이체 되었습니다."));
    showStaffOutcome(r);
    if (!r.ok())
        return;
    // The job list returns to the source while the line grid shows the target, so the user sees
    // the copied lines at once.
    relistAndLocate(source);
    LoadLines(target);
}

void TJobCopyScreen::ExcelDownClick()
{
    if (!linesOpen()) {
        TfrmRs::Warning(m_kind.document() + S("를 먼저 조회 해 주세요."));
        return;
    }
    TPublicFUNC::Excel_GridDown(View1, m_kind.document() + S(" 현황"), QString());
}

// Six zeros go to BtnShow on a refresh, in line with ExecBTNClick asking for the save right
// itself.
void TJobCopyScreen::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 0);
}
