/*
 * Enters, lists, copies, removes and prints keyword settlements on top of TKeywordEntryScreen. The
 * constructor makes this screen's own boxes and then calls build(), since the layout overrides
 * place those boxes. Amounts travel as one TAmounts value: amounts() reads it from the boxes,
 * AmountEnter applies a rule to it, showAmounts writes it back, and saveRow sends the same reading
 * to be stored. The rules and the stored rows belong to KeywordSettlement, while the methods here
 * gather box text and show results. Popup answers and the numbered print and Excel choices arrive
 * through ReceiveMsg.
 */
#include "online/keyword/ON271P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncOnline.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "master/upload/ExcelUpload.h"
#include "online/OnlineUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TOVANEL_REGISTER_FORM(TON271F);

using namespace OnlineUi;
using KeywordSettlement::TAmountBox;

namespace {

// The settings that set this screen apart from others on the same base. They go to the base
// constructor, so they are complete before the first box of this class exists.
TKeywordScreenOptions settlementOptions()
{
    TKeywordScreenOptions o;
    o.chng = QStringLiteral("S");
    o.caption = QStringLiteral("키워드 정산관리(ON271F)");
    o.excelTitle = QStringLiteral("키워드 정산관리 입력현황");
    o.layoutStamp = QStringLiteral("20160923");
    o.printKind = QStringLiteral("Jung");
    o.kindList = QStringLiteral("3");
    o.mediaCompanyKind = QString();
    o.noMediaCompany = QStringLiteral("정산처 코드가 있어야 합니다.");
    o.monthEndAlways = true;
    o.mediaCompanyCaption = QStringLiteral("정산처명");
    o.hangulPersonCodes = true;
    return o;
}

} // namespace

TON271F::TON271F(QWidget *parent) : TKeywordEntryScreen(settlementOptions(), parent)
{
    ac_brcd->setMaxLength(5);
    ac_sbcd = edit(Group3, "ac_sbcd", 5);
    ac_sbnm = edit(Group3, "ac_sbnm", 40);
    ac_dhcd = edit(Group3, "ac_dhcd", 5);
    ac_dhnm = edit(Group3, "ac_dhnm", 40);
    ac_wjmt = amountBox("ac_wjmt", QStringLiteral("정산금액"));
    ac_wjvt = amountBox("ac_wjvt", QStringLiteral("정산부가세"));
    ac_wjdt = dateBox(Group3, "ac_wjdt");
    QStringList rates;
    // Offers the whole rates 9 to 20, twelve entries; none is selected until the user picks one or
    // a row is loaded.
    for (int r = 9; r <= 20; ++r)
        rates << QString::number(r);
    ac_suul = combo(Group3, "ac_suul", rates);
    ac_suul->setCurrentIndex(-1);
    ac_suul->setMaximumWidth(70);
    ac_sumt = amountBox("ac_sumt", QStringLiteral("수수료"));
    ac_suvt = amountBox("ac_suvt", QStringLiteral("수부가세"));
    ac_dhul = edit(Group3, "ac_dhul", 3);
    // The re-agency rate is a whole number.
    amountField(ac_dhul, QStringLiteral("재대행율"));
    ac_dhmt = amountBox("ac_dhmt", QStringLiteral("재대행료"));
    ac_dhvt = amountBox("ac_dhvt", QStringLiteral("대행부가세"));
    ac_segm = combo(Group3, "ac_segm", {"O 발행", "X 미발행"});
    ac_segm->setMaximumWidth(110);
    ac_blku->setCurrentText(QStringLiteral("A.선발행"));
    // The boxes with a 2 at the end are list filters, not part of the entry. They are made here
    // and placed later by buildSearchBar.
    ac_cgcd2 = edit(this, "ac_cgcd2", 5);
    ac_cgnm2 = edit(this, "ac_cgnm2", 40);
    ac_mecd2 = edit(this, "ac_mecd2", 5);
    ac_menm2 = edit(this, "ac_menm2", 40);
    ac_dhcd2 = edit(this, "ac_dhcd2", 5);
    ac_dhnm2 = edit(this, "ac_dhnm2", 40);
    // This screen filters by billing party, media and re-agency instead of media company.
    ac_mscd2->hide();
    ac_msnm2->hide();

    onEnter(ac_sbcd, [this] { DetailEnter(); });
    // The cursor goes on to ac_aenm only when a re-agency name is there; otherwise it stays for
    // another code.
    onEnter(ac_dhcd, [this] {
        codeName(ac_dhcd, ac_dhnm, 3, QString());
        if (!ac_dhnm->text().isEmpty())
            ac_aenm->setFocus();
    });
    // Pairs each box with the rule that Enter runs in it. The three tax boxes are not in the
    // table, so leaving them with Enter runs no rule from here and a tax typed by hand stays.
    const std::pair<QWidget *, TAmountBox> rules[] = {{ac_wjmt, TAmountBox::Settlement},    {ac_sumt, TAmountBox::Commission},
                                                      {ac_dhul, TAmountBox::ReagencyRate}, {ac_dhmt, TAmountBox::ReagencyFee},
                                                      {ac_suul, TAmountBox::CommissionRate}};
    for (const auto &[box, rule] : rules) {
        // A plain copy for the lambdas, because C++17 does not let a lambda capture a structured
        // binding.
        const TAmountBox r = rule;
        // The table holds plain widgets, but onEnter is given the concrete type. Only ac_suul
        // fails this cast, so the other branch may treat the box as a combo; a box of a third type
        // would need its own branch.
        if (auto *e = qobject_cast<QLineEdit *>(box))
            onEnter(e, [this, r] { AmountEnter(r); });
        else
            onEnter(static_cast<QComboBox *>(box), [this, r] { AmountEnter(r); });
    }
    onEnter(ac_segm, [this] { saveButtonFocus(this); });
    // Must stay last: amountRows and buildSearchBar use the boxes made above. The base constructor
    // could not do this, since overrides of this class are not reachable while the base is being
    // constructed.
    build();
}

