/*
 * Builds the statement, the screen and the printout shared by the media report screens. unionSql()
 * writes one SELECT per media kind in the filter and joins them. The form reads its boxes into a
 * TFilter in readFilter(), gets a table from rows(), shows it in View1 and keeps it for printing.
 * ReceiveMsg() brings in toolbar commands and the codes picked in look-up windows. A screen's own
 * constructor has to call finishSetup() once its extra views are added, since the grid layouts are
 * loaded there. m_open turns true only after a search has run through, and PrintReport() depends
 * on it.
 */
#include "media/reports/MediaReportForm.h"
#include "core/PublicFuncMoney.h"

#include "core/ComBoX.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "core/report/TypedPeriod.h"
#include "master/ClientUi.h"
#include "master/lookups/SRbncdP.h"
#include "master/lookups/SRbrcdP.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRmecdP.h"
#include "master/lookups/SRtmcdP.h"
#include "master/StaffUi.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"
#include "media/YearMonthBoxes.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace MediaReport {

namespace {

const QString kMediaReportFailed = QStringLiteral("처리실패.\r\r");

// A search or printout's database error becomes the system's message; the screen goes on.
void mediaReportGuarded(const std::function<void()> &fn)
{
    // Only the two error types below become messages; anything else, a std::logic_error for
    // instance, passes on to the caller.
    try {
        fn();
    } catch (const TDbError &e) {
        TfrmRs::Error(kMediaReportFailed + e.message);
    } catch (const TMoneyRangeError &e) {
        // An amount or a total the arithmetic cannot hold fails like a read that stopped.
        TfrmRs::Error(kMediaReportFailed + QString::fromUtf8(e.what()));
    }
}

// The member of one medium: its roles, the period and the typed codes, all bound.
QString member(const MediaRecord::TMediaTable &t, const TFilter &f, const QStringList &roles, TBinds *binds,
               const TMemberRule &rule)
{
    const bool aor = t.kind == MediaRecord::TMediaKind::Aor;
    // The kind's number goes out as one character, so rows of the joined members can still be told
    // apart.
    QStringList cols{QStringLiteral("CAST('%1' AS VARCHAR(1)) AS MEKB").arg(t.kindIndex())};
    for (const QString &r : roles) {
        // An empty answer from the rule falls back to the table's own column. The alias is the
        // role in capitals, so each member delivers the same columns in the same order, as union
        // all requires.
        const QString own = rule.role ? rule.role(t, r) : QString();
        cols << (own.isEmpty() ? t.role(r) : own) + QStringLiteral(" AS ") + r.toUpper();
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= :p_from AND %3 <= :p_to")
                      .arg(cols.join(QStringLiteral(", ")), t.table, t.role(QStringLiteral("yymm")));
    if (rule.condition) {
        const QString cond = rule.condition(t);
        // The parentheses keep an OR inside the rule's condition from loosening the period and
        // code tests.
        if (!cond.isEmpty())
            sql += QStringLiteral(" AND (") + cond + QLatin1Char(')');
    }
    if (!aor) {
        TBinds target;
        const QString cond = MediaChoice::targetCondition(f.target, t.role(QStringLiteral("exec")), target);
        if (!cond.isEmpty())
            sql += QStringLiteral(" AND ") + cond;
        // Several members can bring the same target parameters; each name is bound once for the
        // whole statement.
        for (const auto &b : target)
            if (std::none_of(binds->begin(), binds->end(), [&](const auto &have) { return have.first == b.first; }))
                binds->push_back(b);
    }
    // Only writes the test. The value is bound once in unionSql(), because the same mark stands in
    // several members. An empty code leaves the column unfiltered.
    auto code = [&](const QString &value, const char *role, const char *mark) {
        if (value.isEmpty())
            return;
        sql += QStringLiteral(" AND %1 = %2").arg(t.role(QLatin1String(role)), QLatin1String(mark));
    };
    code(f.clcd, "clcd", ":p_clcd");
    code(f.brcd, "brcd", ":p_brcd");
    code(f.mscd, "mscd", ":p_mscd");
    // An Aor member is not narrowed by the medium code, nor by the target above, so its rows stay
    // in when either is given.
    if (!aor)
        code(f.mecd, "mecd", ":p_mecd");
    code(f.bncd, "bncd", ":p_bncd");
    code(f.tmcd, "tmcd", ":p_tmcd");
    return sql;
}

} // namespace

// Passed to unionSql(), this list sets the order of the columns after MEKB; "yymm" comes out as
// YYMM.
const QStringList &commonRoles()
{
    static const QStringList r = {"yymm", "mscd", "mecd", "clcd", "brcd", "cgcd", "sjnm", "amnt", "amvt",
                                  "susu", "suvt", "exec", "invo", "bncd", "tmcd", "sabn"};
    return r;
}

QString unionSql(const TFilter &f, const QStringList &roles, TBinds *binds) { return unionSql(f, roles, binds, TMemberRule{}); }

QString unionSql(const TFilter &f, const QStringList &roles, TBinds *binds, const TRoleOf &roleOf)
{
    // Only the role part is set, so the rule's condition keeps its default.
    TMemberRule rule;
    rule.role = roleOf;
    return unionSql(f, roles, binds, rule);
}

// Adds to binds without clearing it. When no kind takes part, the text returned is empty although
// the period is already bound, so a caller needs at least one kind first; readFilter() refuses a
// filter without one.
QString unionSql(const TFilter &f, const QStringList &roles, TBinds *binds, const TMemberRule &rule)
{
    binds->push_back({":p_from", f.from});
    binds->push_back({":p_to", f.to});
    const std::pair<const QString *, const char *> codes[] = {{&f.clcd, ":p_clcd"}, {&f.brcd, ":p_brcd"},
                                                              {&f.mscd, ":p_mscd"}, {&f.mecd, ":p_mecd"},
                                                              {&f.bncd, ":p_bncd"}, {&f.tmcd, ":p_tmcd"}};
    // Each member is written in the order of the kind list; every member after the first
    // is preceded by "union all".
    QStringList members;
    bool mecdUsed = false;
    for (MediaRecord::TMediaKind kind : MediaRecord::allKinds()) {
        const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(kind);
        if (!MediaChoice::takesPart(f.kinds, t.kindIndex()))
            continue;
        members << member(t, f, roles, binds, rule);
        mecdUsed = mecdUsed || kind != MediaRecord::TMediaKind::Aor;
    }
    // A value is bound only if its mark occurs in the text. With Aor as the sole kind and a medium
    // code typed, :p_mecd appears nowhere, mecdUsed stays false and the code is left out.
    for (const auto &[value, mark] : codes)
        if (!value->isEmpty() && (QLatin1String(mark) != QLatin1String(":p_mecd") || mecdUsed))
            binds->push_back({QLatin1String(mark), *value});
    return members.join(QStringLiteral(" union all "));
}

TMemoView *printMemo(TReportBand *band, const QString &name, double left, double top, double width, double height,
                     const QString &text, Qt::Alignment align, double size, bool bold)
{
    TMemoView *m = band->addMemo(name, left, top, width, height, text);
    m->vAlign = Qt::AlignVCenter;
    m->hAlign = align;
    m->wordWrap = false;
    m->fontSize = size;
    m->bold = bold;
    // Square brackets mark an expression, so evaluation stays off for a text without '['.
    m->allowExpressions = text.contains(QLatin1Char('['));
    return m;
}

} // namespace MediaReport

