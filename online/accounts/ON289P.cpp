/*
 * Drives a master and detail screen: a click on an agency loads its rows, and a click on one of
 * those fills the entry fields and switches the entry to update. The checks of a save and the SQL
 * are left to ReAgencies; the form gathers field text, passes it on and reloads both lists after a
 * write. Commands such as SAVE and the codes chosen in look-ups arrive through ReceiveMsg. Two
 * pieces of state tie the steps together: the entry's mode, which decides between insert and
 * update, and ac_mscd, which is both an entry field and the key of the detail list.
 */
#include "online/accounts/ON289P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncOnline.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/accounts/OnlineAccounts.h"
#include "online/OnlineUi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace OnlineUi;

TON289F::TON289F(QWidget *parent)
    : TONTwoListF(QStringLiteral("온라인 재대행처관리(ON289F)"), QStringLiteral("ac_search"), QStringLiteral("대행처명"),
                  QStringLiteral("searchBtn"), parent)
{
    ac_search = masterFilter();
    searchBtn = masterSearch();
    QWidget *g = entry;
    ac_mscd = edit(g, "ac_mscd", 5, 1);
    ac_msnm = edit(g, "ac_msnm", 50, 1);
    ac_ilno = edit(g, "ac_ilno", 3, 1);
    // Not for typing: an insert gets its serial from ReAgencies::save, and an update needs the
    // loaded one unchanged, because it finds the row by agency and serial.
    ac_ilno->setEnabled(false);
    ac_clcd = edit(g, "ac_clcd", 5, 1);
    ac_clnm = edit(g, "ac_clnm", 50, 1);
    ac_mecd = edit(g, "ac_mecd", 6, 1);
    ac_menm = edit(g, "ac_menm", 50, 1);
    ac_sbcd = edit(g, "ac_sbcd", 20, 1);
    ac_sbnm = edit(g, "ac_sbnm", 50, 1);
    // The digit before the dot is what gets stored: ReAgencies::save keeps the first character, so
    // "2.DS/개인" is written as "2". New items need such a digit and a matching case there.
    ac_msku = combo(g, "ac_msku", {"1.재대행", "2.DS/개인"}, 1);
    ac_msku->setMaximumWidth(140);
    ac_msku->setCurrentIndex(0);
    ac_youl = edit(g, "ac_youl", 10, 1);
    amountField(ac_youl, QStringLiteral("재대행율"), TypedAmount::TKind::Decimal);
    ac_mddt = dateBox(g, "ac_mddt", 1);
    ac_bigo = edit(g, "ac_bigo", 100, 1);
    row(entryGrid(), 0, "재대행처", {ac_mscd, ac_msnm, ac_ilno});
    row(entryGrid(), 1, "광고주", {ac_clcd, ac_clnm});
    row(entryGrid(), 2, "매체", {ac_mecd, ac_menm});
    row(entryGrid(), 3, "상품", {ac_sbcd, ac_sbnm});
    row(entryGrid(), 4, "업체구분", {ac_msku});
    row(entryGrid(), 5, "재대행율", {ac_youl});
    row(entryGrid(), 6, "변경일자", {ac_mddt});
    row(entryGrid(), 7, "비고", {ac_bigo});

    auto *filter = new QHBoxLayout;
    sr_clnm = edit(this, "sr_clnm", 50, 2);
    filter->addWidget(new QLabel(QStringLiteral("조회 광고주"), this));
    filter->addWidget(sr_clnm);
    filter->addStretch(1);
    // The three insert positions build on each other: the filter row goes in at 1, so the two
    // notes at 2 and 3 come directly below it.
    rightColumn()->insertLayout(1, filter);
    rightColumn()->insertWidget(2, new QLabel(QStringLiteral("※ 광고주는 대행처 관련없이 매체별로 한 번만 입력 가능"), this));
    rightColumn()->insertWidget(3, new QLabel(QStringLiteral("※키워드정산 Excel UpLoad시 재대행처의 대행율,재대행처코드 등을 활용 합니다"), this));

    TGridColumn mscd = TGridColumn::text("MSCD", "코드", 60);
    mscd.footer = TGridSummary::Count;
    View1->setColumns({mscd, TGridColumn::text("MSNM", "대행처명", 160), TGridColumn::number("CNT", "CNT", "#,##0", 50)});
    TGridColumn ilno = TGridColumn::text("ILNO", "ILNO", 40);
    ilno.footer = TGridSummary::Count;
    QList<TGridColumn> cols = {TGridColumn::tick(), ilno, TGridColumn::text("CLNM", "광고주", 140), TGridColumn::text("MENM", "매체명", 110),
                               TGridColumn::text("SBNM", "상품명", 120), TGridColumn::text("MSKM", "구분", 70),
                               TGridColumn::number("YOUL", "대행율", "#,##0", 60), TGridColumn::text("MDDT", "변경일", 90),
                               TGridColumn::text("BIGO", "비고", 160)};
    // Hidden columns carry the codes behind the names on show. View2CellClick reads MSCD, CLCD,
    // MECD, SBCD and MSKU from them, and DataDelete takes MSCD for its keys, so they must stay
    // even though nobody sees them.
    for (const char *f : {"TKEY", "MSCD", "MSNM", "CLCD", "MECD", "SBCD", "MSKU"}) {
        TGridColumn c = TGridColumn::text(f, f, 40);
        c.visible = false;
        cols << c;
    }
    View2->setColumns(cols);
    restoreLayouts();
    entry->setMode(Banner::kModeInsert);

    connect(searchBtn, &QPushButton::clicked, this, [this] { AgencySearch(); });
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int) { View1CellClick(rec); });
    // A click in the tick column is left out, so ticking rows for a delete neither overwrites the
    // entry fields nor switches the entry to update.
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View2->tickColumn())
            View2CellClick(rec);
    });
    onEnter(ac_search, [] {}); // Enter keeps the focus and does not search.
    // The 0 here and the 1 for the advertiser match the endings of VCLCD0 and VCLCD1 in
    // ReceiveMsg, which keep the two pairs of client fields apart. The focus moves on when a name
    // is present.
    onEnter(ac_mscd, [this] {
        clientEnter(this, ac_mscd, ac_msnm, 0, QStringLiteral("B"));
        if (!ac_msnm->text().isEmpty())
            ac_clcd->setFocus();
    });
    onEnter(ac_clcd, [this] {
        clientEnter(this, ac_clcd, ac_clnm, 1, QStringLiteral("A"));
        if (!ac_clnm->text().isEmpty())
            ac_mecd->setFocus();
    });
    onEnter(ac_mecd, [this] { mediaEnter(); });
    onEnter(ac_sbcd, [this] { productEnter(); });
    onEnter(ac_bigo, [this] { saveButtonFocus(this); });
    for (QWidget *w : {static_cast<QWidget *>(ac_search), static_cast<QWidget *>(ac_msnm), static_cast<QWidget *>(ac_clcd),
                       static_cast<QWidget *>(ac_clnm)})
        THelp::HangulOnEnter(w);
}

