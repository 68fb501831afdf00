/*
 * Two grids linked by a click: the left lists screens, chosen by module and narrowed by title
 * while text is typed, and a clicked row fills the right with the users of that screen. The click
 * keeps the screen's KUBN and FMNM in members, and both the user query and the delete take the
 * screen from there, not from the left grid's current row. Ticked users are removed through one
 * BulkRun call, after which the list is read again. Toolbar commands arrive as text codes in
 * ReceiveMsg.
 */
#include "system/AD418P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/run/BulkRun.h"
#include "master/StaffUi.h"
#include "system/RightsViews.h"
#include "system/ScreenRegistry.h"
#include "system/SystemUi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD418F);

namespace {
// Holds the same six flags in the same order as the BtnShow call in ReceiveMsg, so a change to one
// belongs in the other. Positions count from 0: DeleteUsers asks for 3 and the export for 5.
const std::vector<int> kAd418Buttons = {0, 0, 0, 1, 0, 1};
}

TAD418F::TAD418F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("폼별 사용자(AD418F)"));
    auto *root = new QHBoxLayout(this);

    auto *left = new QGroupBox(QStringLiteral("폼 조회"), this);
    auto *ll = new QVBoxLayout(left);
    auto *bar = new QHBoxLayout;
    Sfmku = SystemUi::moduleCombo(left);
    Sfmnm = SystemUi::lineEdit(left, "Sfmnm", false);
    StaffUi::hangulField(Sfmnm);
    bar->addWidget(new QLabel(QStringLiteral("메뉴구분"), left));
    bar->addWidget(Sfmku);
    bar->addWidget(new QLabel(QStringLiteral("폼타이틀"), left));
    bar->addWidget(Sfmnm, 1);
    ll->addLayout(bar);
    View1 = new TGridView(left);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns(SystemUi::screenColumns());
    ll->addWidget(View1, 1);
    root->addWidget(left, 2);

    auto *right = new QVBoxLayout;
    auto *sel = new QGroupBox(QStringLiteral("폼"), this);
    auto *sg = new QGridLayout(sel);
    ac_kubn = SystemUi::lineEdit(sel, "ac_kubn", true);
    ac_fmnm = SystemUi::lineEdit(sel, "ac_fmnm", true);
    ac_titl = SystemUi::lineEdit(sel, "ac_titl", true);
    ac_kubn->setMaximumWidth(40);
    sg->addWidget(new QLabel(QStringLiteral("구분"), sel), 0, 0);
    sg->addWidget(ac_kubn, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("폼이름"), sel), 0, 2);
    sg->addWidget(ac_fmnm, 0, 3);
    sg->addWidget(new QLabel(QStringLiteral("폼타이틀"), sel), 0, 4);
    sg->addWidget(ac_titl, 0, 5);
    sg->setColumnStretch(5, 1);
    right->addWidget(sel);
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    // The hidden columns are not decoration: DeleteUsers reads SABN and KUBN back from the ticked
    // rows, and loadUsers picks the row colour by KUBN.
    QList<TGridColumn> cols = {TGridColumn::tick(), TGridColumn::hidden(QStringLiteral("TKEY")), TGridColumn::hidden(QStringLiteral("SABN")),
                               TGridColumn::text(QStringLiteral("SNAME"), QStringLiteral("성명"), 70),
                               TGridColumn::text(QStringLiteral("TMNM"), QStringLiteral("팀명"), 100),
                               TGridColumn::text(QStringLiteral("FMNM"), QStringLiteral("폼이름"), 70),
                               TGridColumn::hidden(QStringLiteral("KUBN")),
                               TGridColumn::text(QStringLiteral("KUNM"), QStringLiteral("구분"), 80),
                               TGridColumn::hidden(QStringLiteral("FMID"))};
    // A null caption keeps the field in the grid as a hidden column. TDEL, for example, becomes a
    // centred column headed "삭제", while TCON is loaded but not shown.
    const std::pair<const char *, const char *> marks[] = {{"TALL", "All"}, {"TINT", "입력.수정"}, {"TDEL", "삭제"}, {"TPRT", "출력"},
                                                           {"TEXE", "엑셀"}, {"TCON", nullptr}, {"TNOO", "사용불가"}};
    for (const auto &[field, caption] : marks) {
        if (!caption) {
            cols << TGridColumn::hidden(QLatin1String(field));
            continue;
        }
        TGridColumn c = TGridColumn::text(QLatin1String(field), QString::fromUtf8(caption), 60);
        c.alignment = Qt::AlignCenter;
        cols << c;
    }
    // Index 0 is the tick column, so a column put in front of it would take over this footer
    // format.
    cols[0].footerFormat = QStringLiteral(",###");
    View2->setColumns(cols);
    right->addWidget(View2, 1);
    root->addLayout(right, 3);

    // Connected only once both grids have their columns, because the handlers fill them. Whatever
    // the combo emitted while it was being built therefore starts no query.
    connect(Sfmku, &QComboBox::currentIndexChanged, this, [this] { ReloadScreens(); });
    connect(Sfmnm, &QLineEdit::textChanged, this, [this] { filterScreens(); });
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { ScreenClick(record); });

    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});
    ReloadScreens();
}