using namespace MediaReport;

// Creates the filter boxes, the grid and the Enter chain from desc, but leaves the grid layouts to
// finishSetup(). The boxes for advertiser, brand, media company and medium are made on each
// screen, hidden or not, so readCodes() can read them untested; ac_dskb, ac_bncd and ac_tmcd are
// made only where desc asks for them and need a test before use.
TMediaReportForm::TMediaReportForm(const TDesc &desc, QWidget *parent) : TMsgForm(parent), m_desc(desc)
{
    setWindowTitle(desc.caption);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *box = new QGroupBox(QStringLiteral("조회조건"), this);
    auto *g = new QGridLayout(box);
    g->setVerticalSpacing(2);
    m_filterGrid = g;
    // A length of 0 makes a read-only box for the name beside a code; a positive length makes a
    // narrow box to type in.
    auto edit = [box](const char *name, int maxLen) {
        QLineEdit *e = StaffUi::lineEdit(box, QString::fromLatin1(name), maxLen, 0, false);
        if (maxLen > 0)
            e->setMaximumWidth(70);
        else
            e->setReadOnly(true);
        return e;
    };
    auto row = [&](int r, const QString &caption, const QList<QWidget *> &ws) {
        g->addWidget(new QLabel(caption, box), r, 0);
        auto *h = new QHBoxLayout;
        for (QWidget *w : ws)
            h->addWidget(w);
        h->addStretch();
        g->addLayout(h, r, 1);
    };

    ac_mekb = new TCheckComboBox(box);
    ac_mekb->setObjectName(QStringLiteral("ac_mekb"));
    ac_mekb->setMinimumWidth(160);
    TMedia::Set_mekb_value(ac_mekb);
    m_from = new TYearMonthBoxes(box, QStringLiteral("ac_year"), QStringLiteral("ac_mnth"));
    m_to = new TYearMonthBoxes(box, QStringLiteral("ac_year2"), QStringLiteral("ac_mnth2"));
    ac_year = m_from->year;
    ac_mnth = m_from->month;
    ac_year2 = m_to->year;
    ac_mnth2 = m_to->month;
    m_from->next = ac_year2;
    QList<QWidget *> periodRow{ac_year, ac_mnth, new QLabel(QStringLiteral("~"), box), ac_year2, ac_mnth2};
    if (desc.preset) {
        // A preset writes its first and last month into the four period boxes.
        S_select = ClientUi::combo(box, QStringLiteral("S_select"), {});
        TMedia::Set_FromToDT_Value(S_select);
        periodRow.prepend(S_select);
        Keys::list(S_select);
        Keys::enter(S_select, ac_year);
        // activated fires on the user's own choice, not when code changes the index. The index is
        // passed on as the preset's number, so the order of the items matters. The boxes can still
        // be edited afterwards, because readPeriod() reads them and not the preset.
        connect(S_select, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            TPublicFUNC::Get_FromToDate(QString::number(index));
            const TPublicVar &v = PublicVar();
            // The month follows one separator: a PeriodFrom of "2024-03-01" gives "2024" and "03".
            ac_year->setEditText(v.PeriodFrom.left(4));
            ac_mnth->setEditText(v.PeriodFrom.mid(5, 2));
            ac_year2->setEditText(v.PeriodTo.left(4));
            ac_mnth2->setEditText(v.PeriodTo.mid(5, 2));
        });
    }
    if (desc.target) {
        ac_dskb = ClientUi::combo(box, QStringLiteral("ac_dskb"), {});
        MediaChoice::addTargetItems(ac_dskb);
        periodRow << new QLabel(QStringLiteral("대상"), box) << ac_dskb;
    }
    ac_clcd = edit("ac_clcd", 5);
    ac_clnm = edit("ac_clnm", 0);
    ac_brcd = edit("ac_brcd", 3);
    ac_brnm = edit("ac_brnm", 0);
    ac_mscd = edit("ac_mscd", 5);
    ac_msnm = edit("ac_msnm", 0);
    ac_mecd = edit("ac_mecd", 6);
    ac_menm = edit("ac_menm", 0);
    ProBTN = new QPushButton(QStringLiteral("조회"), box);
    ProBTN->setObjectName(QStringLiteral("ProBTN"));

    int r = 0;
    if (desc.kindList) {
        row(r++, QStringLiteral("구분"), {ac_mekb});
    } else {
        // Out of sight and out of the way of a screen's own "ac_mekb"; the first row is left
        // for that screen's kind choice.
        ac_mekb->setVisible(false);
        ac_mekb->setObjectName(QStringLiteral("ac_mekbList"));
        ++r;
    }
    // The search button closes the last row of filters the screen shows.
    if (!desc.advertiser && !desc.mediaCodes)
        periodRow << ProBTN;
    row(r++, QStringLiteral("기간"), periodRow);
    if (desc.divisionTeam) {
        ac_bncd = edit("ac_bncd", 5);
        ac_bnnm = edit("ac_bnnm", 0);
        ac_tmcd = edit("ac_tmcd", 5);
        ac_tmnm = edit("ac_tmnm", 0);
        row(r++, QStringLiteral("본부명"), {ac_bncd, ac_bnnm, new QLabel(QStringLiteral("부서명"), box), ac_tmcd, ac_tmnm});
    }
    if (desc.mediaCodes) {
        row(r++, QStringLiteral("광고주명"), {ac_clcd, ac_clnm, new QLabel(QStringLiteral("브랜드명"), box), ac_brcd, ac_brnm});
        row(r++, QStringLiteral("매체사"), {ac_mscd, ac_msnm, new QLabel(QStringLiteral("매체명"), box), ac_mecd, ac_menm, ProBTN});
    } else {
        // Boxes placed in no row are still children of the group box and would show in its corner,
        // so they are hidden. focusFrom() also goes by this to skip them.
        for (QWidget *w : std::initializer_list<QWidget *>{ac_brcd, ac_brnm, ac_mscd, ac_msnm, ac_mecd, ac_menm})
            w->hide();
        if (desc.advertiser)
            row(r++, QStringLiteral("광고주명"), {ac_clcd, ac_clnm, ProBTN});
    }
    if (!desc.advertiser)
        for (QWidget *w : std::initializer_list<QWidget *>{ac_clcd, ac_clnm})
            w->hide();
    auto *top = new QHBoxLayout;
    top->addWidget(box);
    top->addStretch();
    outer->addLayout(top);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns(LevelReport::gridColumns(desc.layout));
    View1->setTitle(desc.title);
    outer->addWidget(View1, 1);
    // finishSetup(), the search and the destructor work through this list; addView() extends it.
    m_views = {View1};

    // The Enter chain: the kind list and the period move on, the last month to "대상" (or
    // the first code), the code fields look up their names and move as each one says.
    QWidget *afterPeriod = ac_dskb ? static_cast<QWidget *>(ac_dskb)
                           : ac_bncd       ? ac_bncd
                           : desc.advertiser ? static_cast<QWidget *>(ac_clcd)
                                           : ProBTN;
    m_to->next = afterPeriod;
    if (ac_dskb) {
        Keys::list(ac_dskb);
        Keys::enter(ac_dskb, ac_bncd ? ac_bncd : ac_clcd);
    }
    // The division and team boxes are null on screens without them. code is captured by value
    // because the handler outlives the loop.
    for (QLineEdit *code : {ac_clcd, ac_brcd, ac_mscd, ac_mecd, ac_bncd, ac_tmcd})
        if (code)
            Keys::enter(code, [this, code] { mediaReportGuarded([&] { codeEnter(code); }); });
    Keys::endsOn(ProBTN, ProBTN);
    connect(ProBTN, &QPushButton::clicked, this, [this] { mediaReportGuarded([this] { ProBTNClick(); }); });
}