// Fills five grid rows from r on, so with r = 3 the last one is row 7. Anything placed below has
// to start at r + 5 or later.
void TON271F::amountRows(QGridLayout *g, int r)
{
    row(g, r, "매체상세", {ac_sbcd, ac_sbnm}, 0);
    row(g, r, "    재대행처", {ac_dhcd, ac_dhnm}, 2);
    row(g, r + 1, "정산금액", {ac_wjmt}, 0);
    row(g, r + 1, "부가세", {ac_wjvt}, 2);
    row(g, r + 1, "정산일", {ac_wjdt}, 4);
    row(g, r + 2, "수수료율", {ac_suul}, 0);
    row(g, r + 2, "수수료", {ac_sumt}, 2);
    row(g, r + 2, "부가세", {ac_suvt}, 4);
    row(g, r + 3, "재대행율", {ac_dhul}, 0);
    row(g, r + 3, "재대행료", {ac_dhmt}, 2);
    row(g, r + 3, "부가세", {ac_dhvt}, 4);
    row(g, r + 4, "세금계산", {ac_segm}, 2);
}

// Enter walks the filters from left to right and ends on the search button. It moves on whether or
// not a name was found, so a filter can be left empty, while the detail and re-agency boxes of the
// entry wait for a name.
void TON271F::buildSearchBar(QHBoxLayout *bar)
{
    const std::pair<const char *, std::pair<QLineEdit *, QLineEdit *>> filters[] = {
        {"광고주", {ac_clcd2, ac_clnm2}}, {"청구처", {ac_cgcd2, ac_cgnm2}}, {"매체명", {ac_mecd2, ac_menm2}}, {"재대행처", {ac_dhcd2, ac_dhnm2}}};
    for (const auto &[caption, boxes] : filters) {
        bar->addWidget(new QLabel(QString::fromUtf8(caption)));
        bar->addWidget(boxes.first);
        bar->addWidget(boxes.second);
    }
    onEnter(ac_clcd2, [this] {
        codeName(ac_clcd2, ac_clnm2, 4, QStringLiteral("A"));
        ac_cgcd2->setFocus();
    });
    onEnter(ac_cgcd2, [this] {
        codeName(ac_cgcd2, ac_cgnm2, 5, QStringLiteral("A"));
        ac_mecd2->setFocus();
    });
    // The 1 marks the popup as opened from the search bar. Its answer comes back as "VMECD1", and
    // ReceiveMsg then fills these boxes and not the media of the entry.
    onEnter(ac_mecd2, [this] {
        if (ac_mecd2->text().trimmed().isEmpty())
            openPopup(QStringLiteral("TSRmecdF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 1, QStringLiteral("6")); });
        else
            ac_menm2->setText(TMedia::Get_menm(ac_mecd2->text().trimmed()));
        ac_dhcd2->setFocus();
    });
    onEnter(ac_dhcd2, [this] {
        codeName(ac_dhcd2, ac_dhnm2, 6, QString());
        SearchBtn->setFocus();
    });
}

QList<std::pair<QLineEdit *, QLineEdit *>> TON271F::clientSlots() const
{
    // The position in this list matches the number given to codeName: ac_dhcd is 3, ac_clcd2 is 4,
    // ac_cgcd2 is 5 and ac_dhcd2 is 6. A pair inserted in the middle would shift the later ones,
    // so those calls would have to change with it.
    return {{ac_clcd, ac_clnm}, {ac_cgcd, ac_cgnm},   {ac_mscd, ac_msnm},  {ac_dhcd, ac_dhnm},
            {ac_clcd2, ac_clnm2}, {ac_cgcd2, ac_cgnm2}, {ac_dhcd2, ac_dhnm2}};
}

// The visible columns come first, then the hidden ones of the base and of this screen. loadOwn
// reads by these field names, including hidden ones such as SBCD and DHCD, so a field is not
// unused because nobody sees it.
QList<TGridColumn> TON271F::columns() const
{
    QList<TGridColumn> cols{TGridColumn::tick(),
                            TGridColumn::text("YYMM", "적용년월", 60),
                            TGridColumn::text("ILNO", "ILNO", 36),
                            TGridColumn::text("WJDT", "정산일", 76),
                            TGridColumn::text("KUBN_NM", "구분", 60),
                            TGridColumn::text("SBNM", "매체상세", 80),
                            TGridColumn::text("MSNM", "정산처명", 90),
                            TGridColumn::text("GJNM", "계정명", 90),
                            TGridColumn::text("SEGM", "세금계산", 50),
                            TGridColumn::text("DHNM", "재대행처", 90),
                            TGridColumn::number("DHUL", "대행율", "#,##0.##", 44),
                            TGridColumn::text("AENM", "담당", 60),
                            TGridColumn::text("TMNM", "팀명", 80)};
    const std::pair<const char *, const char *> sums[] = {{"CGMT", "청구금액"}, {"CGVT", "청구부가세"}, {"CGTT", "청구금액계"},
                                                          {"WJMT", "정산금액"}, {"WJVT", "정산부가세"}, {"WJTT", "정산금액계"}};
    // The amount columns get a footer grouped by thousands, so a total of 1234567 reads 1,234,567.
    // The second list below is built the same way.
    for (const auto &[f, c] : sums) {
        TGridColumn col = amountColumn(f, c, true);
        col.footerFormat = QStringLiteral("###,###");
        cols << col;
    }
    // A plain number column without the footer format, since rates added up over rows would mean
    // nothing.
    cols << TGridColumn::number("SUUL", "SUUL", "#,##0.##", 40);
    const std::pair<const char *, const char *> more[] = {{"SUMT", "수수료"},  {"SUVT", "수부가세"},   {"DHMT", "대행금액"},
                                                          {"DHVT", "대행부가세"}, {"DHTT", "대행합계"}};
    for (const auto &[f, c] : more) {
        TGridColumn col = amountColumn(f, c, true);
        col.footerFormat = QStringLiteral("###,###");
        cols << col;
    }
    cols << TGridColumn::text("BLKU_NM", "발행방법", 70) << TGridColumn::text("CGST", "청구", 36)
         << TGridColumn::text("CLNM", "광고주명", 100) << TGridColumn::text("BRNM", "브랜드명", 90)
         << TGridColumn::text("CGNM", "청구처명", 100) << TGridColumn::text("MENM", "매체명", 80);
    QList<TGridColumn> hidden = hiddenColumns();
    for (const char *f : {"SBCD", "IN_DESC", "DHCD", "CHNG", "BKNM", "BKNO", "BKLM"}) {
        // Only IN_DESC gets a readable caption; the other hidden columns carry their field name as
        // caption.
        TGridColumn c = TGridColumn::text(f, QString::fromLatin1(f) == u"IN_DESC" ? QStringLiteral("내용") : QString::fromLatin1(f), 60);
        c.visible = false;
        hidden << c;
    }
    return cols + hidden;
}

// Reads all eight values, while showAmounts writes only the six money amounts. A blank re-agency
// rate stays an empty text and does not become 0.
KeywordSettlement::TAmounts TON271F::amounts() const
{
    KeywordSettlement::TAmounts a;
    a.wjmt = amount(ac_wjmt);
    a.wjvt = amount(ac_wjvt);
    // The rate is passed on as text, so no choice stays empty and differs from a rate of 0.
    a.suul = ac_suul->currentText().trimmed();
    a.sumt = amount(ac_sumt);
    a.suvt = amount(ac_suvt);
    // The rate goes on as text, once it reads as the number it is.
    a.dhul = TypedAmount::isBlank(ac_dhul->text()) ? QString() : QString::number(amount(ac_dhul), 'f', 0);
    a.dhmt = amount(ac_dhmt);
    a.dhvt = amount(ac_dhvt);
    return a;
}

// The two rates are left out, so what the user typed or chose there stays as it is after a rule
// has run.
void TON271F::showAmounts(const KeywordSettlement::TAmounts &a)
{
    const std::pair<QLineEdit *, double> boxes[] = {{ac_wjmt, a.wjmt}, {ac_wjvt, a.wjvt}, {ac_sumt, a.sumt},
                                                    {ac_suvt, a.suvt}, {ac_dhmt, a.dhmt}, {ac_dhvt, a.dhvt}};
    for (const auto &[box, v] : boxes)
        showAmount(box, v);
}

// All amounts are read, one rule is applied, and all are shown again, because a rule for one box
// can change the others.
void TON271F::AmountEnter(TAmountBox box)
{
    KeywordSettlement::TAmounts a = amounts();
    KeywordSettlement::applyRule(box, a);
    showAmounts(a);
    // focusNext starts from the box being left, so the rule is turned back into its box. The last
    // case stands for the re-agency fee; a rule added to the table needs its own case here.
    QWidget *from = box == TAmountBox::Settlement     ? static_cast<QWidget *>(ac_wjmt)
                    : box == TAmountBox::CommissionRate ? static_cast<QWidget *>(ac_suul)
                    : box == TAmountBox::Commission     ? static_cast<QWidget *>(ac_sumt)
                    : box == TAmountBox::ReagencyRate   ? static_cast<QWidget *>(ac_dhul)
                                                        : static_cast<QWidget *>(ac_dhmt);
    THelp::focusNext(from);
}

// A detail code is looked up under its media, so without a media code nothing is opened or read.
void TON271F::DetailEnter()
{
    const QString mecd = ac_mecd->text().trimmed();
    if (mecd.isEmpty()) {
        TfrmRs::Info(QStringLiteral("매체코드가 있어야 합니다."));
        return;
    }
    // An empty code opens the list of details for this media, and the choice comes back to
    // ReceiveMsg as "VSBCD0". A typed code only has its name looked up.
    if (ac_sbcd->text().trimmed().isEmpty())
        openPopup(QStringLiteral("TSRONmesbcdF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, mecd); });
    else
        ac_sbnm->setText(TOnline::Get_ON_mesbnm(mecd, ac_sbcd->text().trimmed()));
    if (!ac_sbnm->text().isEmpty())
        ac_mscd->setFocus();
}

void TON271F::loadOwn(int record)
{
    // Short form for the text fields. Numbers are read from View1 directly, so that a missing rate
    // can be told from 0.
    auto v = [&](const char *f) { return value(record, f); };
    ac_sbcd->setText(v("SBCD"));
    ac_sbnm->setText(v("SBNM"));
    ac_dhcd->setText(v("DHCD"));
    ac_dhnm->setText(v("DHNM"));
    const QVariant dhul = View1->value(record, "DHUL");
    // Up to 12 significant digits without trailing zeros: 15.50 shows as 15.5 and 10 as 10. A
    // missing rate leaves the box empty.
    ac_dhul->setText(dhul.isNull() ? QString() : QString::number(dhul.toDouble(), 'g', 12));
    // Stored amounts go through showAmounts, so they look the same as calculated ones. A null
    // amount reads as 0, and no rule runs, so the stored figures are shown as they are.
    KeywordSettlement::TAmounts a;
    a.wjmt = View1->value(record, "WJMT").toDouble();
    a.wjvt = View1->value(record, "WJVT").toDouble();
    a.sumt = View1->value(record, "SUMT").toDouble();
    a.suvt = View1->value(record, "SUVT").toDouble();
    a.dhmt = View1->value(record, "DHMT").toDouble();
    a.dhvt = View1->value(record, "DHVT").toDouble();
    showAmounts(a);
    const QVariant suul = View1->value(record, "SUUL");
    ac_suul->setCurrentText(suul.isNull() ? QString() : QString::number(suul.toDouble(), 'g', 12));
    ac_wjdt->setText(v("WJDT"));
    if (!v("CHNG").isEmpty())
        ac_segm->setCurrentText(v("CHNG") + QLatin1Char('.') + v("SEGM"));
    // Rebuilds the text from code and name: "A" and "선발행" give "A.선발행", the form that the
    // constructor preselects. A row without a code gives an empty text.
    ac_blku->setCurrentText(v("BLKU").isEmpty() ? QString() : v("BLKU").trimmed() + QLatin1Char('.') + v("BLKU_NM").trimmed());
}

// Resets only the six money boxes; this override leaves the codes, rates and settlement date in
// place for the next entry.
void TON271F::clearAfterSave() { showAmounts({}); }

QSqlQuery TON271F::listRows()
{
    KeywordSettlement::TFilter f;
    // The month comes from the same two boxes that saveRow uses, turned into one key. The four
    // codes below come from the search bar.
    f.yymm = TypedPeriod::keyOf(PeriodBoxes::text(ac_bmyy), PeriodBoxes::text(ac_bmmm));
    f.clcd = ac_clcd2->text();
    f.cgcd = ac_cgcd2->text();
    f.mecd = ac_mecd2->text();
    f.dhcd = ac_dhcd2->text();
    return KeywordSettlement::list(f);
}

// Gathers the boxes into one entry and leaves checking and storing to KeywordSettlement::save.
Banner::TResult TON271F::saveRow(QString *savedIlno)
{
    KeywordSettlement::TEntry e;
    e.mode = mode();
    e.ilno = ac_ilno->text().trimmed();
    // The month box can be changed after loading, so an update also passes the month the row was
    // loaded under. In other modes it stays empty, so a new row carries nothing of one loaded
    // before.
    e.loadedYymm = e.mode == Banner::kModeUpdate ? loadedYymm() : QString();
    e.year = ac_bmyy->currentText().trimmed();
    e.month = ac_bmmm->currentText().trimmed();
    e.kubnText = ac_kubn->currentText();
    e.blkuText = ac_blku->currentText();
    e.segmText = ac_segm->currentText();
    // Pairs each field with its box, so all twelve are trimmed alike. The description is taken as
    // typed.
    const std::pair<QString *, QLineEdit *> codes[] = {{&e.clcd, ac_clcd}, {&e.brcd, ac_brcd}, {&e.cgcd, ac_cgcd}, {&e.mecd, ac_mecd},
                                                       {&e.sbcd, ac_sbcd}, {&e.mscd, ac_mscd}, {&e.gjcd, ac_gjcd}, {&e.dhcd, ac_dhcd},
                                                       {&e.aebn, ac_bncd}, {&e.aetm, ac_tmcd}, {&e.aesb, ac_aesb}, {&e.wjdt, ac_wjdt}};
    for (const auto &[field, box] : codes)
        *field = box->text().trimmed();
    e.desc = ac_desc->text();
    e.amounts = amounts();
    // ask is passed in so that save can put questions to the user. The answer names a box by its
    // object name, so the names given in the constructor must match for the focus to return there.
    const Banner::TResult r = KeywordSettlement::save(e, ask, savedIlno);
    // "No" to the month question: back to the date.
    if (r.outcome == Banner::TOutcome::Declined && !r.focus.isEmpty())
        if (auto *w = findChild<QWidget *>(r.focus))
            w->setFocus();
    return r;
}

Banner::TResult TON271F::removeRows(const QList<Keyword::TKey> &keys) { return KeywordSettlement::remove(keys, ask); }

Banner::TResult TON271F::copyRows(const QList<Keyword::TKey> &keys, const QString &year, const QString &month)
{
    // mid(1) drops the first letter of the class name: "TON271F" is passed on as "ON271F".
    return KeywordSettlement::copy(className().mid(1), keys, year, month, ask);
}

// Nothing is printed until the list is open, the ticked rows pass printCheck and the user has
// agreed to their number.
void TON271F::PrintTicked(bool preview)
{
    if (!gridOpen()) {
        TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요"));
        return;
    }
    const QList<Keyword::TKey> keys = tickedKeys();
    // An empty selection is not tested here; the empty list goes to printCheck like any other.
    if (!perform(this, [&] { return KeywordSettlement::printCheck(keys); }))
        return;
    if (!ask(QStringLiteral("Check된 데이터 %1건을 출력 하시겠습니까 ?").arg(keys.size())))
        return;
    // Each row is prepared and put out before the next one, so a stop in the middle leaves the
    // earlier ones already printed or shown.
    for (const Keyword::TKey &k : keys) {
        TReport rep;
        QString error;
        // Starts as false, so if the read ends before the assignment, the run stops below and does
        // not print an unprepared report.
        bool ok = false;
        read([&] { ok = KeywordSettlement::prepareResolution(rep, k, &error); });
        if (!ok) {
            // Without an error text nothing is said here, and the run just ends.
            if (!error.isEmpty())
                TfrmRs::Info(QStringLiteral("출력 양식을 읽을 수 없습니다.\r\n") + error);
            return;
        }
        // A failed print is reported and the loop goes on to the next row, unlike a failed
        // preparation, which ends the run.
        if (preview)
            rep.showPreview(this);
        else if (!rep.printDefault())
            TfrmRs::Info(rep.lastError());
    }
}

void TON271F::ExcelTemplate()
{
    auto book = TWorkbook::create();
    QList<ExcelUpload::TTemplateColumn> cols;
    // The headings and their order come from KeywordSettlement, so a change to the template
    // columns belongs there.
    for (const QString &h : KeywordSettlement::uploadHeadings())
        cols.push_back({h, 20, false});
    ExcelUpload::writeTemplateHeader(book->activeSheet(), cols);
    ExcelUpload::showTemplate(book, QStringLiteral("키워드 정산 UpLoad 양식"));
}

// The upload window is found by its registered name, so its header is not needed here. A name that
// is not registered arrives as EClassNotFound and becomes a message.
void TON271F::OpenUpload()
{
    try {
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TON2711F")), className(), QString());
    } catch (const EClassNotFound &) {
        TfrmRs::Info(QStringLiteral("RegisterClasses 해당폼 클래스가 메인폼에서 등록되지 않았습니다."));
    }
}

// Handles this screen's own codes first and passes the rest to the base. The plain print and Excel
// codes stop at the top, because the last branch would otherwise hand them on.
void TON271F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("PRINT") || code == QLatin1String("EXCEL"))
        return; // the main window offers the choices below
    if (code == QLatin1String("MANY_PRINT")) {
        switch (params.GetIntegers(QStringLiteral("NUM"))) {
        case 1: PrintRequest(); break;
        case 2: PrintTicked(false); break;
        case 3: PrintTicked(true); break;
        default: break;
        }
    } else if (code == QLatin1String("MANY_EXCEL")) {
        switch (params.GetIntegers(QStringLiteral("NUM"))) {
        // Calls the base directly with "EXCEL"; sent through this override, the code would be
        // dropped at the top.
        case 1: TKeywordEntryScreen::ReceiveMsg(QStringLiteral("EXCEL"), params); break;
        case 2: ExcelTemplate(); break;
        case 3: OpenUpload(); break;
        default: break;
        }
    } else if (code == QLatin1String("VSBCD0")) {
        ac_sbcd->setText(params.Values("SBCD"));
        ac_sbnm->setText(params.Values("SBNM"));
    } else if (code == QLatin1String("VMECD1")) {
        // Only the search bar's answer is taken here; a media answer with another number goes on
        // to the base.
        ac_mecd2->setText(params.Values("MECD"));
        ac_menm2->setText(params.Values("MENM"));
    } else {
        TKeywordEntryScreen::ReceiveMsg(code, params);
    }
}
