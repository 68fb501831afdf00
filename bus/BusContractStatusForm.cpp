/*
 * Runs a contract list screen whose columns, query, titles and person fields are decided by a
 * TBusContractStatusKind. A search turns the boxes into a filter, normalises it and fills the
 * grid; m_last keeps that filter and m_open tells whether a list may be printed or exported. Both
 * outputs work from the grid, not from a new query, so they show what was listed. Codes reach the
 * boxes by typing, by the Enter handlers or through ReceiveMsg(), which also receives the print,
 * export and cancel commands.
 */
#include "bus/BusContractStatusForm.h"

#include "bus/BusUi.h"
#include "core/report/TypedPeriod.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

// Gives one of two layouts on a common head: with the person fields the single contract's details,
// without them the sums for contract, billing and collection with their differences. The hidden
// columns keep codes in the grid without showing them.
QList<TGridColumn> TBusContractStatusKind::columns() const
{
    using C = TGridColumn;
    using BusUi::hiddenColumn;
    using BusUi::moneyColumn;
    QList<C> head = {C::text("BS_YEAR", S("년"), 40), C::text("BS_MNTH", S("월"), 30), C::text("ILNO", "ILNO", 36),
                     hiddenColumn(C::text("CLCD", "CLCD")), C::text("CLNM", S("광고주명"), 110),
                     hiddenColumn(C::text("BRCD", "BRCD")), C::text("BRNM", S("브랜드명"), 90),
                     C::text("DESCR", S("계약내용"), 160)};
    if (!withPerson)
        return head + QList<C>{C::text("SANM", S("계약담당"), 60), C::text("TMNM", S("팀명"), 80),
                               C::text("CTDT", S("계약일"), 76), C::text("STDT", S("계약시작"), 76),
                               C::text("ENDT", S("계약종료"), 76), moneyColumn("CTAMT", "계약합계"),
                               moneyColumn("CGAMT", "청구합계"), moneyColumn("SGAMT", "수금합계"),
                               moneyColumn("CG_CT", "청구-계약"), moneyColumn("SG_CG", "수금-청구")};
    // Built apart from the list because its alignment has to be changed after it is made.
    C cg = C::number("CGCNT", S("청구수"), "#,##0", 45);
    cg.alignment = Qt::AlignCenter;
    return QList<C>{hiddenColumn(C::text("TKEY", "TKEY"))} + head +
           QList<C>{hiddenColumn(C::text("BS_UJKU", "BS_UJKU")), hiddenColumn(C::text("UJCD", "UJCD")),
                    C::text("UJNM", S("업종명"), 80), C::text("CTNO", S("계약번호"), 80), C::text("CTDT", S("계약일"), 76),
                    C::text("STDT", S("계약시작"), 76), C::text("ENDT", S("계약종료"), 76), C::text("MNSU", S("월수"), 36),
                    moneyColumn("AMNT", "계약금액"), moneyColumn("AMVT", "부가세"), moneyColumn("HPMT", "합계금액"),
                    C::text("HISU", S("회수"), 36), hiddenColumn(C::text("SABN", "SABN")), C::text("SANM", S("담당자"), 60),
                    hiddenColumn(C::text("BNCD", "BNCD")), hiddenColumn(C::text("TMCD", "TMCD")),
                    C::text("TMNM", S("팀명"), 80), cg, C::text("ADST", S("광고상태"), 55)};
}

