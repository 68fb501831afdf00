// One client of the numbering load test: its own server connection saving COUNT rows whose
// key is "highest + 1" read inside the writing transaction, as a user's save does.
//
//   tovanel_load_client MODE HOST DATABASE COUNT
//
// MODE: hmno, contact, job, contract, billing, posting, mediacopy, upload, voucher (the
// voucher lines book 10,000 won each against one budget: the budget decides how many land).
//
// The SYSDBA password comes from TOVANEL_TEST_FB_PASSWORD. Prints "saved N failed M" and
// every message the saves showed; exits 0 when every save landed.

#include "core/Application.h"
#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#ifdef TOVANEL_HAVE_MASTER
#include "master/ClientLogic.h"
#include "master/upload/ExcelUpload.h"
#include "master/upload/ExcelUploadBusiness.h"
#include "master/StaffCommon.h"
#endif
#ifdef TOVANEL_HAVE_PRODUCTION
#include "production/JobRecord.h"
#endif
#ifdef TOVANEL_HAVE_BUS
#include "bus/BusBilling.h"
#include "bus/BusContract.h"
#include "bus/BusPosting.h"
#endif
#ifdef TOVANEL_HAVE_MEDIA
#include "media/MediaRecord.h"
#endif
#ifdef TOVANEL_HAVE_EXPENSE
#include "expense/VoucherLine.h"
#endif
#include "core/PublicVar.h"
#include <QDate>

#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

