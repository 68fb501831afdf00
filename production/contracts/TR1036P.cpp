/*
 * Searches subcontract settlement rows for a type, a period and an optional vendor, and turns the
 * ticked rows into printed documents or Excel workbooks. A search fills the upper grid and keeps
 * the agency's own party, the type and the period in members; the later actions work from those
 * and the grid, not from the filter boxes. A click loads a row's detail lines, and a double-click
 * hands the row to the change-entry pop-up. Printing and exporting arrive as messages and need a
 * finished search and ticked rows. Both read a row through the same conversion, so paper and
 * workbook start from equal values.
 */
#include "production/contracts/TR1036P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/JobRecord.h"
#include "production/contracts/TR10361P.h"
#include "production/reports/ProdMeasures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR1036F);

namespace {

const QString kDocNotice = QStringLiteral("안내메시지");
const QString kDocStamp = QStringLiteral("20220725");
const QString kDocExcelFailed = QStringLiteral("Excel Down 실패");

// The button numbers 4 and 5 are the ones ReceiveMsg tests with allowed() before printing and
// exporting, so both places must change together.
ProdReport::TDesc docDesc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("하도급계약서(TR1036F)");
    d.layoutStamp = kDocStamp;
    d.buttons = {4, 5};
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.excelTitle = QStringLiteral("하도급계약서");
    return d;
}

// Captions go through fromUtf8 because they hold Korean text; field names and formats are plain
// ASCII, for which fromLatin1 is enough.
TGridColumn docMoney(const char *field, const char *caption, const char *format = "###,###")
{
    return TGridColumn::number(QString::fromLatin1(field), QString::fromUtf8(caption), QString::fromLatin1(format), 90);
}
TGridColumn docText(const char *field, const char *caption, int width = 80)
{
    return TGridColumn::text(QString::fromLatin1(field), QString::fromUtf8(caption), width);
}

// The field names are the keys by which rowFields, View1CellClick and OpenChangeEntry read cells,
// so renaming one here means renaming it there too. JSGY is not shown but must stay, as it decides
// whether a double-click opens the change entry.
QList<TGridColumn> docColumns()
{
    TGridColumn gsdt = docText("GSDT", "검수완료일");
    gsdt.hint = QStringLiteral("목적물수령일 + 9일");
    TGridColumn immt = docMoney("IMGYMT", "임시합계금");
    immt.visible = false;
    TGridColumn jsgy = docText("JSGY", "정산계약");
    jsgy.visible = false;
    return {TGridColumn::tick(), TGridColumn::hidden(QStringLiteral("TKEY")), docText("JOBNO", "JOBNO", 100),
            TGridColumn::hidden(QStringLiteral("WJCD")), docText("WJNM", "외주처명", 130), docText("GUNM", "건명", 180),
            docText("JSNM", "정산담당", 70), docMoney("CNT", "CNT", "#,##0"), docMoney("SUNMT_ONE", "1차선급금"), docMoney("JUNGMT", "중도금"),
            docMoney("SUNMT_ALL", "전체선급금"), docMoney("JANMT", "잔액", "###,##0"), immt, docMoney("WJMT", "외주비"),
            docText("SNDT", "선급일"), docText("YYDT", "용역계약일"), docText("MJDT", "목적물수령일"), docText("SIDT", "시사일"), gsdt,
            docText("JSDT", "정산일"), docText("PEGY", "개별계약"), jsgy, docText("KUBN", "구분", 40), docText("CLNM", "광고주명", 120)};
}

QList<TGridColumn> docDetailColumns()
{
    // Takes the column by value and returns the changed copy, so a column can be given its total
    // inside the list below.
    auto sum = [](TGridColumn c) {
        c.footer = TGridSummary::Sum;
        return c;
    };
    return {TGridColumn::hidden(QStringLiteral("KRNO")), docText("HMCD", "항목코드", 60), docText("HMNM", "항목명", 140), docText("HMNO", "HMNO", 50),
            sum(docMoney("AMNT", "외주비")), docText("VTKB", "V", 30), sum(docMoney("JMMT", "주민세")), sum(docMoney("SUMT", "합계")),
            TGridColumn::hidden(QStringLiteral("WJCD")), docText("WJNM", "외주처명", 120), docText("KUBN", "구분", 50),
            docText("SNKU", "선급구분", 70), docText("SNDT", "선급일자"), docText("JYDT", "지급일"), docMoney("YOUL", "세율", "#,##0.##")};
}

} // namespace

