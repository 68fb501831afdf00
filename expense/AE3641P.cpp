/*
 * Copies the account codes one team holds in kb020t for a year to other ticked teams. SourceClick
 * takes the team focused in View1, loads its items into View2 and, if that worked, loads m_source
 * with the year and team. CopyToTeams works only from that loaded key and from the ticks in View3,
 * then replaces each target's rows inside one runWrite call. The key and m_assignedOpen together
 * guard the copy: a change of the year drops both, and a new click in a grid has to set them
 * again.
 */
#include "expense/AE3641P.h"

#include "core/ClassRegistry.h"
#include "core/entry/PeriodBoxes.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/Text.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "expense/Assignments.h"
#include "expense/ExpenseUi.h"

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

TOVANEL_REGISTER_FORM(TAE3641F);

namespace {
using ExpenseUi::thisYear;

QList<TGridColumn> teamColumns()
{
    return {TGridColumn::text("BNCD", S("본부"), 45), TGridColumn::text("BNNM", S("본부명"), 100), TGridColumn::text("TMCD", S("팀"), 45),
            TGridColumn::text("TMNM", S("팀명"), 100), TGridColumn::number("CNT", S("배정수"), "#,##0", 50)};
}

// Puts one button to the rights filter: only flags[1] goes in as 1, and the right is there if it
// comes back as 1. The constructor uses it to show CopyBtn, and CopyToTeams asks again before
// writing.
bool ae3641MaySave()
{
    int flags[6] = {0, 1, 0, 0, 0, 0};
    Rights::filterButtons(QStringLiteral("AE3641F"), flags);
    return flags[1] == 1;
}
} // namespace