TBusContractStatusForm::TBusContractStatusForm(const TBusContractStatusKind &kind, const QString &caption,
                                               QWidget *parent)
    : TBusStatusView(parent), m_kind(kind)
{
    setWindowTitle(caption);
    auto *root = new QVBoxLayout(this);
    auto *box = new QGroupBox(S("조회조건"), this);
    auto *g = new QGridLayout(box);
    ac_styy = BusUi::yearCombo(box, "ac_styy", 0);
    ac_stmm = BusUi::monthCombo(box, "ac_stmm", 0, false);
    ac_enyy = BusUi::yearCombo(box, "ac_enyy", 0);
    ac_enmm = BusUi::monthCombo(box, "ac_enmm", 0, false);
    ac_clcd = BusUi::lineEdit(box, "ac_clcd", 5, 0, false);
    ac_clnm = BusUi::lineEdit(box, "ac_clnm", 0, 0);
    ac_brcd = BusUi::lineEdit(box, "ac_brcd", 3, 0, false);
    ac_brnm = BusUi::lineEdit(box, "ac_brnm", 0, 0);
    ac_ujcd = BusUi::lineEdit(box, "ac_ujcd", 3, 0, false);
    ac_ujnm = BusUi::lineEdit(box, "ac_ujnm", 0, 0);
    // The names are for display: filter() reads just the codes, so a typed name would suggest a
    // condition that the search does not apply.
    for (QLineEdit *e : {ac_clnm, ac_brnm, ac_ujnm})
        e->setReadOnly(true);
    ac_stdt = dateField(box, "ac_stdt", 0);
    ac_endt = dateField(box, "ac_endt", 0);
    ac_desc = BusUi::lineEdit(box, "ac_desc", kind.withPerson ? 100 : 0, 0);
    BusUi::hangulField(ac_desc);
    searchBTN = new QPushButton(S("조회"), box);
    BusUi::addRow(g, 0, 0, S("계약년월"),
                  BusUi::row(box, {ac_styy, ac_stmm, new QLabel(QStringLiteral("~"), box), ac_enyy, ac_enmm}));
    BusUi::addRow(g, 0, 1, S("광고주"), BusUi::row(box, {ac_clcd, ac_clnm}));
    BusUi::addRow(g, 0, 2, S("브랜드"), BusUi::row(box, {ac_brcd, ac_brnm}));
    BusUi::addRow(g, 1, 0, S("계약기간"), BusUi::row(box, {ac_stdt, new QLabel(QStringLiteral("~"), box), ac_endt}));
    BusUi::addRow(g, 1, 1, S("업종"), BusUi::row(box, {ac_ujcd, ac_ujnm}));
    BusUi::addRow(g, 1, 2, S("계약내용"), ac_desc);
    QList<QWidget *> keys = {ac_styy, ac_stmm, ac_enyy, ac_enmm, ac_stdt, ac_endt};
    // These five boxes are created only for a kind with a person. Code that touches them elsewhere
    // must test withPerson first, as ReceiveMsg() and filter() do.
    if (kind.withPerson) {
        ac_aenm = BusUi::lineEdit(box, "ac_aenm", 20, 0, false);
        ac_sabn = BusUi::lineEdit(box, "ac_sabn", 6, 0, false);
        ac_tmnm = BusUi::lineEdit(box, "ac_tmnm", 0, 0, false);
        ac_tmcd = BusUi::lineEdit(box, "ac_tmcd", 4, 0, false);
        ac_bncd = BusUi::lineEdit(box, "ac_bncd", 4, 0, false);
        for (QLineEdit *e : {ac_sabn, ac_tmcd, ac_bncd})
            e->setMaximumWidth(60);
        BusUi::addRow(g, 2, 0, S("담당자"), BusUi::row(box, {ac_aenm, ac_sabn, ac_tmnm, ac_tmcd, ac_bncd}), 3);
        connect(ac_aenm, &QLineEdit::returnPressed, this, &TBusContractStatusForm::ac_aenmEnter);
        // Typing a new name drops the codes of the person chosen before; otherwise the search
        // would still filter by the old number under the new name. textEdited fires for typing but
        // not for setText(), so ReceiveMsg() can fill the name without clearing the codes.
        connect(ac_aenm, &QLineEdit::textEdited, this, [this] {
            for (QLineEdit *e : {ac_sabn, ac_tmnm, ac_tmcd, ac_bncd})
                e->clear();
        });
        // The small fields beside the name resolve like the business type, as they always have.
        for (QLineEdit *e : {ac_sabn, ac_tmnm, ac_tmcd, ac_bncd})
            connect(e, &QLineEdit::returnPressed, this, &TBusContractStatusForm::ac_ujcdEnter);
    }
    g->addWidget(searchBTN, 2, 5);
    filterKeys(keys);
    root->addWidget(box);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    // The columns must be set before a search, as the rows of the same kind are shown in them.
    View1->setColumns(kind.columns());
    View1->setRowIndicator(true);
    root->addWidget(View1, 1);
    useLayouts({View1}, {View1});

    connect(searchBTN, &QPushButton::clicked, this, &TBusContractStatusForm::searchBTNClick);
    connect(ac_clcd, &QLineEdit::returnPressed, this, &TBusContractStatusForm::ac_clcdEnter);
    connect(ac_brcd, &QLineEdit::returnPressed, this, &TBusContractStatusForm::ac_brcdEnter);
    connect(ac_ujcd, &QLineEdit::returnPressed, this, &TBusContractStatusForm::ac_ujcdEnter);
    // Enter moves to the search button without searching, so a second key press starts the query.
    connect(ac_desc, &QLineEdit::returnPressed, searchBTN, [this] { searchBTN->setFocus(); });
    ac_styy->setFocus();
}

