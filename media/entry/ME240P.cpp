/*
 * Runs the entry screen for internet placements on the shared media frame and adds a small panel
 * that stamps a collection or payment date on ticked grid rows. screenConfig supplies the
 * settings, the constructor passes them to the frame and then builds it, and the overrides fit
 * filters, columns, query and keys to a medium filter that stands where the frame has its media
 * company filter. The date path starts at the popup action: Pop_dateClick shows the panel,
 * dateBTNClick checks the input and collects record keys, writeDates updates them, and DataSearch
 * reloads the grid.
 */
#include "media/entry/ME240P.h"

#include "core/entry/Entered.h"
#include "core/entry/TypedDate.h"
#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "master/ClientUi.h"
#include "master/lookups/SRmecdP.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace MediaRecord;

TOVANEL_REGISTER_FORM(TME240F);

// Static because the constructor needs the settings for the base class before this object exists.
TMediaScreen TME240F::screenConfig()
{
    TMediaScreen s;
    s.kind = TMediaKind::Internet;
    s.caption = QStringLiteral("인터넷광고 관리(ME240F)");
    // The same kind is passed by hand in wireEntryKeys when the medium filter opens its look-up,
    // so change both together.
    s.mediaLookupKind = QStringLiteral("6");
    s.dataTitle = QStringLiteral("인터넷 데이터 현황");
    s.excelTitle = QStringLiteral("인터넷 조회현황");
    s.rateItems = {"9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "25", "30"};
    s.rateKind.clear();
    s.initialRate = QStringLiteral("15");
    s.agencySetsRate = false;
    s.startSetsEnd = true;
    s.personFromAnyMatch = true;
    s.billingSlot = 1;
    s.filterClientSlot = 4;
    s.layoutVersion = QStringLiteral("20180525");
    s.labels = {{QStringLiteral("매체명"), QStringLiteral(" 사이트명")},
                {QStringLiteral("매체사"), QStringLiteral("REP사")},
                {QStringLiteral("방송~"), QStringLiteral("광고~")},
                {QStringLiteral("집행"), QStringLiteral("집   행")},
                {QStringLiteral("광고비"), QStringLiteral("광 고 비")}};
    return s;
}

TME240F::TME240F(QWidget *parent) : TMediaEntryFrame(screenConfig(), TDeferBuild{}, parent)
{
    // Called here and not from the base constructor: while that one runs, virtual calls do not yet
    // reach this class, so overrides such as buildFilters and gridColumns would be passed over.
    build();

    Pop_date = APop->addAction(QStringLiteral("수금,지급일 입력"));
    connect(Pop_date, &QAction::triggered, this, &TME240F::Pop_dateClick);

    // A direct child of the form that is put in no layout, so Pop_dateClick has to size, place and
    // raise it itself.
    D_ipjiPanel = new QFrame(this);
    D_ipjiPanel->setObjectName("D_ipjiPanel");
    D_ipjiPanel->setFrameShape(QFrame::Box);
    D_ipjiPanel->setAutoFillBackground(true);
    auto *l = new QHBoxLayout(D_ipjiPanel);
    ac_kubn = ClientUi::combo(D_ipjiPanel, "ac_kubn", {QStringLiteral("입금"), QStringLiteral("지급")}, 3, true);
    ac_kubn->setCurrentIndex(0);
    ac_ipdt = ClientUi::dateEdit(D_ipjiPanel, "ac_ipdt", 10, 3);
    ac_ipdt->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    dateBTN = new QPushButton(QStringLiteral("저장"), D_ipjiPanel);
    dateBTN->setObjectName("dateBTN");
    CloseBTN = new QPushButton(QStringLiteral("닫기"), D_ipjiPanel);
    CloseBTN->setObjectName("CloseBTN");
    l->addWidget(new QLabel(QStringLiteral("수금일,지급일 입력"), D_ipjiPanel));
    l->addWidget(new QLabel(QStringLiteral("구분"), D_ipjiPanel));
    l->addWidget(ac_kubn);
    l->addWidget(new QLabel(QStringLiteral("날짜"), D_ipjiPanel));
    l->addWidget(ac_ipdt);
    l->addWidget(dateBTN);
    l->addWidget(CloseBTN);
    D_ipjiPanel->adjustSize();
    D_ipjiPanel->hide();
    // An empty date starts from the login date when the field is entered.
    Entry::proposeWhenEmpty(ac_ipdt, [] { return PublicVar().SessionLoginDate.left(10); });
    connect(dateBTN, &QPushButton::clicked, this, &TME240F::dateBTNClick);
    connect(CloseBTN, &QPushButton::clicked, D_ipjiPanel, &QWidget::hide);
}

// These three pairs are the only filters created, which leaves the frame's own media company field
// null; entryChain and wireEntryKeys both count on that null.
void TME240F::buildFilters(QWidget *box, QHBoxLayout *l)
{
    addFilter(box, l, ac_clcd2, ac_clnm2, "ac_clcd2", "광고주명", 5);
    addFilter(box, l, ac_brcd2, ac_brnm2, "ac_brcd2", "브랜드", 3);
    addFilter(box, l, ac_mecd2, ac_menm2, "ac_mecd2", "사이트명", 6);
}

QList<TGridColumn> TME240F::gridColumns() const
{
    TGridColumn ilno = textColumn("IT_ILNO", "ILNO", 45);
    ilno.footer = TGridSummary::Count;
    TGridColumn youl = TGridColumn::number("IT_YOUL", QStringLiteral("요율"), QStringLiteral("#,##0.##"));
    TGridColumn amvt = moneyColumn("IT_AMVT", "광고비부가세"), suvt = moneyColumn("IT_SUVT", "수수료부가세");
    amvt.visible = suvt.visible = false;
    // dateBTNClick builds its record keys from IT_YYMM and IT_ILNO, so those two names must not
    // change here alone.
    return {TGridColumn::tick(),
            textColumn("IT_YYMM", "년월", 60, false),
            textColumn("YY", "년", 40),
            textColumn("MM", "월", 30),
            ilno,
            textColumn("CLNM", "광고주명", 110),
            textColumn("BRNM", "브랜드명", 100),
            textColumn("IT_SJNM", "소재명", 120),
            textColumn("MENM", "사이트명", 100),
            textColumn("MSNM", "REP사명", 100),
            textColumn("IT_STDT", "시작일", 80, false),
            textColumn("IT_ENDT", "종료일", 80, false),
            textColumn("IT_CGDT", "청구일", 80),
            moneyColumn("IT_AMNT", "광고비"),
            amvt,
            youl,
            moneyColumn("IT_SUSU", "수수료"),
            suvt,
            textColumn("CGNM", "청구처명", 100, false),
            textColumn("DHNM", "대행처명", 100, false),
            textColumn("TMNM", "팀명", 80),
            textColumn("NAME", "담당자명", 70)};
}

QString TME240F::gridQuerySql(TBinds &binds) const
{
    // The alias a has to match the one in recordSelectSql. The month is an exact match, the
    // filters only narrow it further, and the highest record number comes first.
    QString sql = recordSelectSql(binds) + QStringLiteral("WHERE a.it_yymm = :p_yymm ");
    binds.push_back({":p_yymm", searchYymm()});
    appendFilters(sql, binds, QStringLiteral("it"), {{ac_clcd2, "clcd"}, {ac_brcd2, "brcd"}, {ac_mecd2, "mecd"}});
    sql += QStringLiteral("ORDER BY a.it_ilno DESC");
    return sql;
}

QList<QWidget *> TME240F::entryChain() const
{
    // The frame's list must hold a null entry for the field that was not built: without one,
    // indexOf gives -1, which is no valid index for replace.
    QList<QWidget *> chain = TMediaEntryFrame::entryChain();
    // The medium takes the media company's place among the filters.
    chain.replace(chain.indexOf(nullptr), ac_mecd2);
    return chain;
}

void TME240F::wireEntryKeys()
{
    TMediaEntryFrame::wireEntryKeys();
    // Drops the handler the frame registered under the null field; this only works after the base
    // call has filled the map.
    m_enter.remove(nullptr);
    m_entering[ac_sjnm] = [this] { THelp::HangulOnEnter(ac_sjnm); };
    m_entering[ac_aenm] = [this] { THelp::HangulOnEnter(ac_aenm); };
    // Enter on an empty code opens the look-up, whose answer comes back through receiveAnswer; a
    // typed code is turned into its name at once. The focus moves on in both cases.
    m_enter[ac_mecd2] = [this] {
        const QString code = ac_mecd2->text().trimmed();
        if (code.isEmpty())
            lookup<TSRmecdF>(1, QStringLiteral("6"));
        else
            ac_menm2->setText(TMedia::Get_menm(code));
        focusNext(ac_mecd2);
    };
}

bool TME240F::receiveAnswer(const QString &code, TValueList &params)
{
    // The medium filter's answer is tried first and the rest goes to the frame. The 1 in VMECD1
    // goes with the slot number wireEntryKeys gives the look-up.
    if (answer(code, params, {{"VMECD1", ac_mecd2, ac_menm2, "MECD", "MENM"}}))
        return true;
    return TMediaEntryFrame::receiveAnswer(code, params);
}

void TME240F::Pop_dateClick()
{
    D_ipjiPanel->adjustSize();
    D_ipjiPanel->move(1, 1);
    D_ipjiPanel->raise();
    D_ipjiPanel->show();
    // A date left from the last use is kept and selected, so it can be confirmed or typed over
    // when the panel opens again.
    if (ac_ipdt->text().trimmed().isEmpty())
        ac_ipdt->setText(PublicVar().SessionLoginDate.left(10));
    ac_ipdt->setFocus();
    ac_ipdt->selectAll();
}

bool TME240F::writeDates(const QString &kind, const QString &date, const QList<TRecordKey> &rows)
{
    // Every kind other than "입금" ends up in the payment column, so callers must check the kind
    // first, as dateBTNClick does.
    const QString column = kind == QStringLiteral("입금") ? QStringLiteral("it_ipdt") : QStringLiteral("it_jidt");
    const QString sql =
        QStringLiteral("UPDATE me140t SET %1 = :p_%1 WHERE it_yymm = :p_it_yymm AND it_ilno = :p_it_ilno").arg(column);
    // The column name cannot be a bind value, so it is put into the text: "입금" gives SET it_ipdt =
    // :p_it_ipdt. All rows share one transaction, and each is found by month and number together.
    return runWriteAs(QStringLiteral("처리실패.\r\r"), [&](TWriteTx &tx) {
        for (const TRecordKey &r : rows)
            tx.execExpect(sql, {{":p_" + column, date}, {":p_it_yymm", r.first}, {":p_it_ilno", r.second}},
                          QStringLiteral("처리 할 데이터가 없습니다. 다시 조회 후 처리 하세요"));
    });
}

void TME240F::dateBTNClick()
{
    // The panel writes records, so it needs the save right on this screen, whoever opened it.
    if (!screenRight(className(), 1))
        return;
    const QString kind = ac_kubn->currentText().trimmed();
    // Must come before the write, because writeDates would take a mistyped kind for a payment.
    if (kind != QStringLiteral("입금") && kind != QStringLiteral("지급")) {
        TfrmRs::Info(QStringLiteral("구분 값은 [입금 or 지급] 이어야 합니다"));
        return;
    }
    const QList<int> ticked = View1->tickedRecords();
    if (ticked.isEmpty()) {
        TfrmRs::Info(QStringLiteral("처리 할 Data를 Check 해 주세요"));
        return;
    }
    // The date read and written "yyyy-mm-dd" ("2026-3-5" is the 5th of March); an empty box
    // removes the date.
    const std::optional<QString> typed = TypedDate::normalized(ac_ipdt->text());
    // No value means the text could not be read as a date. An empty box is a valid answer and goes
    // on, with the question then asking about a deletion.
    if (!typed) {
        TfrmRs::Info(QStringLiteral("수금일자가 정확하지 않습니다"));
        return;
    }
    const QString date = *typed;
    const QString verb = date.isEmpty() ? QStringLiteral("삭제") : QStringLiteral("저장");
    if (!TfrmRs::Question(QStringLiteral("Check된 데이터 %1건에\r\n[%2]일자를 %3 하시겠습니까 ?")
                              .arg(ticked.size())
                              .arg(kind, verb)))
        return;
    // Keys are copied out of the grid before anything is written, so the update does not depend on
    // row positions.
    QList<TRecordKey> rows;
    rows.reserve(ticked.size());
    for (int rec : ticked)
        rows << TRecordKey{View1->value(rec, "IT_YYMM").toString(), View1->value(rec, "IT_ILNO").toString()};
    if (!writeDates(kind, date.isEmpty() ? QString(QLatin1String("")) : date, rows))
        return;
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다."), QStringLiteral("안내메시지"));
    DataSearch();
}
