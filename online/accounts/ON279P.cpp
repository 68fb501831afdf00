/*
 * Keeps the detail products of online media with their commission rate, using the two-list layout
 * with media on the left and products on the right. A click on a media puts its code in ac_mecd,
 * and ProductSearch, DataSave and the reloads work from that field. A product click fills the
 * entry in update mode; saving, deleting and ADD return it to insert mode. ReceiveMsg takes the
 * toolbar codes and the media look-up's answer, and eventFilter tidies the rate when its field
 * loses the focus.
 */
#include "online/accounts/ON279P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFuncMedia.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/accounts/OnlineAccounts.h"
#include "online/OnlineUi.h"
#include "online/QueryUi.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace OnlineUi;

TON279F::TON279F(QWidget *parent)
    : TONTwoListF(QStringLiteral("온라인 매체상품(세부)코드(ON279F)"), QStringLiteral("ac_search"), QStringLiteral("매체명"),
                  QStringLiteral("SeaechMECD"), parent)
{
    ac_search = masterFilter();
    SeaechMECD = masterSearch();
    QWidget *g = entry;
    ac_mecd = edit(g, "ac_mecd", 5, 1);
    ac_menm = edit(g, "ac_menm", 50, 1);
    ac_sbcd = edit(g, "ac_sbcd", 4);
    // The field is not for typing: its code comes from a clicked row or from save, and it is empty
    // for a new product.
    ac_sbcd->setEnabled(false);
    ac_sbnm = edit(g, "ac_sbnm", 40);
    ac_youl = edit(g, "ac_youl", 10);
    amountField(ac_youl, QStringLiteral("수수료율"), TypedAmount::TKind::Decimal);
    ac_mddt = dateBox(g, "ac_mddt");
    ac_bigo = edit(g, "ac_bigo", 40);
    row(entryGrid(), 0, "매체명", {ac_mecd, ac_menm});
    row(entryGrid(), 1, "세부코드", {ac_sbcd, ac_sbnm});
    row(entryGrid(), 2, "수수료율", {ac_youl});
    row(entryGrid(), 3, "변경일자", {ac_mddt});
    row(entryGrid(), 4, "비고", {ac_bigo});
    auto *note = new QLabel(QStringLiteral("※키워드정산 Excel UpLoad시 세부코드의 수수료 율을 활용 합니다"), this);
    note->setObjectName(QStringLiteral("cxLabel2"));
    rightColumn()->insertWidget(1, note);

    QueryUi::ownerColumns(View1, "MECD", "MENM", "매체명");
    // MECD is hidden but must stay in the records, because DataDelete builds its keys from it.
    TGridColumn key = TGridColumn::text("TKEY", "TKEY", 40), m = TGridColumn::text("MECD", "MECD", 40);
    key.visible = m.visible = false;
    View2->setColumns({TGridColumn::tick(), QueryUi::countedText("SBCD", "코드", 60), TGridColumn::text("SBNM", "코드명", 180), TGridColumn::number("YOUL", "수수료율", "#,##0", 70),
                       TGridColumn::text("MDDT", "변경일", 90), TGridColumn::text("BIGO", "비고", 160), key, m});
    restoreLayouts();
    entry->setMode(Banner::kModeInsert);

    connect(SeaechMECD, &QPushButton::clicked, this, [this] { MediaSearch(); });
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int) { View1CellClick(rec); });
    QueryUi::onRowClick(View2, this, [this](int rec) { View2CellClick(rec); });
    for (QLineEdit *e : {ac_mecd, ac_menm, ac_sbcd, ac_sbnm, ac_youl, ac_mddt})
        onEnter(e, [this] { mediaEnter(); });
    onEnter(ac_bigo, [this] { saveButtonFocus(this); });
    ac_youl->installEventFilter(this);
    THelp::HangulOnEnter(ac_search);
    THelp::HangulOnEnter(ac_sbnm);
}

bool TON279F::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ac_youl && event->type() == QEvent::FocusOut)
        quietly([this] { RateExit(); });
    // The event is passed on even after RateExit has run, so the base class still sees it.
    return TONTwoListF::eventFilter(watched, event);
}

void TON279F::RateExit()
{
    const double rate = amount(ac_youl);
    // A rate of 0 leaves the text as it stands; a floored rate of 12.0 is written back as "12",
    // without decimals.
    if (rate != 0)
        ac_youl->setText(QString::number(MediaProducts::flooredRate(rate), 'f', 0));
}