TAE3641F::TAE3641F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("동일팀경비계정배정(AE3641F)"));
    auto *root = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *g1 = new QGroupBox(S("배정된 팀"), this);
    auto *l1 = new QVBoxLayout(g1);
    View1 = new TGridView(g1);
    View1->setObjectName("View1");
    View1->setColumns(teamColumns());
    l1->addWidget(View1);
    left->addWidget(g1, 1);
    auto *g3 = new QGroupBox(S("배정 할 팀 선택"), this);
    auto *l3 = new QVBoxLayout(g3);
    View3 = new TGridView(g3);
    View3->setObjectName("View3");
    QList<TGridColumn> targets = {TGridColumn::tick()};
    TGridColumn key = TGridColumn::text("TKEY", "TKEY");
    key.visible = false;
    targets << key << teamColumns();
    View3->setColumns(targets);
    l3->addWidget(View3);
    left->addWidget(g3, 1);
    root->addLayout(left, 2);

    auto *right = new QVBoxLayout;
    auto *entry = new QGroupBox(S("입력팀"), this);
    auto *eg = new QGridLayout(entry);
    ac_year = new QComboBox(entry);
    ac_year->setObjectName("ac_year");
    ac_year->setEditable(true);
    // The years come as one text divided by carriage returns; empty parts are skipped so that a
    // closing separator adds no blank entry. A text of two years, each followed by a return, gives
    // two entries, not three.
    ac_year->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
    ac_year->setEditText(thisYear());
    PeriodBoxes::limit(ac_year, nullptr);
    auto ro = [entry](const char *n) {
        QLineEdit *e = ExpenseUi::lineEdit(entry, QString::fromLatin1(n), 0, false);
        e->setReadOnly(true);
        return e;
    };
    ac_bncd = ro("ac_bncd");
    ac_bnnm = ro("ac_bnnm");
    ac_tmcd = ro("ac_tmcd");
    ac_tmnm = ro("ac_tmnm");
    SearchBtn = new QPushButton(S("조회"), entry);
    CopyBtn = new QPushButton(S("배정 처리"), entry);
    CopyBtn->setVisible(ae3641MaySave());
    eg->addWidget(new QLabel(S("년도"), entry), 0, 0);
    eg->addWidget(ac_year, 0, 1);
    eg->addWidget(SearchBtn, 0, 2);
    eg->addWidget(CopyBtn, 0, 3);
    eg->addWidget(new QLabel(S("본부"), entry), 1, 0);
    eg->addWidget(ac_bncd, 1, 1);
    eg->addWidget(ac_bnnm, 1, 2, 1, 2);
    eg->addWidget(new QLabel(S("팀"), entry), 2, 0);
    eg->addWidget(ac_tmcd, 2, 1);
    eg->addWidget(ac_tmnm, 2, 2, 1, 2);
    right->addWidget(entry);
    for (const char *t : {"※ 왼쪽 위의 Grid에서 현재 배정되어 있는 팀을 마우스로 선택 합니다", "※ 왼쪽 아래의 Grid에서 배정 할  팀을 Check 합니다",
                          "※ 기존 데이터 삭제 후 배정 합니다"})
        right->addWidget(new QLabel(S(t), this));
    auto *g2 = new QGroupBox(S("배정팀 계정항목"), this);
    auto *l2 = new QVBoxLayout(g2);
    View2 = new TGridView(g2);
    View2->setObjectName("View2");
    auto hidden = [](TGridColumn c) {
        c.visible = false;
        return c;
    };
    TGridColumn yr = TGridColumn::text("KB_YEAR", S("년"), 45);
    yr.footer = TGridSummary::Count;
    View2->setColumns({hidden(TGridColumn::text("TKEY", "TKEY")), yr, hidden(TGridColumn::text("BNCD", "BNCD")),
                       TGridColumn::text("BNNM", S("본부명"), 100), hidden(TGridColumn::text("TMCD", "TMCD")),
                       TGridColumn::text("TMNM", S("팀명"), 100), hidden(TGridColumn::text("ACCD", "ACCD")),
                       TGridColumn::text("ACNM", S("계정명"), 110), hidden(TGridColumn::text("HMCD", "HMCD")),
                       TGridColumn::text("HMNM", S("항목명"), 130)});
    l2->addWidget(View2);
    right->addWidget(g2, 1);
    root->addLayout(right, 3);

    m_source = new TLoadedKey(this);
    // The order here fixes the indexes CopyToTeams reads: value(0) is the year, value(1) ac_bncd
    // and value(2) ac_tmcd.
    m_source->watch({ac_year, ac_bncd, ac_tmcd});
    // Another year: the items shown are not that year's, so they go and the copy waits for a click.
    connect(m_source, &TLoadedKey::dropped, this, [this] {
        View2->clear();
        m_assignedOpen = false;
    });
    // A changed year reloads View1 only; the target list in View3 waits for SearchBtn or a
    // finished copy.
    connect(ac_year, &QComboBox::currentTextChanged, this, [this] { ShowTeams(); });
    connect(SearchBtn, &QPushButton::clicked, this, [this] {
        // Setting the year fires currentTextChanged only if the text differs, so ShowTeams is
        // called here as well to refresh the list when the year was already the current one.
        ac_year->setEditText(thisYear());
        ShowTeams();
        ShowTargetTeams();
    });
    connect(View1, &TGridView::cellClicked, this, [this] { SourceClick(); });
    connect(View2, &TGridView::cellClicked, this, [this] { SourceClick(); });
    connect(CopyBtn, &QPushButton::clicked, this, &TAE3641F::CopyToTeams);
    ShowTeams();
    ShowTargetTeams();
}

void TAE3641F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == u"BTNREFRESH")
        BtnShow(0, 0, 0, 0, 0, 0);
}

QString TAE3641F::year() const { return ac_year->currentText().trimmed(); }

void TAE3641F::ShowTeams()
{
    TGridView::search({View1}, [this] {
        QSqlQuery q = Assignments::teams(TAssignKind::Expense, year());
        View1->loadQuery(q);
    });
}

void TAE3641F::ShowTargetTeams()
{
    TGridView::search({View3}, [this] {
        QSqlQuery q = Assignments::teams(TAssignKind::Expense, year());
        View3->loadQuery(q);
        // The rows are given their key here: BNCD 10 and TMCD 1010 make TKEY 101010. The loop
        // needs the loaded rows, so it runs after loadQuery.
        for (int r = 0; r < View3->rowCount(); ++r)
            View3->setValue(r, QStringLiteral("TKEY"), ExpenseUi::text(View3, r, "BNCD") + ExpenseUi::text(View3, r, "TMCD"));
    });
}