void TON289F::mediaEnter()
{
    // The class name is needed: this method hides the base's method of the same name, so an
    // unqualified call with two arguments would not compile.
    if (TONTwoListF::mediaEnter(ac_mecd, ac_menm))
        ac_sbcd->setFocus();
}

// A product code has meaning only within its medium, so the medium must be filled first. With an
// empty product code the popup opens for that medium, and ReceiveMsg fills the fields on VSBCD0; a
// typed code has its name looked up by medium and code together.
void TON289F::productEnter()
{
    const QString mecd = ac_mecd->text().trimmed();
    if (mecd.isEmpty()) {
        TfrmRs::Info(QStringLiteral("매체코드가 있어야 합니다."));
        return;
    }
    if (ac_sbcd->text().trimmed().isEmpty())
        openPopup(QStringLiteral("TSRONmesbcdF"),
                  [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, mecd); });
    else
        ac_sbnm->setText(TOnline::Get_ON_mesbnm(mecd, ac_sbcd->text().trimmed()));
    if (!ac_sbnm->text().isEmpty())
        ac_msku->setFocus();
}

void TON289F::clearAll()
{
    for (QLineEdit *e : {ac_search, sr_clnm, ac_mscd, ac_msnm, ac_ilno, ac_clcd, ac_clnm, ac_mecd, ac_menm, ac_sbcd, ac_sbnm, ac_mddt,
                         ac_bigo})
        e->clear();
    // Leaves no company type chosen. ReAgencies::save refuses an empty type, so one has to be
    // picked or loaded from a row before the next save.
    ac_msku->setCurrentIndex(-1);
    ac_msku->setEditText(QString());
    ac_youl->setText(QStringLiteral("0"));
}

void TON289F::AgencySearch()
{
    loadMaster([this] { return ReAgencies::agencies(ac_search->text()); });
}

void TON289F::DetailSearch()
{
    // A filled sr_clnm outranks the agency: ReAgencies::details then ignores ac_mscd and lists
    // matching advertisers of all agencies.
    loadDetail([this] { return ReAgencies::details(ac_mscd->text().trimmed(), sr_clnm->text()); });
}

void TON289F::View1CellClick(int record)
{
    if (record < 0)
        return;
    // The fields are set before the search because DetailSearch reads the agency from ac_mscd; the
    // other way round it would load the rows of the agency shown before.
    ac_mscd->setText(View1->value(record, "MSCD").toString());
    ac_msnm->setText(View1->value(record, "MSNM").toString());
    DetailSearch();
}

