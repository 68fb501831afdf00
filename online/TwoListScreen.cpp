/*
 * Lays out a left list of owners and a right entry group over the chosen owner's rows, and keeps
 * for each list whether it is open. A derived screen sets the columns in its constructor, calls
 * restoreLayouts, and then loads through loadMaster and loadDetail, whose query functions it
 * supplies. The close methods empty a list and reset its flag, which masterOpen and detailOpen
 * report.
 */
#include "online/TwoListScreen.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QVBoxLayout>

TONTwoListF::TONTwoListF(const QString &caption, const QString &filterName, const QString &filterCaption, const QString &searchName,
                         QWidget *parent)
    : TMsgForm(parent)
{
    setWindowTitle(caption);
    auto *outer = new QHBoxLayout(this);
    auto *left = new QGroupBox(QStringLiteral("조회부분"), this);
    auto *lv = new QVBoxLayout(left);
    auto *filterRow = new QHBoxLayout;
    m_filter = OnlineUi::edit(left, filterName, 50, 1);
    m_search = new QPushButton(QStringLiteral("조회"), left);
    m_search->setObjectName(searchName);
    filterRow->addWidget(new QLabel(filterCaption, left));
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(m_search);
    lv->addLayout(filterRow);
    View1 = new TGridView(left);
    View1->setObjectName(QStringLiteral("View1"));
    lv->addWidget(View1, 1);
    left->setMaximumWidth(400);
    outer->addWidget(left);

    m_right = new QVBoxLayout;
    entry = new TBannerEntryGroup(this);
    m_entryGrid = new QGridLayout(entry);
    // The entry group takes index 0 and View2 index 1, so a screen that inserts at 1 lands between
    // them.
    m_right->addWidget(entry);
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    m_right->addWidget(View2, 1);
    outer->addLayout(m_right, 1);
}

TONTwoListF::~TONTwoListF()
{
    // A screen that never reached restoreLayouts has no layouts to save.
    if (m_layouts)
        TPublicFUNC::SaveGridLayouts(this, {View1, View2});
}

void TONTwoListF::restoreLayouts()
{
    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});
    m_layouts = true;
}

QString TONTwoListF::mode() const { return entry->mode(); }

bool TONTwoListF::loadMaster(const std::function<QSqlQuery()> &query)
{
    return OnlineUi::list(View1, query, &m_masterOpen);
}

bool TONTwoListF::loadDetail(const std::function<QSqlQuery()> &query)
{
    return OnlineUi::list(View2, query, &m_detailOpen);
}

void TONTwoListF::closeMaster()
{
    View1->clear();
    m_masterOpen = false;
}

void TONTwoListF::closeDetail()
{
    View2->clear();
    m_detailOpen = false;
}

void TONTwoListF::showButtons(const QList<int> &off)
{
    // vAll comes first because it would undo the switching off; with off = {4} only button 4 is
    // then set to 0.
    TMbtn::vAll();
    for (int b : off)
        TMbtn::vSet(b, 0);
    BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
}

bool TONTwoListF::mediaEnter(QLineEdit *code, QLineEdit *name)
{
    if (code->text().trimmed().isEmpty())
        OnlineUi::openPopup(QStringLiteral("TSRmecdF"),
                            [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, QStringLiteral("6")); });
    else
        name->setText(TMedia::Get_menm(code->text().trimmed()));
    // The test is on the name alone, so with an empty code a name left in the field also gives
    // true.
    return !name->text().isEmpty();
}