// Codes beginning with V bring a chosen advertiser, brand, business type or person as named
// values, and the others are commands. A code that matches no branch is ignored.
void TBusContractStatusForm::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == u"VCLCD0") {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    } else if (code == u"VBRCD0") {
        ac_brcd->setText(params.Values("BRCD"));
        ac_brnm->setText(params.Values("BRNM"));
    } else if (code == u"VUJCD0") {
        ac_ujcd->setText(params.Values("UJCD"));
        ac_ujnm->setText(params.Values("UJNM"));
    } else if (code == u"VSANM0" && m_kind.withPerson) {
        ac_aenm->setText(params.Values("SANM"));
        ac_sabn->setText(params.Values("SABN"));
        ac_tmcd->setText(params.Values("TMCD"));
        ac_tmnm->setText(params.Values("TMNM"));
        ac_bncd->setText(params.Values("BNCD"));
    } else if (code == u"BTNREFRESH") {
        BtnShow(0, 0, 1, 0, 1, 1);
    } else if (code == u"CANCEL") {
        // Emptying the grid and closing m_open belong together: PrintReport() looks at m_open, not
        // at the rows, and would otherwise print an empty list.
        View1->clear();
        m_open = false;
        BusUi::clearTag(this, 0);
    } else if (code == u"PRINT") {
        PrintReport();
    } else if (code == u"EXCEL") {
        ExportExcel();
    }
}

// Collects the boxes without judging them; normalise() decides in searchBTNClick() whether the
// filter is usable.
TBusStatusFilter TBusContractStatusForm::filter() const
{
    TBusStatusFilter f;
    // A month read as numbers ("3" is March); boxes typed into that hold none keep their text,
    // so that the search refuses it rather than leaving the bound out.
    const auto bound = [](const QComboBox *y, const QComboBox *m) {
        // "2024" and "3" give "202403". "2024" with an unreadable month "ab" stays "2024ab", and
        // two empty boxes give an empty bound.
        const QString key = TypedPeriod::keyOf(y->currentText(), m->currentText());
        return key.isEmpty() ? (y->currentText() + m->currentText()).trimmed() : key;
    };
    f.from = bound(ac_styy, ac_stmm);
    f.to = bound(ac_enyy, ac_enmm);
    f.clcd = ac_clcd->text().trimmed();
    f.brcd = ac_brcd->text().trimmed();
    f.ujcd = ac_ujcd->text().trimmed();
    f.stdt = ac_stdt->text();
    f.endt = ac_endt->text();
    // Taken as typed, unlike the codes, which lose the spaces around them.
    f.desc = ac_desc->text();
    // Without person fields sabn keeps its empty default, and ac_sabn must not be read because it
    // was not created.
    if (m_kind.withPerson)
        f.sabn = ac_sabn->text().trimmed();
    return f;
}

void TBusContractStatusForm::searchBTNClick()
{
    TBusStatusFilter f = filter();
    // Works on the local copy and may change it, so f is stored and used for the query only after
    // this call. An empty text means that the filter is accepted.
    const QString refusal = f.normalise();
    // A refused search is a search: the rows of the one before go before the reason is shown,
    // so none of them is printed or exported under boxes that now say something else.
    m_open = false;
    // The old filter goes together with the old list, so a refused search leaves no period behind
    // for a later subtitle.
    m_last = {};
    if (!refusal.isEmpty()) {
        TGridView::refuse({View1}, {refusal});
        return;
    }
    m_last = f;
    // m_open takes the result of showRows(), so printing and exporting stay closed when the rows
    // could not be shown.
    m_open = showRows(View1, [&] { return m_kind.rows(f); });
}

