/*
 * A sheet passes through three stages here: OpenSheet reads it into m_sheet and viewBtnClick shows
 * it, InspBtnClick checks its rows, and ProcessBtnClick hands the same m_sheet over for writing.
 * m_open says that m_sheet holds a previewed sheet, and both later stages depend on it. A passed
 * check is kept as "OK" in Insp_Resule together with the codes held by m_checked, and applying
 * passes on whether both still stand. closeSheet resets all of this at once, so it runs before
 * another file is opened and after a successful apply.
 */
#include "online/keyword/ON2711P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/excel/SheetReader.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "master/upload/UploadPreview.h"
#include "online/keyword/KeywordUpload.h"
#include "online/OnlineUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QVBoxLayout>

// Registers the class by name; TON271F::OpenUpload finds the window through the text "TON2711F".
TOVANEL_REGISTER_FORM(TON2711F);

using namespace OnlineUi;

namespace {

const char *const kChecking = "Excel 데이터를 검사 하고 있습니다.!!";
const char *const kApplying = "Excel 데이터를 처리 하고 있습니다.!!";

// One slot for all instances, because the setter is static. OpenBtnClick takes the chooser from it
// at each click, so a replacement works on a window that is already open.
ExcelUpload::TFileChooserSlot s_fileChooser;

// The long loops run on the GUI thread, so the notice repaints only when events are processed
// here. User input is delivered at the same moment, which is how the notice's own close button
// works in mid-run.
void pump() { QCoreApplication::processEvents(); }

// The running notice with its text, at 0.
void openNotice(const char *text)
{
    TFmRuning *run = TFmRuning::open();
    run->setStage(QString::fromUtf8(text));
    run->setProgress(0);
    pump();
}

// Closed only while it is still open (the user may have closed it by its own button).
void closeNotice()
{
    if (TFmRuning *run = TFmRuning::current())
        run->close();
}

KeywordUpload::TProgress noticeProgress()
{
    // Turns n of count into a whole percentage: 30 of 120 shows 25, and 1 of 3 shows 33. A count
    // of 0 shows 0 instead of dividing by zero.
    return [](int n, int count) {
        // The notice is looked up at each step and not kept, since the event processing below can
        // close it between two rows.
        if (TFmRuning *run = TFmRuning::current())
            run->setProgress(count ? n * 100 / count : 0);
        pump();
    };
}

} // namespace

void TON2711F::setFileChooser(FileChooser chooser) { s_fileChooser.set(std::move(chooser)); }

