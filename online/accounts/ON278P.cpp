/*
 * Keeps the accounts of online media companies: the left list picks a company, the right list
 * shows its accounts, and the entry group adds or changes one. ac_mscd ties them together, since
 * AccountSearch lists, DataSave writes and ExcelUpload loads for the company in it. Toolbar codes
 * and look-up answers arrive through ReceiveMsg, while clicks and Enter keys are connected in the
 * constructor. A write goes through perform and, when it succeeds, through refreshAfterWrite,
 * which reloads both lists and returns the entry to insert mode.
 */
#include "online/accounts/ON278P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/accounts/OnlineAccounts.h"
#include "online/OnlineUi.h"
#include "online/QueryUi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace OnlineUi;

namespace {
const QString kOn278UploadKind = QStringLiteral("11.매체사계정코드");
}

TON278F::TON278F(QWidget *parent)
    : TONTwoListF(QStringLiteral("온라인 매체사계정관리(ON278F)"), QStringLiteral("sr_msnm"), QStringLiteral("거래처명"),
                  QStringLiteral("serchMSCD"), parent)
{
    sr_msnm = masterFilter();
    serchMSCD = masterSearch();
    QWidget *g = entry;
    // The last argument is the area clearTag empties: 1 for the company here and for the left
    // filter made by the base class, 2 for the two account filters.
    ac_mscd = edit(g, "ac_mscd", 5, 1);
    ac_msnm = edit(g, "ac_msnm", 50, 1);
    ac_gjcd = edit(g, "ac_gjcd", 12);
    ac_clcd = edit(g, "ac_clcd", 5);
    ac_clnm = edit(g, "ac_clnm", 40);
    ac_jigb = combo(g, "ac_jigb", {"1.선불(당사)", "2.선불(광고주)", "3.후불(당사)", "4.후불(광고주)"});
    ac_chng = combo(g, "ac_chng", {"1.충전", "2.비충전"});
    ac_blku = combo(g, "ac_blku", {});
    for (QComboBox *c : {ac_jigb, ac_chng, ac_blku})
        c->setMaximumWidth(160);
    row(entryGrid(), 0, "매체사명", {ac_mscd, ac_msnm});
    row(entryGrid(), 1, "계정코드", {ac_gjcd});
    row(entryGrid(), 2, "   광고주", {ac_clcd, ac_clnm});
    row(entryGrid(), 3, "결제방법", {ac_jigb});
    row(entryGrid(), 4, "충전방법", {ac_chng});
    row(entryGrid(), 5, "발행방법", {ac_blku});

    auto *filters = new QHBoxLayout;
    sr_name = edit(this, "sr_name", 40, 2);
    sr_code = edit(this, "sr_code", 12, 2);
    Srch_GJCD = new QPushButton(QStringLiteral("조회"), this);
    Srch_GJCD->setObjectName(QStringLiteral("Srch_GJCD"));
    filters->addWidget(new QLabel(QStringLiteral("회사명"), this));
    filters->addWidget(sr_name);
    filters->addWidget(new QLabel(QStringLiteral("계정코드"), this));
    filters->addWidget(sr_code);
    filters->addWidget(Srch_GJCD);
    filters->addStretch(1);
    rightColumn()->insertLayout(1, filters);

    QueryUi::ownerColumns(View1, "MSCD", "MSNM", "매체사명");
    // Hidden columns still belong to the records: View2CellClick reads their codes by name, and
    // DataDelete takes MSCD from them.
    auto hidden = [](const char *f) {
        TGridColumn c = TGridColumn::text(f, f, 40);
        c.visible = false;
        return c;
    };
    View2->setColumns({TGridColumn::tick(), QueryUi::countedText("GJCD", "계정코드", 110), TGridColumn::text("CLNM", "광고주명(계정명)", 160),
                       TGridColumn::text("JIGB_NM", "결제방법", 90), TGridColumn::text("CHNG_NM", "충전방법", 70),
                       TGridColumn::text("BLKU_NM", "발행방법", 90), hidden("MSCD"), hidden("CLCD"), hidden("JIGB"),
                       hidden("CHNG"), hidden("BLKU")});
    restoreLayouts();
    entry->setMode(Banner::kModeInsert);
    read([this] { fillIssueMethods(); });

    connect(serchMSCD, &QPushButton::clicked, this, [this] { CompanySearch(); });
    connect(Srch_GJCD, &QPushButton::clicked, this, [this] { AccountSearch(); });
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int) { View1CellClick(rec); });
    // A click on a tick box only marks the row for DataDelete and must not load it into the entry.
    QueryUi::onRowClick(View2, this, [this](int rec) { View2CellClick(rec); });
    onEnter(sr_msnm, [this] { serchMSCD->setFocus(); });
    for (QLineEdit *e : {ac_mscd, ac_msnm, ac_gjcd, ac_clnm})
        onEnter(e, [this] { mediaCompanyEnter(); });
    for (QComboBox *c : {ac_jigb, ac_chng})
        onEnter(c, [this] { mediaCompanyEnter(); });
    // Slot 0 marks this as the advertiser look-up, answered by "VCLCD0"; mediaCompanyEnter uses
    // slot 1 and is answered by "VCLCD1".
    onEnter(ac_clcd, [this] {
        clientEnter(this, ac_clcd, ac_clnm, 0, QStringLiteral("A"));
        ac_jigb->setFocus();
    });
    onEnter(ac_blku, [this] { saveButtonFocus(this); });
    for (QWidget *w : {static_cast<QWidget *>(sr_msnm), static_cast<QWidget *>(ac_msnm), static_cast<QWidget *>(ac_gjcd),
                       static_cast<QWidget *>(ac_clnm)})
        THelp::HangulOnEnter(w);
}

