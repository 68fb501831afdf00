#include "production/reports/ProdReportForm.h"

#include "core/Db.h"
#include "core/Help.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/ReportLogo.h"
#include "core/report/Report.h"
#include "master/StaffUi.h"
#include "production/PrintCommon.h"
#include "production/reports/ProdMeasures.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNoRowsPrint = QStringLiteral("출력 할 자료가 존재하지 않습니다.");
const QString kFailed = QStringLiteral("처리실패.\r\r");

// A search or printout's database error becomes the system's message; the screen goes on.
void guarded(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const TDbError &e) {
        TfrmRs::Error(kFailed + e.message);
    }
}

} // namespace

TProdReportForm::TProdReportForm(const ProdReport::TDesc &desc, QWidget *parent) : TMsgForm(parent), m_desc(desc)
{
    setWindowTitle(desc.caption);
    auto *outer = new QVBoxLayout(this);
    m_bar = new QHBoxLayout;
    outer->addLayout(m_bar);
    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns(LevelReport::gridColumns(desc.layout));
    View1->setTitle(desc.excelTitle);
    outer->addWidget(View1, 1);
    m_layoutViews = m_resetViews = {View1};
}

void TProdReportForm::addCopyBoxes(QCheckBox **cb1, QCheckBox **cb2)
{
    auto *one = new QCheckBox(QStringLiteral("1장"), this);
    auto *two = new QCheckBox(QStringLiteral("2장"), this);
    one->setObjectName(QStringLiteral("CB1"));
    two->setObjectName(QStringLiteral("CB2"));
    two->setChecked(true);
    connect(one, &QCheckBox::toggled, this, [two](bool on) {
        if (on)
            two->setChecked(false);
    });
    connect(two, &QCheckBox::toggled, this, [one](bool on) {
        if (on)
            one->setChecked(false);
    });
    for (QCheckBox *cb : {one, two}) {
        Keys::tick(cb, {}, {});
        m_bar->addWidget(cb);
    }
    m_twoCopies = two;
    *cb1 = one;
    *cb2 = two;
}

int TProdReportForm::copies() const { return m_twoCopies && m_twoCopies->isChecked() ? 2 : 1; }

void TProdReportForm::addView(TGridView *view, bool resets)
{
    m_layoutViews << view;
    if (resets)
        m_resetViews << view;
}

TProdReportForm::~TProdReportForm()
{
    if (m_layoutOwned)
        TPublicFUNC::SaveGridLayouts(this, m_layoutViews, m_desc.layoutStamp);
}

void TProdReportForm::addLabel(const QString &caption) { m_bar->addWidget(new QLabel(caption, this)); }

QComboBox *TProdReportForm::addYear(const char *name)
{
    QComboBox *c = ProductionBoxes::comboBox(this, name, 4, 70, this);
    Keys::list(c);
    m_years << c;
    m_bar->addWidget(c);
    return c;
}

QComboBox *TProdReportForm::addMonth(const char *name)
{
    QComboBox *c = ProductionBoxes::comboBox(this, name, 2, 50, this);
    Keys::list(c);
    m_months << c;
    m_bar->addWidget(c);
    return c;
}

void TProdReportForm::addPeriod(const QString &caption)
{
    addLabel(caption);
    ac_year = addYear("ac_year");
    ac_mnth = addMonth("ac_mnth");
    addLabel(QStringLiteral("~"));
    ac_year2 = addYear("ac_year2");
    ac_mnth2 = addMonth("ac_mnth2");
}

void TProdReportForm::addStartEndPeriod(const QString &caption)
{
    addLabel(caption);
    ac_year = addYear("ac_styy");
    ac_mnth = addMonth("ac_stmm");
    addLabel(QStringLiteral("~"));
    ac_year2 = addYear("ac_enyy");
    ac_mnth2 = addMonth("ac_enmm");
}

void TProdReportForm::typedBounds(bool orderMonth, QString *from, QString *to) const
{
    if (orderMonth) {
        *from = ac_year->currentText() + ac_mnth->currentText();
        *to = ac_year2->currentText() + ac_mnth2->currentText();
    } else {
        *from = ProdMeasures::firstDay(ac_year->currentText(), ac_mnth->currentText());
        *to = ProdMeasures::lastDay(ac_year2->currentText(), ac_mnth2->currentText());
    }
}