TON2711F::TON2711F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("키워드 정산 Up Load(ON2711F)"));
    const TPublicVar &pv = PublicVar();
    // The window fills the known work area; when its width or height is 0 or less, a fixed size is
    // used.
    if (pv.WorkAreaWidth > 0 && pv.WorkAreaHeight > 0)
        setGeometry(pv.WorkAreaLeft, pv.WorkAreaTop, pv.WorkAreaWidth, pv.WorkAreaHeight);
    else
        resize(1008, 730);

    auto *v = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Excel Open - Excel File의 Field 수,Type등은 사전에 약속된 형태 이여야 합니다"), this);
    auto *g = new QVBoxLayout(group);
    auto *fileRow = new QHBoxLayout;
    ac_fname = combo(group, "ac_fname", {});
    ac_fname->setMinimumWidth(140);
    OpenBtn = new QPushButton(QStringLiteral("File Open"), group);
    ac_path = edit(group, "ac_path");
    ac_path->setReadOnly(true); // the path comes from the file dialog
    viewBtn = new QPushButton(QStringLiteral("Excel 미리보기"), group);
    CloseBtn = new QPushButton(QStringLiteral("종료"), group);
    fileRow->addWidget(new QLabel(QStringLiteral(" Sheet명"), group));
    // The path box alone gets stretch 1, so it takes the spare width while the other controls keep
    // their own size.
    for (QWidget *w : {static_cast<QWidget *>(ac_fname), static_cast<QWidget *>(OpenBtn), static_cast<QWidget *>(ac_path),
                       static_cast<QWidget *>(viewBtn), static_cast<QWidget *>(CloseBtn)})
        fileRow->addWidget(w, w == ac_path ? 1 : 0);
    g->addLayout(fileRow);

    auto *headRow = new QHBoxLayout;
    ac_mecd = edit(group, "ac_mecd", 5);
    ac_menm = edit(group, "ac_menm", 50);
    ac_mscd = edit(group, "ac_mscd", 5);
    ac_msnm = edit(group, "ac_msnm", 50);
    ac_desc = edit(group, "ac_desc", 50);
    headRow->addWidget(new QLabel(QStringLiteral("매체명"), group));
    headRow->addWidget(ac_mecd);
    headRow->addWidget(ac_menm);
    headRow->addWidget(new QLabel(QStringLiteral("매체사명"), group));
    headRow->addWidget(ac_mscd);
    headRow->addWidget(ac_msnm);
    headRow->addWidget(new QLabel(QStringLiteral("내용"), group));
    headRow->addWidget(ac_desc, 1);
    g->addLayout(headRow);

    auto *actRow = new QHBoxLayout;
    InspBtn = new QPushButton(QStringLiteral("데이터 검사"), group);
    Insp_Resule = edit(group, "Insp_Resule", 4);
    Insp_Resule->setReadOnly(true);
    ac_bmyy = combo(group, "ac_bmyy", {});
    ac_bmyy->setMaximumWidth(80);
    ac_bmmm = combo(group, "ac_bmmm", {});
    PeriodBoxes::limit(ac_bmyy, ac_bmmm);
    fillMonth(ac_bmmm);
    // The month starts empty so that eventFilter can propose the current one when the box first
    // gets the focus.
    ac_bmmm->setCurrentIndex(-1);
    // The check's "OK" holds for the media and media company it looked the rows up under;
    // another one typed since needs its own check.
    m_checked = new TLoadedKey(this);
    m_checked->watch({ac_mecd, ac_mscd});
    // When the remembered codes are dropped, the visible result goes with them, so "OK" does not
    // stay on screen without them.
    connect(m_checked, &TLoadedKey::dropped, this, [this] { Insp_Resule->clear(); });
    ProcessBtn = new QPushButton(QStringLiteral("서버적용"), group);
    MemoTestBtn = new QPushButton(QStringLiteral("메모테스트"), group);
    FileTestBtn = new QPushButton(QStringLiteral("정산파일테스트"), group);
    actRow->addWidget(InspBtn);
    actRow->addWidget(new QLabel(QStringLiteral("검사결과"), group));
    actRow->addWidget(Insp_Resule);
    actRow->addWidget(new QLabel(QStringLiteral("적용년월"), group));
    actRow->addWidget(ac_bmyy);
    actRow->addWidget(ac_bmmm);
    actRow->addWidget(ProcessBtn);
    actRow->addStretch(1);
    actRow->addWidget(MemoTestBtn);
    actRow->addWidget(FileTestBtn);
    g->addLayout(actRow);
    v->addWidget(group);

    auto *split = new QSplitter(Qt::Vertical, this);
    View1 = new TGridView(split);
    View1->setObjectName(QStringLiteral("View1"));
    Memo1 = new QPlainTextEdit(split);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Hidden until a check finds problems or FileTest runs; both show it again.
    Memo1->hide();
    v->addWidget(split, 1);
    try {
        TPublicFUNC::GetIniGRid(QStringLiteral("TON2711F"), View1);
    } catch (const std::exception &) {
        // A layout file that cannot be read leaves the designed layout.
    }

    // The diagnostics are for the login the installation names; nobody when it names none.
    const QString diagnostics = TConfigFile::value(QStringLiteral("install"), QStringLiteral("diagnosticsloginid")).toString().trimmed();
    // The empty case is tested first, because an empty configured id would otherwise equal an
    // empty session id and show the two test buttons.
    const bool diag = !diagnostics.isEmpty() && diagnostics == PublicVar().SessionUserId.trimmed();
    MemoTestBtn->setVisible(diag);
    FileTestBtn->setVisible(diag);

    connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenBtnClick(); });
    connect(viewBtn, &QPushButton::clicked, this, [this] { viewBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    // The check runs inside read, which receives the exception that InspBtnClick throws on after
    // closing its notice. ProcessBtnClick is connected directly because it calls perform itself.
    connect(InspBtn, &QPushButton::clicked, this, [this] { read([this] { InspBtnClick(); }); });
    connect(ProcessBtn, &QPushButton::clicked, this, [this] { ProcessBtnClick(); });
    connect(MemoTestBtn, &QPushButton::clicked, this, [this] { MemoTest(); });
    connect(FileTestBtn, &QPushButton::clicked, this, [this] { read([this] { FileTest(); }); });
    onEnter(ac_mecd, [this] { mediaEnter(); });
    onEnter(ac_mscd, [this] { companyEnter(); });
    for (QComboBox *c : {ac_fname, ac_bmyy, ac_bmmm})
        c->installEventFilter(this);
    // In an editable combo the inner line edit gets the mouse presses on the text, so it needs the
    // filter as well as the combo.
    if (ac_fname->lineEdit())
        ac_fname->lineEdit()->installEventFilter(this);
}

void TON2711F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    ac_fname->setFocus();
}

