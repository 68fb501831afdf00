/*
 * Gives a job another number. The upper row of boxes holds the old number (A), the lower row the
 * new one (B), and both are read from the boxes, not from the row selected in View1. Enter in the
 * old month lists that month's jobs, and Enter in the old serial moves the grid to the job. m_open
 * says that a list was read, and ExecBTNClick() refuses to go on without it; the checks and the
 * change itself are done by JobNumberChange.
 */
#include "production/jobs/TR134P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/TypedPeriod.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "production/LineEditorBase.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "master/ClientUi.h"
#include "production/jobs/JobNumberChange.h"
#include "production/PrintCommon.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR134F);

namespace {

// Editable, so a number can be typed even when it is not in the list, up to maxLen characters.
QComboBox *numberBox(QWidget *parent, const QString &name, int maxLen, int width)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    PeriodBoxes::setLength(c, maxLen);
    c->setFixedWidth(width);
    return c;
}
} // namespace

TTR134F::TTR134F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("JOB NO 변경(TR134F)"));
    auto *root = new QVBoxLayout(this);
    auto *cond = new QGroupBox(S("조회 및 변경조건"), this);
    auto *g = new QGridLayout(cond);
    // Builds one row of number boxes. The pointers come in by reference because the lambda assigns
    // the form's own members, and the suffix keeps the object names apart: ac_tpcd above, ac_tpcd2
    // below. The lengths 1, 4, 2 and 3 add up to the ten characters of a job number.
    auto row = [&](int r, const QString &label, QComboBox *&t, QComboBox *&y, QComboBox *&m, QLineEdit *&i, const QString &suffix) {
        t = numberBox(cond, QStringLiteral("ac_tpcd") + suffix, 1, 50);
        y = numberBox(cond, QStringLiteral("ac_year") + suffix, 4, 70);
        m = numberBox(cond, QStringLiteral("ac_mnth") + suffix, 2, 50);
        i = ClientUi::edit(cond, QStringLiteral("ac_ilno") + suffix, 3);
        i->setFixedWidth(50);
        g->addWidget(new QLabel(label, cond), r, 0);
        g->addWidget(t, r, 1);
        g->addWidget(y, r, 2);
        g->addWidget(m, r, 3);
        g->addWidget(i, r, 4);
        for (QComboBox *c : {t, y, m})
            c->installEventFilter(this);
    };
    row(0, S("Job No 조회"), ac_tpcd, ac_year, ac_mnth, ac_ilno, QString());
    row(1, S("변경 할 Job No"), ac_tpcd2, ac_year2, ac_mnth2, ac_ilno2, QStringLiteral("2"));
    ExecBTN = new QPushButton(S("변경"), cond);
    ExecBTN->setObjectName(QStringLiteral("ExecBTN"));
    CloseBtn = new QPushButton(S("종료"), cond);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    g->addWidget(ExecBTN, 0, 5, 2, 1);
    g->addWidget(CloseBtn, 0, 6, 2, 1);
    g->addWidget(new QLabel(S("※ (B) 변경할 JOB NO 가 이미 있다면 안됩니다.  ※ (A) JOB NO 가 없어집니다."), cond), 2, 0, 1, 8);
    g->setColumnStretch(7, 1);
    root->addWidget(cond);

    auto *data = new QGroupBox(S("Job No Data"), this);
    auto *dl = new QVBoxLayout(data);
    View1 = new TGridView(data);
    View1->setObjectName(QStringLiteral("View1"));
    auto t = [](const char *f, const char *c, int w) { return TGridColumn::text(QString::fromLatin1(f), S(c), w); };
    auto n = [](const char *f, const char *c) { return TGridColumn::number(QString::fromLatin1(f), S(c), QStringLiteral("#,##0"), 90); };
    View1->setColumns({t("JOBNO", "JOB NO", 100), t("CLNM", "광고주명", 110), t("BRNM", "브랜드", 100), t("SJNM", "소재명", 110),
                       t("DESCR", "건    명", 160), t("AENM", "기획담당", 70), t("YS", "예", 24), t("HK", "확", 24), t("GJ", "견", 24),
                       t("CG", "청", 24), n("YSMT", "예산금액"), n("GJM3", "견적금액"), n("CGMT", "청구금액"), n("WJMT", "외주금액"),
                       n("NSMT", "내수금액")});
    dl->addWidget(View1);
    root->addWidget(data, 1);
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});

    // Enter takes the list's item and moves on; the old month also lists its jobs.
    for (QComboBox *c : {ac_tpcd, ac_year, ac_tpcd2, ac_year2, ac_mnth2})
        Keys::enter(c);
    // Through Keys, so one Enter lists once (the combo's line edit reports Return twice).
    Keys::enter(ac_mnth, [this] {
        // Boxes that hold no month list nothing and say so.
        if (!TypedPeriod::read(ac_year->currentText(), ac_mnth->currentText())) {
            // The old list goes together with m_open, so the change button cannot work on a list
            // that no longer matches the boxes.
            View1->clear();
            m_open = false;
            TfrmRs::Info(TypedPeriod::refusal());
            return;
        }
        // With no serial the joined text ends at the month: "G", "2024" and "3" give "G202403".
        LoadMonthJobs(LineEditor::joinJob(ac_tpcd->currentText(), ac_year->currentText(), ac_mnth->currentText(), {}));
        THelp::focusNext(ac_mnth);
    });
    connect(ac_ilno, &QLineEdit::returnPressed, this, [this] { ac_ilnoEnter(); });
    Keys::enter(ac_ilno2);
    connect(ExecBTN, &QPushButton::clicked, this, [this] { ExecBTNClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    ac_tpcd->setFocus();
}

TTR134F::~TTR134F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

bool TTR134F::eventFilter(QObject *obj, QEvent *ev)
{
    // The boxes are grouped as types, years and months, so the old and new rows get their lists in
    // the same way.
    if (ev->type() == QEvent::FocusIn)
        ProductionBoxes::FillOnFocus(obj, {{ac_tpcd, ac_tpcd2}, {ac_year, ac_year2}, {ac_mnth, ac_mnth2}});
    return TMsgForm::eventFilter(obj, ev);
}

void TTR134F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 0);
}

