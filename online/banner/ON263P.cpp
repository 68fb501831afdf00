/*
 * Lists a project's billing and payment lines, flags ticked ones as requested or cancelled, and
 * prints the request document. Picking a project runs Select_Project, which ends in Search_Line;
 * the query there is made of the project, the mode ticks and, for one search, the keys of ticked
 * rows. m_linesOpen tells whether View1 holds a listed result. A change of the mode ticks closes
 * the list, so processing and printing work from lines that fit the mode shown. BannerRequest does
 * the querying, flagging and document work; this code collects its input and shows its answers.
 */
#include "online/banner/ON263P.h"

#include "core/Db.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/OnlineUi.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON263F);

using namespace OnlineUi;
using BannerRequest::TAction;
using BannerRequest::TMode;

namespace {

// The visible list sets the order on screen, the amounts list picks the fields that get a number
// format and a sum. Captions come from BannerRequest::lineFields(); a field missing there would
// get an empty caption.
QList<TGridColumn> requestColumns()
{
    static const QStringList visible = {"ILNO", "DTNO", "YY",   "MM",   "BUNM", "CGNM", "BRNM", "SJNM", "JHMM", "MSNM",
                                        "CGST", "JIST", "ADMT", "ADVT", "ADTT", "OJMT", "OJVT", "OJTT", "YOUL", "SUMT",
                                        "SUVT", "SUTT", "JIMT", "CGDT", "JIDT", "BKNM", "BKNO", "BKLM"};
    static const QStringList amounts = {"ADMT", "ADVT", "ADTT", "OJMT", "OJVT", "OJTT", "SUMT", "SUVT", "SUTT", "JIMT"};
    QList<TGridColumn> cols{TGridColumn::tick()};
    for (const QString &f : visible) {
        QString caption;
        for (const BannerRequest::TField &x : BannerRequest::lineFields())
            if (x.field == f)
                caption = x.korean;
        if (f == QLatin1String("SJNM"))
            caption = QStringLiteral("내용");
        // Text width follows the length of the field name: "YY" has two letters and gets 44,
        // "ILNO" has four and gets 80.
        TGridColumn c = amounts.contains(f) ? TGridColumn::number(f, caption, "###,###", 80)
                        : f == QLatin1String("YOUL") ? TGridColumn::number(f, caption, "###.##", 44)
                                                     : TGridColumn::text(f, caption, f.size() > 3 ? 80 : 44);
        if (amounts.contains(f))
            c.footer = TGridSummary::Sum;
        if (f == QLatin1String("ILNO"))
            c.footer = TGridSummary::Count;
        cols << c;
    }
    // CGCD is hidden but needed: SelectBtnClick and ExecBtnClick read it together with ILNO and
    // DTNO to build the key of a ticked row.
    for (const char *hidden : {"TKEY", "TMCD", "CLCD", "CGCD", "BRCD", "MSCD"}) {
        TGridColumn c = TGridColumn::text(hidden, hidden, 40);
        c.visible = false;
        cols << c;
    }
    return cols;
}

QCheckBox *on263Box(QWidget *parent, const char *name, const char *caption)
{
    auto *c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setProperty("Tag", 0);
    return c;
}

} // namespace