namespace {
constexpr int kThinkMs = 15;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const QString mode = args[1];
    TfrmRs::setMessageHandler([](const TShownMessage &m) {
        if (m.kind != TMsgKind::Alert && m.kind != TMsgKind::Question) // the "입력 되었습니다" alert of a saved contact
            std::fprintf(stderr, "message: %s\n", m.text.toUtf8().constData());
        return true;
    });
    TDbTarget t;
    t.host = args[2];
    t.database = args[3];
    t.user = QStringLiteral("SYSDBA");
    t.password = qEnvironmentVariable("TOVANEL_TEST_FB_PASSWORD");
    QString err;
    if (!TDataMD::Connect(t, &err)) {
        std::fprintf(stderr, "connect: %s\n", err.toUtf8().constData());
        return 3;
    }
    PublicVar().SessionSabn = mode == QLatin1String("voucher") ? QStringLiteral("100001") : QStringLiteral("000001");
    const int count = args[4].toInt();
    int saved = 0;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        if (mode == QLatin1String("hmno")) {
            ok = runWrite([](TWriteTx &tx) {
                const QString hmno = TTraffic::Set_hmno_Create(QStringLiteral("K202405001"), QStringLiteral("TR120T"),
                                                               QStringLiteral("1000"), QStringLiteral("GB_"));
                tx.exec(QStringLiteral("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno) "
                                       "VALUES (:p_gb_krno, '0', :p_gb_hmcd, :p_gb_hmno)"),
                        {{":p_gb_krno", QStringLiteral("K202405001")}, {":p_gb_hmcd", QStringLiteral("1000")}, {":p_gb_hmno", hmno}});
            });
#ifdef TOVANEL_HAVE_MASTER
        } else if (mode == QLatin1String("contact")) {
            // Two clients, so that the 999 serials of one client are never reached.
            ContactLogic::TContactEntry e;
            e.clcd = i % 2 ? QStringLiteral("L0001") : QStringLiteral("L0002");
            e.name = QStringLiteral("담당%1").arg(i);
            ok = ContactLogic::saveContact(e).done();
        } else if (mode == QLatin1String("upload")) {
            // Estimate lines of one job, one line per upload, through the upload's write.
            const TUploadSheet sheet = TUploadSheet::fromRows(
                {{"잡넘버", "항목코드", "내용", "수량", "단가", "금액", "견적일", "견적담당", "Fe", "수수료율"},
                 {"T-2024-05-001", "1000", QStringLiteral("줄%1").arg(i), "1", "1000", "1000", "2024-05-02", "000001", "", "0"}});
            ok = ExcelUpload::UploadEstimateLines(sheet, {}, {}).ok;
#endif
#ifdef TOVANEL_HAVE_PRODUCTION
        } else if (mode == QLatin1String("job")) {
            // The register's insert as SaveJob runs it, without the checks of the panel.
            TJobInput in;
            in.tpcd = "T";
            in.year = "2024";
            in.month = "05";
            in.clcd = "L0001";
            in.sjnm = QStringLiteral("건%1").arg(i);
            ok = staffWrite(
                     [&](TWriteTx &tx) {
                         const QString krno = "T202405" + JobRecord::NewJobSerial(tx, "T", "202405");
                         JobRecord::InsertJob(tx, krno, in, JobRecord::stamp(), "load", "000001");
                     },
                     QString())
                     .ok();
#endif
#ifdef TOVANEL_HAVE_BUS
        } else if (mode == QLatin1String("contract")) {
            TBusContract c;
            c.year = "2024";
            c.mnth = "05";
            c.clcd = "L0001";
            c.brcd = "001";
            c.desc = QStringLiteral("계약%1").arg(i);
            c.ctdt = c.stdt = "2024-05-01";
            c.endt = "2024-05-31";
            c.mnsu = c.hisu = "1";
            c.amnt = 1000;
            c.amvt = 100;
            c.sabn = "000001";
            c.bncd = "1000";
            c.tmcd = "1100";
            ok = BusContract::save(c, {QStringLiteral("입력"), false, "0"}, false, [](const QString &) { return true; }).ok();
        } else if (mode == QLatin1String("billing")) {
            TBusLine line;
            line.desc = QStringLiteral("청구%1").arg(i);
            line.cgdt = "2024-05-20";
            line.amnt = 1000;
            line.amvt = 100;
            ok = BusBilling::saveLine({"2024", "05", "001"}, false, QStringLiteral("입력"), line).ok();
        } else if (mode == QLatin1String("posting")) {
            // A bus of its own for every save, so that no position is taken.
            TBusPosting p;
            p.mscd = "B0001";
            p.nsno = "100";
            p.bs01 = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(i);
            p.stdt = "2024-05-01";
            p.endt = "2024-05-31";
            p.posi = "A10";
            p.amnt = 1000;
            ok = BusPosting::save({"2024", "05", "001"}, QStringLiteral("입력"), p, {}).ok();
#endif
#ifdef TOVANEL_HAVE_MEDIA
        } else if (mode == QLatin1String("mediacopy")) {
            ok = MediaRecord::copyRecords(MediaRecord::mediaTable(MediaRecord::TMediaKind::Catv), {{"202401", "0001"}}, "2024", "02", false,
                                          [](const QString &) { return true; })
                     .done();
#endif
#ifdef TOVANEL_HAVE_EXPENSE
        } else if (mode == QLatin1String("voucher")) {
            TVoucherLine l;
            l.year = "2025";
            l.mnth = "05";
            l.sabn = "100001";
            l.aenm = QStringLiteral("김대리");
            l.bncd = "1000";
            l.tmcd = "1100";
            l.accd = "10101";
            l.bldt = "2025-05-10";
            l.stdt = "2025-05-09";
            l.jubn = "1";
            l.wjku = "1";
            l.wjcd = "C0001";
            l.wjnm = "4111111111111111";
            l.amnt = 10000;
            l.titl = QStringLiteral("방문");
            ok = VoucherLine::SaveLine(l, QDate(2025, 5, 15));
#endif
        } else {
            return 2;
        }
        saved += ok ? 1 : 0;
        // A user's next save follows after a moment, not in the same millisecond: in a loop
        // without any pause the client that took a number is always first to the next, and
        // one that lost a run would lose every later run too.
        QThread::msleep(QRandomGenerator::global()->bounded(kThinkMs));
    }
    std::printf("saved %d failed %d\n", saved, count - saved);
    TDataMD::Disconnect();
    return saved == count ? 0 : 1;
}
