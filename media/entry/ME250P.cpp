/*
 * Fits the shared media frame to outdoor advertising, where the medium is a typed name and each
 * record also carries a region and a kind of medium. The constructor builds the frame from
 * screenConfig, buildEntry adds the two combos, and entryChain and wireEntryKeys lead the cursor
 * through them. loadRecord and readFields are a pair that moves the three extra texts from grid to
 * form and from form to entry. Before a write, outdoorCheck tests the amounts and the input, and
 * for a change also whether an invoice has been issued.
 */
#include "media/entry/ME250P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncMoney.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "master/ClientUi.h"
#include "master/lookups/SRclcdP.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace MediaRecord;

TOVANEL_REGISTER_FORM(TME250F);

namespace {

// Stored as the medium code of each outdoor record through rules.value, as the user has no code to
// enter.
const QString kOutdoorMecd = QStringLiteral("00000");

// The common checks with the medium by name, the amounts' range, then, for a change, the
// guard of issued invoices.
TWriteResult outdoorCheck(const TMediaTable &t, const TMediaEntry &e, const TAsk &ask)
{
    // Amounts are whole won of the money arithmetic: beyond its range nothing is written.
    for (double v : {e.amnt, e.amvt, e.susu, e.suvt})
        if (!TMoney::inRange(v))
            return refused(QString::fromUtf8(TMoneyRangeError().what()), "ac_amnt");
    // A result that is not done ends the check here and goes back unchanged, so the invoice query
    // runs only for input that has passed.
    if (TWriteResult r = inputCheck(t, e, ask, true); !r.done())
        return r;
    // A new entry has no stored row yet, so there is no invoice to look for.
    const bool update = e.mode == ClientLogic::kModeUpdate;
    if (!update)
        return {};
    // Looks under the month the record was loaded with, since the user may have changed it on the
    // form: a March record moved to April is still stored under March. The month on the form
    // serves only when no loaded month is known.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT oy_ilno, COALESCE(oy_blhn, ''), COALESCE(oy_blsu, '') FROM me150t "
                                          "WHERE oy_yymm = :p_oy_yymm AND oy_ilno = :p_oy_ilno"),
                           {{":p_oy_yymm", e.loadedYymm.isEmpty() ? e.yymm() : e.loadedYymm},
                            {":p_oy_ilno", e.ilno.trimmed()}});
    // No row means the record has gone since it was loaded, so there is nothing left to change.
    if (!Db::next(q))
        return refused(QStringLiteral("처리 할 데이터가 없습니다.!!"));
    // Either invoice alone blocks the change. With both issued, the user sees the tax invoice
    // message, as it is tested first.
    if (!q.value(1).toString().isEmpty())
        return refused(QStringLiteral("[세금계산서]를 발행 했습니다. 처리 할 수 없습니다.!!"));
    if (!q.value(2).toString().isEmpty())
        return refused(QStringLiteral("[수수료계산서]를 발행 했습니다. 처리 할 수 없습니다.!!"));
    return {};
}

// A database error is shown as a warning and not passed on, so the form still opens. Names read
// before the error are kept, and buildEntry has a fixed text for an empty list.
QStringList regions()
{
    QStringList names;
    try {
        QSqlQuery q = Db::exec(QStringLiteral("SELECT me_name FROM me020t WHERE me_kubn = :p_me_kubn ORDER BY me_code"),
                               {{":p_me_kubn", QStringLiteral("03")}});
        while (Db::next(q))
            names << q.value(0).toString();
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
    return names;
}

} // namespace

// Suggestions for the editable combo, not a closed set: readFields takes whatever text stands
// there. The list is built once and shared by reference.
const QStringList &TME250F::mediumKinds()
{
    static const QStringList k = {"LED",        "Neon",       "PANA",       "화공빌보드", "야립빌보드",
                                  "도로정보판", "스포츠광고", "공항광고",   "버스광고",   "지하철광고",
                                  "W/C광고",    "고속도로매체", "국도시설물", "극장광고",   "기타광고물"};
    return k;
}