void TAE3641F::SourceClick()
{
    const int rec = View1->focusedRecord();
    if (rec < 0)
        return;
    // The old key is let go before the watched boxes are rewritten, so it cannot stand for the
    // former team while the boxes already show the new one.
    m_source->clear();
    ac_bncd->setText(ExpenseUi::text(View1, rec, "BNCD"));
    ac_bnnm->setText(ExpenseUi::text(View1, rec, "BNNM"));
    ac_tmcd->setText(ExpenseUi::text(View1, rec, "TMCD"));
    ac_tmnm->setText(ExpenseUi::text(View1, rec, "TMNM"));
    // Filling an empty year fires currentTextChanged and so reloads View1, which is why the four
    // team texts are copied from the row before this point.
    if (year().isEmpty())
        ac_year->setEditText(thisYear());
    // The flag is false while the search runs and becomes true only if it succeeds; m_source is
    // loaded after that, so a failed search leaves the copy blocked.
    m_assignedOpen = false;
    m_assignedOpen = TGridView::search({View2}, [this] {
        QSqlQuery q = Assignments::assigned(TAssignKind::Expense, year(), ac_bncd->text(), ac_tmcd->text(), false);
        View2->loadQuery(q);
    });
    if (m_assignedOpen)
        m_source->load();
}

void TAE3641F::CopyToTeams()
{
    // Replacing other teams' items needs the save right, whatever the button showed.
    if (!ae3641MaySave())
        return TfrmRs::Warning(Rights::msgNoProgramRight());
    const QString y = m_source->value(0), bncd = m_source->value(1), tmcd = m_source->value(2);
    // The items must have been read for exactly this year and team; a missing click, a failed
    // search or a year typed since ends here.
    if (!m_source->isLoaded() || bncd.isEmpty() || tmcd.isEmpty() || !m_assignedOpen)
        return TfrmRs::Warning(S("왼편 위쪽 Grid에서 배정된 팀을 클릭 해 주세요."));
    // Copying from an empty source would only delete the targets' rows, with nothing to insert in
    // their place.
    if (View2->rowCount() == 0)
        return TfrmRs::Warning(S("왼편 위쪽 Grid에서 Click한 팀에 실제 배정된 데이터가 없습니다."));
    const QList<int> ticked = View3->tickedRecords();
    if (ticked.isEmpty())
        return TfrmRs::Warning(S("왼편 아래쪽 Grid에서 배정 할 팀을 Check 해 주세요"));
    if (!TfrmRs::Question(y + S("년 ") + ac_bnnm->text() + u' ' + ac_tmnm->text() + S("의") + QStringLiteral("\r\n") + S("배정된 계정항목 ") +
                          QString::number(View2->rowCount()) + S("건을") + QStringLiteral("\r\n") + S("Check한") +
                          QString::number(ticked.size()) + S("개의 부서에 입력 하시겠습니까 ?")))
        return;
    QList<QPair<QString, QString>> targets;
    for (int rec : ticked)
        targets.append({ExpenseUi::text(View3, rec, "BNCD"), ExpenseUi::text(View3, rec, "TMCD")});
    QString error;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            // The source rows are read once, before any target is emptied.
            QStringList items;
            // The codes come from kb020t again, not from View2, so the copy takes what the table
            // holds at this moment even if the grid was filled earlier.
            QSqlQuery q = tx.exec(QStringLiteral("SELECT kb_accd FROM kb020t WHERE kb_year = :p_kb_year AND kb_bncd = :p_kb_bncd "
                                                 "AND kb_tmcd = :p_kb_tmcd ORDER BY kb_accd"),
                                  {{":p_kb_year", y}, {":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}});
            while (Db::next(q))
                items << q.value(0).toString();
            for (const auto &[tb, tt] : targets) {
                if (tb == bncd && tt == tmcd)
                    continue; // the source team keeps its own rows
                // Each target is emptied for the year and then given every source code. With 12
                // codes and three ticked teams, one of them the source, this makes two deletes and
                // 24 inserts.
                tx.exec(QStringLiteral("DELETE FROM kb020t WHERE kb_year = :p_kb_year AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd"),
                        {{":p_kb_year", y}, {":p_kb_bncd", tb}, {":p_kb_tmcd", tt}});
                for (const QString &accd : items)
                    tx.exec(QStringLiteral("INSERT INTO kb020t (kb_year, kb_bncd, kb_tmcd, kb_accd) VALUES (:p_kb_year, :p_kb_bncd, :p_kb_tmcd, :p_kb_accd)"),
                            {{":p_kb_year", y}, {":p_kb_bncd", tb}, {":p_kb_tmcd", tt}, {":p_kb_accd", accd}});
            }
        },
        false, &error);
    if (!ok)
        return TfrmRs::Error(S("Move 실패.\r\r") + error);
    TfrmRs::DevMsg(S("처리 되었습니다"), S("안내메시지"));
    // The source key and View2 are left alone here, so the same team can be copied again to
    // further ticked teams.
    ShowTeams();
    ShowTargetTeams();
}
