/*
 * Runs the IPTV form on the shared entry frame by means of a settings record and a few overrides.
 * The settings fix the rate list and one saved value; the overrides choose the grid's columns,
 * place the focus after a cancel and load a clicked row. The year-month and serial number in the
 * grid row are the key for that load.
 */
#include "media/entry/ME235P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"

#include <QComboBox>
#include <QSqlRecord>

using namespace MediaRecord;

TOVANEL_REGISTER_FORM(TME235F);

TMediaScreen TME235F::screenConfig()
{
    TMediaScreen s;
    s.kind = TMediaKind::Iptv;
    s.caption = QStringLiteral("IPTV광고 관리(ME235F)");
    s.dataTitle = QStringLiteral("IPTV 데이터 현황");
    s.excelTitle = QStringLiteral("IPTV 테이터 현황");
    s.copyChecksTargetLock = false;
    s.rateItems = {"9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "25", "30"};
    s.rateKind.clear(); // the fixed list, not the agency's rate table
    s.initialRate = QStringLiteral("15");
    s.rateOnEnter = true;
    s.agencySetsRate = false;
    // IPTV has one kind: every save writes "1", whatever the record held.
    s.rules.value = [](const QString &suffix, const TMediaEntry &e) -> QVariant {
        if (suffix == QLatin1String("mekb"))
            return QStringLiteral("1");
        return commonValue(suffix, e);
    };
    return s;
}

// Building waits until this constructor because a virtual call made inside the base constructor
// would not reach the overrides of this class.
TME235F::TME235F(QWidget *parent) : TMediaEntryFrame(screenConfig(), TDeferBuild{}, parent)
{
    build();
}

void TME235F::ReceiveMsg(const QString &code, TValueList &params)
{
    // The frame handles the message first, so its own cancel work cannot move the focus away from
    // the year afterwards.
    TMediaEntryFrame::ReceiveMsg(code, params);
    if (code == QLatin1String("CANCEL"))
        ac_year->setFocus();
}

QList<TGridColumn> TME235F::gridColumns() const
{
    TGridColumn ilno = textColumn("IP_ILNO", "ILNO", 45);
    ilno.footer = TGridSummary::Count;
    return {TGridColumn::tick(),
            textColumn("IP_YYMM", "년월", 60, false),
            textColumn("YY", "년", 40),
            textColumn("MM", "월", 30),
            ilno,
            textColumn("CLNM", "광고주명", 110),
            textColumn("BRNM", "브랜드명", 100),
            textColumn("IP_SJNM", "소재명", 120),
            textColumn("MENM", "매체명", 100),
            textColumn("MSNM", "매체사명", 100),
            textColumn("CGNM", "청구처", 100, false),
            textColumn("DHNM", "대행처", 100, false),
            textColumn("TMNM", "팀명", 80, false),
            textColumn("NAME", "담당자", 70, false),
            textColumn("IP_CGDT", "청구일", 80),
            moneyColumn("IP_AMNT", "광고비", QStringLiteral("###,###")),
            moneyColumn("IP_SUSU", "수수료", QStringLiteral("###,###"))};
}

void TME235F::loadRecord(int record)
{
    // The grid shows a few columns only: the record itself is read again by its key.
    const QString yymm = View1->value(record, "IP_YYMM").toString();
    const QString ilno = View1->value(record, "IP_ILNO").toString();
    TBinds binds;
    // The frame's select text must end just before WHERE and name the table a; the key binds
    // follow those it may have added.
    const QString sql = recordSelectSql(binds) + QStringLiteral("WHERE a.ip_yymm = :p_yymm AND a.ip_ilno = :p_ilno");
    binds.push_back({":p_yymm", yymm});
    binds.push_back({":p_ilno", ilno});
    try {
        QSqlQuery q = Db::exec(sql, binds);
        // The row may have been deleted since the grid was filled; the entry fields then stay as
        // they were.
        if (!Db::next(q)) {
            TfrmRs::Info(QStringLiteral("처리 할 데이터가 없습니다.!!"));
            return;
        }
        const QSqlRecord rec = q.record();
        // A field that the query does not return is passed on as a null value.
        loadValues([&q, &rec](const QString &field) {
            const int i = rec.indexOf(field);
            return i < 0 ? QVariant() : q.value(i);
        });
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
}
