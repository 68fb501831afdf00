#include "production/reports/ProdReportForm.h"

#include "core/Db.h"
#include "core/Help.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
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

QLabel *TProdReportForm::addLabel(const QString &caption)
{
    auto *l = new QLabel(caption, this);
    m_bar->addWidget(l);
    return l;
}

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

QLabel *TProdReportForm::addPeriod(const QString &caption)
{
    QLabel *label = addLabel(caption);
    ac_year = addYear("ac_year");
    ac_mnth = addMonth("ac_mnth");
    addLabel(QStringLiteral("~"));
    ac_year2 = addYear("ac_year2");
    ac_mnth2 = addMonth("ac_mnth2");
    return label;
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

void TProdReportForm::addPairFields(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName, int codeWidth)
{
    QLineEdit *c = StaffUi::lineEdit(this, QString::fromLatin1(codeName), 0, 0, false);
    QLineEdit *n = StaffUi::lineEdit(this, QString::fromLatin1(nameName), 0, 0, false);
    c->setFixedWidth(codeWidth);
    m_bar->addWidget(c);
    m_bar->addWidget(n);
    *code = c;
    *name = n;
}

void TProdReportForm::periodBounds(bool months, QString *from, QString *to) const
{
    const QString y1 = ac_year->currentText(), m1 = ac_mnth->currentText();
    const QString y2 = ac_year2->currentText(), m2 = ac_mnth2->currentText();
    *from = months ? y1 + m1 : ProdMeasures::firstDay(y1, m1);
    *to = months ? y2 + m2 : ProdMeasures::lastDay(y2, m2);
}

void TProdReportForm::fillEmptyPeriod(const QString &day)
{
    for (QComboBox *y : {ac_year, ac_year2})
        if (y->currentText().trimmed().isEmpty())
            y->setEditText(day.left(4));
    for (QComboBox *m : {ac_mnth, ac_mnth2})
        if (m->currentText().trimmed().isEmpty())
            m->setEditText(day.mid(5, 2));
}

void TProdReportForm::addClientPair(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName, int slot,
                                    const QString &kind, QWidget *next)
{
    addPairFields(code, name, codeName, nameName, 60);
    QLineEdit *c = *code, *n = *name;
    c->setMaxLength(5);
    n->setReadOnly(true);
    const int pair = int(m_pairs.size());
    m_pairs << TPair{c, n, slot};
    m_pairs.last().next = next;
    Keys::enter(c, [this, c, n, slot, kind, pair] {
        guarded([&] {
            const QString typed = c->text().trimmed();
            if (typed.isEmpty()) {
                n->clear();
                StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), slot, kind);
            } else {
                n->setText(TPublicFUNC::Get_clnm(typed));
            }
            if (!n->text().isEmpty())
                moveAfter(pair, ProBTN);
        });
    });
}

void TProdReportForm::moveAfter(int pair, QWidget *fallback)
{
    QWidget *to = m_pairs.at(pair).next ? m_pairs.at(pair).next : fallback;
    if (to)
        to->setFocus();
    else
        THelp::focusNext(m_pairs.at(pair).name);
}

void TProdReportForm::setNext(QLineEdit *field, QWidget *next)
{
    for (TPair &p : m_pairs)
        if (p.code == field || p.name == field)
            p.next = next;
}

void TProdReportForm::addClientBrand(QLineEdit **clcd, QLineEdit **clnm, QLineEdit **brcd, QLineEdit **brnm)
{
    addLabel(QStringLiteral("광고주"));
    addClientPair(clcd, clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("브랜드"));
    addBrandPair(brcd, brnm, "ac_brcd", "ac_brnm", *clcd, 0);
    setNext(*clcd, *brcd);
}

void TProdReportForm::addBrandPair(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName,
                                   QLineEdit *client, int slot)
{
    addPairFields(code, name, codeName, nameName, 50);
    QLineEdit *c = *code, *n = *name;
    n->setReadOnly(true);
    const int pair = int(m_pairs.size());
    m_pairs << TPair{c, n, slot, QStringLiteral("VBRCD"), QStringLiteral("BRCD"), QStringLiteral("BRNM")};
    Keys::enter(c, [this, c, n, client, slot, pair] {
        guarded([&] {
            const QString clcd = client->text().trimmed();
            if (clcd.isEmpty()) {
                TfrmRs::Warning(QStringLiteral("광고주코드가 있어야 합니다."));
                return;
            }
            const QString typed = c->text().trimmed();
            if (typed.isEmpty()) {
                n->clear();
                StaffUi::openPopup(QStringLiteral("TSRbrcdF"), className(), slot, clcd);
            } else {
                n->setText(TPublicFUNC::Get_brnm(clcd, typed));
            }
            if (!c->text().trimmed().isEmpty())
                moveAfter(pair, nullptr);
        });
    });
}

void TProdReportForm::addItemClassPair(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName,
                                       QComboBox *type, int slot)
{
    addPairFields(code, name, codeName, nameName, 50);
    QLineEdit *c = *code, *n = *name;
    n->setReadOnly(true);
    const int pair = int(m_pairs.size());
    m_pairs << TPair{c, n, slot, QStringLiteral("VJBCD"), QStringLiteral("JBCD"), QStringLiteral("JBNM")};
    Keys::enter(c, [this, c, n, type, slot, pair] {
        guarded([&] {
            const QString letter = type->currentText().trimmed().left(1);
            if (letter.isEmpty()) {
                TfrmRs::Warning(QStringLiteral("JOB No의 구분값이 있어야 합니다."));
                return;
            }
            const QString typed = c->text().trimmed();
            if (typed.isEmpty()) {
                n->clear();
                StaffUi::openPopup(QStringLiteral("TSRjbcdF"), className(), slot, letter);
            } else {
                n->setText(TTraffic::Get_jbnm(typed));
            }
            if (!c->text().trimmed().isEmpty())
                moveAfter(pair, nullptr);
        });
    });
}