void TON289F::View2CellClick(int record)
{
    if (record < 0)
        return;
    entry->setMode(Banner::kModeUpdate);
    auto v = [this, record](const char *f) { return View2->value(record, f).toString(); };
    ac_mscd->setText(v("MSCD"));
    ac_msnm->setText(v("MSNM"));
    ac_ilno->setText(v("ILNO"));
    ac_clcd->setText(v("CLCD"));
    ac_clnm->setText(v("CLNM"));
    ac_mecd->setText(v("MECD"));
    ac_menm->setText(v("MENM"));
    ac_sbcd->setText(v("SBCD"));
    ac_sbnm->setText(v("SBNM"));
    // Rebuilds the text in the form of the combo's own items: MSKU "1" and MSKM "재대행" give
    // "1.재대행", whose first character a later save stores again.
    ac_msku->setCurrentIndex(-1);
    ac_msku->setEditText(v("MSKU") + QLatin1Char('.') + v("MSKM"));
    ac_youl->setText(QString::number(View2->value(record, "YOUL").toDouble(), 'f', 0));
    ac_mddt->setText(v("MDDT"));
    ac_bigo->setText(v("BIGO"));
}

// Shared end of save and delete. The master list is loaded again first, then the agency is found
// in it by the code kept beforehand, and the detail list follows from ac_mscd. The entry returns
// to insert, so callers clear the serial themselves.
void TON289F::afterWrite()
{
    entry->setMode(Banner::kModeInsert);
    const QString mscd = ac_mscd->text().trimmed();
    AgencySearch();
    View1->locateAndFocus({"MSCD"}, {mscd});
    DetailSearch();
}

void TON289F::DataSave()
{
    ReAgencies::TReAgencyEntry e;
    e.mode = entry->mode();
    e.mscd = ac_mscd->text().trimmed();
    e.ilno = ac_ilno->text().trimmed();
    e.clcd = ac_clcd->text().trimmed();
    e.mecd = ac_mecd->text().trimmed();
    e.sbcd = ac_sbcd->text().trimmed();
    e.msku = ac_msku->currentText().trimmed();
    // A rate that cannot be read ends the save here, before ReAgencies::save is called.
    if (!read([&] { e.youl = amount(ac_youl); }))
        return;
    e.mddt = ac_mddt->text().trimmed();
    e.bigo = ac_bigo->text();
    QString serial;
    if (!perform(this, [&] { return ReAgencies::save(e, &serial); }))
        return;
    ac_ilno->setText(serial);
    afterWrite();
    // Must follow afterWrite, since a new row is in the grid only after the reload. The serial is
    // then cleared, as the entry is back in insert mode.
    View2->locateAndFocus({"MSCD", "ILNO"}, {e.mscd, serial});
    ac_ilno->clear();
}

void TON289F::DataDelete()
{
    // Agency and serial form the key of a row. With nothing ticked the list stays empty, and
    // ReAgencies::remove answers that with a refusal.
    QList<ReAgencies::TReAgencyKey> rows;
    for (int rec : View2->tickedRecords())
        rows.push_back({View2->value(rec, "MSCD").toString(), View2->value(rec, "ILNO").toString()});
    if (!perform(this, [&] { return ReAgencies::remove(rows, ask); }))
        return;
    afterWrite();
    ac_ilno->clear();
}

// Codes starting with V bring a code and its name in params and fill the matching pair of fields;
// the others are commands that use no parameters here.
void TON289F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VCLCD0")) {
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD1")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VMECD0")) {
        ac_mecd->setText(params.Values("MECD"));
        ac_menm->setText(params.Values("MENM"));
    } else if (code == QLatin1String("VSBCD0")) {
        ac_sbcd->setText(params.Values("SBCD"));
        ac_sbnm->setText(params.Values("SBNM"));
    } else if (code == QLatin1String("BTNREFRESH")) {
        showButtons({4});
    } else if (code == QLatin1String("ADD")) {
        // The fields keep their text, so several advertisers can be entered in turn for the same
        // agency. A serial left over does no harm, as an insert works out its own.
        entry->setMode(Banner::kModeInsert);
        ac_clcd->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        DataSave();
    } else if (code == QLatin1String("CANCEL")) {
        closeMaster();
        closeDetail();
        clearAll();
    } else if (code == QLatin1String("DELETE")) {
        DataDelete();
    } else if (code == QLatin1String("EXCEL")) {
        if (detailOpen())
            TPublicFUNC::Excel_GridDown(View2, ac_msnm->text() + QStringLiteral(" 재대행처 현황 현황"), QStringLiteral("No"));
        else
            TfrmRs::Info(QStringLiteral("먼저 담당자 데이터를 조회를 해 주세요."));
    }
}

TOVANEL_REGISTER_FORM(TON289F);