QString TTR134F::oldNumber() const
{
    // The months read as numbers ("3" is "03"), so the numbers are the jobs' own.
    return LineEditor::joinJob(ac_tpcd->currentText(), ac_year->currentText(), ac_mnth->currentText(), ac_ilno->text());
}

QString TTR134F::newNumber() const
{
    return LineEditor::joinJob(ac_tpcd2->currentText(), ac_year2->currentText(), ac_mnth2->currentText(), ac_ilno2->text());
}

// m_open becomes true only once the rows are in the grid. A month without jobs still counts as a
// list that was read.
void TTR134F::LoadMonthJobs(const QString &prefix)
{
    // Emptied as the read begins: a failed read lists nothing, old or part-read.
    View1->clear();
    m_open = false;
    try {
        // Shows G202403001 as G-2024-03-001. CONTAINING is Firebird's case-insensitive search for
        // a part of the text. The outer joins keep jobs whose client, brand or staff row is
        // missing, and the four narrow columns show a star where the amount is above zero or the
        // field is filled. NSMT is billing less outsourcing with nulls as 0: 1,000,000 and 300,000
        // give 700,000. Types sort upwards, numbers within a type downwards, so the latest month
        // comes first.
        QSqlQuery q = Db::exec(
            QStringLiteral("SELECT SUBSTRING(a.ga_krno FROM 1 FOR 1) || '-' || SUBSTRING(a.ga_krno FROM 2 FOR 4) || '-' || "
                           "SUBSTRING(a.ga_krno FROM 6 FOR 2) || '-' || SUBSTRING(a.ga_krno FROM 8 FOR 3) AS JOBNO, "
                           "c.ad_clnm AS CLNM, b.br_brnm AS BRNM, a.ga_sjnm AS SJNM, a.ga_desc AS DESCR, p.pe_name AS AENM, "
                           "TRIM(CASE WHEN COALESCE(a.ga_ysmt, 0) > 0 THEN '*' ELSE '' END) AS YS, "
                           "TRIM(CASE WHEN COALESCE(a.ga_ysst, '') <> '' THEN '*' ELSE '' END) AS HK, "
                           "TRIM(CASE WHEN COALESCE(a.ga_gjm1, 0) > 0 THEN '*' ELSE '' END) AS GJ, "
                           "TRIM(CASE WHEN COALESCE(a.ga_cgdt, '') <> '' THEN '*' ELSE '' END) AS CG, "
                           "a.ga_ysmt AS YSMT, a.ga_gjm3 AS GJM3, a.ga_cgmt AS CGMT, a.ga_wjmt AS WJMT, "
                           "COALESCE(a.ga_cgmt, 0) - COALESCE(a.ga_wjmt, 0) AS NSMT "
                           "FROM tr110t a LEFT OUTER JOIN client c ON c.ad_clcd = a.ga_clcd "
                           "LEFT OUTER JOIN pe101t p ON p.pe_sabn = a.ga_aesb "
                           "LEFT OUTER JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
                           "WHERE a.ga_krno CONTAINING :p_ga_krno "
                           "ORDER BY SUBSTRING(a.ga_krno FROM 1 FOR 1), SUBSTRING(a.ga_krno FROM 2 FOR 9) DESC"),
            {{QStringLiteral(":p_ga_krno"), prefix}});
        View1->loadQuery(q);
        m_open = true;
    } catch (const TDbError &e) {
        View1->clear();
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

void TTR134F::ac_ilnoEnter()
{
    const QString tpcd = ac_tpcd->currentText().left(1), year = ac_year->currentText(), mnth = ac_mnth->currentText();
    if (!TTraffic::Get_JOB_check(tpcd, year, mnth))
        return;
    if (!m_open)
        LoadMonthJobs(tpcd + year + mnth);
    // A row hidden by a filter could not be focused, so the filter goes before the search.
    View1->clearFilter();
    // The grid holds numbers with hyphens, so the typed number must be given the same form to
    // match.
    View1->locateAndFocus({QStringLiteral("JOBNO")}, {TTraffic::Get_Job_Hyphen_add(oldNumber())}, true);
    THelp::focusNext(ac_ilno);
}

void TTR134F::ExecBTNClick()
{
    // Renumbering a job is a save: it asks the save right before anything else.
    if (!LineEditor::rightAllows(className().mid(1), 1))
        return;
    if (!m_open) {
        TfrmRs::Info(S("먼저 이체하고자 하는 JOB NO데이터를 조회후 선택 해 주세요.!"));
        return;
    }
    // Read once, so the numbers checked, shown in the question and finally changed are the same
    // pair.
    const QString oldKrno = oldNumber(), newKrno = newNumber();
    try {
        // An empty text means the change may go ahead. The check stands before the question, so
        // the user is not asked to confirm a change that would be refused.
        const QString refusal = JobNumberChange::changeRefusal(oldKrno, newKrno);
        if (!refusal.isEmpty()) {
            TfrmRs::Info(refusal);
            return;
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(S("변경실패.\r\r") + e.message);
        return;
    }
    if (!TfrmRs::Question(JobNumberChange::questionText(oldKrno, newKrno)))
        return;
    QString error;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Change() reports failure through its result and the error text, while the check above throws
    // TDbError; hence the two ways of handling it. The time is passed in as one ready-made text.
    if (!JobNumberChange::Change(oldKrno, newKrno, PublicVar().SessionSabn, now, &error)) {
        TfrmRs::Error(S("변경실패.\r\r") + error);
        return;
    }
    TfrmRs::DevMsg(S("변경 되었습니다."), S("안내메시지"));
}