TMediaReportForm::~TMediaReportForm()
{
    // finishSetup() sets this flag after loading the layouts; without the test, a screen that
    // never got that far would save layouts it had not loaded.
    if (m_layoutOwned)
        TPublicFUNC::SaveGridLayouts(this, m_views, m_desc.layoutStamp);
}

QAction *TMediaReportForm::mainButtonsAction()
{
    // The toolbar's buttons may have been taken by another screen's message meanwhile; the
    // item asks this screen for them again, as a tab change does.
    auto *item = new QAction(QStringLiteral("메인버튼활성화"), this);
    item->setObjectName(QStringLiteral("Pop_7"));
    connect(item, &QAction::triggered, this, [this] {
        // Sends this screen the BTNREFRESH message that ReceiveMsg() answers by showing the
        // buttons. The parameters are emptied first so that none from an earlier message go along.
        Params.Clear();
        Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNREFRESH"));
        SendMsgTo(className());
    });
    return item;
}

void TMediaReportForm::finishSetup()
{
    // Called from the screen's own constructor, so the layout file carries its class name.
    TPublicFUNC::LoadGridLayouts(this, m_views, m_desc.layoutStamp);
    TPublicFUNC::AddGridInitMenu(this, m_views, m_desc.layoutStamp);
    if (m_desc.mainButtonsItem) {
        QAction *item = mainButtonsAction();
        // One action serves all the views present now; a view added later would miss it.
        for (TGridView *v : m_views)
            v->tableView()->addAction(item);
    }
    m_layoutOwned = true;
    // firstFocus is an object name; one that matches no widget leaves the focus alone.
    if (QWidget *w = findChild<QWidget *>(m_desc.firstFocus))
        Keys::firstFocus(this, w);
}

