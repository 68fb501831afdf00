/*
 * Types one contract into the TBS451F form and calls three of its handlers by hand between the
 * fields, since setText alone raises no key or focus event.
 */
#pragma once
// The contract entry's fields filled with a contract as the user types them.

#include "bus/BS451P.h"
#include "bus/BusContract.h"

#include <QComboBox>
#include <QLineEdit>

namespace BusTest {

inline void fillContract(TBS451F &f, const TBusContract &c)
{
    f.ac_year->setCurrentText(c.year);
    f.ac_mnth->setCurrentText(c.mnth);
    f.ac_clcd->setText(c.clcd);
    f.ac_brcd->setText(c.brcd);
    f.ac_desc->setText(c.desc);
    f.ac_ctdt->setText(c.ctdt);
    f.ac_stdt->setText(c.stdt);
    f.ac_endt->setText(c.endt);
    f.ac_mnsuEnter();
    f.ac_hisu->setText(c.hisu);
    // Fixed notation keeps 1000000 as "1000000"; the default format would give "1e+06".
    f.ac_amnt->setText(QString::number(c.amnt, 'f', 0));
    f.ac_amntExit();
    f.ac_amvtExit();
    f.ac_aenm->setText(c.sabn.isEmpty() ? QString() : QStringLiteral("김담당"));
    f.ac_sabn->setText(c.sabn);
    f.ac_tmcd->setText(c.tmcd);
    f.ac_bncd->setText(c.bncd);
}

} // namespace BusTest