TTR1036F::TTR1036F(QWidget *parent) : TProdReportForm(docDesc(), parent)
{
    View1->setColumns(docColumns());
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addType();
    addPeriod(QStringLiteral("정산월"));
    addLabel(QStringLiteral("거래처명"));
    addClientPair(&ac_wjcd, &ac_wjnm, "ac_wjcd", "ac_wjnm", 1, QStringLiteral("C"), nullptr);
    ac_wjcd->setMaxLength(6);
    // textEdited fires for the user's typing but not for setText. Typing a new code therefore
    // drops the old vendor name, while a code set by the program leaves the name box alone.
    connect(ac_wjcd, &QLineEdit::textEdited, ac_wjnm, &QLineEdit::clear);
    auto check = [this](const char *name, const QString &caption) {
        auto *cb = new QCheckBox(caption, this);
        cb->setObjectName(QString::fromLatin1(name));
        cb->installEventFilter(this);
        bar()->addWidget(cb);
        return cb;
    };
    CB_cont = check("CB_cont", QStringLiteral("정산계약"));
    CB_cont->setToolTip(QStringLiteral("체크하고 Grid 더블클릭 하면 계약변경내용을 작성 할 수 있습니다"));
    // The copy boxes of the frame under this screen's names and captions, one copy at first.
    addCopyBoxes(&CB_prt1, &CB_prt2);
    CB_prt1->setObjectName(QStringLiteral("CB_prt1"));
    CB_prt2->setObjectName(QStringLiteral("CB_prt2"));
    CB_prt1->setText(QStringLiteral("1장 출력"));
    CB_prt2->setText(QStringLiteral("2장 출력"));
    CB_prt1->setChecked(true);
    addLabel(QStringLiteral("Excel 저장 폴더"));
    ac_save = new QLineEdit(this);
    ac_save->setObjectName(QStringLiteral("ac_save"));
    ac_save->setMinimumWidth(160);
    bar()->addWidget(ac_save);
    cxButton1 = new QPushButton(QStringLiteral("찾기.."), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    bar()->addWidget(cxButton1);
    connect(cxButton1, &QPushButton::clicked, this, [this] {
        // Folders only, starting at the user's home.
        const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("ExcelFile Save 폴더 선택"), QDir::homePath(),
                                                                 QFileDialog::ShowDirsOnly);
        // A cancelled dialog returns an empty string, and the folder entered before is then kept.
        if (!chosen.isEmpty())
            ac_save->setText(QDir::toNativeSeparators(chosen));
    });

    // The detail grid below the rows, on a splitter.
    View3 = new TGridView(this);
    View3->setObjectName(QStringLiteral("View3"));
    View3->setColumns(docDetailColumns());
    // The cast is unchecked and relies on the base form having installed a QVBoxLayout. View1
    // leaves that layout before the splitter takes it over, and the splitter then fills its place.
    auto *outer = static_cast<QVBoxLayout *>(layout());
    outer->removeWidget(View1);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(View1);
    split->addWidget(View3);
    // Extra height is shared three parts to the rows and one part to the detail lines.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    outer->addWidget(split, 1);

    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    connect(View1, &TGridView::cellDoubleClicked, this, [this](int record, int) { OpenChangeEntry(record); });
    addView(View3, true);
    finishSetup();
}

