/*
 * Lists the history of job numbers for a type, year and month. ExecBTNClick() first checks the
 * typed period, then lets ProdList::load fill View1 from JobNumberChange::History. An empty year
 * or month is accepted and passed on as it is.
 */
#include "production/jobs/TR135P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/report/TypedPeriod.h"
#include "core/grid/Grid.h"
#include "production/jobs/JobNumberChange.h"
#include "production/PrintCommon.h"
#include "production/ListLoad.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR135F);

TTR135F::TTR135F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("JOB NO History(TR135F)"));
    auto *root = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    // The form itself goes in as the last argument as well as the parent.
    auto box = [this](const char *name, int maxLen, int width) { return ProductionBoxes::comboBox(this, name, maxLen, width, this); };
    ac_tpcd = box("ac_tpcd", 20, 110);
    // The form starts with the entry for all types, so a search works without choosing one.
    ac_tpcd->setEditText(S("T.전체"));
    ac_year = box("ac_year", 4, 70);
    ac_mnth = box("ac_mnth", 2, 50);
    ExecBTN = new QPushButton(S("조회"), this);
    CloseBtn = new QPushButton(S("종료"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(S("구분"), this), ac_tpcd, new QLabel(S("년월"), this), ac_year, ac_mnth, ExecBTN,
                                                       CloseBtn})
        bar->addWidget(w);
    bar->addStretch(1);
    root->addLayout(bar);
    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    auto t = [](const char *f, const char *c, int w) { return TGridColumn::text(QString::fromLatin1(f), S(c), w); };
    View1->setColumns({t("JOBNO", "JOB_NO", 110), t("STDT", "생성일", 140), t("STNM", "생성자", 80), t("MDDT", "변경일", 90), t("MDNM", "변경자", 80),
                       t("NENO", "변경후", 110), t("DEDT", "삭제일", 90), t("DENM", "삭제자", 80)});
    root->addWidget(View1, 1);
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});
    connect(ExecBTN, &QPushButton::clicked, this, [this] { ExecBTNClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    ac_year->setFocus();
}

TTR135F::~TTR135F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

bool TTR135F::eventFilter(QObject *obj, QEvent *ev)
{
    // The type box stands in the fourth list, not the first as in TTR134F. There the box holds a
    // single letter; here it takes up to 20 characters, for entries such as "T.전체".
    if (ev->type() == QEvent::FocusIn)
        ProductionBoxes::FillOnFocus(obj, {{}, {ac_year}, {ac_mnth}, {ac_tpcd}});
    return TMsgForm::eventFilter(obj, ev);
}

void TTR135F::ExecBTNClick()
{
    // A year or month typed that is none lists nothing and says so, never "no data".
    const QString year = ac_year->currentText().trimmed(), month = ac_mnth->currentText().trimmed();
    // Each part is checked only when filled: "2024" with an empty month passes, while month "13"
    // is refused even if the year is good.
    if ((!year.isEmpty() && !TypedPeriod::readYear(year)) || (!month.isEmpty() && !TypedPeriod::readMonth(month))) {
        TGridView::refuse({View1}, {TypedPeriod::refusal()});
        return;
    }
    // The order of the two tests matters: the row count is looked at only after a successful load,
    // so a failed read is not also reported as "no data".
    if (ProdList::load(View1, [this] { return JobNumberChange::History(ac_tpcd->currentText(), ac_year->currentText(), ac_mnth->currentText()); }) &&
        View1->rowCount() == 0)
        TfrmRs::DevMsg(S("조회된 데이터가 없습니다."), S("안내메시지"));
}
