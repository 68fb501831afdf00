/*
 * Sets up the codes a job needs, then drives a TTr120F through its own controls and reads the
 * result back from the tables by SQL. The calls build on each other: pick() opens the job, fee()
 * sets the rate, and line() fills the item boxes and saves with whatever job and rate the form
 * then holds. The job number in kJob is repeated as a literal in job() and jobText(), so the three
 * must change together.
 */
#pragma once
// The estimate tests' ground: one job of May 2018 with its advertiser, the item codes of
// every band, and the editor driven as its users drive it.

#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "production/estimate/Tr120P.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

namespace ProdTest {

inline const QString kJob = QStringLiteral("G201805001");

class EstimateTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        PublicVar().SessionLoginDate = QStringLiteral("2018-05-20");
        makeType("G");
        for (const char *c : {"1010", "2010", "2020", "8000", "9000"})
            makeCode("3", QString::fromLatin1(c), U("항목"), U("항목") + QString::fromLatin1(c));
        makeClient("A0001", U("한빛상사"));
        makeBrand("A0001", "001");
        makeEmployee("200001", U("홍길동"));
        makeJob(kJob);
    }

    static void pick(TTr120F &f, const QString &krno = kJob)
    {
        f.ListJobs(krno.left(7));
        // The grid is searched by the display form: G201805001 becomes G-2018-05-001.
        const int rec = f.View2->locate({QStringLiteral("JOBNO")}, {QVariant(krno.left(1) + '-' + krno.mid(1, 4) + '-' + krno.mid(5, 2) + '-' + krno.mid(7))});
        // A failed ASSERT_GE returns from pick() alone, so the caller's next lines still run.
        ASSERT_GE(rec, 0);
        f.View2->setFocusedRecord(rec);
        f.View2CellClick(rec);
    }
    static void fee(TTr120F &f, double rate, bool noCut = false)
    {
        if (rate > 0)
            f.CB4->setChecked(true);
        else
            f.CB5->setChecked(true);
        f.ac_youl->setValue(rate);
        f.CB_susuNo->setChecked(noCut);
    }
    static void line(TTr120F &f, const QString &hmcd, double amount, bool noFee = false, double qty = 1)
    {
        f.ac_hmcd->setText(hmcd);
        f.ac_desc->setText(U("내용 ") + hmcd);
        f.ac_srng->setValue(qty);
        f.ac_dnga->setValue(amount);
        f.ac_amnt->setValue(amount * qty);
        // Set on each call, so a tick left by the line before does not carry over.
        f.FE1->setChecked(noFee);
        send(f, "SAVE");
    }
    static double num(const QString &sql, const TBinds &b = {}) { return Db::scalar(sql, b).toDouble(); }
    static QString str(const QString &sql, const TBinds &b = {}) { return Db::scalar(sql, b).toString(); }
    static double job(const char *col) { return num(QStringLiteral("SELECT %1 FROM tr110t WHERE ga_krno = 'G201805001'").arg(QLatin1String(col))); }
    static QString jobText(const char *col)
    {
        return str(QStringLiteral("SELECT COALESCE(%1, '') FROM tr110t WHERE ga_krno = 'G201805001'").arg(QLatin1String(col)));
    }
    static int rows(const char *table) { return count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))); }
    // No job is named here, so this relies on one estimate being stored.
    static double feeLine() { return num("SELECT gb_amnt FROM tr120t WHERE gb_hmcd >= '9000'"); }
    // An estimate of the four bands at 17.65 %: list price 500,000; outsourcing 600,000
    // and 400,000; outsourcing 300,000 marked No Fee.
    static void standardEstimate(TTr120F &f, bool noCut = false)
    {
        pick(f);
        fee(f, 17.65, noCut);
        line(f, "1010", 500000);
        line(f, "2010", 600000);
        line(f, "2020", 400000);
        // Without this line, 2010 and 2020 leave 1,000,000 of outsourcing bearing the fee: 176,500
        // at 17.65 % before any cut.
        line(f, "8000", 300000, true);
    }
};

} // namespace ProdTest
