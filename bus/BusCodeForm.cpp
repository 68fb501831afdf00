/*
 * Builds the entry screen for one bus code table and carries typed, clicked and ticked codes to
 * BusCodes. Commands arrive as text in ReceiveMsg. A row click fills the boxes and sets the title
 * of EntryGroup to "수정"; that title is itself the mode a save passes on. Answers come back as a
 * TBusOutcome for BusUi::showOutcome, and after a successful save or delete the whole list is read
 * again and the mode returns to "입력".
 */
#include "bus/BusCodeForm.h"

#include "bus/BusUi.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

// m_table may stay a reference because busCodeTable hands out static descriptors, which outlive
// the form.
TBusCodeForm::TBusCodeForm(TBusCodeKind kind, QWidget *parent) : TMsgForm(parent), m_table(busCodeTable(kind))
{
    setWindowTitle(m_table.caption);
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    ac_search = BusUi::lineEdit(this, "ac_search", m_table.searchLength, 2, false);
    BusUi::hangulField(ac_search);
    AllBtn = new QPushButton(S("전체조회"), this);
    top->addWidget(new QLabel(S("조회"), this));
    top->addWidget(ac_search, 1);
    top->addWidget(AllBtn);
    root->addLayout(top);

    EntryGroup = new QGroupBox(S("입력"), this);
    auto *g = new QGridLayout(EntryGroup);
    ac_code = BusUi::lineEdit(EntryGroup, "ac_code", 3, 0);
    ac_name = BusUi::lineEdit(EntryGroup, "ac_name", 50, 0, false);
    BusUi::hangulField(ac_name);
    BusUi::addRow(g, 0, 0, S("코드"), ac_code);
    BusUi::addRow(g, 0, 1, kind == TBusCodeKind::Positions ? S("위치명") : m_table.nameCaption, ac_name);
    if (kind == TBusCodeKind::Positions) {
        g->addWidget(new QLabel(S("※ 게첨시 코드가 100,200등 백 단위, 끝자리가 0 이  아니면 구분자로 인식해서 입력위치코드로 "
                                  "사용하지 않습니다"),
                                EntryGroup),
                     1, 0, 1, 4);
        g->addWidget(new QLabel(S("※ 110,120,220,250.. 등 십단위로 위치코드를 생성 하십시오."), EntryGroup), 2, 0, 1, 4);
    }
    root->addWidget(EntryGroup);

    View2 = new TGridView(this);
    View2->setObjectName("View2");
    TGridColumn tick = TGridColumn::tick();
    tick.footerFormat = QStringLiteral(",###;");
    // KUBN stays out of sight but must be loaded: ShowBusCodes reads it to pick the row style,
    // "00" for code "200" and "10" for "210".
    View2->setColumns({tick, TGridColumn::text("CODE", "CODE", 60), TGridColumn::text("NAME", m_table.nameCaption, 250),
                       BusUi::hiddenColumn(TGridColumn::text("KUBN", "KUBN"))});
    root->addWidget(View2, 1);

    connect(AllBtn, &QPushButton::clicked, this, [this] {
        ShowBusCodes(true);
    });
    // Emptying the box starts no search. When "ab" is deleted letter by letter, the list stays at
    // the matches for "a" until something else reloads it.
    connect(ac_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            ShowBusCodes(false);
    });
    Keys::enter(ac_name, Keys::saveButton(this));
    BusUi::onRowClick(View2, this, [this](int record) { View2CellClick(record); });
    m_code = new TLoadedKey(this);
    m_code->watch({ac_code});
    setMode(S("입력"));
    ShowBusCodes(true);
}

QString TBusCodeForm::mode() const { return EntryGroup->title(); }
void TBusCodeForm::setMode(const QString &m) { EntryGroup->setTitle(m); }

void TBusCodeForm::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == u"BTNREFRESH") {
        BtnShow(1, 1, 1, 1, 0, 1);
    } else if (code == u"ADD") {
        setMode(S("입력"));
        ac_code->clear();
        ac_name->clear();
    } else if (code == u"SAVE") {
        SaveBusCode();
    } else if (code == u"CANCEL") {
        // Unlike ADD, this keeps the mode. After a row click it is still "수정", and a save with the
        // emptied code box is refused by BusCodes::save.
        ac_code->clear();
        ac_name->clear();
    } else if (code == u"DELETE") {
        DeleteBusCodes();
    }
}

void TBusCodeForm::ShowBusCodes(bool all)
{
    const bool read = TGridView::search({View2}, [&] {
        QSqlQuery q = BusCodes::list(m_table, ac_search->text().trimmed(), all);
        View2->loadQuery(q);
    });
    // Without a completed read there are no new rows to style, so the styles stay as they are.
    if (!read)
        return;
    // Group headings of the regions ("x00") stand apart from the codes used in postings.
    if (m_table.headingRows)
        for (int r = 0; r < View2->rowCount(); ++r)
            View2->setRowStyle(r, View2->value(r, "KUBN").toString() == u"00" ? QStringLiteral("sumColor2")
                                                                              : QStringLiteral("cxWhite"));
}

void TBusCodeForm::View2CellClick(int record)
{
    if (record < 0)
        return;
    setMode(S("수정"));
    ac_code->setText(BusUi::text(View2, record, "CODE"));
    ac_name->setText(BusUi::text(View2, record, "NAME"));
    // Comes after ac_code is filled, as boxesName() in SaveBusCode later compares that box with
    // the key taken here.
    m_code->load();
}

void TBusCodeForm::SaveBusCode()
{
    const QString code = ac_code->text().trimmed();
    TBusOutcome r;
    try {
        // An empty code skips this test on purpose of the message: BusCodes::save then answers
        // that the code is missing, not that it cannot be found.
        if (mode() == S("수정") && !code.isEmpty() && !m_code->boxesName())
            r = TBusOutcome::refused(S("수정할 코드가 없습니다.!"), "ac_code");
        else
            r = BusCodes::save(m_table, mode(), code, ac_name->text().trimmed());
    } catch (const TDbError &e) {
        r = TBusOutcome::failed(S("처리실패.\r\r") + e.message);
    }
    BusUi::showOutcome(this, r);
    if (!r.ok())
        return;
    ShowBusCodes(true);
    // A column filter could hide the saved row, so it goes before the search for it. The local
    // code is used for that, and the boxes are cleared afterwards.
    if (View2->isFiltered())
        View2->clearFilter();
    View2->locateAndFocus({"CODE"}, {code});
    ac_code->clear();
    ac_name->clear();
    ac_code->setFocus();
    setMode(S("입력"));
}

void TBusCodeForm::DeleteBusCodes()
{
    // Nothing ticked gives an empty list, which BusCodes::remove refuses itself, so no test is
    // needed here.
    QStringList codes;
    for (int rec : View2->tickedRecords())
        codes << BusUi::text(View2, rec, "CODE");
    TBusOutcome r;
    try {
        r = BusCodes::remove(m_table, codes);
    } catch (const TDbError &e) {
        r = TBusOutcome::failed(S("삭제실패.\r\r") + e.message);
    }
    BusUi::showOutcome(this, r);
    if (!r.ok())
        return;
    ShowBusCodes(true);
    if (View2->isFiltered())
        View2->clearFilter();
    setMode(S("입력"));
}