bool TProdReportForm::period(QString *from, QString *to)
{
    *from = ProdMeasures::firstDay(ac_year->currentText(), ac_mnth->currentText());
    *to = ProdMeasures::lastDay(ac_year2->currentText(), ac_mnth2->currentText());
    if (ProdMeasures::wholeDate(*from) && ProdMeasures::wholeDate(*to))
        return true;
    TfrmRs::DevMsg(QStringLiteral("날짜가 부족 합니다.!"), QStringLiteral("안내메시지"));
    ac_year->setFocus();
    return false;
}

QComboBox *TProdReportForm::addType(const char *name)
{
    QComboBox *c = ProductionBoxes::comboBox(this, name, 20, 120, this);
    Keys::list(c);
    m_types << c;
    m_bar->addWidget(c);
    return c;
}

QComboBox *TProdReportForm::addChoice(const char *name, const QStringList &items, const QString &initial)
{
    auto *c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItems(items);
    c->setCurrentText(initial);
    Keys::list(c);
    Keys::enter(c);
    m_bar->addWidget(c);
    return c;
}

void TProdReportForm::addClientPair(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName, int slot,
                                    const QString &kind, QWidget *next)
{
    QLineEdit *c = StaffUi::lineEdit(this, QString::fromLatin1(codeName), 5, 0, false);
    QLineEdit *n = StaffUi::lineEdit(this, QString::fromLatin1(nameName), 0, 0, false);
    c->setFixedWidth(60);
    n->setReadOnly(true);
    m_bar->addWidget(c);
    m_bar->addWidget(n);
    m_pairs << TPair{c, n, slot};
    *code = c;
    *name = n;
    Keys::enter(c, [this, c, n, slot, kind, next] {
        guarded([&] {
            const QString typed = c->text().trimmed();
            if (typed.isEmpty()) {
                n->clear();
                StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), slot, kind);
            } else {
                n->setText(TPublicFUNC::Get_clnm(typed));
            }
            if (!n->text().isEmpty())
                (next ? next : static_cast<QWidget *>(ProBTN))->setFocus();
        });
    });
}

void TProdReportForm::addBrandPair(QLineEdit **code, QLineEdit **name, int maxLength, QLineEdit *client, const QString &noClient)
{
    QLineEdit *c = StaffUi::lineEdit(this, QStringLiteral("ac_brcd"), maxLength, 0, false);
    QLineEdit *n = StaffUi::lineEdit(this, QStringLiteral("ac_brnm"), 0, 0, false);
    c->setFixedWidth(50);
    n->setReadOnly(true);
    m_bar->addWidget(c);
    m_bar->addWidget(n);
    m_brand = TPair{c, n, 0};
    *code = c;
    *name = n;
    Keys::enter(c, [this, c, n, client, noClient] {
        guarded([&] {
            const QString clcd = client->text().trimmed();
            if (!noClient.isEmpty() && clcd.isEmpty()) {
                TfrmRs::DevMsg(noClient, QStringLiteral("안내메시지"));
                return;
            }
            const QString typed = c->text().trimmed();
            if (typed.isEmpty()) {
                n->clear();
                StaffUi::openPopup(QStringLiteral("TSRbrcdF"), className(), 0, clcd);
            } else {
                n->setText(TPublicFUNC::Get_brnm(clcd, typed));
            }
            if (!c->text().trimmed().isEmpty())
                ProBTN->setFocus();
        });
    });
}

void TProdReportForm::finishSetup()
{
    m_bar->addWidget(ProBTN = new QPushButton(QStringLiteral("조회"), this));
    ProBTN->setObjectName(QStringLiteral("ProBTN"));
    m_bar->addStretch(1);
    connect(ProBTN, &QPushButton::clicked, this, [this] { guarded([this] { ProBTNClick(); }); });
    // Called from the screen's own constructor, so the layout files carry its class name.
    TPublicFUNC::LoadGridLayouts(this, m_layoutViews, m_desc.layoutStamp);
    TPublicFUNC::AddGridInitMenu(this, m_resetViews, m_desc.layoutStamp);
    m_layoutOwned = true;
    if (QWidget *w = findChild<QWidget *>(m_desc.firstFocus)) {
        Keys::firstFocus(this, w);
        w->setFocus();
    }
}

void TProdReportForm::showTable(LevelReport::TTable table)
{
    m_table = std::move(table);
    LevelReport::showInGrid(View1, m_table, m_desc.layout);
    m_open = true;
}

void TProdReportForm::fillEmptyPeriod()
{
    const QString day = PublicVar().SessionLoginDate;
    for (QComboBox *b : {ac_year, ac_year2})
        if (b && b->currentText().isEmpty())
            b->setEditText(day.left(4));
    for (QComboBox *b : {ac_mnth, ac_mnth2})
        if (b && b->currentText().isEmpty())
            b->setEditText(day.mid(5, 2));
}

