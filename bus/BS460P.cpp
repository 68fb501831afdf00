/*
 * Posts one contract on many buses at once. Get_Deci_data loads the contract and marks it in
 * m_key, searchBtnClick fills the grid with a company's buses, amounts are typed or copied from
 * the default fields by Cal_Reset, and REC_save inserts one posting per non-zero cell. Loading a
 * contract empties the grid, so the contract comes first and the buses second. m_codes, m_names
 * and the position columns share one order, which ties an amount to its position code. m_open and
 * m_unfoldedCompany change with the table, so a save can tell whose buses it holds.
 */
#include "bus/BS460P.h"
#include "core/entry/TypedAmount.h"

#include "bus/BusLoad.h"
#include "bus/BusPosting.h"
#include "bus/BusUi.h"
#include "core/entry/Entered.h"
#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/Text.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS460F);

namespace {
// Field name of a position column, padded to two digits: 1 gives CD01 and 12 gives CD12.
QString cd(int n) { return QStringLiteral("CD%1").arg(n, 2, 10, QLatin1Char('0')); }
constexpr int kFirstPosition = 4; // ID, bsno, nsno, sbno, then CD01..CD12

} // namespace

// Builds the fields and the grid, then reads the positions that decide how many amount columns
// show, connects the signals, and last loads the contract handed over. The columns must be set
// before the positions are read, because the loop over them changes the columns in place.
TBS460F::TBS460F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("버스광고 일괄게재 등록(BS460F)"));
    auto *root = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    root->addLayout(g);
    // Line edits made with moves = false have their own returnPressed handler below, which decides
    // where the focus goes.
    auto f = [this](const char *n, int len, bool moves = true) { return BusUi::lineEdit(this, QString::fromLatin1(n), len, 0, moves); };
    ac_year = BusUi::yearCombo(this, "ac_year", 0);
    ac_mnth = BusUi::monthCombo(this, "ac_mnth", 0, false);
    ac_ilno = f("ac_ilno", 3, false);
    ac_stdt = BusUi::dateEdit(this, "ac_stdt", 0);
    ac_endt = BusUi::dateEdit(this, "ac_endt", 0);
    ac_hpmt = BusUi::moneyEdit(this, "ac_hpmt", 0);
    ac_adve = f("ac_adve", 50, false);
    ac_mscd = f("ac_mscd", 5, false);
    ac_msnm = f("ac_msnm", 0);
    ac_area = f("ac_area", 3, false);
    ac_arnm = f("ac_arnm", 0);
    ac_work = f("ac_work", 3, false);
    ac_wknm = f("ac_wknm", 0);
    cb_nsno = new QComboBox(this);
    cb_nsno->setObjectName("cb_nsno");
    cb_nsno->setEditable(true);
    cb_nsno->setProperty("Tag", 0);
    ac_gstdt = BusUi::dateEdit(this, "ac_gstdt", 0);
    ac_gendt = BusUi::dateEdit(this, "ac_gendt", 0);
    ac_row = f("ac_row", 0);
    ac_posi = f("ac_posi", 0);
    ac_gsum = BusUi::moneyEdit(this, "ac_gsum", 0);
    ac_bs01 = f("ac_bs01", 20, false);
    ac_bs01->setToolTip(S("번호 입력 후 Enter면 아래 그리드에서 해당번호 버스로 이동합니다"));
    for (QLineEdit *e : {ac_stdt, ac_endt, ac_hpmt, ac_msnm, ac_arnm, ac_wknm, ac_row, ac_posi, ac_gsum})
        e->setReadOnly(true);
    for (QLineEdit *d : {ac_gstdt, ac_gendt})
        d->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    BusUi::hangulField(ac_adve);
    searchBtn = new QPushButton(S("버스노선펼침"), this);
    cxButton1 = new QPushButton(S("지우기"), this);
    BusUi::addRow(g, 0, 0, S("계약번호"), BusUi::row(this, {ac_year, ac_mnth, ac_ilno}));
    BusUi::addRow(g, 0, 1, S("계약기간"), BusUi::row(this, {ac_stdt, new QLabel(QStringLiteral("~"), this), ac_endt}));
    BusUi::addRow(g, 0, 2, S("계약합계"), ac_hpmt);
    BusUi::addRow(g, 1, 0, S("운수회사"), BusUi::row(this, {ac_mscd, ac_msnm}));
    BusUi::addRow(g, 1, 1, S("지역"), BusUi::row(this, {ac_area, ac_arnm}));
    BusUi::addRow(g, 1, 2, S("업종"), BusUi::row(this, {ac_work, ac_wknm}));
    BusUi::addRow(g, 2, 0, S("부착광고"), ac_adve);
    BusUi::addRow(g, 2, 1, S("노선"), BusUi::row(this, {cb_nsno, searchBtn, cxButton1}));
    BusUi::addRow(g, 2, 2, S("게첨기간"), BusUi::row(this, {ac_gstdt, new QLabel(QStringLiteral("~"), this), ac_gendt}));
    BusUi::addRow(g, 3, 0, S("Row"), BusUi::row(this, {ac_row, new QLabel(S("위치"), this), ac_posi}));
    BusUi::addRow(g, 3, 1, S("게첨합계"), ac_gsum);
    BusUi::addRow(g, 3, 2, S("버스번호"), ac_bs01);

    auto *amounts = new QGridLayout;
    for (int n = 0; n < BusPosting::kPositionFields; ++n) {
        D[n] = BusUi::moneyEdit(this, QStringLiteral("D%1").arg(n + 1, 2, 10, QLatin1Char('0')), 0);
        BusUi::setMoney(D[n], 0);
        L[n] = new QLabel(this);
        L[n]->setObjectName(QStringLiteral("L%1").arg(n + 1, 2, 10, QLatin1Char('0')));
        amounts->addWidget(L[n], 0, n);
        amounts->addWidget(D[n], 1, n);
    }
    root->addLayout(amounts);
    OverLabel = new QLabel(this);
    OverLabel->hide();
    root->addWidget(OverLabel);
    root->addWidget(new QLabel(S("※ Grid에 금액이 있는 것만 저장 합니다"), this));

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    using C = TGridColumn;
    TGridColumn bsno = C::text("bsno", S(" 버스번호 "), 80);
    bsno.footer = TGridSummary::Count;
    // Exactly four columns must stand before the positions. With one more or one less,
    // kFirstPosition would point at the wrong column and amounts would be saved under another
    // position's code.
    QList<TGridColumn> cols = {BusUi::hiddenColumn(C::text("ID", "ID")), bsno, C::text("nsno", S("노선번호"), 70), C::text("sbno", "SBNO", 45)};
    // All twelve amount columns are made here, editable but hidden, since the number of positions
    // is known only after the read below.
    for (int n = 1; n <= BusPosting::kPositionFields; ++n) {
        TGridColumn c = BusUi::moneyColumn(cd(n).toLatin1().constData(), "");
        c.readOnly = false;
        c.visible = false;
        c.width = 70;
        cols << c;
    }
    // Placed after the amounts so that CD01 to CD12 keep grid columns 4 to 15.
    TGridColumn gsdt = C::text("gsdt", S("계약일"), 80);
    gsdt.readOnly = false;
    cols << gsdt;
    View1->setColumns(cols);
    root->addWidget(View1, 1);

    // The positions: a column and a default amount each, as many as there are fields.
    try {
        // The list is read whole before anything is appended, so a failed read leaves both lists
        // empty. The form still opens, but shows no amount columns and a save finds nothing to
        // insert.
        const QList<BusPosting::TBusPosition> all = BusPosting::positions();
        for (const auto &p : all) {
            m_codes << p.code;
            m_names << p.name;
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
    // With 5 positions, 5 fields and columns show and 7 stay hidden. With 14, the first 12 show,
    // ac_posi still reads 14 and OverLabel appears.
    const int shown = std::min<int>(int(m_codes.size()), BusPosting::kPositionFields);
    ac_posi->setText(QString::number(m_codes.size()));
    for (int n = 0; n < BusPosting::kPositionFields; ++n) {
        const bool on = n < shown;
        D[n]->setVisible(on);
        L[n]->setVisible(on);
        if (on) {
            L[n]->setText(m_names.at(n));
            View1->columnRef(kFirstPosition + n).caption = m_names.at(n);
            View1->columnRef(kFirstPosition + n).visible = true;
        }
    }
    // columnRef changes captions and visibility directly in the column, so the grid is told once,
    // after the last change.
    View1->columnsChanged();
    if (m_codes.size() > BusPosting::kPositionFields) {
        OverLabel->setText(S("광고위치가 12개를 넘습니다. 이 화면에서는 처음 12개 위치만 게재 할 수 있습니다."));
        OverLabel->show();
    }

    connect(ac_ilno, &QLineEdit::returnPressed, this, &TBS460F::Get_Deci_data);
    connect(ac_mscd, &QLineEdit::returnPressed, this, [this] {
        if (BusUi::enterClient(this, ac_mscd, ac_msnm, 0, QStringLiteral("B")))
            ac_area->setFocus();
    });
    connect(ac_area, &QLineEdit::returnPressed, this, [this] {
        if (BusUi::enterRegion(this, ac_area, ac_arnm))
            ac_work->setFocus();
    });
    connect(ac_work, &QLineEdit::returnPressed, this, [this] {
        if (BusUi::enterBusinessType(this, ac_work, ac_wknm))
            ac_adve->setFocus();
    });
    connect(ac_adve, &QLineEdit::returnPressed, searchBtn, [this] { searchBtn->setFocus(); });
    Entry::onEntered(cb_nsno, [this] {
        // Refilling the list can replace the text in the box, so the typed route is kept and put
        // back, also when the read fails. The list follows the company code as it stands on
        // entering.
        const QString keep = cb_nsno->currentText();
        try {
            TBusLoad::Get_NSNO_Combo(ac_mscd->text().trimmed(), cb_nsno);
        } catch (const TDbError &e) {
            TfrmRs::Error(e.message);
        }
        cb_nsno->setEditText(keep);
    });
    connect(ac_bs01, &QLineEdit::returnPressed, this, [this] {
        const int rec = View1->locate({QStringLiteral("bsno")}, {ac_bs01->text().trimmed()}, true);
        if (rec >= 0)
            View1->setFocusedRecord(rec);
    });
    connect(searchBtn, &QPushButton::clicked, this, &TBS460F::searchBtnClick);
    connect(cxButton1, &QPushButton::clicked, this, &TBS460F::clearTable);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        // The blank first row takes no amounts: a click on it moves to the same column of the row
        // shown below, if there is one. Rows are stepped by position and turned back into record
        // numbers, as the two may differ.
        if (View1->value(record, QStringLiteral("ID")).toString() == u"0") {
            const int pos = View1->positionOf(record);
            if (pos + 1 < View1->recordCount())
                View1->setFocusedCell(View1->recordAt(pos + 1), col);
        }
        ac_gsum->setText(TGridFormat::formatNumber(Get_Grid_sum(), QStringLiteral("#,##0")));
    });
    connect(View1, &TGridView::cellDoubleClicked, this, &TBS460F::Cal_Reset);
    // The result of the check is not used here. REC_save reads the cells again, and that check is
    // the one that stops a save.
    connect(View1, &TGridView::cellEdited, this, [this] {
        // A fraction of a won typed into a position is refused as it is entered.
        TypedAmount::readCells(View1, positionCells(std::min<int>(int(m_codes.size()), BusPosting::kPositionFields)));
        ac_gsum->setText(TGridFormat::formatNumber(Get_Grid_sum(), QStringLiteral("#,##0")));
    });
    connect(View1, &TGridView::cellKeyPressed, this, [this](int record, int col, int key) {
        if (key != Qt::Key_F1)
            Enter_Cusor(record, col);
    });

    // Must exist before Get_Deci_data runs at the end of the constructor, because that method uses
    // it at once.
    m_key = new TLoadedKey(this);
    m_key->watch({ac_year, ac_mnth, ac_ilno});
    // Another contract typed over the shown one: its period and content must not be posted on it.
    connect(m_key, &TLoadedKey::dropped, this, &TBS460F::clearContract);
    // The contract and company handed over by the posting entry (or whatever the slots hold).
    const TPublicVar &pv = PublicVar();
    ac_year->setCurrentText(pv.CodeRet[1]);
    ac_mnth->setCurrentText(pv.CodeRet[2]);
    ac_ilno->setText(pv.CodeRet[3]);
    ac_mscd->setText(pv.CodeRet[4]);
    ac_msnm->setText(pv.CodeRet[5]);
    // Loads the contract just put in the fields. An empty serial number opens the form with no
    // contract loaded.
    Get_Deci_data();
    ac_year->setFocus();
}