// Clears the old result, reads into locals, and fills the members only after both reads have
// returned.
void TTR1036F::ProBTNClick()
{
    Subcontract::TFilter f;
    const QString type = ac_tpcd->currentText().left(1);
    // An empty type box searches as "T", the letter for all types.
    f.type = type.isEmpty() ? QStringLiteral("T") : type;
    // The last search's rows, lines and period go before the read: after a refused or
    // failed search nothing of it is shown, printed, exported or handed to the change entry.
    m_searchedPeriod.reset();
    m_searchedType.clear();
    m_from.clear();
    m_to.clear();
    closeResult();
    View3->clear();
    if (!period(&f.from, &f.to))
        return;
    f.wjcd = ac_wjcd->text().trimmed();
    // The rows and the agency's party are both read before anything is shown. If either read
    // throws, the grid and the members stay in the cleared state set above.
    const Subcontract::TRows rows = Subcontract::rows(f);
    const Subcontract::TParty own = ServiceContract::agencyParty();
    // The period and type of the rows shown, taken once the read succeeded.
    showRecords(rows.fields, rows.records);
    m_own = own;
    m_searchedType = f.type;
    m_searchedPeriod = typedPeriod();
    m_from = f.from;
    m_to = f.to;
    if (View1->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), kDocNotice);
}

// Turns a grid row into the input of docValues for both printing and export. SUNMT_ONE becomes the
// first payment, JUNGMT the interim one and JANMT the balance; the SUNMT_ALL total is not passed
// on.
Subcontract::TRowFields TTR1036F::rowFields(int record) const
{
    auto t = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    auto n = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toDouble(); };
    Subcontract::TRowFields r;
    r.jobno = t("JOBNO");
    r.clnm = t("CLNM");
    r.wjcd = t("WJCD");
    r.gunm = t("GUNM");
    r.jsnm = t("JSNM");
    r.yydt = t("YYDT");
    r.mjdt = t("MJDT");
    r.sidt = t("SIDT");
    r.gsdt = t("GSDT");
    r.kubn = t("KUBN");
    r.wjmt = n("WJMT");
    r.first = n("SUNMT_ONE");
    r.interim = n("JUNGMT");
    r.balance = n("JANMT");
    return r;
}

void TTR1036F::View1CellClick(int record)
{
    if (record < 0)
        return;
    // Emptied before the query, so the lines of the row clicked earlier never stand under the new
    // one if the read fails.
    View3->clear();
    try {
        // The grid holds the job number in its display form, which fromDisplay converts for the
        // query.
        QSqlQuery q = Subcontract::detailLines(JobRecord::fromDisplay(View1->value(record, QStringLiteral("JOBNO")).toString()),
                                               View1->value(record, QStringLiteral("WJCD")).toString());
        View3->loadQuery(q);
    } catch (const TDbError &e) {
        // The load may have stopped partway, so lines already added are removed before the
        // message.
        View3->clear();
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
    }
}

void TTR1036F::OpenChangeEntry(int record)
{
    if (record < 0 || record >= View1->rowCount())
        return;
    // A row marked "정산계약" opens at once; any other row opens only while the CB_cont box is ticked.
    // With the box off, double-clicking a row whose JSGY is empty does nothing.
    if (View1->value(record, QStringLiteral("JSGY")).toString() != QStringLiteral("정산계약") && !CB_cont->isChecked())
        return;
    // This is the shared object the pop-up takes its opening values from, so every field is set
    // before MDForm runs and nothing remains from an earlier opening.
    ChangeEntryParams &p = changeEntryParams();
    p.jobno = View1->value(record, QStringLiteral("JOBNO")).toString();
    p.wjcd = View1->value(record, QStringLiteral("WJCD")).toString();
    p.wjnm = View1->value(record, QStringLiteral("WJNM")).toString();
    p.ilno = QStringLiteral("01");
    // The search that made the row, not the filter boxes as they were typed since.
    p.tpcd = m_searchedType;
    const QString from = m_searchedPeriod ? TypedPeriod::key(m_searchedPeriod->from) : QString();
    const QString to = m_searchedPeriod ? TypedPeriod::key(m_searchedPeriod->to) : QString();
    // The key is split after four characters: 202403 gives year 2024 and month 03. Without a
    // searched period the keys are empty, and so are all four values.
    p.year1 = from.left(4);
    p.mnth1 = from.mid(4);
    p.year2 = to.left(4);
    p.mnth2 = to.mid(4);
    p.jsdt = View1->value(record, QStringLiteral("JSDT")).toString();
    p.wjmt = View1->value(record, QStringLiteral("WJMT")).toDouble();
    try {
        TLoad::GetObj().MDForm(formClassOf<TTR10361F>(), className());
    } catch (const std::exception &e) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + QString::fromStdString(e.what()));
    }
}