void TProdReportForm::closeTable()
{
    m_table = {};
    View1->clear();
    m_open = false;
}

void TProdReportForm::showQuery(QSqlQuery &query)
{
    View1->loadQuery(query);
    m_open = true;
}

bool TProdReportForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        ProductionBoxes::TJobBoxes boxes{{}, m_years, m_months, m_types};
        boxes.namedTypeDefault = QStringLiteral("T.전체");
        boxes.sessionMonth = m_desc.sessionMonth;
        ProductionBoxes::FillOnFocus(watched, boxes);
    }
    return TMsgForm::eventFilter(watched, event);
}

bool TProdReportForm::allowed(int flag) const
{
    // A print or Excel message counts only where its button is offered to this user.
    if (!m_desc.buttons.contains(flag))
        return false;
    int flags[6] = {1, 1, 1, 1, 1, 1};
    Rights::filterButtons(className().mid(1), flags);
    return flags[flag] != 0;
}

void TProdReportForm::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vClear();
        for (int b : m_desc.buttons)
            TMbtn::vSet(b, 1);
        BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
    } else if (code == QLatin1String("PRINT")) {
        if (allowed(4))
            guarded([this] { PrintReport(); });
    } else if (code == QLatin1String("EXCEL")) {
        if (allowed(5))
            guarded([this] { ExcelDown(); });
    } else if (code == QLatin1String("VBRCD0") && m_brand.code) {
        m_brand.code->setText(params.Values(QStringLiteral("BRCD")));
        m_brand.name->setText(params.Values(QStringLiteral("BRNM")));
    } else if (code.startsWith(QLatin1String("VCLCD"))) {
        // The look-up answers while it is open; the pair's own Enter step moves the focus.
        const int slot = code.mid(5).toInt();
        for (const TPair &p : m_pairs)
            if (p.slot == slot) {
                p.code->setText(params.Values(QStringLiteral("CLCD")));
                p.name->setText(params.Values(QStringLiteral("CLNM")));
            }
    }
}

void TProdReportForm::fillReport(TReport &) {}

void TProdReportForm::PrintReport()
{
    if (m_desc.reportName.isEmpty())
        return;
    if (m_desc.printNeedsRows && View1->rowCount() == 0) {
        TfrmRs::DevMsg(kNoRowsPrint, QStringLiteral("안내메시지"));
        return;
    }
    if (!m_open) {
        if (m_desc.noSearchWarning)
            TfrmRs::Warning(m_desc.noSearchMessage);
        else
            TfrmRs::DevMsg(m_desc.noSearchMessage, QStringLiteral("안내메시지"));
        return;
    }
    previewTable(m_desc.reportName, QStringLiteral("FRDSTR"), m_table, m_desc.layout, View1, [this](TReport &rep) { fillReport(rep); });
}

void TProdReportForm::previewTable(const QString &reportName, const QString &dataSetName, const LevelReport::TTable &table,
                                   const LevelReport::TLayout &layout, TGridView *view, const std::function<void(TReport &)> &fill)
{
    TReport rep;
    view->beginUpdate();
    bool ok = true;
    const QString file = TPaths::reportFile(reportName);
    // The templates ship with the program; without one the preview is empty.
    if (QFileInfo::exists(file))
        ok = rep.loadFromFile(file);
    if (ok) {
        fill(rep);
        ReportLogo::fill(rep, m_desc.logoPicture);
        rep.setDataSet(dataSetName, LevelReport::dataSet(table, layout));
        ok = rep.prepare();
    }
    view->endUpdate();
    if (view->recordCount() > 0)
        view->setFocusedRecord(view->recordAt(0));
    if (!ok) {
        TfrmRs::Error(kFailed + rep.lastError());
        return;
    }
    rep.showPreview(this);
}

void TProdReportForm::ExcelDown()
{
    const bool ready = m_desc.excelWhen == ProdReport::TExcelWhen::Always ||
                       (m_desc.excelWhen == ProdReport::TExcelWhen::Searched && m_open) ||
                       (m_desc.excelWhen == ProdReport::TExcelWhen::HasRows && View1->rowCount() > 0);
    if (!ready) {
        TfrmRs::DevMsg(m_desc.excelRefusal, QStringLiteral("안내메시지"));
        return;
    }
    TPublicFUNC::Excel_GridDown(View1, m_desc.excelTitle, m_desc.excelSum);
}
