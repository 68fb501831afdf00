// One client of the numbering load test: its own server connection saving COUNT rows whose
// key is "highest + 1" read inside the writing transaction, as a user's save does.
//
//   tovanel_load_client hmno|contact HOST DATABASE COUNT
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
#endif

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
        if (m.kind != TMsgKind::Alert) // the "입력 되었습니다" alert of a saved contact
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