void TTR1036F::ReceiveMsg(const QString &code, TValueList &params)
{
    // A missing or non-numeric NUM becomes 0, which neither prints nor previews; 1 prints and 2
    // previews.
    const int num = params.Values(QStringLiteral("NUM")).toInt();
    if (code == QLatin1String("MANY_PRINT")) {
        if (allowed(4) && (num == 1 || num == 2))
            PrintContracts(num == 1 ? QStringLiteral("Print") : QStringLiteral("View"));
    } else if (code == QLatin1String("EXCEL")) {
        if (!allowed(5))
            return;
        if (!isOpen())
            TfrmRs::DevMsg(QStringLiteral("먼저 조회를 해 주세요.!!"), kDocNotice);
        else
            ExcelDownSet();
    } else if (code == QLatin1String("BTNREFRESH") || code.startsWith(QLatin1String("VCLCD"))) {
        // Just these codes reach the base form; any other message is dropped here.
        TProdReportForm::ReceiveMsg(code, params);
    }
}

// Handles the ticked rows one after another, each as its own report, and stops at the first
// database or report error. Sets already printed stay printed, so the error message lists them.
void TTR1036F::PrintContracts(const QString &mode)
{
    if (!isOpen()) {
        TfrmRs::DevMsg(QStringLiteral("먼저 조회를 하셔야 합니다.!!"), kDocNotice);
        return;
    }
    const int ticked = View1->tickCount();
    if (ticked == 0) {
        TfrmRs::DevMsg(QStringLiteral("출력 할 Data를 Check 해 주세요"), kDocNotice);
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("Check 된 데이터 %1건을 출력 하시겠습니까 ?").arg(ticked)))
        return;
    const bool print = mode == QLatin1String("Print");
    // With neither copy box ticked a print run has nothing to print.
    if (print && !CB_prt1->isChecked() && !CB_prt2->isChecked())
        return;
    // The local variable already hides the method of the same name within its own initializer,
    // hence this->. A preview shows one copy whatever the boxes say.
    const int copies = print ? this->copies() : 1;
    const QString file = TPaths::reportFile(QStringLiteral("TR1036FR"));
    const QString seal = PublicVar().SealFile;
    QStringList done;
    View1->beginUpdate();
    try {
        for (int record : View1->tickedRecords()) {
            const Subcontract::TDocValues v = Subcontract::docValues(rowFields(record), m_own);
            // The change line is read only for a row that has changes; other rows pass an empty
            // one to fillPages.
            const Subcontract::TChangeLine change = v.hasChanges ? Subcontract::changeLine(v.krno, v.wjcd) : Subcontract::TChangeLine{};
            TReport rep;
            // A missing report file is accepted and the pages are filled without it, but a file
            // that exists and cannot be loaded stops the run.
            if (QFileInfo::exists(file) && !rep.loadFromFile(file))
                throw TDbError(rep.lastError());
            Subcontract::fillPages(rep, v, change, seal, copies);
            if (!rep.prepare())
                throw TDbError(rep.lastError());
            const bool ok = print ? rep.printDefault() : rep.showPreview(this);
            // A false result without an error text does not count as a failure: the row is still
            // listed as done and the loop goes on.
            if (!ok && !rep.lastError().isEmpty())
                throw TDbError(rep.lastError());
            done << v.jobno + QLatin1Char(' ') + v.vendor.name;
        }
    } catch (const TDbError &e) {
        // Updates are resumed before the message box opens, so the grid is not left frozen behind
        // it.
        View1->endUpdate();
        // The user must know which sets came out before the run stopped.
        QString text = QStringLiteral("처리실패.\r\r") + e.message;
        if (!done.isEmpty())
            text += QStringLiteral("\r\r출력된 건: ") + done.join(QStringLiteral(", "));
        TfrmRs::Error(text);
        return;
    }
    View1->endUpdate();
}

