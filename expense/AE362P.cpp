/*
 * Maintains the items of one expense account: the left grid picks the account, the right grid
 * shows its items, and the boxes hold the item being entered or changed. The code in ac_accd ties
 * these together, since item searches, saves and deletes read it from that box. m_itemsOpen keeps
 * the outcome of the last item search, and printing depends on it. The print takes its rows from
 * the right grid, whereas the Excel export runs a query of its own.
 */
#include "expense/AE362P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "expense/AccountItems.h"
#include "expense/ExpensePrint.h"
#include "expense/ExpenseUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE362F);

TAE362F::TAE362F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("경비항목관리(AE362F)"));
    auto *root = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    ac_search = ExpenseUi::accountSearch(this, left);
    View1 = ExpenseUi::accountGrid(this, false, QStringLiteral("No"));
    left->addWidget(View1, 1);
    root->addLayout(left, 2);

    auto *right = new QVBoxLayout;
    EntryGroup = new QGroupBox(this);
    auto *g = new QGridLayout(EntryGroup);
    const ExpenseUi::TItemFields fields = ExpenseUi::itemFields(EntryGroup);
    ac_accd = fields.accd;
    ac_acnm = fields.acnm;
    ac_hmcd = fields.hmcd;
    ac_hmnm = fields.hmnm;
    ac_term = new QComboBox(EntryGroup);
    ac_term->setObjectName(QStringLiteral("ac_term"));
    // Editable, because View2CellClick writes a text put together from the stored code, which need
    // not be a list entry.
    ac_term->setEditable(true);
    ac_term->addItems(AccountItems::termEntries());
    Keys::list(ac_term);
    ac_stat = new QCheckBox(QStringLiteral("항목사용안함"), EntryGroup);
    ac_stat->setObjectName(QStringLiteral("ac_stat"));
    int r = 0;
    // Places one labelled line at r and moves r on. After the four calls below r is 4, the line
    // where ac_stat goes across two columns.
    auto row = [&](const QString &label, QWidget *a, QWidget *b = nullptr) {
        g->addWidget(new QLabel(label, EntryGroup), r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
        ++r;
    };
    row(QStringLiteral("계    정"), ac_accd, ac_acnm);
    row(QStringLiteral("항목코드"), ac_hmcd);
    row(QStringLiteral("항 목 명"), ac_hmnm);
    row(QStringLiteral("예산적용"), ac_term);
    g->addWidget(ac_stat, r++, 1, 1, 2);
    right->addWidget(EntryGroup);

    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns({TGridColumn::tick(), TGridColumn::number(QStringLiteral("SU"), QStringLiteral("No"), QStringLiteral("#,##0"), 40),
                       TGridColumn::text(QStringLiteral("HMCD"), QStringLiteral("코드"), 50),
                       TGridColumn::text(QStringLiteral("ACNM"), QStringLiteral("항  목  명"), 160),
                       TGridColumn::text(QStringLiteral("STAT"), QStringLiteral("사용"), 40),
                       TGridColumn::text(QStringLiteral("TERM"), QStringLiteral("TERM"), 30),
                       TGridColumn::text(QStringLiteral("YSPERIOD"), QStringLiteral("예산적용"), 80)});
    // Hidden but needed: View2CellClick and printRows read TERM from the grid by name.
    View2->setColumnVisible(View2->columnIndex(QStringLiteral("TERM")), false);
    right->addWidget(View2, 1);
    root->addLayout(right, 3);
    m_row = new TLoadedKey(this);
    // An item is identified by account and item code together, so both boxes are watched.
    m_row->watch({ac_accd, ac_hmcd});
    connect(m_row, &TLoadedKey::dropped, this, [this] { setMode(QStringLiteral("입력")); });
    setMode(QStringLiteral("입력"));

    connect(ac_search, &QLineEdit::textEdited, this, [this](const QString &t) { ShowAccounts(t.trimmed()); });
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    // Ticking a row in column S leaves the entry boxes alone, so rows can be marked for a delete
    // during an entry.
    connect(View2, &TGridView::cellClicked, this, [this](int record, int col) {
        if (View2->column(col).field != QLatin1String("S"))
            View2CellClick(record);
    });
    // clicked comes from the user and not from setChecked, so loading a row or a CANCEL does not
    // trigger this.
    connect(ac_stat, &QCheckBox::clicked, this, [this] { ExpenseUi::sendToMain(this); });
    // Enter on the box goes to the main window's save button; F1 clicks it, which does too.
    Keys::tick(ac_stat, Keys::saveButton(this), Keys::saveButton(this), Keys::TF1::Stay);
    ShowAccounts();
}

