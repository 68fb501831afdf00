/*
 * Finds contracts by period and client and shows the billings and postings of the one clicked.
 * SearchContracts fills the contract list; View1CellClick puts the chosen contract in the panel,
 * builds the key from it and loads both lower grids. m_billings and m_postings record whether
 * those grids hold a completed read, and ExportExcel goes by them. Each search or click empties
 * the lower grids first, so their lines never belong to a contract other than the one last picked.
 */
#include "bus/BS462P.h"

#include "bus/BusBilling.h"
#include "bus/BusCollection.h"
#include "bus/BusContract.h"
#include "bus/BusLoad.h"
#include "bus/BusStatus.h"
#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/report/TypedPeriod.h"
#include "core/grid/Grid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS462F);

namespace {

TGridColumn centredCount(const char *field, const char *caption)
{
    TGridColumn c = TGridColumn::number(QString::fromLatin1(field), S(caption), QStringLiteral("###,###"), 40);
    c.alignment = Qt::AlignCenter;
    return c;
}
} // namespace

TBS462F::TBS462F(QWidget *parent) : TBusStatusView(parent)
{
    setWindowTitle(S("버스광고 계약별 청구게재현황(BS462F)"));
    using C = TGridColumn;
    auto *root = new QHBoxLayout(this);
    search = BusUi::contractSearch(this,
                                   {BusUi::hiddenColumn(C::text("TKEY", "TKEY")), C::text("BS_YEAR", S("년"), 40),
                                    C::text("BS_MNTH", S("월"), 30), C::text("BS_ILNO", "ILNO", 36),
                                    C::text("DESCR", S("계약내용"), 160), centredCount("CGCNT", "청구"),
                                    centredCount("BSCNT", "게재"), C::text("CGOK", S("확정"), 35)},
                                   false);
    View1 = search.View1;
    root->addWidget(search.box, 2);

    auto *right = new QVBoxLayout;
    panel = BusUi::contractPanel(this, S("계약내용"));
    right->addWidget(panel.box);
    auto *billBox = new QGroupBox(S("청구현황"), this);
    View3 = new TGridView(billBox);
    View3->setObjectName("View3");
    C ilno = C::text("BS_ILNO", "ILNO", 36);
    // The footer count sits on this column and gives the number of billing lines.
    ilno.footer = TGridSummary::Count;
    View3->setColumns({C::text("BS_YEAR", S("년"), 40), C::text("BS_MNTH", S("월"), 30), ilno,
                       BusUi::hiddenColumn(C::text("CGNO", "CGNO")), C::text("DESCR", S("청구내용"), 180),
                       BusUi::moneyColumn("AMNT", "청구금액"), BusUi::moneyColumn("AMVT", "부가세"),
                       BusUi::moneyColumn("HPMT", "합계"), C::text("CGDT", S("청구일"), 80),
                       C::text("CGST", S("청구상태"), 55)});
    (new QVBoxLayout(billBox))->addWidget(View3);
    right->addWidget(billBox, 1);
    auto *postBox = new QGroupBox(S("게재현황"), this);
    View2 = new TGridView(postBox);
    View2->setObjectName("View2");
    View2->setColumns(postingColumns(false, false));
    (new QVBoxLayout(postBox))->addWidget(View2);
    right->addWidget(postBox, 2);
    root->addLayout(right, 5);

    useLayouts({View1, View2, View3}, {View2, View3});
    filterKeys({search.ac_styy, search.ac_stmm, search.ac_enyy, search.ac_enmm});
    for (QLineEdit *e : {panel.ac_desc, panel.ac_clnm, search.sr_clnm, panel.ac_brnm})
        BusUi::hangulField(e);
    connect(search.SearchBtn, &QPushButton::clicked, this, &TBS462F::SearchContracts);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    search.ac_styy->setFocus();
}

void TBS462F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == u"VCLCD0") {
        // A chosen client only fills the search fields; the list changes at the next search.
        search.sr_clcd->setText(params.Values("CLCD"));
        search.sr_clnm->setText(params.Values("CLNM"));
    } else if (code == u"BTNREFRESH") {
        BtnShow(0, 0, 1, 0, 0, 1);
    } else if (code == u"CANCEL") {
        // Clears the lower grids along with the fields, so no lines remain under an empty panel.
        closeLower();
        BusUi::clearTag(this, 0);
    } else if (code == u"EXCEL") {
        ExportExcel();
    }
}

// Empties the grids and lowers their flags in one place. A flag left standing would let
// ExportExcel write out an empty grid as if it had been read.
void TBS462F::closeLower()
{
    View2->clear();
    View3->clear();
    m_billings = m_postings = false;
}

void TBS462F::SearchContracts()
{
    // A failed read shows no contracts of the last search and none of their lines.
    closeLower();
    TGridView::search({View1}, [&] {
        // A bound typed is read, never left out unseen.
        if (!BusRules::boundReadable(search.from()) || !BusRules::boundReadable(search.to()))
            throw TSearchRefusal{TypedPeriod::refusal(), false, search.ac_styy};
        QSqlQuery q = BusStatus::contracts(search.from(), search.to(), search.clcd());
        View1->loadQuery(q);
    });
}

void TBS462F::View1CellClick(int record)
{
    // The lines of the contract before go first, also when this one fails to load.
    closeLower();
    // When no contract can be picked, the lower grids stay empty and both flags stay false.
    if (!BusUi::pickContract(this, panel, View1, record))
        return;
    // Read from the panel, which pickContract has just filled, so this must come after that call.
    const TBusKey key{panel.ac_year->text(), panel.ac_mnth->text(), panel.ac_ilno->text()};
    // Both or neither: postings that fail to read take the billing lines read before with them.
    m_billings = m_postings = TGridView::search({View2, View3}, [&] {
        QSqlQuery lines = BusCollection::billingLines(key);
        View3->loadQuery(lines);
        QSqlQuery postings = BusStatus::contractPostings(key.text());
        View2->loadQuery(postings);
    });
}

void TBS462F::ExportExcel()
{
    if (!TfrmRs::Question(S("현재 조회 되어 있는 청구/게재 현황 Data를 Excel로 내리시겠습니까?")))
        return;
    // Each grid is exported only if its read succeeded, billings first. With no contract picked,
    // answering yes exports nothing.
    if (m_billings)
        exportGrid(View3, true, {}, {}, S("청구 조회현황"));
    if (m_postings)
        exportGrid(View2, true, {}, {}, S("게재 조회현황"));
}