void TMediaReportForm::focusFrom(QWidget *w)
{
    // A screen that hides some code boxes moves on to the next one it shows.
    const QList<QWidget *> order{ac_bncd, ac_tmcd, ac_clcd, ac_brcd, ac_mscd, ac_mecd, ProBTN};
    // The search starts with w itself. After an advertiser code on a screen without brand and
    // media boxes, ac_brcd, ac_mscd and ac_mecd are hidden and the focus lands on ProBTN. A widget
    // outside the list does nothing. isHidden() is true for a box hidden on purpose, but not for
    // one that merely waits for its window to be shown.
    for (qsizetype i = order.indexOf(w); i >= 0 && i < order.size(); ++i)
        if (order[i] && !order[i]->isHidden()) {
            order[i]->setFocus();
            return;
        }
}

// Enter in an empty box opens a look-up window, whose choice arrives through ReceiveMsg(); a typed
// code has its name fetched into the box beside it. Advertiser, brand, media company and medium
// move the focus on only when the name box holds something, so an empty name keeps the cursor
// where it is.
void TMediaReportForm::codeEnter(QLineEdit *code)
{
    const QString typed = code->text().trimmed();
    TLoad &load = TLoad::GetObj();
    if (code == ac_clcd || code == ac_mscd) {
        const bool advertiser = code == ac_clcd;
        QLineEdit *name = advertiser ? ac_clnm : ac_msnm;
        // The number passed, 0 for the advertiser and 1 for the media company, matches the last
        // digit of the VCLCD0 and VCLCD1 messages that ReceiveMsg() takes for these boxes.
        if (typed.isEmpty())
            load.MDForm(formClassOf<TSRclcdF>(), className(), advertiser ? 0 : 1,
                        advertiser ? QStringLiteral("A") : QStringLiteral("B"));
        else
            name->setText(TPublicFUNC::Get_clnm(typed));
        if (!name->text().isEmpty())
            focusFrom(advertiser ? ac_brcd : ac_mecd);
    } else if (code == ac_brcd) {
        // A brand is looked up together with its advertiser, so that code has to be there first,
        // even for opening the look-up window.
        const QString clcd = ac_clcd->text().trimmed();
        if (clcd.isEmpty()) {
            TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
            return;
        }
        if (typed.isEmpty())
            load.MDForm(formClassOf<TSRbrcdF>(), className(), 0, clcd, typed);
        else
            ac_brnm->setText(TPublicFUNC::Get_brnm(clcd, typed));
        if (!ac_brnm->text().isEmpty())
            focusFrom(ac_mscd);
    } else if (code == ac_mecd) {
        if (typed.isEmpty())
            load.MDForm(formClassOf<TSRmecdF>(), className(), 0, QStringLiteral("1"));
        else
            ac_menm->setText(TMedia::Get_menm(typed));
        if (!ac_menm->text().isEmpty())
            focusFrom(ProBTN);
    } else if (code == ac_bncd) {
        if (typed.isEmpty()) {
            load.MDForm(formClassOf<TSRbncdF>(), className(), 0);
        } else {
            // The answer comes back in the shared PublicVar(): DivRet[1] is shown as the name and
            // DivRet[2] replaces the typed code. Both have to be read before another look-up
            // overwrites them.
            TPublicFUNC::Get_bncd_bnnm(typed);
            ac_bnnm->setText(PublicVar().DivRet[1]);
            if (ac_bnnm->text().isEmpty()) {
                TfrmRs::Info(QStringLiteral("본부코드가 없습니다."));
                return;
            }
            ac_bncd->setText(PublicVar().DivRet[2]);
        }
        // Unlike the advertiser and brand boxes, this one moves on even when the look-up window
        // was opened, without testing the name.
        focusFrom(ac_tmcd);
    } else if (code == ac_tmcd) {
        if (typed.isEmpty()) {
            load.MDForm(formClassOf<TSRtmcdF>(), className(), 0, ac_bncd->text().trimmed());
        } else {
            // The team is looked up within the typed division; TeamRet is read the way DivRet is
            // above.
            TPublicFUNC::Get_tmcd_tmnm(ac_bncd->text().trimmed(), typed);
            ac_tmnm->setText(PublicVar().TeamRet[1]);
            if (ac_tmnm->text().isEmpty()) {
                TfrmRs::Info(QStringLiteral("팀코드가 없습니다."));
                return;
            }
            ac_tmcd->setText(PublicVar().TeamRet[2]);
        }
        // On a screen that hides the advertiser box, focusFrom() passes on to the next one shown.
        focusFrom(ac_clcd);
    }
}