QString TAE362F::mode() const { return EntryGroup->title(); }
// SaveItem passes this title to AccountItems as the mode, so it is data and not just a caption.
// Going to any mode but 수정 forgets the loaded item.
void TAE362F::setMode(const QString &m)
{
    EntryGroup->setTitle(m);
    if (m_row && m != QStringLiteral("수정"))
        m_row->clear();
}

void TAE362F::ShowAccounts(const QString &search) { ExpenseUi::fillAccounts(View1, search); }

void TAE362F::ShowItems()
{
    // Set to false first, so that a search left by an exception cannot keep the printing of an
    // earlier result open.
    m_itemsOpen = false;
    m_itemsOpen = TGridView::search({View2}, [this] {
        QSqlQuery q = AccountItems::items(ac_accd->text().trimmed());
        View2->loadQuery(q);
    });
}

void TAE362F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        setMode(QStringLiteral("입력"));
        ac_hmcd->clear();
        ac_hmcd->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveItem();
    } else if (code == QLatin1String("CANCEL")) {
        View2->clear();
        // The grid has just been emptied; with the flag still set, PRINT would go on to a report
        // without rows.
        m_itemsOpen = false;
        for (QLineEdit *e : {ac_accd, ac_acnm, ac_hmcd, ac_hmnm})
            e->clear();
        // Index and text are both reset, because View2CellClick sets the text without choosing a
        // list entry.
        ac_term->setCurrentIndex(-1);
        ac_term->setEditText(QString());
        ac_stat->setChecked(false);
    } else if (code == QLatin1String("DELETE")) {
        DeleteItems();
    } else if (code == QLatin1String("PRINT")) {
        PrintItems();
    } else if (code == QLatin1String("EXCEL")) {
        ExportItems();
    }
}

// The code must be in ac_accd before ShowItems, which takes the account from that box and not from
// the record.
void TAE362F::View1CellClick(int record)
{
    ac_accd->setText(ExpenseUi::text(View1, record, QStringLiteral("ACCD")));
    ac_acnm->setText(ExpenseUi::text(View1, record, QStringLiteral("ACNM")));
    ShowItems();
}

void TAE362F::View2CellClick(int record)
{
    // Forgets the earlier item before the watched ac_hmcd changes. load runs last, once boxes and
    // mode describe the new item.
    m_row->clear();
    ac_hmcd->setText(ExpenseUi::text(View2, record, QStringLiteral("HMCD")));
    ac_hmnm->setText(ExpenseUi::text(View2, record, QStringLiteral("ACNM")));
    // The box is worded as "not used", so STAT "N" ticks it and every other value, an empty one
    // included, clears it.
    ac_stat->setChecked(ExpenseUi::text(View2, record, QStringLiteral("STAT")) == QLatin1String("N"));
    const QString term = ExpenseUi::text(View2, record, QStringLiteral("TERM"));
    // Code, dot and label in one text. SaveItem passes the box's whole text on, so saveItem
    // receives the label along with the code.
    ac_term->setEditText(term + QLatin1Char('.') + AccountItems::termLabel(term));
    setMode(QStringLiteral("수정"));
    m_row->load();
}

void TAE362F::SaveItem()
{
    // Kept in a local because the box is cleared below, while the code is still needed to find the
    // saved row in the reloaded grid.
    const QString hmcd = ac_hmcd->text().trimmed();
    if (!AccountItems::saveItem(mode(), ac_accd->text().trimmed(), hmcd, ac_hmnm->text().trimmed(), ac_stat->isChecked(),
                                ac_term->currentText().trimmed()))
        return;
    ShowItems();
    View2->locateAndFocus({QStringLiteral("HMCD")}, {hmcd});
    // Name, budget term and tick stay in the boxes as a start for the next item; the code alone is
    // cleared. A failed save returns earlier and leaves the boxes as typed.
    ac_hmcd->clear();
    ac_hmcd->setFocus();
    setMode(QStringLiteral("입력"));
}