// Position numbers start at 1 and grid columns at 0: position 1 is column 4 and position 12 is
// column 15.
int TBS460F::positionColumn(int n) const { return kFirstPosition + n - 1; }

// Names are looked up at n - 1 because m_names starts at 0. A position without a name falls back
// to the general caption, so a message about its cell still has something to call it.
QList<TypedAmount::TAmountCell> TBS460F::positionCells(int positions) const
{
    QList<TypedAmount::TAmountCell> cells;
    for (int n = 1; n <= positions; ++n)
        cells.push_back({View1->column(positionColumn(n)).field, m_names.value(n - 1, S("광고비"))});
    return cells;
}

void TBS460F::ReceiveMsg(const QString &code, TValueList &params)
{
    auto v = [&params](const char *n) { return params.Values(QString::fromLatin1(n)); };
    if (code == u"BTNREFRESH") {
        BtnShow(0, 1, 1, 0, 0, 0);
    } else if (code == u"SAVE") {
        REC_save();
    } else if (code == u"CANCEL") {
        clearTable();
        TPublicFUNC::FormClear<TBS460F>(0);
        // The default amounts are set to 0 again after the form is cleared, the same state the
        // constructor gives them.
        for (QLineEdit *d : D)
            BusUi::setMoney(d, 0);
        ac_year->setFocus();
    } else if (code == u"VCLCD0") {
        ac_mscd->setText(v("CLCD"));
        ac_msnm->setText(v("CLNM"));
    } else if (code == u"VARCD0") {
        ac_area->setText(v("ARCD"));
        ac_arnm->setText(v("ARNM"));
    } else if (code == u"VUJCD0") {
        ac_work->setText(v("UJCD"));
        ac_wknm->setText(v("UJNM"));
    }
}

