/*
 * Corrects a month's commissions from an opened Excel sheet, in the order open, check, run. The
 * ac_Result field is state as well as display: the check writes Success or Fail into it, and the
 * run passes on whether it reads Success. Changing these words in one place breaks the other.
 * TrustCorrection does the checking and writing.
 */
#include "media/broadcast/ME213P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "media/MediaRecord.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TME213F);

TME213F::TME213F(QWidget *parent)
    : TRepSheetFrame(QStringLiteral("전파 인정신탁 수정(ME213F)"),
                     QStringLiteral("Excel Open - Excel File의 Field 수,Type등은 사전에 약속된 형태 이여야 합니다"),
                     QStringLiteral("수수료수정"), parent)
{
    QGridLayout *g = fields();
    g->addWidget(new QLabel(QStringLiteral("검사결과"), group), 1, 4);
    ac_Result = new QLineEdit(group);
    ac_Result->setObjectName("ac_Result");
    ac_Result->setReadOnly(true);
    ac_Result->setMaximumWidth(80);
    g->addWidget(ac_Result, 1, 5, Qt::AlignLeft);
    noteLabel = new QLabel(QStringLiteral("※ Excel File의 지사 순서가 최초 개발시와 같아야 합니다.  지사가 추가되면 "
                                          "프로그램을 반드시 수정 해야 합니다"),
                           group);
    noteLabel->setStyleSheet(QStringLiteral("color: red;"));
    g->addWidget(noteLabel, 2, 0, 1, 9);
    // Enter in the result field acts as in the rep code.
    Keys::enter(ac_Result, [this] { rscdEnter(); });
    connect(checkBtn, &QPushButton::clicked, this, [this] { checkBtnClick(); });
    connect(runBtn, &QPushButton::clicked, this, [this] { runBtnClick(); });
}

// Showing the form again drops the earlier result, so the sheet has to be checked again before it
// counts as passed.
void TME213F::showEvent(QShowEvent *event)
{
    TRepSheetFrame::showEvent(event);
    ac_Result->clear();
}

void TME213F::resetState() { ac_Result->clear(); }

void TME213F::viewBtnClick()
{
    resetState();
    // Reads the file even when a sheet is already open.
    if (!readSheet(QStringLiteral("Excel 파일을 찿을 수 없습니다.\r\r")))
        return;
    showSheet(
        [](int pos, int columns) {
            // With more than three columns the first five have their own widths and the rest get
            // 100; a narrower sheet gets 100 throughout. In a sheet of six, position 3 is 150 wide
            // and position 5 is 100. The test pos < 5 also keeps the index inside the table.
            static const int widths[] = {30, 70, 100, 150, 150};
            return columns > 3 && pos < 5 ? widths[pos] : 100;
        },
        m_sheet.columns > 3);
}

void TME213F::checkBtnClick()
{
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("먼저 Excel파일을 오픈 해 주세요."));
        return;
    }
    TrustCorrection::TCheck res;
    try {
        res = TrustCorrection::check(m_sheet);
    } catch (const TDbError &e) {
        // Written here too, or the field would keep the Success of an earlier check.
        ac_Result->setText(QStringLiteral("Fail"));
        TfrmRs::Warning(e.message);
        return;
    }
    ac_Result->setText(res.passed ? QStringLiteral("Success") : QStringLiteral("Fail"));
    if (!res.passed)
        TfrmRs::Info(res.message);
}

void TME213F::runBtnClick()
{
    // The correction rewrites commissions of a month: the save right on this screen.
    if (!MediaRecord::screenRight(className(), 1))
        return;
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("먼저 Excel Data를 조회 하세요"));
        return;
    }
    TWriteResult r;
    try {
        // The check's outcome goes along as a flag and is not tested here; a refusal comes back in
        // the result.
        r = TrustCorrection::correct(m_sheet, ac_Result->text() == QLatin1String("Success"), ac_yymm->text(),
                                     ac_rscd->text(), [](const QString &q) { return TfrmRs::Question(q); },
                                     [](int) { pump(); });
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message); // a read of the refusals failed; nothing was written
        return;
    }
    showResult(r);
}