// The ticked rows are deleted, not the item in the boxes. After a success the account stays chosen
// and its row gets the focus, while the item boxes are emptied; after a false result nothing on
// the screen changes.
void TAE362F::DeleteItems()
{
    const QString accd = ac_accd->text().trimmed();
    if (!AccountItems::deleteItems(accd, ExpenseUi::tickedValues(View2, QStringLiteral("HMCD"))))
        return;
    ShowItems();
    View1->locateAndFocus({QStringLiteral("ACCD")}, {accd});
    ac_hmcd->clear();
    ac_hmnm->clear();
    ac_term->setEditText(QString());
    ac_stat->setChecked(false);
}

TReportDataSet TAE362F::printRows() const
{
    TReportDataSet ds({QStringLiteral("SU"), QStringLiteral("KB_ACCD"), QStringLiteral("KB_ACNM"), QStringLiteral("KB_STAT"),
                       QStringLiteral("TERM"), QStringLiteral("YSPERIOD")});
    for (int pos = 0; pos < View2->recordCount(); ++pos) {
        // recordAt turns a position in the grid into a record number, so the report follows the
        // order of the grid's positions.
        const int rec = View2->recordAt(pos);
        // Values match the names above by position. KB_ACCD and KB_ACNM carry the item's code and
        // name here; those of the account go into the report as F_accd and F_acnm.
        ds.addRow({View2->value(rec, QStringLiteral("SU")), View2->value(rec, QStringLiteral("HMCD")),
                   View2->value(rec, QStringLiteral("ACNM")), View2->value(rec, QStringLiteral("STAT")),
                   View2->value(rec, QStringLiteral("TERM")), View2->value(rec, QStringLiteral("YSPERIOD"))});
    }
    return ds;
}

bool TAE362F::prepareReport(TReport &rep) const
{
    return ExpensePrint::prepare(rep, QStringLiteral("AE362FR"),
                                 {{QStringLiteral("F_Title"), QStringLiteral("경비계정코드")},
                                  {QStringLiteral("F_accd"), ac_accd->text().trimmed()},
                                  {QStringLiteral("F_acnm"), ac_acnm->text().trimmed()}},
                                 QStringLiteral("FRDSTR362"), printRows());
}

void TAE362F::PrintItems()
{
    // Asks for a search first, since the report is filled from what View2 holds and reads nothing
    // from the database itself.
    if (!m_itemsOpen) {
        TfrmRs::Warning(QStringLiteral("먼저 조회를 해 주세요.!"));
        return;
    }
    TReport rep;
    if (prepareReport(rep))
        rep.showPreview(this);
    else
        TfrmRs::Error(rep.lastError());
}

// Returns an empty pointer when the user declines or the export fails. When just the showing
// fails, the error is reported and the workbook is still returned.
std::shared_ptr<TWorkbook> TAE362F::ExportItems()
{
    if (!TfrmRs::Question(QStringLiteral("현재 입력되어 있는 계정코드 Data를 Excel로 내리시겠습니까?")))
        return {};
    QSqlQuery q = AccountItems::exportQuery();
    TPublicVar &pv = PublicVar();
    // The shared variable points at the local q for the length of Excel_Down. It is reset before
    // any return, or it would be left pointing at a destroyed query.
    pv.ExcelQuery = &q;
    TPublicFUNC::Excel_Down();
    pv.ExcelQuery = nullptr;
    if (!pv.ExcelDownOK || !pv.ExcelApp)
        return {};
    // Holds a share of the workbook for the steps below and for the caller, whatever pv.ExcelApp
    // is set to later.
    std::shared_ptr<TWorkbook> book = pv.ExcelApp;
    // The export writes the query's field names; the upload of "2.경비계정" reads these
    // headings, so an exported sheet loads again.
    TPublicFUNC::Excel_Down_Captions(AccountItems::exportHeadings(), QStringLiteral("경비계정코드"));
    QString error;
    if (!book->show(QStringLiteral("AE362F"), &error))
        TfrmRs::Error(error);
    return book;
}