void TProdReportForm::addTeamFields(QLineEdit **tmcd, QLineEdit **tmnm, QLineEdit **bncd, bool clearOnEdit, bool ownTeamRule)
{
    m_ownTeamRule = ownTeamRule;
    addPairFields(tmcd, tmnm, "ac_tmcd", "ac_tmnm", 50);
    QLineEdit *b = StaffUi::lineEdit(this, QStringLiteral("ac_bncd"), 0, 0, false);
    b->setFixedWidth(50);
    m_bar->addWidget(b);
    *bncd = b;
    QLineEdit *c = *tmcd, *n = *tmnm;
    m_tmcd = c;
    m_tmnm = n;
    m_bncd = b;
    if (clearOnEdit)
        connect(c, &QLineEdit::textChanged, this, [n, b] {
            n->clear();
            b->clear();
        });
    Keys::enter(c, [this, c, n, b] {
        guarded([&] {
            const QString typed = c->text().trimmed();
            if (typed.isEmpty()) {
                StaffUi::openPopup(QStringLiteral("TSRtmcdF"), className(), 0, b->text().trimmed());
                return;
            }
            TPublicFUNC::Get_tmcd_tmnm(b->text().trimmed(), typed);
            const TPublicVar &v = PublicVar();
            const QString team = v.TeamRet[2], name = v.TeamRet[1], division = v.TeamRet[3];
            c->setText(team);
            n->setText(name);
            b->setText(division);
            if (c->text().isEmpty()) {
                TfrmRs::Info(QStringLiteral("팀코드가 없습니다."));
                return;
            }
            ProBTN->setFocus();
        });
    });
    const bool own = ownTeamRule && Rights::ownTeamFixed();
    const TPublicVar &pv = PublicVar();
    c->setText(own ? pv.SessionTmcd : QString());
    n->setText(own ? pv.SessionTmnm : QString());
    b->setText(own ? pv.SessionBncd : QString());
    for (QLineEdit *e : {c, n, b})
        e->setEnabled(!own);
}

QList<LevelReport::TCondition> TProdReportForm::teamConditions() const
{
    QString bncd, tmcd;
    if (m_ownTeamRule && Rights::ownTeamFixed()) {
        // The user's own team, never what the disabled fields may have been made to show.
        bncd = PublicVar().SessionBncd.trimmed();
        tmcd = PublicVar().SessionTmcd.trimmed();
        if (bncd.isEmpty() || tmcd.isEmpty())
            return {LevelReport::TCondition{QStringLiteral("1 = 0"), {}}};
    } else if (m_tmcd && m_bncd) {
        bncd = m_bncd->text().trimmed();
        tmcd = m_tmcd->text().trimmed();
        if (bncd.isEmpty() || tmcd.isEmpty())
            return {};
    } else {
        return {};
    }
    return {LevelReport::TCondition{QStringLiteral("((ga_aebn = :p_bn%1 AND ga_aetm = :p_tm%1) OR (ga_crbn = :p_bn%1 AND ga_crtm = :p_tm%1) "
                                                   "OR (ga_pdbn = :p_bn%1 AND ga_pdtm = :p_tm%1))"),
                                    {{":p_bn", bncd}, {":p_tm", tmcd}}}};
}

void TProdReportForm::addPersonPair(QLineEdit **name, QLineEdit **sabn, const char *nameName, const char *sabnName, int slot,
                                    QWidget *next)
{
    addPairFields(name, sabn, nameName, sabnName, 80);
    QLineEdit *n = *name, *s = *sabn;
    s->setReadOnly(true);
    const int pair = int(m_pairs.size());
    m_pairs << TPair{s, n, slot, QStringLiteral("VSANM"), QStringLiteral("SABN"), QStringLiteral("SANM")};
    m_pairs.last().next = next;
    Keys::enter(n, [this, n, s, slot, pair] {
        guarded([&] {
            const QString typed = n->text().trimmed();
            if (typed.isEmpty()) {
                s->clear();
                StaffUi::openPopup(QStringLiteral("TSRnameF"), className(), slot);
            } else {
                TPublicFUNC::Get_sanm(typed, className(), slot);
                const TPublicVar &v = PublicVar();
                if (v.SanmCount == 1 && v.EmpRet[1].isEmpty()) {
                    TfrmRs::Info(QStringLiteral("담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!"));
                    return;
                }
                if (v.SanmCount == 1) {
                    n->setText(v.EmpRet[2]);
                    s->setText(v.EmpRet[1]);
                }
            }
            if (!s->text().isEmpty())
                moveAfter(pair, ProBTN);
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

void TProdReportForm::closeResult()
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
    } else if (code == QLatin1String("VTMCD0") && m_tmcd) {
        // The code first: with clearOnEdit its change empties the other two.
        m_tmcd->setText(params.Values(QStringLiteral("TMCD")));
        m_tmnm->setText(params.Values(QStringLiteral("TMNM")));
        m_bncd->setText(params.Values(QStringLiteral("BNCD")));
    } else {
        // A look-up answers while it is open; the pair's own Enter step moves the focus.
        for (const TPair &p : m_pairs)
            if (code == p.message + QString::number(p.slot)) {
                p.code->setText(params.Values(p.codeKey));
                p.name->setText(params.Values(p.nameKey));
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
    TPublicFUNC::Excel_GridDown(View1, excelTitle(), m_desc.excelSum);
}
