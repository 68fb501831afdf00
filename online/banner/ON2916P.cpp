#include "online/banner/ON2916P.h"

#include "core/ClassRegistry.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerStatus.h"
#include "online/OnlineUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON2916F);

using namespace OnlineUi;

namespace {

const QString kOn2916LayoutVariant = QStringLiteral("20200813");

TGridColumn on2916Money(const char *field, const char *caption, bool footer)
{
    TGridColumn c = TGridColumn::number(field, caption, "###,###", 90);
    if (footer)
        c.footer = TGridSummary::Sum;
    return c;
}

QList<TGridColumn> on2916ProjectColumns()
{
    return {TGridColumn::text("PRNO", "프로젝트번호", 100), TGridColumn::text("NEYG", "내용", 180), on2916Money("CGMT", "청구금액", true),
            on2916Money("WJMT0", "原정산", true), on2916Money("JSMT", "정산금액", true), on2916Money("GJMT", "가지급", true), on2916Money("SJMT", "선지급", true),
            on2916Money("SUMT", "수수료액", true), on2916Money("NASU", "내수", true), TGridColumn::text("BNNM", "본부명", 90),
            TGridColumn::text("TMNM", "팀명", 90), TGridColumn::text("AENM", "담당자", 70), TGridColumn::hidden("TKEY")};
}

QList<TGridColumn> detailColumns()
{
    TGridColumn rate = TGridColumn::number("DHUL", "대행율", "###.##", 50);
    return {TGridColumn::text("CLNM", "광고주명", 100), TGridColumn::text("PRNO", "프로젝트번호", 100), TGridColumn::text("STAT", "구분", 50),
            TGridColumn::text("YYMM", "적용년월", 64), TGridColumn::text("KUBN_NM", "정산구분", 70), TGridColumn::text("GUNM", "거래처명", 100),
            TGridColumn::text("DHNM", "대행처명", 90), rate, TGridColumn::text("IN_DESC", "내용", 160), TGridColumn::text("JUBN", "증빙", 70),
            on2916Money("CGMT", "청구금액", true), on2916Money("JSMT", "정산금액", true), on2916Money("DHMT", "대행금액", true),
            TGridColumn::text("CRDT", "처리일", 80), TGridColumn::text("CRST", "처리상태", 56), TGridColumn::hidden("CLCD"), TGridColumn::hidden("ILNO"),
            TGridColumn::hidden("DTNO"), TGridColumn::hidden("SRT"), TGridColumn::hidden("KUBN"), TGridColumn::hidden("GUCD"), TGridColumn::hidden("DHCD")};
}

} // namespace

TON2916F::TON2916F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("프로젝트별 현황(ON2916F)"));
    auto *outer = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    outer->addLayout(search);
    ac_prku = edit(this, "ac_prku", 1);
    ac_prku->setText(QStringLiteral("P"));
    ac_prku->setEnabled(false);
    ac_pryy = combo(this, "ac_pryy", {});
    ac_prmm = combo(this, "ac_prmm", {});
    ac_enyy = combo(this, "ac_enyy", {});
    ac_enmm = combo(this, "ac_enmm", {});
    for (QComboBox *y : {ac_pryy, ac_enyy})
        y->setMaximumWidth(80);
    for (QComboBox *m : {ac_prmm, ac_enmm}) {
        fillMonth(m);
        m->setCurrentIndex(-1);
    }
    PeriodBoxes::limit(ac_pryy, ac_prmm);
    PeriodBoxes::limit(ac_enyy, ac_enmm);
    for (QComboBox *c : {ac_pryy, ac_prmm, ac_enyy, ac_enmm})
        c->installEventFilter(this);
    SearchBtn = new QPushButton(QStringLiteral("조회"), this);
    CB_all = new QCheckBox(QStringLiteral("Project 기간내 전체 번호별 현황 조회"), this);
    CB_all->setObjectName("CB_all");
    CB_all->setToolTip(QStringLiteral("Check하고 [조회]버튼 클릭하면 아래 그리드에 전체가 조회 됩니다."));
    search->addWidget(new QLabel(QStringLiteral("Pro-No")));
    for (QWidget *w : std::initializer_list<QWidget *>{ac_prku, ac_pryy, ac_prmm})
        search->addWidget(w);
    search->addWidget(new QLabel(QStringLiteral("~")));
    for (QWidget *w : std::initializer_list<QWidget *>{ac_enyy, ac_enmm, SearchBtn, CB_all})
        search->addWidget(w);
    search->addStretch(1);

    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);
    auto *upper = new QGroupBox(QStringLiteral("프로젝트별 전체 현황"), split);
    auto *uv = new QVBoxLayout(upper);
    View2 = new TGridView(upper);
    View2->setObjectName("View2");
    View2->setColumns(on2916ProjectColumns());
    uv->addWidget(View2);
    auto *lower = new QGroupBox(QStringLiteral("프로젝트 번호별 현황"), split);
    auto *lv = new QVBoxLayout(lower);
    View1 = new TGridView(lower);
    View1->setObjectName("View1");
    View1->setColumns(detailColumns());
    lv->addWidget(View1);

    connect(SearchBtn, &QPushButton::clicked, this, &TON2916F::SearchBtnClick);
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { View2CellClick(rec); });
    TPublicFUNC::LoadGridLayouts(this, {View1, View2}, kOn2916LayoutVariant);
    TPublicFUNC::AddGridInitMenu(this, {View1, View2}, kOn2916LayoutVariant);
    ac_pryy->setFocus();
}