// Both grids still exist here: they are child widgets, which Qt deletes only after this destructor
// body has finished.
TAD418F::~TAD418F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

void TAD418F::filterScreens() { SystemUi::filterContaining(View1, QStringLiteral("TITL"), Sfmnm->text()); }

// Reloads the left grid alone. The user list and the stored screen stay on the last clicked row,
// so a delete still applies to the screen named above the user list.
void TAD418F::ReloadScreens()
{
    // The module is the first character of the combo text; an entry such as "A.xxx" would be
    // queried as "A".
    SystemUi::guardedRead({View1}, [this] {
        // System screens carry no screen rights, so "Z.시스템" lists none.
        QSqlQuery q = ScreenRegistry::grantList(Sfmku->currentText().left(1), false, ScreenRegistry::TNames::Group);
        // Lives to the end of the lambda, so loading, sorting and filtering fall under the same
        // hold.
        const TGridUpdate held(View1);
        View1->loadQuery(q);
        View1->setSortColumns({{View1->columnIndex(QStringLiteral("KUBN")), Qt::AscendingOrder},
                               {View1->columnIndex(QStringLiteral("FMNM")), Qt::AscendingOrder}});
        // The new rows have not been matched against the text already typed, and textChanged will
        // not fire for them.
        filterScreens();
    });
}

void TAD418F::ScreenClick(int record)
{
    // A negative record is no row; returning here keeps the previous screen and its users
    // together.
    if (record < 0)
        return;
    m_kubn = View1->value(record, QStringLiteral("KUBN")).toString().trimmed();
    m_fmnm = View1->value(record, QStringLiteral("FMNM")).toString().trimmed();
    ac_kubn->setText(m_kubn);
    ac_fmnm->setText(m_fmnm);
    ac_titl->setText(View1->value(record, QStringLiteral("TITL")).toString());
    loadUsers(true);
}

// tellEmpty is true for a click, where an empty list needs explaining, and false after a delete,
// where it can be the expected result.
void TAD418F::loadUsers(bool tellEmpty)
{
    SystemUi::guardedRead({View2}, [&] {
        QSqlQuery q = RightsViews::screenUsers(m_kubn, m_fmnm);
        const TGridUpdate held(View2);
        View2->loadQuery(q);
        for (int rec = 0; rec < View2->rowCount(); ++rec) {
            const QString k = View2->value(rec, QStringLiteral("KUBN")).toString().trimmed();
            // A row with KUBN "Z" gets sumColor3, one with "Y" gets sumColor2, and other rows get
            // an empty style.
            View2->setRowStyle(rec, k == QLatin1String("Z")   ? QStringLiteral("sumColor3")
                                    : k == QLatin1String("Y") ? QStringLiteral("sumColor2")
                                                              : QString());
        }
        if (tellEmpty && View2->rowCount() == 0)
            TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
    });
}

bool TAD418F::toolbarAllows(int flagIndex) const
{
    return SystemUi::buttonAllowed(QStringLiteral("AD418F"), kAd418Buttons, flagIndex);
}

// The button right and the ticks are checked before BulkRun is started, and each refusal shows its
// own message and changes nothing.
void TAD418F::DeleteUsers()
{
    if (!toolbarAllows(3)) {
        TfrmRs::Info(Rights::msgNoProgramRight());
        return;
    }
    const QList<int> ticked = View2->tickedRecords();
    if (ticked.isEmpty()) {
        TfrmRs::Info(QStringLiteral("삭제할 User 이름에 Check 해 주세요"));
        return;
    }
    // The keys are copied out of the grid first, so the write works on plain values and not on
    // grid records.
    std::vector<RightsViews::TScreenUser> users;
    for (int rec : ticked)
        users.push_back({View2->value(rec, QStringLiteral("SABN")).toString().trimmed(),
                         View2->value(rec, QStringLiteral("KUBN")).toString().trimmed()});
    BulkRun::TOptions opt;
    opt.question = QStringLiteral("선택된 Form 권한 데이터 ") + QString::number(users.size()) + QStringLiteral("건을 삭제 하시겠습니까 ?");
    opt.stage = QStringLiteral("삭제 중");
    opt.done = QStringLiteral("삭제 되었습니다.");
    // The list names its screen: the rows were loaded for it.
    const QString kubn = m_kubn, fmnm = m_fmnm;
    // All users go to one call with one transaction object. A false result leaves without a
    // reload, so the list and its ticks stay as they were.
    if (!BulkRun::run(opt, [&](TWriteTx &tx, const BulkRun::TProgress &) { RightsViews::removeScreenUsers(tx, kubn, fmnm, users); }))
        return;
    loadUsers(false);
}

void TAD418F::ReceiveMsg(const QString &code, TValueList &params)
{
    Q_UNUSED(params)
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 1, 0, 1);
    } else if (code == QLatin1String("DELETE")) {
        DeleteUsers();
    } else if (code == QLatin1String("EXCEL")) {
        // Without the right the export is skipped silently, whereas DeleteUsers shows a message.
        if (toolbarAllows(5))
            SystemUi::exportGrid(View2, QStringLiteral("폼별 권한 현황"));
    }
}