// The order of the steps matters: widgets and columns first, then signals and saved grid layouts,
// and the first project load last, since that load can run Select_Project, which reads the mode
// ticks and fills View1.
TON263F::TON263F(QWidget *parent) : TBannerProjectScreen(Banner::TProjectListKind::AllCount, parent)
{
    setWindowTitle(QStringLiteral("배너 청구/지급의뢰서(ON263F)"));
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);

    SearchBtn2 = new QPushButton(QStringLiteral("조회"));
    SearchBtn2->setMaximumWidth(80);
    buildProjectSearch(split, QStringLiteral("청구와 지급을 합한 Count"), {SearchBtn2});

    auto *middle = new QGroupBox(split);
    auto *mg = new QGridLayout(middle);
    CB_cg = on263Box(middle, "CB_cg", "청구의뢰");
    CB_jg = on263Box(middle, "CB_jg", "지급의뢰");
    CB_ok = on263Box(middle, "CB_ok", "처리데이터포함");
    SearchBtn = new QPushButton(QStringLiteral("조회"), middle);
    SelectBtn = new QPushButton(QStringLiteral("선택조회"), middle);
    CGOK = on263Box(middle, "CGOK", "청구 OK");
    CGNO = on263Box(middle, "CGNO", "청구취소");
    JIOK = on263Box(middle, "JIOK", "지급 OK");
    JINO = on263Box(middle, "JINO", "지급 취소");
    ExecBtn = new QPushButton(QStringLiteral("처리"), middle);
    ac_crtm = edit(middle, "ac_crtm", 0, 1);
    ac_crnm = edit(middle, "ac_crnm", 0, 1);
    ac_crpo = edit(middle, "ac_crpo", 0, 1);
    ac_crhn = edit(middle, "ac_crhn", 0, 1);
    ac_crma = edit(middle, "ac_crma", 0, 1);
    SelectCharge = new QPushButton(QStringLiteral("거래처"), middle);
    ac_name = edit(middle, "ac_name", 0, 1);
    ac_big1 = edit(middle, "ac_big1", 300, 1);
    ac_big2 = edit(middle, "ac_big2", 0, 1);
    row(mg, 0, QString(), {CB_cg, CB_jg, CB_ok, SearchBtn, SelectBtn}, 0);
    row(mg, 0, QString(), {CGOK, CGNO, JIOK, JINO, ExecBtn}, 2);
    row(mg, 1, "거래처 부서", {ac_crtm}, 0);
    row(mg, 1, "거래처 담당자", {ac_crnm, SelectCharge}, 2);
    row(mg, 2, "거래처 전화", {ac_crpo}, 0);
    row(mg, 2, "거래처 핸드폰", {ac_crhn}, 2);
    row(mg, 3, "거래처 메일", {ac_crma}, 0);
    row(mg, 3, "본사 담당자", {ac_name}, 2);
    row(mg, 4, "비고1", {ac_big1}, 0);
    row(mg, 4, "비고2", {ac_big2}, 2);

    View1 = new TGridView(split);
    View1->setObjectName("View1");
    View1->setColumns(requestColumns());
    split->setStretchFactor(2, 1);

    connect(SearchBtn2, &QPushButton::clicked, this, [this] { Search_Project(); });
    connect(SearchBtn, &QPushButton::clicked, this, &TON263F::SearchBtnClick);
    connect(SelectBtn, &QPushButton::clicked, this, &TON263F::SelectBtnClick);
    connect(ExecBtn, &QPushButton::clicked, this, &TON263F::ExecBtnClick);
    connect(SelectCharge, &QPushButton::clicked, this, &TON263F::SelectChargeClick);
    // The modes exclude each other, and any change of them asks for a new search.
    for (QCheckBox *m : {CB_cg, CB_jg})
        connect(m, &QCheckBox::toggled, this, [this, m](bool on) {
            // Unticking the other box fires its handler with on false, which skips exclusive, so
            // the calls do not loop. Lines close on unticking too, because with neither box ticked
            // the mode is None.
            if (on)
                exclusive(m, {CB_cg, CB_jg});
            closeLines();
        });
    connect(CB_ok, &QCheckBox::toggled, this, [this] { closeLines(); });
    for (QCheckBox *a : {CGOK, CGNO, JIOK, JINO})
        connect(a, &QCheckBox::toggled, this, [this, a](bool on) {
            if (on)
                exclusive(a, {CGOK, CGNO, JIOK, JINO});
        });
    onEnter(ac_pryy, [this] { Search_Project(); });
    onEnter(ac_prmm, [this] { Search_Project(); });
    onEnter(ac_clcd, [this] {
        if (clientEnter(this, ac_clcd, ac_clnm, 0, QStringLiteral("A")))
            ac_pryy->setFocus();
    });
    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});

    // Opened from the billing or settlement screen: the project they left in the result slots.
    const TPublicVar &v = PublicVar();
    const QString login = v.SessionLoginDate;
    // Empty slots fall back to the login date, cut by position: 2024-03-15 gives 2024 from the
    // first four characters and 03 from the two at index 5.
    ac_pryy->setCurrentText(v.CodeRet[1].isEmpty() ? login.left(4) : v.CodeRet[1]);
    ac_prmm->setCurrentText(v.CodeRet[2].isEmpty() ? login.mid(5, 2) : v.CodeRet[2]);
    ac_prno->setText(v.CodeRet[3]);
    try {
        projects().load({ac_pryy->currentText().trimmed(), ac_prmm->currentText().trimmed(), ac_clcd->text().trimmed(), {}, {}, {}, {}});
        if (projects().select(Banner::shownPrno(typedProjectNo())))
            Select_Project(View2->focusedRecord());
    } catch (const TDbError &) {
        // An opening that cannot list leaves the screen empty; the user searches again.
    }
    ac_clcd->setFocus();
}