// Fills f step by step and stops at the first refusal, so on false f may be half filled and must
// not be used. checkFilter() comes last, when everything else has been read, and may still change
// the filter, as it takes it by plain reference.
bool TMediaReportForm::readFilter(TFilter *f)
{
    f->kinds = MediaChoice::ticked(ac_mekb);
    if (!m_desc.kindList) {
        // Without the list every kind takes part.
        f->kinds = QStringList(MediaChoice::kindNames().size(), QString());
        // Only position 0 is filled; the list keeps one position per kind name.
        f->kinds[0] = MediaChoice::kindNames().at(0);
    }
    // 100 is the answer when no kind is ticked.
    if (MediaChoice::lowestKind(f->kinds) == 100) {
        TfrmRs::Info(QStringLiteral("매체구분을 선택 Check 해 주세요"));
        return false;
    }
    if (!readPeriod(f))
        return false;
    if (ac_dskb) {
        f->target = TComBoX::ImgComboxGetValue(ac_dskb);
        if (f->target.isEmpty()) {
            TfrmRs::Info(QStringLiteral("대상이 없습니다. "));
            ac_dskb->setFocus();
            return false;
        }
    }
    readCodes(f);
    // Other screens let a brand code through without its advertiser, and the statement then tests
    // the brand alone.
    if (m_desc.brandNeedsAdvertiser && f->clcd.isEmpty() && !f->brcd.isEmpty()) {
        TfrmRs::Info(QStringLiteral("브랜드코드가 있으면 광고주 코드도 있어야 합니다"));
        return false;
    }
    return checkFilter(*f);
}