void TON279F::clearTag0()
{
    // ac_mecd and ac_menm are left out, so the chosen media survives an ADD or a product click.
    for (QLineEdit *e : {ac_sbcd, ac_sbnm, ac_youl, ac_mddt, ac_bigo})
        e->clear();
}

void TON279F::mediaEnter()
{
    // This method hides the base's two-argument mediaEnter, so the call has to name the class.
    if (TONTwoListF::mediaEnter(ac_mecd, ac_menm))
        ac_sbnm->setFocus();
}

void TON279F::MediaSearch()
{
    loadMaster([this] { return MediaProducts::media(ac_search->text()); });
}

void TON279F::ProductSearch()
{
    loadDetail([this] { return MediaProducts::products(ac_mecd->text().trimmed()); });
}

void TON279F::View1CellClick(int record)
{
    if (record < 0)
        return;
    ac_mecd->setText(View1->value(record, "MECD").toString());
    ac_menm->setText(View1->value(record, "MENM").toString());
    clearTag0();
    ac_sbnm->setFocus();
    ProductSearch();
}

void TON279F::View2CellClick(int record)
{
    if (record < 0)
        return;
    entry->setMode(Banner::kModeUpdate);
    clearTag0();
    ac_sbcd->setText(View2->value(record, "SBCD").toString());
    ac_sbnm->setText(View2->value(record, "SBNM").toString());
    ac_youl->setText(QString::number(View2->value(record, "YOUL").toDouble(), 'f', 0));
    ac_mddt->setText(View2->value(record, "MDDT").toString());
    ac_bigo->setText(View2->value(record, "BIGO").toString());
    ac_sbnm->setFocus();
    // The name is selected whole, so typing replaces it at once.
    ac_sbnm->selectAll();
}

void TON279F::DataSave()
{
    MediaProducts::TProductEntry e;
    e.mode = entry->mode();
    e.mecd = ac_mecd->text().trimmed();
    e.sbcd = ac_sbcd->text().trimmed();
    e.sbnm = ac_sbnm->text();
    // If reading the rate fails, the save ends here with nothing written.
    if (!read([&] { e.youl = amount(ac_youl); }))
        return;
    e.mddt = ac_mddt->text();
    e.bigo = ac_bigo->text();
    QString saved;
    if (!perform(this, [&] { return MediaProducts::save(e, &saved); }))
        return;
    ac_sbcd->setText(saved);
    entry->setMode(Banner::kModeInsert);
    // Each locate follows its own reload, as it can only find rows already listed; ProductSearch
    // in between fills View2 for the same media.
    MediaSearch();
    View1->locateAndFocus({"MECD"}, {e.mecd});
    ProductSearch();
    View2->locateAndFocus({"SBCD"}, {saved});
    // The other fields keep their values, so a second save makes another product like it.
    ac_sbcd->clear();
}

void TON279F::DataDelete()
{
    // Both parts of the key come from the ticked row, so a media code changed in the entry
    // meanwhile does not affect what is deleted.
    QList<MediaProducts::TProductKey> rows;
    for (int rec : View2->tickedRecords())
        rows.push_back({View2->value(rec, "MECD").toString(), View2->value(rec, "SBCD").toString()});
    if (!perform(this, [&] { return MediaProducts::remove(rows, ask); }))
        return;
    MediaSearch();
    View1->locateAndFocus({"MECD"}, {ac_mecd->text().trimmed()});
    ProductSearch();
    entry->setMode(Banner::kModeInsert);
}

void TON279F::ReceiveMsg(const QString &code, TValueList &params)
{
    // Answers the look-up that mediaEnter opens at slot 0.
    if (code == QLatin1String("VMECD0")) {
        ac_mecd->setText(params.Values("MECD"));
        ac_menm->setText(params.Values("MENM"));
    } else if (code == QLatin1String("BTNREFRESH")) {
        // Button 5 is off too, as no branch here answers an Excel code.
        showButtons({4, 5});
    } else if (code == QLatin1String("ADD")) {
        entry->setMode(Banner::kModeInsert);
        clearTag0();
        closeDetail();
    } else if (code == QLatin1String("SAVE")) {
        DataSave();
    } else if (code == QLatin1String("CANCEL")) {
        closeMaster();
        closeDetail();
        clearTag0();
    } else if (code == QLatin1String("DELETE")) {
        DataDelete();
    }
}

TOVANEL_REGISTER_FORM(TON279F);