// The grids are child widgets, which Qt deletes after this body has run, so their layouts can
// still be read here.
TON263F::~TON263F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

void TON263F::exclusive(QCheckBox *ticked, const QList<QCheckBox *> &group)
{
    for (QCheckBox *c : group)
        if (c != ticked)
            c->setChecked(false);
}

// Grid and flag go together: printing, export and processing go by the flag, so a cleared grid
// must not count as a listed one.
void TON263F::closeLines()
{
    View1->clear();
    m_linesOpen = false;
}

TMode TON263F::mode() const
{
    return CB_cg->isChecked() ? TMode::Billing : CB_jg->isChecked() ? TMode::Payment : TMode::None;
}

// exclusive leaves at most one box of the group ticked, so the order of these tests does not
// decide between two actions.
TAction TON263F::action() const
{
    return CGOK->isChecked()   ? TAction::BillingOk
           : CGNO->isChecked() ? TAction::BillingCancel
           : JIOK->isChecked() ? TAction::PaymentOk
           : JINO->isChecked() ? TAction::PaymentCancel
                               : TAction::None;
}

// The project is taken first, since Search_Line asks projectNo() for it. Old keys and m_select are
// dropped before the search, or the new project would be queried with the former one's selection.
void TON263F::Select_Project(int record)
{
    takeProject(record);
    TPublicFUNC::FormClear(className(), 0);
    m_billingKeys.clear();
    m_purchaseKeys.clear();
    m_select = false;
    Search_Line();
}

void TON263F::projectDropped()
{
    // The action ticks and the document's fields stay: they belong to no project.
    closeLines();
    m_billingKeys.clear();
    m_purchaseKeys.clear();
    m_select = false;
}

// Hands m_linesOpen to list, the one place here through which the flag can become true. With no
// project chosen, it clears the lines and selection instead of querying.
void TON263F::Search_Line()
{
    if (!projectChosen())
        return projectDropped();
    BannerRequest::TLineQuery q;
    q.prno = projectNo();
    q.mode = mode();
    q.includeDone = CB_ok->isChecked();
    q.select = m_select;
    q.billingKeys = m_billingKeys;
    q.purchaseKeys = m_purchaseKeys;
    list(View1, [&] { return BannerRequest::lines(q); }, &m_linesOpen);
}

void TON263F::SearchBtnClick()
{
    chooseTypedProject();
    m_select = false;
    Search_Line();
}

// Narrows the list to the ticked rows. Their keys are read before Search_Line replaces the grid
// content, and selectKeys sorts them into billing and purchase keys for the query.
void TON263F::SelectBtnClick()
{
    const QList<int> ticked = View1->tickedRecords();
    if (ticked.isEmpty()) {
        TfrmRs::Info(QStringLiteral("선택 할 Data를 Check 해 주세요"));
        return;
    }
    QList<BannerRequest::TLineKey> keys;
    for (int rec : ticked)
        keys.push_back({View1->value(rec, "ILNO").toString(), View1->value(rec, "DTNO").toString(), View1->value(rec, "CGCD").toString()});
    BannerRequest::selectKeys(keys, &m_billingKeys, &m_purchaseKeys);
    m_select = true;
    Search_Line();
    // The selection holds for one search. Without this reset the reload after ExecBtnClick would
    // still be limited to these rows.
    m_select = false;
    m_billingKeys.clear();
    m_purchaseKeys.clear();
}

