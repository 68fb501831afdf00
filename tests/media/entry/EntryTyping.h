#pragma once
// Records of the media entry screens typed as the user types them, through each screen's
// Enter chain, under month 2024-05: the entry frame's shared fields and the AOR entry.

#include "media/entry/ME237P.h"
#include "media/entry/MediaEntryFrame.h"
#include "tests/media/MediaFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace MediaTest {

// The fields every medium of the entry frame shares.
inline void typeEntryCommon(TMediaEntryFrame &f, double amount)
{
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("05");
    f.ac_clcd->setText("A0001");
    enter(f.ac_clcd);
    f.ac_brcd->setText("001");
    enter(f.ac_brcd);
    f.ac_sjnm->setText("봄 캠페인");
    if (f.ac_mecd->isVisibleTo(&f)) {
        f.ac_mecd->setText("60001");
        enter(f.ac_mecd);
    } else {
        f.ac_menm->setText("강변북로 전광판");
        f.ac_mscd->setText("B0001");
    }
    enter(f.ac_mscd);
    f.ac_aenm->setText("홍길동");
    enter(f.ac_aenm);
    f.ac_stdt->setText("2024-05-03");
    enter(f.ac_stdt);
    f.ac_amnt->setText(QString::number(amount, 'f', 0));
    enter(f.ac_amnt);
}

// An AOR record of kind (clicked, as the user picks it) with its base amount and rate.
inline void typeAorRecord(TME237F &f, QCheckBox *kind, const char *base, const char *rate)
{
    kind->click();
    f.CB_novat->setChecked(false);
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("05");
    f.ac_mekb->setCurrentIndex(0);
    f.ac_clcd->setText("A0001");
    enter(f.ac_clcd);
    f.ac_brcd->setText("001");
    enter(f.ac_brcd);
    f.ac_gucd->setText("B0001");
    enter(f.ac_gucd);
    f.ac_aenm->setText("홍길동");
    enter(f.ac_aenm);
    f.ac_sgdt->setText("2024-05-31");
    f.ac_neyg->setText("봄 캠페인 대행");
    f.ac_amnt->setText("5000000");
    f.ac_dsmt->setText(QString::fromLatin1(base));
    f.ac_youl->setText(QString::fromLatin1(rate));
    f.ac_youlExit();
}

} // namespace MediaTest