TON2916F::~TON2916F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}, kOn2916LayoutVariant); }

bool TON2916F::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        auto *c = qobject_cast<QComboBox *>(watched);
        if (c && c->currentText().isEmpty()) {
            if (c == ac_pryy || c == ac_enyy) {
                if (c->count() == 0)
                    c->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r')));
                c->setCurrentText(QString::number(QDate::currentDate().year()));
            } else {
                c->setCurrentText(QDate::currentDate().toString(QStringLiteral("MM")));
            }
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

void TON2916F::SearchBtnClick()
{
    const QString year = QString::number(QDate::currentDate().year()), month = QDate::currentDate().toString(QStringLiteral("MM"));
    for (QComboBox *y : {ac_pryy, ac_enyy})
        if (y->currentText().trimmed().isEmpty())
            y->setCurrentText(year);
    for (QComboBox *m : {ac_prmm, ac_enmm})
        if (m->currentText().trimmed().isEmpty())
            m->setCurrentText(month);
    // Both bounds read as months: "1" to "2" is January to February, and a bound that is
    // no month is refused, never compared as text.
    const auto from = PeriodBoxes::read(ac_pryy, ac_prmm), to = PeriodBoxes::read(ac_enyy, ac_enmm);
    View1->clear();
    if (!from || !to) {
        m_projectsOpen = false;
        refuseSearch(this, {View1, View2}, Banner::TResult::refused(TypedPeriod::refusal(), from ? QStringLiteral("ac_enyy") : QStringLiteral("ac_pryy")));
        return;
    }
    m_from = TypedPeriod::key(*from);
    m_to = TypedPeriod::key(*to);
    list(View2, [&] { return BannerStatus::projects(m_from, m_to); }, &m_projectsOpen);
    if (CB_all->isChecked())
        loadDetail({});
}

void TON2916F::View2CellClick(int record)
{
    CB_all->setChecked(false);
    loadDetail(View2->value(record, "TKEY").toString());
}

void TON2916F::loadDetail(const QString &prno)
{
    list(View1, [&] { return BannerStatus::detail({prno, m_from, m_to}); });
    // Settlement rows and advance payments stand out from the billing rows.
    for (int r = 0; r < View1->rowCount(); ++r) {
        const QString stat = View1->value(r, "STAT").toString();
        View1->setRowStyle(r, stat == u"정산" ? QStringLiteral("sumColor1") : stat == u"선지급" ? QStringLiteral("sumColor2") : QString());
    }
}

void TON2916F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        TMbtn::vSet(4, 0);
        BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
    } else if (code == QLatin1String("MANY_EXCEL")) {
        const int num = params.GetIntegers(QStringLiteral("NUM"));
        if (num == 1) {
            if (!m_projectsOpen)
                TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요."));
            else
                TPublicFUNC::Excel_GridDown(View2, QStringLiteral("프로젝트별 전체 현황"), QString());
        } else if (num == 2) {
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("프로젝트 번호별 현황"), QString());
        }
    }
}