// Leaves the checks to process: with no ticks it gets an empty key list, and with no action box
// ticked it gets None.
void TON263F::ExecBtnClick()
{
    QList<BannerRequest::TLineKey> keys;
    for (int rec : View1->tickedRecords())
        keys.push_back({View1->value(rec, "ILNO").toString(), View1->value(rec, "DTNO").toString(), View1->value(rec, "CGCD").toString()});
    Banner::TResult r;
    const bool ran = read([&] { r = BannerRequest::process(projectNo(), action(), m_linesOpen, keys, ask); });
    if (!ran)
        return;
    showRefusal(this, r);
    // A failed run reloads as well, so the grid shows what is stored now. Other outcomes keep the
    // present list.
    if (r.outcome == Banner::TOutcome::Done || r.outcome == Banner::TOutcome::Failed)
        Search_Line();
}

void TON263F::SelectChargeClick()
{
    TPublicFUNC::Get_Charge(QString(), QString(), QString());
    const TPublicVar &v = PublicVar();
    ac_crtm->setText(v.TeamRet[1]);
    ac_crnm->setText(v.TeamRet[2]);
    ac_crpo->setText(v.TeamRet[3]);
    ac_crhn->setText(v.TeamRet[4]);
    ac_crma->setText(v.TeamRet[6]);
    ac_name->setFocus();
}

// Names and fields are filled in one loop, so the two lists match by position. The mode is read
// from the ticks at print time, which fits the rows because a change of tick closes the list.
bool TON263F::prepareDocument(TReport &rep, QString *error)
{
    // What the grid shows is what is printed: its rows in view order, under the Korean names.
    QStringList names, fields;
    for (const BannerRequest::TField &f : BannerRequest::lineFields()) {
        names << f.korean;
        fields << f.field;
    }
    TReportDataSet rows = TReportDataSet::fromGrid(*View1, fields, names);
    BannerRequest::TDocumentInfo info;
    info.contactName = ac_crnm->text();
    info.contactTeam = ac_crtm->text();
    info.contactPhone = ac_crpo->text();
    info.contactMail = ac_crma->text();
    info.ownPerson = ac_name->text();
    info.remark1 = ac_big1->text();
    info.remark2 = ac_big2->text();
    return BannerRequest::prepareDocument(rep, mode(), projectNo(), info, std::move(rows), error);
}

void TON263F::Print_Data()
{
    if (mode() == TMode::None) {
        TfrmRs::Info(QStringLiteral("청구의뢰 or 지급의뢰중에 한개는 Check하셔야 합니다.\r\nCheck 후 다시 [조회] 버튼을 눌러 주세요."));
        return;
    }
    if (!m_linesOpen) {
        TfrmRs::Info(QStringLiteral("관련 데이터를 먼저 조회 해 주세요."));
        return;
    }
    TReport rep;
    QString error;
    bool ok = false;
    // Grid updates are held while its rows are read and released whether or not the document could
    // be prepared.
    View1->beginUpdate();
    read([&] { ok = prepareDocument(rep, &error); });
    View1->endUpdate();
    if (View1->recordCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
    // ok is also false when read ends before prepareDocument has answered; error is then still
    // empty and no message is shown from here.
    if (!ok) {
        if (!error.isEmpty())
            TfrmRs::Info(QStringLiteral("출력 양식을 읽을 수 없습니다.\r\n") + error);
        return;
    }
    rep.showPreview(this);
}

void TON263F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 1, 0, 1, 1);
    } else if (code == QLatin1String("CANCEL")) {
        projects().close();
        closeLines();
        ac_pryy->setCurrentText(QString());
        ac_prmm->setCurrentText(QString());
        ac_prno->clear();
        TPublicFUNC::FormClear(className(), 0);
        ac_pryy->setFocus();
    } else if (code == QLatin1String("PRINT")) {
        Print_Data();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_linesOpen)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("배너 매출/청구 출력조회현황"), QString());
        else
            TfrmRs::Info(Banner::msgNotListed());
    } else if (code == QLatin1String("VCLCD0")) {
        // The digit in the message code is the slot number given to clientEnter for ac_clcd, so
        // the two must change together.
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    }
}