// Only looks at events and consumes none itself: each goes on to the base filter, so the sheet box
// still opens its list and takes the focus.
bool TON2711F::eventFilter(QObject *watched, QEvent *event)
{
    // viewBtnClick returns at once while m_open is set, so without this a newly picked sheet name
    // would leave the old rows on show.
    if ((watched == ac_fname || watched == ac_fname->lineEdit()) && event->type() == QEvent::MouseButtonPress)
        closeSheet(); // a following preview reads the sheet anew
    if (event->type() == QEvent::FocusIn) {
        // Year and month are proposed only into an empty box, so a value already chosen survives
        // later focus changes.
        if (watched == ac_bmyy && ac_bmyy->currentText().isEmpty()) {
            // The years arrive as one text separated by carriage returns. They are added once,
            // while the list is still empty.
            if (ac_bmyy->count() == 0)
                ac_bmyy->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r')));
            ac_bmyy->setCurrentText(QString::number(QDate::currentDate().year()));
        } else if (watched == ac_bmmm && ac_bmmm->currentText().isEmpty()) {
            // The month is padded to two digits, so March is set as "03".
            ac_bmmm->setCurrentText(QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')));
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

// Takes the answers of the lookup popups. The 0 at the end of both codes corresponds to the 0 that
// mediaEnter and companyEnter pass when they ask.
void TON2711F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VMECD0")) {
        ac_mecd->setText(params.Values("MECD"));
        ac_menm->setText(params.Values("MENM"));
    } else if (code == QLatin1String("VCLCD0")) {
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
    }
    // The toolbar's messages are not for this modal window.
}

void TON2711F::mediaEnter()
{
    // This copy only decides between the popup and the name lookup. The box is read again further
    // down, because a choice in the popup can have filled it since.
    const QString mecd = ac_mecd->text().trimmed();
    if (mecd.isEmpty()) {
        openPopup(QStringLiteral("TSRmecdF"),
                  [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, QStringLiteral("6")); });
    } else {
        ac_menm->setText(TMedia::Get_menm(mecd));
    }
    // The media's own company is proposed as the settlement party.
    if (!ac_mecd->text().trimmed().isEmpty())
        ac_mscd->setText(TMedia::Get_mecd_mscd(ac_mecd->text().trimmed()));
    // The cursor moves on only when a name is there; while it is empty the user stays at the media
    // code.
    if (!ac_menm->text().isEmpty())
        ac_mscd->setFocus();
}

void TON2711F::companyEnter()
{
    clientEnter(this, ac_mscd, ac_msnm, 0, QStringLiteral("B"));
    if (!ac_msnm->text().isEmpty())
        ac_desc->setFocus();
}

// Brings the window back to the state before a preview. The header boxes, the chosen file and the
// memo are left alone, so the next sheet can use the same media and month.
void TON2711F::closeSheet()
{
    m_open = false;
    m_sheet = TUploadSheet();
    View1->clear();
    // The check result described the rows just dropped, so the remembered codes and the shown "OK"
    // must go with them.
    m_checked->clear();
    Insp_Resule->clear();
}

// The old sheet is dropped before a file is chosen, so it is gone even when openFile answers
// false. The order also matters for viewBtnClick, which would do nothing with m_open still set.
void TON2711F::OpenBtnClick()
{
    closeSheet();
    if (ExcelUpload::openFile(this, s_fileChooser.get(), ac_fname, ac_path))
        viewBtnClick();
}

// Replaces m_sheet only after the whole read has succeeded. m_open is left to the caller, which
// sets it once the rows are on show.
bool TON2711F::OpenSheet()
{
    QString name, path;
    if (!ExcelUpload::sheetToRead(ac_fname, ac_path, name, path)) {
        m_failed = true;
        return false;
    }
    closeNotice();
    m_failed = false;
    // The sheet is chosen by its exact name from the workbook's own list; the path and the
    // name reach nothing but the reader.
    QStringList names;
    QString error;
    TSheetData data;
    // The steps stop at the first failure: list the names, find the wanted one, read it. The
    // comparison is exact, so "sheet1" does not match "Sheet1".
    if (!TSheetReader::sheetNames(path, names, &error) || !names.contains(name) || !TSheetReader::read(path, name, data, &error)) {
        m_failed = true;
        // The name test sets no error text of its own, so a missing sheet arrives here with an
        // empty one and gets a message that names it.
        if (error.isEmpty())
            error = QStringLiteral("[") + name + QStringLiteral("] Sheet가 없습니다.");
        TfrmRs::Info(QStringLiteral("Excel 미리보기 실패 .\r\r") + error);
        return false;
    }
    m_sheet = TUploadSheet::fromSheet(data);
    return true;
}

void TON2711F::viewBtnClick()
{
    if (m_open)
        return;
    Insp_Resule->clear();
    if (!OpenSheet())
        return;
    ExcelUpload::showSheet(View1, m_sheet);
    // Set last, so a failed read leaves no sheet marked as open and ProcessBtnClick still asks for
    // a preview.
    m_open = true;
}

void TON2711F::InspBtnClick()
{
    if (!ExcelUpload::readyToCheck(m_open, m_sheet.count()))
        return;
    // The header is gathered once, so all rows are checked under the same values even if a box is
    // edited while the notice processes events.
    const KeywordUpload::THeader h{ac_mecd->text(), ac_mscd->text(), ac_desc->text(), ac_bmyy->currentText().trimmed(),
                                   ac_bmmm->currentText().trimmed()};
    if (const Banner::TResult r = KeywordUpload::checkHeader(h); !r.done()) {
        showRefusal(this, r);
        return;
    }
    // Cleared before the run, so an earlier "OK" or problem list is gone even when the check ends
    // in an exception.
    Insp_Resule->clear();
    Memo1->clear();
    openNotice(kChecking);
    QStringList memo;
    try {
        memo = KeywordUpload::check(h, m_sheet, noticeProgress());
    } catch (...) {
        // The notice has to go on the failing path too; the exception then travels on to the
        // caller.
        closeNotice();
        throw;
    }
    closeNotice();
    // An empty list means that no row raised a problem; otherwise each entry becomes one line of
    // the memo.
    if (memo.isEmpty()) {
        // The codes come from the checked header and not from the boxes again, so "OK" is tied to
        // what the rows were really checked under.
        m_checked->load({h.mecd, h.mscd});
        Insp_Resule->setText(QStringLiteral("OK"));
        ac_bmyy->setFocus();
        return;
    }
    Memo1->setPlainText(memo.join(QLatin1Char('\n')));
    Memo1->show();
    TfrmRs::Info(QStringLiteral("데이터에 문제가 발견 되었습니다.\r\n아래 메모내용을 확인 후 다시 처리 해 주세요"));
}

// Reads the header anew, so the month and the description may be changed after a check. Only the
// media and media company are tied to its "OK".
void TON2711F::ProcessBtnClick()
{
    const KeywordUpload::THeader h{ac_mecd->text(), ac_mscd->text(), ac_desc->text(), ac_bmyy->currentText().trimmed(),
                                   ac_bmmm->currentText().trimmed()};
    if (const Banner::TResult r = KeywordUpload::checkHeader(h); !r.done()) {
        showRefusal(this, r);
        return;
    }
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("먼저 [Excel 미리보기] 버튼을 눌러 주세요"));
        return;
    }
    int written = 0;
    bool noticeOpened = false;
    // Besides the header and sheet, apply is told whether the check still stands. That takes both
    // the shown "OK" and the agreement of m_checked; one of them alone passes false.
    const bool done = perform(this, [&] {
        // The notice only once the refusals are past.
        return KeywordUpload::apply(h, m_sheet, Insp_Resule->text() == QLatin1String("OK") && m_checked->boxesName(),
                                    [&](int n, int count) {
                                        // A flag is kept instead of asking for the current notice:
                                        // if the user closes the window in mid-run, the next row
                                        // must not open it again.
                                        if (!noticeOpened) {
                                            openNotice(kApplying);
                                            noticeOpened = true;
                                        }
                                        noticeProgress()(n, count);
                                    },
                                    &written);
    });
    // Does nothing when apply stopped before its first progress call, since no notice was opened
    // then.
    closeNotice();
    // After a refusal or failure the sheet stays open, so the user can correct the header and try
    // again without a new preview.
    if (!done)
        return;
    // The rows are in: the same sheet is not applied a second time under new serials.
    closeSheet();
    TfrmRs::Info(QStringLiteral("UpLoad 입력성공"));
}

