/*
 * Runs one form over any table described by a TCodeTableOptions: commands arrive through
 * ReceiveMsg, while choosing a kind lists and clicking a row loads it into the entry fields.
 * Saving and deleting gather what the form holds, leave the checks and the SQL to OnlineCodes, and
 * then list again so the grid shows what is stored. The entry group's mode decides whether a save
 * inserts or updates, so whatever fills or empties the fields has to keep it in step. m_open is
 * shared between the search, the cancel command and the export, which runs only while it is set.
 */
#include "online/accounts/OnlineCodeScreen.h"

#include "core/Db.h"
#include "core/Help.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace OnlineUi;

// The options are kept by reference, not copied, so they must outlive the form; the static objects
// returned by kindCodes and areaCodes do.
TONCodeTableF::TONCodeTableF(const TCodeTableOptions &options, QWidget *parent) : TMsgForm(parent), m_options(options)
{
    setWindowTitle(options.caption);
    auto *outer = new QVBoxLayout(this);
    entry = new TBannerEntryGroup(this);
    auto *g = new QGridLayout(entry);
    ac_kubn = combo(entry, "ac_kubn", options.selectorItems, 1);
    ac_kubn->setMaximumWidth(200);
    // No item chosen at first, so that choosing any item, the shown one included, lists.
    ac_kubn->setCurrentIndex(-1);
    ac_kubn->setEditText(options.initialText);
    ac_code = edit(entry, "ac_code", options.codeLength);
    ac_cdnm = edit(entry, "ac_cdnm", 20);
    row(g, 0, "구분", {ac_kubn});
    row(g, 1, "코드", {ac_code});
    row(g, 2, "코드설명", {ac_cdnm});
    outer->addWidget(entry);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    TGridColumn kubn = TGridColumn::text("KUBN", "구분", 50);
    kubn.footer = TGridSummary::Count;
    TGridColumn key = TGridColumn::text("TKEY", "TKEY", 40);
    key.visible = false;
    View1->setColumns({TGridColumn::tick(), kubn, TGridColumn::text("KUBN_NM", "구분명", 140), TGridColumn::text("CODE", "CODE", 60),
                       TGridColumn::text("CDNM", "코드명", 200), key});
    outer->addWidget(View1, 1);

    // Only a choice of the user lists; the opening text lists nothing.
    connect(ac_kubn, &QComboBox::currentIndexChanged, this, [this] { CodeSearch(); });
    // A click in the tick column only marks a row for deletion; loading it as well would overwrite
    // the entry and switch it to update mode.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    onEnter(ac_cdnm, [this] { saveButtonFocus(this); });
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});
}

TONCodeTableF::~TONCodeTableF() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

QString TONCodeTableF::mode() const { return entry->mode(); }

void TONCodeTableF::CodeSearch()
{
    // Only the first character of the selector text counts: "2.키워드 청구구분" lists kind 2, and
    // "0.전체조회" gives "0", which lists all kinds.
    list(View1, [&] { return OnlineCodes::list(m_options, ac_kubn->currentText().left(1)); }, &m_open);
}

void TONCodeTableF::View1CellClick(int record)
{
    entry->setMode(Banner::kModeUpdate);
    {
        // Setting the text may change the selector's index, and that signal would run CodeSearch
        // and reload the grid while its row is still being read.
        const QSignalBlocker block(ac_kubn);
        ac_kubn->setCurrentText(View1->value(record, "KUBN").toString() + QLatin1Char('.') +
                                View1->value(record, "KUBN_NM").toString());
    }
    ac_code->setText(View1->value(record, "CODE").toString());
    ac_cdnm->setText(View1->value(record, "CDNM").toString());
}

void TONCodeTableF::CodeSave()
{
    OnlineCodes::TCodeEntry e;
    e.mode = entry->mode();
    e.selectorText = ac_kubn->currentText();
    e.code = ac_code->text();
    e.description = ac_cdnm->text();
    QString kind, code;
    // A save that does not go through returns here, before anything is cleared, so the user can
    // correct the entry as typed.
    if (!perform(this, [&] { return OnlineCodes::save(m_options, e, &kind, &code); }))
        return;
    // The selector still shows the saved kind, so this search includes the new row. A grid filter
    // could hide it, hence the filter is dropped before the row is located.
    CodeSearch();
    if (View1->isFiltered())
        View1->clearFilter();
    // Located by the key that save hands back, not by the typed text, because a table with
    // trimCode stores " 1" as "1".
    View1->locateAndFocus({"KUBN", "CODE"}, {kind, code}, true);
    ac_code->clear();
    ac_cdnm->clear();
    ac_code->setFocus();
    entry->setMode(Banner::kModeInsert);
}

void TONCodeTableF::CodeDelete()
{
    // The keys are copied out of the grid first; the row numbers mean nothing once CodeSearch has
    // filled it again.
    QList<OnlineCodes::TCodeKey> rows;
    for (int rec : View1->tickedRecords())
        rows.push_back({View1->value(rec, "KUBN").toString(), View1->value(rec, "CODE").toString()});
    if (!perform(this, [&] { return OnlineCodes::remove(m_options, rows, ask); }))
        return;
    CodeSearch();
    if (View1->isFiltered())
        View1->clearFilter();
    // The entry may still show a row that was just deleted, so the next save must count as a new
    // code, not as a change.
    entry->setMode(Banner::kModeInsert);
}

void TONCodeTableF::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        TMbtn::vSet(4, 0);
        BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
    } else if (code == QLatin1String("ADD")) {
        entry->setMode(Banner::kModeInsert);
        ac_code->clear();
        ac_cdnm->clear();
        ac_kubn->setFocus();
        if (ac_kubn->lineEdit())
            ac_kubn->lineEdit()->selectAll();
    } else if (code == QLatin1String("SAVE")) {
        CodeSave();
    } else if (code == QLatin1String("CANCEL")) {
        ac_code->clear();
        ac_cdnm->clear();
        View1->clear();
        // With the list emptied, an export has to ask for a new search first. The selector and the
        // mode stay as they were.
        m_open = false;
    } else if (code == QLatin1String("DELETE")) {
        CodeDelete();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_open)
            TPublicFUNC::Excel_GridDown(View1, m_options.excelTitle, QStringLiteral(" "));
        else
            TfrmRs::Info(QStringLiteral("먼저 조회 해 주세요."));
    }
}