// Drops the rows together with the record of whose buses they were. Clearing the rows alone would
// leave REC_save comparing the company with a table that is gone.
void TBS460F::clearTable()
{
    View1->clear();
    m_open = false;
    m_unfoldedCompany.clear();
}

// Takes away only what came from the contract record. The company, the route and the unfolded
// buses stay, so amounts already typed survive a change of contract number until another contract
// is loaded.
void TBS460F::clearContract()
{
    for (QLineEdit *e : {ac_stdt, ac_endt, ac_hpmt, ac_adve})
        e->clear();
}

// Loads the period, total and advertisement of the contract in the key fields. Everything shown
// for the contract before goes first, so an empty serial, an unknown contract or a failed read
// leaves blanks and not old values. The bus table goes too and has to be unfolded again.
void TBS460F::Get_Deci_data()
{
    // The key is released before the fields change and is set again only once a contract has been
    // found.
    m_key->clear();
    for (QLineEdit *e : {ac_stdt, ac_endt, ac_hpmt, ac_row, ac_adve})
        e->clear();
    clearTable();
    BusUi::storedMonth(ac_year, ac_mnth);
    const QString y = ac_year->currentText().trimmed(), m = ac_mnth->currentText().trimmed(), i = ac_ilno->text().trimmed();
    if (i.isEmpty())
        return;
    try {
        QSqlQuery q = Db::exec(QStringLiteral("SELECT bs_stdt, bs_endt, bs_amnt, bs_amvt, bs_desc FROM bs110t "
                                              "WHERE bs_year = :p_bs_year AND bs_mnth = :p_bs_mnth AND bs_ilno = :p_bs_ilno"),
                               {{":p_bs_year", y}, {":p_bs_mnth", m}, {":p_bs_ilno", i}});
        if (Db::next(q)) {
            ac_stdt->setText(q.value(0).toString());
            ac_endt->setText(q.value(1).toString());
            // The total shown is the two stored amounts added: 1,000,000 and 100,000 show as
            // 1,100,000.
            BusUi::setMoney(ac_hpmt, q.value(2).toDouble() + q.value(3).toDouble());
            // Cut to 50 characters, the length ac_adve was created with.
            ac_adve->setText(q.value(4).toString().left(50));
            // Reached only when the contract exists, so a number that finds nothing never counts
            // as loaded.
            m_key->load();
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
}

// Reads the buses of the company, or of one route if one is chosen, and builds the rows aside. The
// grid, m_open and m_unfoldedCompany are set only after every row is ready, so a failed read
// leaves an empty, closed table.
void TBS460F::searchBtnClick()
{
    const QString mscd = ac_mscd->text().trimmed();
    if (mscd.isEmpty())
        return TfrmRs::Info(S("운수회사가 없습니다."));
    clearTable();
    QString sql = QStringLiteral("SELECT bs_bs01, bs_nsno, bs_sbno FROM bs302t WHERE bs_mscd = :p_bs_mscd");
    TBinds b{{":p_bs_mscd", mscd}};
    const QString route = cb_nsno->currentText().trimmed();
    // An empty route adds no condition, and all buses of the company are unfolded.
    if (!route.isEmpty()) {
        sql += QStringLiteral(" AND bs_nsno = :p_bs_nsno");
        b.push_back({":p_bs_nsno", route});
    }
    sql += QStringLiteral(" ORDER BY bs_bs01");
    std::vector<TGridRow> rows;
    auto blank = [this] {
        TGridRow r;
        for (int c = 0; c < View1->columnCount(); ++c)
            r << QVariant();
        return r;
    };
    TGridRow first = blank();
    // ID 0 marks the row that is no bus. The click and double-click handlers test for it, and no
    // bus can get it because their IDs start at 2.
    first[0] = QStringLiteral("0");
    rows.push_back(first);
    try {
        QSqlQuery q = Db::exec(sql, b);
        // The buses are read completely first, since both the row count and the progress need
        // their number before the first row is built.
        std::vector<std::array<QString, 3>> buses;
        while (Db::next(q))
            buses.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
        ac_row->setText(QString::number(buses.size()));
        TFmRuning *run = TFmRuning::open();
        run->setStage(S("버스 노선을 펼치고 있습니다.!!"));
        int id = 1;
        for (const auto &bus : buses) {
            TGridRow r = blank();
            r[0] = QString::number(++id);
            r[1] = bus[0];
            r[2] = bus[1];
            r[3] = bus[2];
            rows.push_back(r);
            // The ID runs one ahead of the rows built, so the share is capped: with 4 buses the
            // first row gives 50 and the last 125, shown as 100. The window is asked for again on
            // each pass because it may be gone by then.
            if (TFmRuning *w = TFmRuning::current())
                w->setProgress(std::min(100, int(double(id) / double(buses.size()) * 100)));
            // Keeps the progress window painting during the loop. User input is handled here too,
            // so the company saved below is the copy taken at the start and not the field as it
            // reads by then.
            QApplication::processEvents();
        }
        if (TFmRuning *w = TFmRuning::current())
            w->close();
    } catch (const TDbError &e) {
        // The progress window may not have been opened yet when the read fails, hence the test.
        if (TFmRuning *w = TFmRuning::current())
            w->close();
        ac_row->clear();
        return Db::showReadFailure(e);
    }
    View1->setRows(std::move(rows));
    View1->setSummarySkip(0, true); // the blank first row is no bus
    m_open = true;
    m_unfoldedCompany = mscd;
}

// Adds the column footers, not the rows, so the blank first row is left out as the grid's summary
// setting says. Hidden position columns hold no amounts and add nothing.
double TBS460F::Get_Grid_sum()
{
    double sum = 0;
    for (int n = 1; n <= BusPosting::kPositionFields; ++n)
        sum += View1->footerValue(positionColumn(n)).toDouble();
    return sum;
}

// Copies the default amount of a position into the double-clicked cell. Clicks outside the shown
// positions and on the blank first row do nothing, and a default amount that cannot be read leaves
// the cell as it was.
void TBS460F::Cal_Reset(int record, int col)
{
    // Turns the grid column back into a position number: column 6 gives 3, whose default amount is
    // D[2].
    const int n = col - kFirstPosition + 1;
    if (n < 1 || n > std::min<int>(int(m_codes.size()), BusPosting::kPositionFields))
        return;
    if (View1->value(record, QStringLiteral("ID")).toString() == u"0")
        return;
    if (!TypedAmount::readAll({{D[n - 1], m_names.value(n - 1, S("광고비"))}}))
        return;
    View1->setValue(record, col, BusUi::money(D[n - 1]));
    ac_gsum->setText(TGridFormat::formatNumber(Get_Grid_sum(), QStringLiteral("#,##0")));
}

void TBS460F::Enter_Cusor(int record, int col)
{
    // Steps go through the visible columns, so hidden ID and unused position columns are passed
    // over.
    const QList<int> visible = View1->visibleColumns();
    const int at = visible.indexOf(col);
    int nextRecord = record, nextCol = col;
    if (at == 10) {
        const int pos = View1->positionOf(record);
        if (pos + 1 < View1->recordCount())
            nextRecord = View1->recordAt(pos + 1);
        nextCol = View1->columnIndex(QStringLiteral("bsno"));
    } else if (at >= 0 && at + 1 < visible.size()) {
        nextCol = visible.at(at + 1);
    }
    View1->setFocusedCell(nextRecord, nextCol);
    const int n = nextCol - kFirstPosition + 1;
    // A position the cursor moves to is set to 0, so an amount already there is replaced and has
    // to be typed again to be saved.
    if (n >= 1 && n <= BusPosting::kPositionFields)
        View1->setValue(nextRecord, nextCol, 0.0);
    ac_gsum->setText(TGridFormat::formatNumber(Get_Grid_sum(), QStringLiteral("#,##0")));
}

// Checks the contract, company, dates and amounts in turn, asks once, then writes all postings in
// one busWrite call. Each refusal comes before the question, except the one for a table without
// amounts, which is found only while the rows are walked.
void TBS460F::REC_save()
{
    // The postings go to the contract loaded, never to a serial typed since.
    TBusKey k;
    if (!BusUi::loadedContract(*m_key, {ac_year->currentText().trimmed(), ac_mnth->currentText().trimmed(), ac_ilno->text().trimmed()},
                               ac_ilno, &k))
        return;
    const QString y = k.year, m = k.mnth, i = k.ilno;
    auto refuse = [](const QString &text, QWidget *focus) {
        TfrmRs::Info(text);
        if (focus)
            focus->setFocus();
    };
    if (y.isEmpty())
        return refuse(S("년도가 없습니다. 선택 해 주세요."), ac_year);
    if (m.isEmpty())
        return refuse(S("월이 없습니다. 선택 해 주세요."), ac_mnth);
    if (i.isEmpty())
        return refuse(S("일련번호가 없습니다."), ac_ilno);
    const QString mscd = ac_mscd->text().trimmed();
    if (mscd.isEmpty())
        return refuse(S("운수회사 코드가 없습니다."), nullptr);
    if (!TPublicFUNC::Get_date(ac_gstdt->text().trimmed()))
        return refuse(S("시작 게첨일자가 정확하지 않습니다"), ac_gstdt);
    if (!TPublicFUNC::Get_date(ac_gendt->text().trimmed()))
        return refuse(S("종료 게첨일자가 정확하지 않습니다"), ac_gendt);
    // The table holds the buses of the company it was unfolded for; under another company the
    // postings would name buses that company does not have.
    if (m_open && mscd != m_unfoldedCompany)
        return refuse(S("버스를 펼친 운수회사와 다릅니다. 버스노선펼침을 다시 해 주세요."), ac_mscd);
    try {
        // Looked up again although it was loaded, because the contract may have been deleted in
        // the meantime.
        if (!Db::exists(QStringLiteral("SELECT 1 FROM bs110t WHERE bs_year = :p_bs_year AND bs_mnth = :p_bs_mnth AND bs_ilno = :p_bs_ilno"),
                        {{":p_bs_year", y}, {":p_bs_mnth", m}, {":p_bs_ilno", i}}))
            return refuse(S("해당 계약번호가 없습니다. 계약번호를 확인 해 주세요."), ac_ilno);
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    // Only positions with a code can be saved, so the checks and the write stop at the same limit
    // as the columns shown.
    const int positions = std::min<int>(int(m_codes.size()), BusPosting::kPositionFields);
    if (!TypedAmount::readCells(View1, positionCells(positions)))
        return;
    if (!TfrmRs::Question(S("[") + BusRules::shownKey(y, m, i) + S("] 해당 번호의 게재 현황을 저장 하시겠습니까? ")))
        return;
    const QString ctno = BusRules::contractKey(y, m, i);
    int written = 0;
    const TBusOutcome r = busWrite(
        [&](TWriteTx &tx) {
            // Reset inside the function, so the count belongs to this run of it alone.
            written = 0;
            TBusPostingWriter writer(tx, ctno);
            for (int pos = 0; pos < View1->recordCount(); ++pos) {
                const int rec = View1->recordAt(pos);
                TBusPosting p;
                p.mscd = mscd;
                p.bs01 = View1->value(rec, QStringLiteral("bsno")).toString().trimmed();
                if (p.bs01.isEmpty())
                    continue; // the blank first row names no bus
                p.nsno = View1->value(rec, QStringLiteral("nsno")).toString().trimmed();
                p.sbno = View1->value(rec, QStringLiteral("sbno")).toString().trimmed();
                p.stdt = ac_gstdt->text().trimmed();
                p.endt = ac_gendt->text().trimmed();
                p.area = ac_area->text().trimmed();
                p.work = ac_work->text().trimmed();
                p.adve = ac_adve->text().trimmed();
                for (int n = 1; n <= positions; ++n) {
                    // An empty cell reads as 0 and is skipped like a typed 0. Three buses with
                    // amounts in CD01 and CD03 give six postings.
                    p.amnt = View1->value(rec, positionColumn(n)).toDouble();
                    if (p.amnt == 0)
                        continue;
                    // Column n belongs to entry n - 1 of m_codes, the order in which the captions
                    // were set.
                    p.posi = m_codes.at(n - 1);
                    writer.insert(p);
                    ++written;
                }
            }
            // No insert has taken place when this is reached. The throw leaves the write as a
            // refusal, where a plain return would count as a save.
            if (written == 0)
                throw TBusRefusal(S("저장 할 금액이 없습니다. Grid에 광고비를 기록해 주세요."));
        },
        S("저장 되었습니다."));
    showBusOutcome(r);
    // Only a successful save empties the table. After a refusal or an error the typed amounts stay
    // for another try.
    if (r.ok())
        clearTable();
}
