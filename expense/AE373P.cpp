#include "expense/AE373P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "expense/Cost.h"
#include "expense/ExpensePrint.h"
#include "expense/ExpenseUi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QHeaderView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE373F);

namespace {
QString S(const char *u) { return QString::fromUtf8(u); }
} // namespace

TAE373F::TAE373F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("팀계정별예산비용(AE373F)"));
    auto *root = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    root->addLayout(grid);
    team = BudgetUi::teamFields(this, grid, 0);
    ac_accd = BudgetUi::listCombo(this, QStringLiteral("ac_accd"),
                                  [this] { return BudgetUi::fillList(this, team, ac_accd, ac_hmcd, false); }, 30);
    ac_hmcd = BudgetUi::listCombo(this, QStringLiteral("ac_hmcd"),
                                  [this] { return BudgetUi::fillList(this, team, ac_accd, ac_hmcd, true); }, 20);
    ExecBtn = new QPushButton(S("조회"), this);
    grid->addWidget(new QLabel(S("계정"), this), 0, 3);
    grid->addWidget(ac_accd, 0, 4);
    grid->addWidget(new QLabel(S("항목"), this), 1, 3);
    grid->addWidget(ac_hmcd, 1, 4);
    grid->addWidget(ExecBtn, 2, 4);
    grid->addWidget(new QLabel(S("(단위:천원)"), this), 2, 5);
    grid->setColumnStretch(6, 1);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    auto hidden = [](TGridColumn c) {
        c.visible = false;
        return c;
    };
    QList<TGridColumn> cols = {hidden(TGridColumn::text("BNCD", "BNCD")),  hidden(TGridColumn::text("BNSTR", "BNSTR")),
                               TGridColumn::text("BNNM", S("본부명"), 90),   hidden(TGridColumn::text("TMCD", "TMCD")),
                               TGridColumn::text("TMNM", S("팀명"), 90),     hidden(TGridColumn::text("STR", "STR")),
                               hidden(TGridColumn::text("ACCD", "ACCD")),    TGridColumn::text("ACNM", S("계정명"), 90),
                               hidden(TGridColumn::text("HMCD", "HMCD")),    hidden(TGridColumn::text("HMSR", "HMSR")),
                               TGridColumn::text("HMNM", S("항목명"), 100)};
    TGridColumn yesn = TGridColumn::text("YESN", S("예산구분"), 75);
    yesn.alignment = Qt::AlignCenter;
    cols << yesn;
    for (int m = 1; m <= 12; ++m)
        cols << TGridColumn::number(QStringLiteral("M%1").arg(m), QStringLiteral("%1월").arg(m), QStringLiteral("###,###"), 60);
    cols << TGridColumn::number("TSUM", S("합계"), QStringLiteral("###,###"), 75);
    View1->setColumns(cols);
    View1->tableView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    View1->tableView()->verticalHeader()->setDefaultSectionSize(23);
    View1->tableView()->horizontalHeader()->setFixedHeight(25);
    root->addWidget(View1, 1);
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});

    connect(team.ac_bncd, &QLineEdit::returnPressed, this, [this] { BudgetUi::enterDivision(this, team, team.ac_tmcd); });
    connect(team.ac_tmcd, &QLineEdit::returnPressed, this, [this] {
        if (BudgetUi::enterTeam(this, team))
            ac_accd->setFocus();
    });
    connect(ac_hmcd->lineEdit(), &QLineEdit::returnPressed, ExecBtn, [this] { ExecBtn->setFocus(); });
    connect(ExecBtn, &QPushButton::clicked, this, &TAE373F::ExecBtnClick);
    team.ac_year->setFocus();
}

TAE373F::~TAE373F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

void TAE373F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (BudgetUi::lookupAnswer(team, code, params))
        return;
    if (code == u"BTNREFRESH") {
        BtnShow(0, 0, 1, 0, 1, 1);
    } else if (code == u"CANCEL") {
        TPublicFUNC::FormClear<TAE373F>(0);
        View1->clear();
        m_rows.clear();
        m_open = false;
    } else if (code == u"PRINT") {
        if (m_open)
            REC_Print();
        else
            TfrmRs::Warning(S("먼저 조회를 해 주세요.!"));
    } else if (code == u"EXCEL") {
        if (m_open)
            TPublicFUNC::Excel_GridDown(View1, S("팀별항목별 예산대비 경비현황"), QStringLiteral("No"));
        else
            TfrmRs::Warning(S("먼저 조회를 해 주세요."));
    }
}

TBudgetCostFilter TAE373F::filter() const
{
    TBudgetCostFilter f;
    f.year = team.year();
    f.bncd = team.bncd();
    f.tmcd = team.tmcd();
    f.accd = ac_accd->currentText().left(3).trimmed();
    f.hmcd = ac_hmcd->currentText().left(2).trimmed();
    return f;
}

void TAE373F::ExecBtnClick()
{
    if (team.year().isEmpty()) {
        TfrmRs::Warning(S("년도가 있어야 합니다.!"));
        return;
    }
    if (team.bncd().isEmpty() && !team.tmcd().isEmpty()) {
        TfrmRs::Warning(S("팀코드가 있으면 본부코드도 같이 있어야 합니다.!!"));
        return;
    }
    SearchBudgetCost();
}

void TAE373F::SearchBudgetCost()
{
    const TBudgetCostFilter f = filter();
    if (!Tcost::Get_user_srch3(f.bncd, f.tmcd))
        return;
    View1->clear();
    m_rows.clear();
    m_open = false;
    try {
        m_rows = BudgetCost::rows(f);
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
        return;
    }
    BudgetCost::loadGrid(View1, m_rows);
    m_searched = f;
    m_open = true;
    if (m_rows.empty())
        TfrmRs::DevMsg(S("조회 내역이 없습니다"), S("안내메시지"));
}

bool TAE373F::prepareReport(TReport &rep) const
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("AE373FR"))))
        return false;
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("31"), 994.39, 0);
    return ExpensePrint::prepareLoaded(rep,
                                       {{QStringLiteral("F_prtDate"), S("(출력일:") + PublicVar().SessionLoginDate + S(" 단위:천원)")},
                                        {QStringLiteral("F_Title"), S("예산대비경비현황")},
                                        {QStringLiteral("F_subTitle"), S("(") + m_searched.year + S("년도)")}},
                                       QStringLiteral("FRDSTR"), BudgetCost::dataSet(m_rows));
}

void TAE373F::REC_Print()
{
    TReport rep;
    ExpensePrint::show(rep, prepareReport(rep), this);
}