bool TMediaReportForm::readPeriod(TFilter *f)
{
    // An empty end takes the login date's month, and shows it; anything else is read as a
    // month ("3" is March) or refused.
    const QString login = PublicVar().SessionLoginDate;
    std::optional<TypedPeriod::TMonth> ends[2];
    TYearMonthBoxes *boxes[2] = {m_from, m_to};
    for (int i = 0; i < 2; ++i) {
        TYearMonthBoxes *end = boxes[i];
        // One empty part replaces both: a typed year 2023 without a month becomes the login date's
        // year and month. A login date of "2024-03-15" gives "2024" and "03".
        if (end->year->currentText().trimmed().isEmpty() || end->month->currentText().trimmed().isEmpty()) {
            end->year->setEditText(login.left(4));
            end->month->setEditText(login.mid(5, 2));
        }
        ends[i] = TypedPeriod::read(end->year->currentText(), end->month->currentText());
        if (!ends[i]) {
            TfrmRs::Info(TypedPeriod::refusal());
            end->year->setFocus();
            return false;
        }
    }
    // Written only when both ends are valid, so a refused period leaves the one in f untouched.
    f->from = TypedPeriod::key(*ends[0]);
    f->to = TypedPeriod::key(*ends[1]);
    return true;
}

void TMediaReportForm::readCodes(TFilter *f)
{
    f->clcd = ac_clcd->text().trimmed();
    f->brcd = ac_brcd->text().trimmed();
    f->mscd = ac_mscd->text().trimmed();
    f->mecd = ac_mecd->text().trimmed();
    // Without these boxes bncd and tmcd are left as they were; in a fresh TFilter that is empty,
    // and unionSql() adds no test for them.
    if (ac_bncd) {
        f->bncd = ac_bncd->text().trimmed();
        f->tmcd = ac_tmcd->text().trimmed();
    }
}

