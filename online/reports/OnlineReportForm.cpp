/*
 * Builds one report screen from the member found by its class name and runs its search and
 * printout on the shared TReportForm base. A search goes from filter(), which reads the boxes,
 * through OnlineReport::rows() into m_table and the grid. The printout is filled from that same
 * m_table, without reading the database again. m_open and m_completed describe the rows shown, so
 * they are set after those rows are in.
 */
#include "online/reports/OnlineReportForm.h"

#include "core/Paths.h"
#include "core/page/FlowRow.h"
#include "core/PublicFunc.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "online/OnlineUi.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace OnlineUi;

namespace {

const QString kCompleted = QStringLiteral("청구,지급OK 恨");

} // namespace

TOnlineReportForm::TOnlineReportForm(const QString &formClass, QWidget *parent)
    : TReportForm(TYearEntry::FillWhenEmpty, parent), m_member(OnlineReport::member(formClass))
{
    setWindowTitle(m_member.caption);
    auto *outer = new QVBoxLayout(this);
    auto *bar = new TFlowRow;
    outer->addLayout(bar);
    addPeriod(bar, QStringLiteral("청구년월"), this);

    if (m_member.box == OnlineReport::TBox::TeamPerson) {
        addTeamPerson(bar, false);
    } else {
        addKeyBox(bar, m_member.codeName, m_member.nameName, m_member.boxCaption, [this] { clientEnter(); });
    }
    CB1 = new QCheckBox(m_member.cb1Text, this);
    CB1->setObjectName("CB1");
    CB1->setToolTip(m_member.cb1Hint);
    // Menu 2915 leaves CB1 out of its Enter path: clientEnter() sends it straight to the search
    // button.
    if (m_member.menu != 2915)
        Keys::tick(CB1, {}, {}, Keys::TF1::Enter);
    bar->addWidget(CB1);
    bar->addWidget(addSearchButton(this));
    bar->addStretch(1);
    if (!m_member.note.isEmpty())
        outer->addWidget(new QLabel(m_member.note, this));

    addGrid(outer, m_member.layout, m_member.excelTitle);
    // Has to come last: it connects searchBTN, uses View1 for the stored layout and focuses
    // ac_styy.
    finishSetup(m_member.layoutStamp);
}

TOnlineReportForm::~TOnlineReportForm() { saveLayout(); }

void TOnlineReportForm::clientEnter()
{
    if (!OnlineUi::clientEnter(this, keyCode, keyName, 0, m_member.lookupKind) || keyName->text().isEmpty())
        return;
    if (m_member.menu == 2915)
        searchBTN->setFocus();
    else
        CB1->setFocus();
}

bool TOnlineReportForm::filter(OnlineReport::TFilter *f)
{
    *f = {};
    if (!readPeriod(false, &f->start, &f->end, true))
        return false;
    takeTeamPerson(f);
    // Null on a team and person screen, where addKeyBox() was not called; no counterpart code is
    // read then.
    if (keyCode)
        f->key = keyCode->text().trimmed();
    f->completed = CB1->isChecked();
    return true;
}

void TOnlineReportForm::searchBTNClick()
{
    OnlineReport::TFilter f;
    if (!filter(&f))
        return;
    TWait wait;
    // filter() has emptied the rows shown before: a year of rows is not held twice while the new one is read.
    m_table = OnlineReport::rows(m_member, f);
    LevelReport::showInGrid(View1, m_table, m_member.layout);
    m_open = true;
    // Kept from the filter, so ticking CB1 after the search does not change the label printed with
    // these rows.
    m_completed = f.completed;
}

bool TOnlineReportForm::prepareReport(TReport &rep)
{
    const QString file = TPaths::reportFile(m_member.reportFile);
    if (QFileInfo::exists(file)) {
        if (!rep.loadFromFile(file))
            return false;
    } else {
        // No report file: the screen lays out its own list.
        OnlineReport::buildDesign(rep, m_member);
    }
    rep.setMemoText(QStringLiteral("FR_title"), m_member.printTitle);
    const QString sub = periodSubtitle();
    // The subtitle is set under both spellings, so a report file using either one gets it.
    rep.setMemoText(QStringLiteral("FR_titlesub"), sub);
    rep.setMemoText(QStringLiteral("FR_titleSub"), sub);
    rep.setMemoText(QStringLiteral("FR_kubn"), m_completed ? kCompleted : QString());
    return finishReport(rep, m_member.layout);
}

void TOnlineReportForm::ReceiveMsg(const QString &code, TValueList &params)
{
    if (receiveShared(code, params)) {
        // receiveShared() accepts VTMCD1 only where ac_tmcd exists, and addTeamPerson() makes
        // ac_aenm along with it, so neither is null here.
        if (code == QLatin1String("VTMCD1") && !ac_tmcd->text().isEmpty())
            ac_aenm->setFocus();
        return;
    }
    receiveList(code, m_member.excelTitle);
}
