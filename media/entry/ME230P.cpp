/*
 * Registers the CATV and satellite form and hands the shared media entry frame its settings:
 * record kind, caption, the two kind items, lookup kind and titles.
 */
#include "media/entry/ME230P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TME230F);

TMediaScreen TME230F::screenConfig()
{
    TMediaScreen s;
    s.kind = MediaRecord::TMediaKind::Catv;
    s.caption = QStringLiteral("CATV광고 관리(ME230F)");
    s.kindItems = {QStringLiteral("1.CATV"), QStringLiteral("2.위성방송")};
    s.mediaLookupKind = QStringLiteral("3");
    s.dataTitle = QStringLiteral("CATV 데이터 현황");
    s.excelTitle = QStringLiteral("CATV 테이터 현황");
    return s;
}

TME230F::TME230F(QWidget *parent) : TMediaEntryFrame(screenConfig(), parent) {}