// Works in three passes: compute and check all ticked rows, settle every file name with the user,
// then build and save. Refusals and questions therefore all come before the first workbook is
// written.
void TTR1036F::ExcelDownSet()
{
    const QString folder = ac_save->text().trimmed();
    if (const QString refusal = Subcontract::folderRefusal(ac_save->text()); !refusal.isEmpty()) {
        TfrmRs::DevMsg(refusal, kDocNotice);
        return;
    }
    const int ticked = View1->tickCount();
    if (ticked == 0) {
        TfrmRs::DevMsg(QStringLiteral("Excel로 Down 받을 Data를 Check 해 주세요"), kDocNotice);
        return;
    }
    // Every row's names are checked before anything is built, as they will form the path.
    struct TJob {
        Subcontract::TDocValues values;
        // Stays empty until the naming pass accepts the file; an empty path tells the saving loop
        // to skip the job.
        QString path;
    };
    std::vector<TJob> jobs;
    try {
        View1->beginUpdate();
        for (int record : View1->tickedRecords()) {
            Subcontract::TDocValues v = Subcontract::docValues(rowFields(record), m_own);
            // One unusable name ends the whole export, not just its own row.
            if (const QString refusal = Subcontract::nameRefusal(v.title, v.vendor.name); !refusal.isEmpty()) {
                View1->endUpdate();
                TfrmRs::DevMsg(refusal, kDocNotice);
                return;
            }
            jobs.push_back({std::move(v), {}});
        }
        View1->endUpdate();
    } catch (const TDbError &e) {
        View1->endUpdate();
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("Check 된 데이터 %1건을 Down 받으시겠습니까 ?").arg(ticked)))
        return;
    // No workbook already in the folder is replaced without the user's word.
    QStringList taken;
    for (TJob &j : jobs) {
        // The same list is passed for every job, so fileName works with the names of the whole run
        // and not of one row alone.
        const QString name = Subcontract::fileName(j.values, &taken);
        const QString path = QDir(folder).filePath(name);
        // Answering no leaves out this workbook alone; the remaining jobs continue.
        if (QFileInfo::exists(path) &&
            !TfrmRs::Question(QStringLiteral("[%1] 파일이 이미 있습니다. 바꾸시겠습니까 ?").arg(name)))
            continue;
        j.path = path;
    }
    const QString seal = PublicVar().SealFile;
    TFmRuning *run = TFmRuning::open();
    run->setStage(QStringLiteral("Excel로 DownLoad 하고 있습니다.!!"));
    // Lets the progress window paint before the loop below keeps the event loop busy.
    QApplication::processEvents();
    View1->beginUpdate();
    int done = 0;
    try {
        for (const TJob &j : jobs) {
            // The window is looked up afresh for each job and may be absent. Skipped jobs count
            // too, and the value is set before the work: four jobs show 0, 25, 50 and 75.
            if (TFmRuning *r = TFmRuning::current())
                r->setProgress(done++ * 100 / int(jobs.size()));
            if (j.path.isEmpty())
                continue;
            const Subcontract::TChangeLine change =
                j.values.hasChanges ? Subcontract::changeLine(j.values.krno, j.values.wjcd) : Subcontract::TChangeLine{};
            bool sealMissing = false;
            auto book = Subcontract::workbook(j.values, change, seal, &sealMissing);
            // A missing seal only warns; the workbook is still saved, and the warning comes again
            // for each workbook concerned.
            if (sealMissing)
                TfrmRs::Warning(Subcontract::msgSeal());
            QString error;
            if (!book->saveAs(j.path, &error))
                throw TDbError(error);
        }
    } catch (const std::exception &) {
        // Workbooks saved before the failure stay in the folder. The progress window is closed
        // before the message, which is a fixed text without the cause.
        View1->endUpdate();
        TFmRuning::closeCurrent();
        TfrmRs::Error(kDocExcelFailed);
        return;
    }
    View1->endUpdate();
    TFmRuning::closeCurrent();
    // The folder opens after any run without an error, even if the user declined every replacement
    // and nothing was saved.
    TExcelFiles::openWithDesktop(folder);
}
