/*
 * Lists clients of a chosen kind in a grid and passes that list on to a printed report or an Excel
 * file. A query fills View1 and remembers which kind was listed; printing and export work from the
 * grid and those remembered values, not from the database or the current choice in the box. Each
 * new query first empties the list, so a failed one leaves nothing to print. The grid layout is
 * loaded when the form is built and saved once when it closes or is destroyed.
 */
#include "master/AE3011P.h"

#include "core/ClassRegistry.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Db.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "master/ClientLogic.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE3011F);

namespace {
// The grid columns and the report's data set are both built from this one list, so their names and
// order stay in step.
const QStringList &kListFields = ClientLogic::clientListFields();
} // namespace

TAE3011F::TAE3011F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("거래처출력/Excel Down(AE3011F)"));
    const TPublicVar &pv = PublicVar();
    if (pv.WorkAreaWidth > 0 && pv.WorkAreaHeight > 0)
        setGeometry(pv.WorkAreaLeft, pv.WorkAreaTop, pv.WorkAreaWidth, pv.WorkAreaHeight);
    else
        resize(1000, 640);

    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("거래처구분")));
    ac_kubn = new QComboBox(this);
    ac_kubn->setObjectName("ac_kubn");
    ac_kubn->addItems({"X.전체", "A.광고주", "B.매체사", "C.거래처", "D.개인", "E.은행", "V.대행사"});
    top->addWidget(ac_kubn);
    auto button = [this, top](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        top->addWidget(b);
        return b;
    };
    btnQuery = button("조회", "btnQuery");
    btnCancel = button("취소", "btnCancel");
    btnPrint = button("출력", "btnPrint");
    btnExcel = button("Excel Down", "btnExcel");
    btnInit = button("Grid초기화", "btnInit");
    btnClose = button("종료", "btnClose");
    top->addStretch();
    v->addLayout(top);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    QList<TGridColumn> cols;
    for (const QString &f : kListFields)
        cols << TGridColumn::text(f, f, f == QLatin1String("주소") ? 240 : f == QLatin1String("거래처명") ? 160 : 90);
    cols[0].footer = TGridSummary::Count;
    View1->setColumns(cols);
    v->addWidget(View1);
    TPublicFUNC::LoadGridLayouts(this, {View1});

    connect(btnQuery, &QPushButton::clicked, this, &TAE3011F::QueryClientList);
    connect(btnCancel, &QPushButton::clicked, this, &TAE3011F::CloseList);
    connect(btnPrint, &QPushButton::clicked, this, &TAE3011F::PrintClientList);
    connect(btnExcel, &QPushButton::clicked, this, &TAE3011F::ExcelDown);
    connect(btnInit, &QPushButton::clicked, this, [this] { TPublicFUNC::GridInitReset(this, {View1}); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

// Covers a form that is destroyed without a close event. View1 is a child widget and is deleted
// only after this body has run, so its layout can still be read.
TAE3011F::~TAE3011F()
{
    if (!m_layoutSaved)
        TPublicFUNC::SaveGridLayouts(this, {View1});
}

void TAE3011F::closeEvent(QCloseEvent *event)
{
    if (!m_layoutSaved) {
        TPublicFUNC::SaveGridLayouts(this, {View1});
        m_layoutSaved = true;
    }
    TMsgForm::closeEvent(event);
}

void TAE3011F::QueryClientList()
{
    // The list of the last search goes first: a refused or failed one lists nothing.
    CloseList();
    const QString item = ac_kubn->currentText().trimmed();
    if (item.isEmpty()) {
        TfrmRs::Info(QStringLiteral("거래처구분을 선택 해 주세요."), QStringLiteral("안내"));
        return;
    }
    // Rows are collected here first, so an error halfway through the read leaves the grid empty
    // instead of partly filled.
    std::vector<TGridRow> rows;
    try {
        for (const QVariantList &r : ClientLogic::clientListRows(item.left(1)))
            rows.push_back(r);
    } catch (const TDbError &e) {
        Db::showReadFailure(e);
        return;
    }
    View1->setRows(std::move(rows));
    // Set even when the query found no rows, so an empty result can still be printed.
    m_open = true;
    m_listedLetter = item.left(1).toUpper();
    m_listedItem = item;
}

void TAE3011F::CloseList()
{
    View1->clear();
    m_open = false;
    m_listedLetter.clear();
    m_listedItem.clear();
}

QString TAE3011F::listedKindWord() const { return ClientLogic::kindWord(m_listedLetter); }

// Fills the template and prepares it for preview. On false the reason is in error, which must not
// be null. The data set has to be handed over before prepare is called.
bool TAE3011F::prepareReport(TReport &rep, QString *error) const
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("AE3011FR")))) {
        *error = rep.lastError();
        return false;
    }
    rep.setMemoText("FR_title", QStringLiteral("거래처 현황"));
    // The word names the kind that was listed: the box may have moved on since the query.
    rep.setMemoText("FR_clntKUBN", listedKindWord());
    rep.setMemoText("FR_clntSU", QStringLiteral("조회업체 수 : %1건").arg(View1->recordCount()));
    const QString logo = PublicVar().LogoFile;
    // The logo is optional: a template without that picture, an unset path or a missing file
    // leaves the report without it and is not an error.
    if (TPictureView *pic = rep.findPicture("FR_logo"); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    TReportDataSet data(kListFields);
    // Goes by position in the grid and translates each position into a record number, so the rows
    // are printed in the grid's order.
    for (int pos = 0; pos < View1->recordCount(); ++pos) {
        const int rec = View1->recordAt(pos);
        QVariantList row;
        for (const QString &f : kListFields)
            row << View1->value(rec, f);
        data.addRow(row);
    }
    rep.setDataSet("FRDSTR", std::move(data));
    if (!rep.prepare()) {
        *error = rep.lastError();
        return false;
    }
    return true;
}

void TAE3011F::PrintClientList()
{
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("먼저 조회를 해주세요 "));
        return;
    }
    View1->beginUpdate();
    TReport rep;
    QString error;
    const bool ok = prepareReport(rep, &error);
    // Called before the result is looked at, so the update block is closed on the failure path
    // too.
    View1->endUpdate();
    if (!ok) {
        TfrmRs::Info(QStringLiteral("출력 양식을 읽을 수 없습니다.\r\n") + error);
        return;
    }
    rep.showPreview(this);
    // An empty list has no record at position 0, hence the test.
    if (View1->recordCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
}

// Needs at least one row, unlike printing, which needs only a finished query. For the title the
// first two characters of the listed item are dropped, so A.광고주 gives 거래처 현황(광고주).
void TAE3011F::ExcelDown()
{
    if (View1->recordCount() == 0) {
        TfrmRs::Info(QStringLiteral("먼저 거래처 데이터를 조회 해 주세요."));
        return;
    }
    // The title names the listed kind, like the printout.
    TPublicFUNC::Excel_GridDown(View1, QStringLiteral("거래처 현황(") + m_listedItem.mid(2).trimmed() + ')', QStringLiteral(" "));
}