// Texts and rows can be set only once the template is loaded, and prepare() needs both. Failures
// come back as false with *error filled; a database error is left to PrintReport() to catch.
bool TBusContractStatusForm::prepareReport(TReport &rep, QString *error)
{
    if (!rep.loadFromFile(TPaths::reportFile(m_kind.templateName))) {
        *error = rep.lastError();
        return false;
    }
    rep.setMemoText("FR_title", m_kind.printTitle);
    // The period is the one the listed rows were searched with, not what the boxes hold now;
    // a search without both months has no period, so the subtitle names none.
    const auto month = [](const QString &yyyymm) { return yyyymm.left(4) + QLatin1Char('.') + yyyymm.mid(4); };
    rep.setMemoText("FR_titlesub", m_last.from.isEmpty() || m_last.to.isEmpty()
                                       ? QString()
                                       : S("(조회월: ") + month(m_last.from) + QLatin1Char('-') + month(m_last.to) + QLatin1Char(')'));
    const QString logo = PublicVar().LogoFile;
    // The logo is optional. The report goes on without it when the template has no such picture,
    // no file is configured or the file does not exist.
    if (TPictureView *pic = rep.findPicture("FR_logo"); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    // The rows the grid holds from the search, as many times as it is printed.
    rep.setDataSet("FRDSTR", TReportDataSet::fromGrid(*View1));
    if (!rep.prepare()) {
        *error = rep.lastError();
        return false;
    }
    return true;
}

void TBusContractStatusForm::PrintReport()
{
    // m_open is true only after a search whose rows were shown, so a list that was cancelled or
    // refused ends here with a message.
    if (!m_open)
        return TfrmRs::Info(S("먼저 조회를 한신 후 Click해 주세요.!!"));
    TReport rep;
    QString error;
    bool ok = false;
    // The grid is locked while its rows are copied and the preview is opened. Success and failure
    // both run on to the line that enables it again, so a return added in between would leave it
    // locked.
    View1->setEnabled(false);
    try {
        ok = prepareReport(rep, &error);
    } catch (const TDbError &e) {
        // Turns a database error into the same text that a failed template load gives, so one
        // message below serves both.
        error = e.message;
    }
    if (ok)
        rep.showPreview(this);
    else
        TfrmRs::Info(S("출력 양식을 읽을 수 없습니다.\r\n") + error);
    View1->setEnabled(true);
    // A search can succeed with no rows, and then there is no first record to put the focus on.
    if (View1->recordCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
}

void TBusContractStatusForm::ExportExcel()
{
    // Uses the same m_open gate as printing, with a message of its own, while question and title
    // come from the kind.
    exportGrid(View1, m_open, S("먼저 조회를 해 주세요."), m_kind.excelQuestion, m_kind.excelTitle);
}

void TBusContractStatusForm::ac_clcdEnter()
{
    // The focus moves on only when the lookup reports success. Otherwise this handler leaves it
    // where it is, and a code chosen later can still arrive through ReceiveMsg().
    if (BusUi::enterClient(this, ac_clcd, ac_clnm, 0, "A"))
        ac_brcd->setFocus();
}

void TBusContractStatusForm::ac_brcdEnter()
{
    // The advertiser box is passed along because a brand code counts within its advertiser, so the
    // advertiser should be filled in first.
    if (BusUi::enterBrand(this, ac_clcd, ac_brcd, ac_brnm, 0))
        ac_desc->setFocus();
}

void TBusContractStatusForm::ac_ujcdEnter()
{
    // Reads the business type box, whichever box Enter was pressed in; the small person fields are
    // connected to this handler too.
    if (BusUi::enterBusinessType(this, ac_ujcd, ac_ujnm))
        ac_stdt->setFocus();
}

void TBusContractStatusForm::ac_aenmEnter()
{
    // The boxes are passed by position as name, number, team name, team code and division code, so
    // their order must be kept. The person is the last condition on the screen, and the focus goes
    // straight to the search button.
    if (BusUi::enterPerson(this, {ac_aenm, ac_sabn, ac_tmnm, ac_tmcd, ac_bncd}))
        searchBTN->setFocus();
}