// Accepts whatever readFilter() has let through so far.
bool TMediaReportForm::checkFilter(TFilter &) { return true; }

// Makes the error handling of the search and print commands available beyond this file's own
// functions.
void TMediaReportForm::guarded(const std::function<void()> &fn) { mediaReportGuarded(fn); }

void TMediaReportForm::showRows(const LevelReport::TTable &table) { LevelReport::showInGrid(View1, table, m_desc.layout); }

LevelReport::TTable TMediaReportForm::printTable() const { return m_table; }

QString TMediaReportForm::searchedSpan() const
{
    // Uses the filter of the last completed search, not the boxes, which may have been edited
    // since. If either key cannot be read, the span is empty.
    const auto from = TypedPeriod::readKey(m_searched.from), to = TypedPeriod::readKey(m_searched.to);
    if (!from || !to)
        return {};
    return TypedPeriod::dotted(*from) + QLatin1Char('~') + TypedPeriod::dotted(*to);
}

// After this PrintReport() answers with noSearchMessage, until a new search sets m_open again.
void TMediaReportForm::closeQuery()
{
    m_open = false;
    m_table = LevelReport::TTable();
    View1->clear();
}

// row has to be free in the grid; filterRows() gives the first one after those in use. The widgets
// become children of the group box, which owns them from then on.
void TMediaReportForm::addFilterRow(int row, const QString &caption, const QList<QWidget *> &widgets)
{
    QWidget *box = m_filterGrid->parentWidget();
    m_filterGrid->addWidget(new QLabel(caption, box), row, 0);
    auto *h = new QHBoxLayout;
    for (QWidget *w : widgets) {
        w->setParent(box);
        h->addWidget(w);
    }
    h->addStretch();
    m_filterGrid->addLayout(h, row, 1);
}

// On a screen with only the kind list and the period, rows 0 and 1 are used and this returns 2.
int TMediaReportForm::filterRows() const { return m_filterGrid->rowCount(); }

// Call this before finishSetup(), so that the view's layout is loaded and it gets the toolbar
// item. The stretch of 1 is the same as View1's, so the two share the spare height.
void TMediaReportForm::addView(TGridView *view)
{
    layout()->addWidget(view);
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->setStretchFactor(view, 1);
    m_views << view;
}