TMediaScreen TME250F::screenConfig()
{
    TMediaScreen s;
    s.kind = TMediaKind::Outdoor;
    s.caption = QStringLiteral("옥외광고 관리(ME250F)");
    s.dataTitle = QStringLiteral("옥외 데이터 현황");
    s.excelTitle = QStringLiteral("옥외 데이터 현황");
    s.rateItems = {"9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "25", "30"};
    s.rateKind.clear();
    s.initialRate = QStringLiteral("15");
    s.rateOnEnter = true;
    s.agencySetsRate = false;
    s.startSetsEnd = true;
    s.excelNeedsOpen = false;
    s.billingSlot = 1;
    s.filterClientSlot = 4;
    s.rules.check = outdoorCheck;
    // Called with a column name without its oy_ prefix. Only the medium code is answered here;
    // other suffixes get the common value.
    s.rules.value = [](const QString &suffix, const TMediaEntry &e) -> QVariant {
        if (suffix == QLatin1String("mecd"))
            return kOutdoorMecd; // the medium is named freely, not coded
        return commonValue(suffix, e);
    };
    return s;
}

TME250F::TME250F(QWidget *parent) : TMediaEntryFrame(screenConfig(), TDeferBuild{}, parent)
{
    // Runs in this constructor so that the virtual calls reach the overrides below, which they
    // would not do during the base constructor.
    build();
}

void TME250F::buildEntry(QGridLayout *g)
{
    // Has to come first, as it creates the fields changed below. The code field is hidden and not
    // deleted, because entryChain still uses it to find its position.
    TMediaEntryFrame::buildEntry(g);
    // The medium is a free name: no code field, the name is typed.
    ac_mecd->hide();
    ac_menm->setReadOnly(false);
    ac_menm->setFocusPolicy(Qt::StrongFocus);
    ac_menm->setMaxLength(40);
    ac_sido = ClientUi::combo(entryPanel, "ac_sido", regions(), 0, true);
    // Sets the text without choosing an item, so the current index says nothing about the value;
    // read the text instead.
    ac_sido->setEditText(ac_sido->count() > 0 ? ac_sido->itemText(0) : QStringLiteral("기타지역"));
    ac_jong = ClientUi::combo(entryPanel, "ac_jong", mediumKinds(), 0, true);
    ac_jong->setEditText(QStringLiteral("고속도로매체"));
    auto *l = new QHBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("지역구분"), entryPanel));
    l->addWidget(ac_sido);
    l->addWidget(new QLabel(QStringLiteral("매체종류"), entryPanel));
    l->addWidget(ac_jong);
    l->addStretch();
    g->addLayout(l, 1, 0, 1, 2);
}

QList<TGridColumn> TME250F::gridColumns() const
{
    TGridColumn ilno = textColumn("OY_ILNO", "ILNO", 45);
    ilno.footer = TGridSummary::Count;
    TGridColumn youl = TGridColumn::number("OY_YOUL", QStringLiteral("요율"), QStringLiteral("#,##0.##"));
    TGridColumn amvt = moneyColumn("OY_AMVT", "광고부가세"), suvt = moneyColumn("OY_SUVT", "수수료부가세");
    amvt.visible = suvt.visible = false;
    return {TGridColumn::tick(),
            textColumn("OY_YYMM", "년월", 60, false),
            textColumn("YY", "년", 40),
            textColumn("MM", "월", 30),
            ilno,
            textColumn("CLNM", "광고주명", 110),
            textColumn("BRNM", "브랜드명", 100),
            textColumn("OY_SJNM", "소재명", 120),
            moneyColumn("OY_AMNT", "광고비"),
            amvt,
            youl,
            moneyColumn("OY_SUSU", "수수료"),
            suvt,
            textColumn("CGNM", "청구처명", 100, false),
            textColumn("DHNM", "대행처명", 100, false),
            textColumn("OY_SIDO", "지역구분", 80),
            textColumn("OY_JONG", "매체종류", 90),
            textColumn("OY_STDT", "시작일자", 80, false),
            textColumn("OY_ENDT", "종료일자", 80, false),
            textColumn("OY_CGDT", "청구일자", 80),
            textColumn("TMNM", "팀 명", 80),
            textColumn("NAME", "담당자", 70),
            textColumn("OY_MENM", "매체명", 110),
            textColumn("MSNM", "매체사명", 100)};
}

QList<QWidget *> TME250F::entryChain() const
{
    QList<QWidget *> chain = TMediaEntryFrame::entryChain();
    // Both inserts use the same position, so the later one lands in front. With the code field at
    // 7, the result is region at 7, kind at 8 and medium name at 9.
    const int at = chain.indexOf(ac_mecd);
    chain.replace(at, ac_menm);
    chain.insert(at, ac_jong);
    chain.insert(at, ac_sido);
    return chain;
}

void TME250F::wireEntryKeys()
{
    TMediaEntryFrame::wireEntryKeys();
    m_enter.remove(ac_mecd);
    // Goes to the region combo only once a billing name is present; with no name the focus stays
    // on the code for another try.
    m_enter[ac_cgcd] = [this] {
        const QString code = ac_cgcd->text().trimmed();
        if (code.isEmpty())
            lookup<TSRclcdF>(1, QStringLiteral("A"));
        else
            ac_cgnm->setText(TPublicFUNC::Get_clnm(code));
        if (!ac_cgnm->text().isEmpty())
            ac_sido->setFocus();
    };
    // The pointer is captured by value, since the loop variable is gone by the time a field is
    // entered.
    for (QLineEdit *e : {ac_sjnm, ac_aenm, ac_menm})
        m_entering[e] = [e] { THelp::HangulOnEnter(e); };
}

void TME250F::loadRecord(int record)
{
    // The frame fills its fields first, and the typed medium name then replaces whatever it put
    // there. setEditText also shows stored regions and kinds that are missing from the lists.
    TMediaEntryFrame::loadRecord(record);
    ac_menm->setText(View1->value(record, "OY_MENM").toString());
    ac_sido->setEditText(View1->value(record, "OY_SIDO").toString());
    ac_jong->setEditText(View1->value(record, "OY_JONG").toString());
}

void TME250F::readFields(TMediaEntry &e) const
{
    TMediaEntryFrame::readFields(e);
    // The keys are the column names without oy_, and currentText gives typed text as well as a
    // chosen item.
    e.text["menm"] = ac_menm->text();
    e.text["sido"] = ac_sido->currentText();
    e.text["jong"] = ac_jong->currentText();
}