void TON2711F::MemoTest()
{
    // The memo is made at the first click and found by its object name afterwards, so more clicks
    // add no second one.
    auto *memo = findChild<QPlainTextEdit *>(QStringLiteral("Err_Memo1"));
    if (!memo) {
        memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("Err_Memo1"));
        layout()->addWidget(memo);
    }
    memo->setPlainText(QStringLiteral("테스트\n테스트2"));
}

// Looks up the account of each row and reports into the memo. It leaves Insp_Resule and m_checked
// alone, so it does not count as the check that applying asks for.
void TON2711F::FileTest()
{
    if (!m_open)
        return;
    Memo1->show();
    openNotice(kChecking);
    static const QRegularExpression naver(QStringLiteral(":naver"), QRegularExpression::CaseInsensitiveOption);
    const QString mscd = ac_mscd->text().trimmed();
    QStringList lines;
    int found = 0, missing = 0, noSaup = 0;
    for (int i = 0; i < m_sheet.count(); ++i) {
        noticeProgress()(i + 1, m_sheet.count());
        const int r = m_sheet.sheetRow(i);
        QString code = m_sheet.cell(i, 1).trimmed();
        // The suffix goes before the length test and the lookup, in any letter case:
        // "abcdefgh:NAVER" counts as 8 characters, not 14.
        code.remove(naver);
        const QString saup = m_sheet.cell(i, 7).trimmed();
        // A code that is too long is reported but still looked up, so one row can give three
        // messages.
        if (code.size() > 12)
            lines << QStringLiteral("%1번째 계정코드(").arg(r) + code + QStringLiteral(")의 길이는 영문 12자까지 입니다.");
        if (TOnline::Get_ON_gjcd_Exist(mscd, code)) {
            ++found;
        } else {
            ++missing;
            lines << QStringLiteral("%1번째 계정코드값[").arg(r) + code + QStringLiteral("]이 매체사 계정코드에 없습니다.");
            // The business number is looked up only when the account is missing. The last total
            // therefore counts rows that have neither: of 10 rows with 7 found and 3 missing, it
            // can be 3 at most.
            if (!TPublicFUNC::Get_DB_saupNo(saup)) {
                ++noSaup;
                lines << QStringLiteral("%1번째 사업자번호 [").arg(r) + saup + QStringLiteral("]가 없습니다.") << QString();
            }
        }
    }
    lines << QStringLiteral("이미있네: %1  없네: %2사업자도없네 %3").arg(found).arg(missing).arg(noSaup);
    closeNotice();
    // Added below the text already there, so several runs can be compared; the next check that
    // passes its header test clears it.
    Memo1->appendPlainText(lines.join(QLatin1Char('\n')));
}