void TON278F::fillIssueMethods()
{
    ac_blku->clear();
    ac_blku->addItems(TOnline::Get_ON_kubn_Result(QStringLiteral("4")).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
    // An empty box takes the first item.
    if (ac_blku->count() > 0)
        ac_blku->setCurrentIndex(0);
}

void TON278F::clearTag(int tag)
{
    // A line edit without the property gives an invalid QVariant whose toInt is 0, so without
    // isValid clearTag(0) would also empty untagged edits, such as the inner one of an editable
    // combo.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (const QVariant t = e->property("Tag"); t.isValid() && t.toInt() == tag)
            e->clear();
    // The loop finds line edits only, so the combos are reset by name; ac_blku returns to its
    // first item, the default fillIssueMethods gives.
    if (tag == 0) {
        ac_jigb->setCurrentIndex(-1);
        ac_chng->setCurrentIndex(-1);
        ac_blku->setCurrentIndex(ac_blku->count() > 0 ? 0 : -1);
    }
}

void TON278F::mediaCompanyEnter()
{
    clientEnter(this, ac_mscd, ac_msnm, 1, QStringLiteral("B"));
    if (!ac_msnm->text().isEmpty())
        ac_gjcd->setFocus();
}

void TON278F::CompanySearch()
{
    loadMaster([this] { return MediaAccounts::companies(sr_msnm->text()); });
}

void TON278F::AccountSearch()
{
    // The company comes from ac_mscd at the time of the call, so callers set that field first; the
    // two filters narrow its accounts.
    loadDetail([this] { return MediaAccounts::accounts(ac_mscd->text().trimmed(), sr_name->text(), sr_code->text()); });
}

void TON278F::View1CellClick(int record)
{
    if (record < 0)
        return;
    // Area 1 includes the left name filter, so after a click the next CompanySearch is no longer
    // narrowed by the name searched for.
    clearTag(1);
    clearTag(0);
    ac_mscd->setText(View1->value(record, "MSCD").toString());
    ac_msnm->setText(View1->value(record, "MSNM").toString());
    clearTag(2);
    AccountSearch();
}

void TON278F::View2CellClick(int record)
{
    if (record < 0)
        return;
    entry->setMode(Banner::kModeUpdate);
    clearTag(2);
    ac_gjcd->setText(View2->value(record, "GJCD").toString());
    ac_clcd->setText(View2->value(record, "CLCD").toString());
    ac_clnm->setText(View2->value(record, "CLNM").toString());
    // Rebuilds the text in the form of the combo's items: code "1" and label "충전" give "1.충전". An
    // empty code leaves the box empty instead of showing a lone dot.
    auto codeAndLabel = [this, record](QComboBox *c, const char *code, const char *label) {
        const QString v = View2->value(record, code).toString();
        c->setCurrentIndex(-1);
        c->setEditText(v.isEmpty() ? QString() : v + QLatin1Char('.') + View2->value(record, label).toString());
    };
    codeAndLabel(ac_jigb, "JIGB", "JIGB_NM");
    codeAndLabel(ac_chng, "CHNG", "CHNG_NM");
    codeAndLabel(ac_blku, "BLKU", "BLKU_NM");
}

void TON278F::refreshAfterWrite(const QString &gjcd)
{
    CompanySearch();
    View1->locateAndFocus({"MSCD"}, {ac_mscd->text().trimmed()});
    // A filter set in the grid could hide the account just written, and locateAndFocus would then
    // not find it.
    if (View2->isFiltered())
        View2->clearFilter();
    AccountSearch();
    // DataDelete passes a null string, as it has no account to find again; DataSave passes the
    // code that save reported.
    if (!gjcd.isNull())
        View2->locateAndFocus({"GJCD"}, {gjcd});
    // The other entry fields stay, so a further account of the same kind needs only a new code.
    ac_gjcd->clear();
    ac_gjcd->setFocus();
    entry->setMode(Banner::kModeInsert);
}

void TON278F::DataSave()
{
    MediaAccounts::TAccountEntry e;
    e.mode = entry->mode();
    e.mscd = ac_mscd->text().trimmed();
    e.gjcd = ac_gjcd->text();
    e.clcd = ac_clcd->text().trimmed();
    e.clnm = ac_clnm->text();
    e.jigb = ac_jigb->currentText();
    e.chng = ac_chng->currentText();
    e.blku = ac_blku->currentText();
    QString saved;
    // When perform returns false the entry stays as typed and the lists are not reloaded, so the
    // user can correct it and save again.
    if (!perform(this, [&] { return MediaAccounts::save(e, &saved); }))
        return;
    refreshAfterWrite(saved);
}

void TON278F::DataDelete()
{
    QList<MediaAccounts::TAccountKey> rows;
    // Each key is taken from its ticked row, not from ac_mscd, which may have been changed since
    // the list was loaded.
    for (int rec : View2->tickedRecords())
        rows.push_back({View2->value(rec, "MSCD").toString(), View2->value(rec, "GJCD").toString()});
    if (!perform(this, [&] { return MediaAccounts::remove(rows, ask); }))
        return;
    clearTag(2);
    refreshAfterWrite(QString());
}

void TON278F::ExcelUpload()
{
    const QString mscd = ac_mscd->text().trimmed();
    if (mscd.isEmpty()) {
        TfrmRs::Info(QStringLiteral("Up Load 할 매체사코드를 왼편 그리드에서 클릭 해 주세요."));
        return;
    }
    try {
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRExcelUpF")), className(), kOn278UploadKind, mscd);
    } catch (const EClassNotFound &) {
        TfrmRs::Info(QStringLiteral("RegisterClasses 해당폼 클래스가 메인폼에서 등록되지 않았습니다."));
        return;
    }
    // The uploaded accounts show at once, as the user expects after "Up Load 되었습니다".
    CompanySearch();
    View1->locateAndFocus({"MSCD"}, {mscd});
    AccountSearch();
}

void TON278F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD1")) {
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("BTNREFRESH")) {
        showButtons({4});
    } else if (code == QLatin1String("ADD")) {
        entry->setMode(Banner::kModeInsert);
        // Area 1 is left standing, so the new account is entered under the same company.
        clearTag(0);
        closeDetail();
    } else if (code == QLatin1String("SAVE")) {
        DataSave();
    } else if (code == QLatin1String("CANCEL")) {
        closeMaster();
        closeDetail();
        clearTag(0);
        clearTag(1);
        clearTag(2);
    } else if (code == QLatin1String("DELETE")) {
        DataDelete();
    } else if (code == QLatin1String("MANY_EXCEL")) {
        const int num = params.GetIntegers(QStringLiteral("NUM"));
        if (num == 1) {
            // ADD and CANCEL close the detail list, so after them the export asks for a search
            // first.
            if (detailOpen())
                TPublicFUNC::Excel_GridDown(View2, ac_msnm->text() + QStringLiteral(" 계정현황"), QStringLiteral(" "));
            else
                TfrmRs::Info(QStringLiteral("먼저 계정 데이터를 조회를 해 주세요."));
        } else if (num == 2) {
            ExcelUpload();
        }
    }
}

TOVANEL_REGISTER_FORM(TON278F);
