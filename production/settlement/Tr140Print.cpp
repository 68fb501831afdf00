// The settlement sheet's printed documents and its completion workbook.

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/Text.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/JobRecord.h"
#include "production/settlement/PaymentEntry.h"
#include "production/settlement/SettlementPrint.h"
#include "production/settlement/SettlementTax.h"
#include "production/settlement/SettlementWorkbook.h"
#include "production/settlement/Tr140P.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// The caller's Prepare call is evaluated as an argument, so rep is already filled, or holds its
// error text, when this body runs. A false result shows that text and opens no preview.
void preview(TReport &rep, QWidget *owner, bool prepared)
{
    if (!prepared) {
        TfrmRs::Info(S("출력 양식을 읽을 수 없습니다.\r\n") + rep.lastError());
        return;
    }
    rep.showPreview(owner);
}
} // namespace

void TTr140F::PrintCompletionReport(const QString &krno)
{
    try {
        TReport rep;
        preview(rep, this, SettlementPrint::PrepareCompletion(rep, krno, SettlementPrint::CompletionRows(krno)));
    } catch (const TDbError &e) {
        TfrmRs::Error(PaymentEntry::failText(e));
    }
}

// Differs from PrintCompletionReport in its row source: View1 is handed over too, so the rows are
// taken with the grid on screen at hand and not from the job number alone.
void TTr140F::PrintCompletionReportAsShown(const QString &krno)
{
    try {
        TReport rep;
        preview(rep, this, SettlementPrint::PrepareCompletion(rep, krno, SettlementPrint::CompletionRowsAsShown(krno, View1)));
    } catch (const TDbError &e) {
        TfrmRs::Error(PaymentEntry::failText(e));
    }
}

void TTr140F::PrintStatement(const QString &krno, const QString &kind)
{
    TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TTR141F")), className(), 0, krno, kind);
}

void TTr140F::PrintServiceOrderRequest()
{
    const QString krno = jobNo();
    // A job number has ten characters: one type letter, four for the year, two for the month and
    // three for the serial, as in G202103015.
    if (krno.size() != 10) {
        TfrmRs::Info(S("JOB No가 있어야 합니다."));
        return;
    }
    const QString vendor = ac_wjcd->text().trimmed();
    if (vendor.isEmpty()) {
        TfrmRs::Info(S("개인 거래처 코드가 있어야 합니다."));
        return;
    }
    // The comparison is case-sensitive, so a lower-case d is refused; blanks in front were trimmed
    // off above.
    if (!vendor.startsWith(QLatin1Char('D'))) {
        TfrmRs::Info(S("개인 거래처 코드는 [D]로 시작해야 합니다."));
        return;
    }
    try {
        TReport rep;
        // Vendor name and tax option are read from the entry fields as they stand now, saved or
        // not. The description and client name come from the job list and are empty when the job
        // is not in it.
        preview(rep, this,
                SettlementPrint::PrepareServiceOrder(rep, krno, focusedJob(QStringLiteral("DESCR")), focusedJob(QStringLiteral("CLNM")), vendor,
                                                     ac_wjnm->text(), tax->option()));
    } catch (const TDbError &e) {
        TfrmRs::Error(PaymentEntry::failText(e));
    }
}

void TTr140F::ExportSettlementSheet()
{
    if (!linesOpen()) {
        TfrmRs::Info(S("조회된 내용이 없습니다. 먼저 조회를 해 주세요.!!"));
        return;
    }
    if (!TfrmRs::Question(S("현 Data를 Excel로 내리시겠습니까?")))
        return;
    const QString krno = jobNo();
    // Later tested only for null, to tell whether the progress stage was reached. The window
    // itself is asked for again through current(), since it may be gone by then.
    TFmRuning *run = nullptr;
    try {
        TSettlementSheetData d;
        d.jobDisplay = JobRecord::displayForm(krno);
        d.printDate = PublicVar().SessionLoginDate;
        d.logoFile = PublicVar().LogoFile;
        d.header = SettlementPrint::Header(krno);
        const int rec = View2->focusedRecord();
        // With no focused job row the record is negative and these five amounts go out as 0.
        auto job = [&](const char *f) { return rec < 0 ? 0.0 : View2->value(rec, QString::fromLatin1(f)).toDouble(); };
        d.gjm3 = job("GJM3");
        d.cgmt = job("CGMT");
        d.wjmt = job("WJMT");
        d.nsmt = job("NSMT");
        d.nsyl = job("NSYL");
        auto foot = [&](const char *f) { return View1->footerValue(View1->columnIndex(QString::fromLatin1(f))).toDouble(); };
        d.sumAmnt = foot("AMNT");
        d.sumVamt = foot("VAMT");
        d.sumJumt = foot("JUMT");
        d.sumGimt = foot("GIMT");
        d.lines = SettlementWorkbook::Lines(krno);
        // The fixed 25 also keeps the divisor above zero for a sheet without lines. With 15 lines
        // there are 40 steps, so the tenth callback shows 1000 / 40 = 25 percent; std::min holds
        // the bar at 100 if more callbacks come.
        const int steps = int(d.lines.size()) + 25;
        int done = 0;
        run = TFmRuning::open();
        run->setStage(QStringLiteral("Excel Down !!"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto wb = SettlementWorkbook::Build(d, [&] {
            if (TFmRuning *r = TFmRuning::current())
                r->setProgress(std::min(100, ++done * 100 / steps));
        });
        QString error;
        const bool shown = wb->show(QStringLiteral("정산서"), &error);
        // The progress window and wait cursor go before any message, so the user does not answer a
        // dialog under a busy cursor.
        if (TFmRuning *r = TFmRuning::current())
            r->close();
        QApplication::restoreOverrideCursor();
        if (!shown)
            TfrmRs::Error(S("Excel Down 실패") + (error.isEmpty() ? QString() : S("\r\r") + error));
    } catch (const std::exception &e) {
        if (TFmRuning *r = TFmRuning::current())
            r->close();
        // A null run means the failure came before the cursor was overridden, and restoring then
        // could undo an override set elsewhere.
        if (run)
            QApplication::restoreOverrideCursor();
        TfrmRs::Error(S("Excel Down 실패\r\r") + QString::fromUtf8(e.what()));
    }
}