void TMediaReportForm::ProBTNClick()
{
    // The rows and the header of the last search go first: a refused or failed search
    // leaves nothing to print or export.
    m_open = false;
    m_table = LevelReport::TTable();
    m_searched = TFilter();
    m_period.clear();
    View1->clear();
    for (TGridView *v : m_views)
        v->clear();
    TFilter f;
    if (!readFilter(&f))
        return;
    // An error thrown by rows() or showRows() leaves this function before m_open is set, so a
    // failed search stays closed to printing.
    m_table = rows(f);
    showRows(m_table);
    m_open = true;
    m_searched = f;
    // searchedSpan() reads m_searched, so that has to be set first. PrintReport() puts this text
    // under the title.
    m_period = QStringLiteral("(%1)").arg(searchedSpan());
    const int level = m_table.field(m_desc.layout.levelAlias);
    // Read in place: the table's cells stay as the grid shows them.
    bool any = false;
    // Totals alone do not count as a result: with a level column, at least one row must carry the
    // detail code; without one any row will do.
    for (int r = 0; r < m_table.rowCount() && !any; ++r)
        any = level < 0 || m_table.value(r, level).toString() == m_desc.layout.detailCode;
    if (!any && m_desc.emptyNotice)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

bool TMediaReportForm::allowed(int flag) const
{
    // A print or Excel message counts only where its button is offered to this user.
    if (flag == 4 && m_desc.excelOnly)
        return false;
    // One flag per toolbar button, all offered at first and then cut down by the user's rights.
    // Index 4 is print and 5 is Excel, as in ReceiveMsg(). mid(1) drops the first letter of the
    // class name, so TMediaReportForm is looked up as MediaReportForm.
    int flags[6] = {1, 1, 1, 1, 1, 1};
    Rights::filterButtons(className().mid(1), flags);
    return flags[flag] != 0;
}

void TMediaReportForm::ReceiveMsg(const QString &code, TValueList &params)
{
    // Copies a picked code and its name into their boxes; a screen without the code box ignores
    // the message.
    auto take = [&](QLineEdit *c, QLineEdit *n, const char *cKey, const char *nKey) {
        if (!c)
            return;
        // The look-up's code whole, however long the box was made.
        const QString value = params.Values(QLatin1String(cKey));
        // setText() cuts its text at maxLength, so a 7-character code for a box of 5 needs the
        // limit raised first. It is not lowered again.
        c->setMaxLength(std::max(c->maxLength(), int(value.size())));
        c->setText(value);
        n->setText(params.Values(QLatin1String(nKey)));
    };
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vClear();
        // The print button is left out on an excelOnly screen, in step with allowed(), which
        // refuses the print message there.
        if (!m_desc.excelOnly)
            TMbtn::vSet(4, 1);
        TMbtn::vSet(5, 1);
        BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
    } else if (code == QLatin1String("PRINT")) {
        // A message for a button this user does not have is dropped without a word.
        if (allowed(4))
            mediaReportGuarded([this] { PrintReport(); });
    } else if (code == QLatin1String("EXCEL")) {
        if (allowed(5))
            mediaReportGuarded([this] { ExcelDown(); });
    } else if (code == QLatin1String("VCLCD0")) {
        take(ac_clcd, ac_clnm, "CLCD", "CLNM");
    } else if (code == QLatin1String("VBRCD0")) {
        take(ac_brcd, ac_brnm, "BRCD", "BRNM");
    } else if (code == QLatin1String("VCLCD1")) {
        take(ac_mscd, ac_msnm, "CLCD", "CLNM");
    } else if (code == QLatin1String("VMECD0")) {
        take(ac_mecd, ac_menm, "MECD", "MENM");
    } else if (code == QLatin1String("VBNCD0")) {
        take(ac_bncd, ac_bnnm, "BNCD", "BNNM");
    } else if (code == QLatin1String("VTMCD0")) {
        take(ac_tmcd, ac_tmnm, "TMCD", "TMNM");
    }
}

// Adds nothing by default. PrintReport() calls this after setting the title and the period, so a
// screen's own version can also replace those.
void TMediaReportForm::fillReport(TReport &) {}

void TMediaReportForm::PrintReport()
{
    if (!m_open) {
        TfrmRs::Info(m_desc.noSearchMessage);
        return;
    }
    // Without an emptyPrintMessage, a search that found nothing is still printed.
    if (!m_desc.emptyPrintMessage.isEmpty() && View1->rowCount() == 0) {
        TfrmRs::Info(m_desc.emptyPrintMessage);
        return;
    }
    LevelReport::TPrint print;
    print.templateName = m_desc.reportName;
    print.logoPicture = m_desc.logoPicture;
    print.dataSet = m_desc.dataSetName;
    // Without its template the screen prints its own layout.
    print.design = m_desc.design ? m_desc.design : [this](TReport &rep) { LevelReport::buildList(rep, m_desc.builtIn); };
    print.fill = [this](TReport &rep) {
        rep.setMemoText(QStringLiteral("FR_title"), m_desc.title);
        rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
        fillReport(rep);
    };
    LevelReport::preview(View1, printTable(), m_desc.layout, print, this);
}

void TMediaReportForm::ExcelDown()
{
    // Goes by the rows in View1 and not by m_open; a refused search has cleared the grid and so
    // ends here too. emptyExcelMessage takes the place of noRowsMessage when it is set.
    if (View1->rowCount() == 0) {
        if (!m_desc.emptyExcelMessage.isEmpty())
            TfrmRs::Info(m_desc.emptyExcelMessage);
        else
            TfrmRs::DevMsg(m_desc.noRowsMessage, QStringLiteral("안내메시지"));
        return;
    }
    TPublicFUNC::Excel_GridDown(View1, m_desc.excelTitle.isEmpty() ? m_desc.title : m_desc.excelTitle, m_desc.excelSum);
}
