// The company database as the creation script makes it: every table and view with the
// columns the screens use, the keys that make two users' "highest + 1" collide, the rows
// a new company starts with, the online report views, and the script itself (a database
// of some modules only, its speed).

#include "core/DataModule.h"
#include "core/Db.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// What the tests expect of one table or view, kept as blank-separated text that words() splits.
// For a table, columns is a minimum, since only missing ones are reported, while key must match in
// order. For a view, columns must match exactly and in order, and key stays empty. All names are
// in upper case because they are compared with the names as the Firebird catalogue stores them.
struct TRelation {
    const char *name;
    // For tables this must be one of the names in kModules, or no run of SchemaModuleTest looks at
    // the entry. It also tells the partial-database test which tables to expect.
    const char *module;
    const char *key;     // primary-key columns in order; empty: no key
    const char *columns; // every column, separated by blanks
};

// Tables: name, owning module, key, columns.
const TRelation kTables[] = {
    {"CLIENT", "master", "AD_CLCD",
     "AD_CLCD AD_CLNM AD_GUCD AD_ENNM AD_SAUP AD_NAME AD_POST AD_JUSO1 AD_JUSO2 AD_PHON AD_FAXI "
     "AD_HOME AD_UPTE AD_JONG AD_DATE AD_CHEK AD_SEGM AD_JICK AD_STAT AD_NAKU AD_YOUL AD_BNCD "
     "AD_TMCD AD_SABN AD_PROD AD_BIGO AD_BKNM AD_BKNO AD_BKLM AD_SGNM AD_MAIL AD_SGPO AD_WORK "
     "AD_ADDR AD_KUBN"},
    {"BRAND", "master", "BR_CLCD BR_BRCD",
     "BR_CLCD BR_BRCD BR_BRNM BR_BNCD BR_TMCD BR_SABN"},
    {"TR095T", "master", "JG_CLCD JG_ILNO",
     "JG_CLCD JG_ILNO JG_BUNM JG_NAME JG_PHON JG_HAND JG_FAXX JG_MALE"},
    {"PE101T", "master", "PE_SABN",
     "PE_SABN PE_NAME PE_NMHN PE_NMEN PE_BNCD PE_TMCD PE_JICW PE_JICM PE_JICG PE_JCCD PE_CHYG "
     "PE_STDT PE_ENDT PE_JMIN PE_BDAY PE_BKUB PE_THOM PE_TCOR PE_THAN PE_POS1 PE_ADD1 PE_POS2 "
     "PE_ADD2"},
    {"PE102T", "master", "PE_SABN",
     "PE_SABN PE_IMAG"},
    {"PE200T", "master", "PE_BNCD",
     "PE_BNCD PE_ENDT PE_STDT PE_BNNM PE_BNJG PE_STAT"},
    {"PE202T", "master", "PE_BNCD PE_ENDT",
     "PE_BNCD PE_ENDT PE_STDT PE_BNNM PE_BNJG"},
    {"PE201T", "master", "PE_BNCD PE_TMCD",
     "PE_BNCD PE_TMCD PE_ENDT PE_STDT PE_TMNM PE_TMJG PE_STAT"},
    {"PE203T", "master", "PE_BNCD PE_TMCD PE_ENDT",
     "PE_BNCD PE_TMCD PE_ENDT PE_STDT PE_TMNM PE_TMJG"},
    {"PE301T", "master", "PE_JCCD",
     "PE_JCCD PE_JCNM"},
    {"PE302T", "master", "PE_JICW",
     "PE_JICW PE_JINM"},
    {"PE303T", "master", "PE_JICG",
     "PE_JICG PE_JIGM"},
    {"BIMIL", "system", "GA_SABN",
     "GA_SABN GA_ID GA_NPAS GA_PASS GA_REPS GA_DATE"},
    {"PE100T", "system", "AD_CLCD",
     "AD_CLCD AD_CLNM AD_NAME AD_ENNM AD_ADDR AD_UPTE AD_SAUP AD_JONG AD_RPNM AD_SGNM AD_SGPO "
     "AD_MAIL AD_POST AD_LOGO AD_SEGM"},
    {"AD101T", "system", "AD_SABN",
     "AD_SABN AD_POW AD_TRA AD_TRM AD_MED AD_MEM AD_CST AD_CSM AD_COD AD_COM AD_PER AD_PEM AD_FIN "
     "AD_FIM AD_ONL AD_ONM AD_BUS AD_BUM AD_CAN"},
    {"AD102T", "system", "AD_SABN AD_FMNM AD_KUBN",
     "AD_SABN AD_FMNM AD_KUBN AD_FMID AD_SKIL AD_POWE AD_INSE AD_MODE AD_DELE AD_PRIN AD_EXCE "
     "AD_APPR AD_CANC"},
    {"AD105T", "system", "AD_SABN AD_FMNM AD_KUBN",
     "AD_SABN AD_FMNM AD_KUBN AD_TITL"},
    {"AD106T", "system", "AD_SABN",
     "AD_SABN"},
    {"AD107T", "system", "AD_GRUP AD_FMNM AD_KUBN",
     "AD_GRUP AD_FMNM AD_KUBN AD_FMID AD_SKIL AD_POWE AD_INSE AD_MODE AD_DELE AD_PRIN AD_EXCE "
     "AD_APPR AD_CANC"},
    {"ADFORM", "system", "AD_KUBN AD_FMNM",
     "AD_KUBN AD_FMNM AD_TITL AD_SKIL AD_FMID AD_MANA AD_STAT"},
    {"AE015T", "system", "CD_ILNO",
     "CD_ILNO CD_NAME CD_LIST"},
    {"TRCONT", "core", "TR_KUBN",
     "TR_KUBN TR_DAT1 TR_RET2 TR_RET3 TR_RET4 TR_RET5 TR_RET6 TR_RET7 TR_LOGO TR_BKPH"},
    {"DBLOCK", "system", "TR_KUBN TR_YYMM",
     "TR_KUBN TR_YYMM TR_LOCK TR_KUNM"},
    {"TR110T", "production", "GA_KRNO",
     "GA_KRNO GA_JJAK GA_JSKB GA_CLCD GA_BRCD GA_SJNM GA_DESC GA_JBCD GA_SZCD GA_SZNM GA_AESB "
     "GA_AEBN GA_AETM GA_CRSB GA_CRBN GA_CRTM GA_PDSB GA_PDBN GA_PDTM GA_ATSB GA_CTSB GA_ORDT "
     "GA_YYDT GA_OADT GA_BIG1 GA_BIG2 GA_BIG3 GA_BIG4 GA_DATE GA_TIME GA_IPNM GA_GJM1 GA_GJD1 "
     "GA_GJM3 GA_GJD3 GA_GJSA GA_GAGJ GA_SERV GA_CGDT GA_CGMT GA_CGSA GA_BLHN GA_WJMT GA_JSDT "
     "GA_JSSA GA_MJDT GA_JBDT GA_YSMT GA_YSDT GA_YSST GA_YSCG GA_SJCD"},
    {"TR1102T", "production", "GA_YYMM GA_ILNO",
     "GA_YYMM GA_ILNO GA_KRNO GA_INDT GA_ONDT GA_SURA GA_AMNT GA_PUMK GA_SAVE GA_EXEC GA_KUBN "
     "GA_BIG1 GA_BIG2 GA_PHOT"},
    {"TR120T", "production", "GB_KRNO GB_REVN GB_HMCD GB_HMNO",
     "GB_KRNO GB_REVN GB_HMCD GB_HMNO GB_DESC GB_SRNG GB_DNKA GB_AMNT GB_DATE GB_SABN GB_WJKB "
     "GB_UPCD GB_CKCD GB_SUYM GB_SUYL GB_WJCD"},
    {"TR121T", "production", "CG_KRNO CG_REVN CG_ILNO",
     "CG_KRNO CG_REVN CG_ILNO CG_DESC CG_CGMT CG_CGVT CG_CGDT CG_CGCD CG_BLHN CG_BRCD"},
    {"TR130T", "production", "GS_KRNO GS_REVN GS_HMCD GS_HMNO",
     "GS_KRNO GS_REVN GS_HMCD GS_HMNO GS_DESC GS_SRNG GS_DNKA GS_AMNT GS_DATE GS_WJKB GS_SABN "
     "GS_SUYM GS_SUYL GS_WJCD GS_CKCD"},
    {"TR140T", "production", "GC_KRNO GC_REVN GC_HMCD GC_HMNO",
     "GC_KRNO GC_REVN GC_HMCD GC_HMNO GC_JYMD GC_CLCD GC_DESC GC_SRNG GC_DNKA GC_AMNT GC_VAMT "
     "GC_VTKB GC_YOUL GC_GIVT GC_SABN GC_JSDT GC_WSAB GC_CKCD GC_SNDT GC_SEGM GC_SNGB GC_SGDT "
     "GC_GIBN GC_GIDT"},
    {"TR160T", "production", "GA_KRNO GA_REVN GA_HMCD GA_HMNO",
     "GA_KRNO GA_REVN GA_HMCD GA_HMNO GA_KUBN GA_GNNM GA_CLCD GA_CLDT GA_CLMT GA_SABN GA_CHEK "
     "GA_JSDT GA_SRGN GA_DNGA GA_JSMT GA_VAMT GA_VTKB GA_YOUL GA_GIVT GA_SEGM GA_DEPO"},
    {"TR170T", "production", "JB_KRNO JB_HMCD JB_HMNO",
     "JB_KRNO JB_HMCD JB_HMNO JB_GNNM JB_CLCD JB_CLDT JB_SRGN JB_DNGA JB_AMNT JB_VAMT JB_VTKB "
     "JB_YOUL JB_GIVT JB_GIBN JB_GIDT JB_SGDT JB_SEGM JB_SABN"},
    {"TR010T", "production", "CD_IDEN CD_CODE",
     "CD_IDEN CD_CODE CD_DES1 CD_DES2 CD_ENS1 CD_ENS2 CD_ACCD CD_STAT"},
    {"TR050T", "production", "CD_CODE",
     "CD_CODE CD_CDNM CD_SORT CD_STAT"},
    {"TR051T", "production", "CD_CODE",
     "CD_CODE CD_CDNM"},
    {"TR052T", "production", "CD_KUBN CD_CODE",
     "CD_KUBN CD_CODE CD_CDNM"},
    {"ME010T", "media", "MC_MECD",
     "MC_MECD MC_MENM MC_MSCD MC_ENME MC_JRKU MC_JRCD MC_STAT"},
    {"ME020T", "media", "ME_KUBN ME_CODE",
     "ME_KUBN ME_CODE ME_NAME"},
    {"REPSDB", "media", "RE_CODE",
     "RE_CODE RE_MSCD RE_RSNM"},
    {"METAXT", "media", "TX_CGKB TX_DATE TX_ILNO",
     "TX_CGKB TX_DATE TX_ILNO TX_TXGB TX_MEKB TX_KUBN TX_CLCD TX_BRCD TX_CGCD TX_MSCD TX_MECD "
     "TX_AMNT TX_AMVT TX_AMN1 TX_AMV1 TX_FMK1 TX_YMM1 TX_YDD1 TX_YMM2 TX_YDD2 TX_FMK2 TX_AMN2 "
     "TX_AMV2"},
    {"ME110T", "media", "BM_YYMM BM_ILNO",
     "BM_YYMM BM_ILNO BM_MEKB BM_CLCD BM_BRCD BM_BNCD BM_TMCD BM_DHCD BM_MSCD BM_MECD BM_PROG "
     "BM_STDD BM_EDDD BM_CGCD BM_SIGB BM_BCDD BM_HOSU BM_COST BM_CHCO BM_AMNT BM_YO1 BM_YO2 BM_YO3 "
     "BM_YO4 BM_YO5 BM_YO6 BM_YO7 BM_SJNM BM_JICK BM_SUSU BM_INVO BM_DMBA BM_RSCD BM_AMVT BM_SUVT "
     "BM_BLHN BM_BLSU BM_SABN BM_EXEC BM_YOYL BM_SECS"},
    {"ME120T", "media", "PM_YYMM PM_ILNO",
     "PM_YYMM PM_ILNO PM_INGU PM_MECD PM_MSCD PM_CLCD PM_BRCD PM_SJNM PM_CGCD PM_DHCD PM_BNCD "
     "PM_TMCD PM_SABN PM_DNSU PM_SIZ1 PM_SIZ2 PM_COLR PM_PAGE PM_JONG PM_JGRR PM_DNGA PM_AMNT "
     "PM_AMVT PM_SUSU PM_SUVT PM_YOUL PM_STDT PM_CGDT PM_EXEC PM_SEQN PM_INVO PM_KITA PM_BLHN "
     "PM_BLSU PM_ORDT"},
    {"ME130T", "media", "CA_YYMM CA_ILNO",
     "CA_YYMM CA_ILNO CA_MEKB CA_CLCD CA_BRCD CA_SJCD CA_SJNM CA_CGCD CA_DHCD CA_BNCD CA_TMCD "
     "CA_SABN CA_MECD CA_MSCD CA_PROG CA_STDT CA_ENDT CA_CGDT CA_AMNT CA_AMVT CA_YOUL CA_SUSU "
     "CA_SUVT CA_EXEC CA_INVO CA_SEQN CA_BLHN CA_BLSU"},
    {"ME140T", "media", "IT_YYMM IT_ILNO",
     "IT_YYMM IT_ILNO IT_CLCD IT_BRCD IT_SJCD IT_SJNM IT_CGCD IT_DHCD IT_BNCD IT_TMCD IT_SABN "
     "IT_MECD IT_MSCD IT_STDT IT_ENDT IT_CGDT IT_AMNT IT_AMVT IT_YOUL IT_SUSU IT_SUVT IT_EXEC "
     "IT_INVO IT_SEQN IT_IPDT IT_JIDT IT_BLHN IT_BLSU"},
    {"ME150T", "media", "OY_YYMM OY_ILNO",
     "OY_YYMM OY_ILNO OY_CLCD OY_BRCD OY_SJCD OY_SJNM OY_CGCD OY_DHCD OY_SIDO OY_JONG OY_STDT "
     "OY_ENDT OY_CGDT OY_BNCD OY_TMCD OY_SABN OY_MECD OY_MENM OY_MSCD OY_AMNT OY_AMVT OY_SUSU "
     "OY_SUVT OY_YOUL OY_EXEC OY_INVO OY_SEQN OY_BLHN OY_BLSU"},
    {"ME160T", "media", "IP_YYMM IP_ILNO",
     "IP_YYMM IP_ILNO IP_MEKB IP_CLCD IP_BRCD IP_SJCD IP_SJNM IP_CGCD IP_DHCD IP_BNCD IP_TMCD "
     "IP_SABN IP_MECD IP_MSCD IP_PROG IP_STDT IP_ENDT IP_CGDT IP_AMNT IP_AMVT IP_YOUL IP_SUSU "
     "IP_SUVT IP_EXEC IP_INVO IP_SEQN IP_BLHN IP_BLSU"},
    {"ME170T", "media", "DT_YYMM DT_ILNO",
     "DT_YYMM DT_ILNO DT_KUBN DT_CLCD DT_BRCD DT_SJNM DT_CGCD DT_MECD DT_MSCD DT_RPCD DT_CGKU "
     "DT_RPKU DT_CGDT DT_RPDT DT_BNCD DT_TMCD DT_SABN DT_STDT DT_ENDT DT_AMNT DT_AMVT DT_WJMT "
     "DT_WJVT DT_SUSU DT_SUVT DT_YOUL DT_MKSU DT_MKUL DT_EXEC DT_INVO DT_SEQN DT_ADNO DT_SDNO "
     "DT_SGNO DT_TXKB DT_BLHN DT_BLSU DT_WDNO DT_WGNO DT_KITA DT_MEKB DT_DHCD"},
    {"ME510T", "online", "IN_PRNO",
     "IN_PRNO IN_CLCD IN_BRCD IN_DESC IN_AESB IN_AETM IN_AEBN IN_INDT IN_INSB IN_MOSB IN_MAGM"},
    {"ME530T", "online", "IN_PRNO IN_ILNO IN_DTNO",
     "IN_PRNO IN_ILNO IN_DTNO IN_YYMM IN_KUBN IN_CGCD IN_DHCD IN_DHUL IN_DESC IN_JUBN IN_MSCD "
     "IN_VTSA IN_SGKU IN_SGUL IN_CGMT IN_CGVT IN_WJMT IN_WJVT IN_SUMT IN_SUVT IN_SUUL IN_DHMT "
     "IN_DHVT IN_CGDT IN_JIDT IN_INDT IN_SETT IN_BKNM IN_BKNO IN_BKLM IN_CGST IN_JIST IN_SEQN "
     "IN_INSB IN_MOSB IN_HMCD IN_MECD"},
    {"ME540T", "online", "IN_PRNO IN_ILNO IN_DTNO",
     "IN_PRNO IN_ILNO IN_DTNO IN_YYMM IN_KUBN IN_MSCD IN_DESC IN_VTSA IN_SGKU IN_SGUL IN_WJMT "
     "IN_WJVT IN_JIDT IN_INDT IN_SETT IN_BKNM IN_BKNO IN_BKLM IN_SEQN IN_INSB IN_MOSB IN_JIST "
     "IN_MSCD2 IN_DESC2 IN_VTSA2 IN_WJMT2 IN_WJVT2 IN_JIDT2 IN_INDT2 IN_INSB2 IN_MOSB2 IN_JIST2 "
     "IN_MECD IN_HMCD IN_MECD2 IN_HMCD2 IN_SGKU2 IN_SGUL2 IN_SGST2 IN_SGDT2"},
    {"ME550T", "online", "IN_PRNO IN_ILNO",
     "IN_PRNO IN_ILNO IN_YYMM IN_KUBN IN_MSCD IN_DESC IN_JIDT IN_INDT IN_SURA IN_DNGA IN_WJMT "
     "IN_WJVT IN_JIST IN_SETT IN_BKNM IN_BKNO IN_BKLM IN_SEQN IN_INSB IN_MOSB IN_VTSA IN_SGDT "
     "IN_SGGT IN_SGKU IN_SGUL IN_HMCD IN_MECD"},
    {"ME501T", "online", "",
     "IN_KUBN IN_CODE IN_CDNM"},
    {"ME502T", "online", "IN_MSCD IN_GJCD",
     "IN_MSCD IN_GJCD IN_CLCD IN_CLNM IN_JIGB IN_CHNG IN_BLKU"},
    {"ME503T", "online", "IN_MECD IN_SBCD",
     "IN_MECD IN_SBCD IN_SBNM IN_YOUL IN_MDDT IN_BIGO"},
    {"ME505T", "online", "IN_KUBN IN_CODE",
     "IN_KUBN IN_CODE IN_CDNM"},
    {"ME610T", "online", "IN_YYMM IN_ILNO",
     "IN_YYMM IN_ILNO IN_CHNG IN_KUBN IN_CLCD IN_BRCD IN_CGCD IN_MSCD IN_GJCD IN_MECD IN_DESC "
     "IN_AEBN IN_AETM IN_AESB IN_CGMT IN_CGVT IN_CGDT IN_HNMT IN_HNDT IN_WJMT IN_WJDT IN_WJVT "
     "IN_SUMT IN_BKNM IN_BKNO IN_BKLM IN_BLKU IN_JIGB IN_SEQN IN_CGST IN_WJST IN_CCST IN_INSB "
     "IN_MOSB"},
    {"ME611T", "online", "",
     "IN_CLCD"},
    {"ME620T", "online", "IN_YYMM IN_ILNO",
     "IN_YYMM IN_ILNO IN_KUBN IN_CLCD IN_BRCD IN_CGCD IN_MECD IN_SBCD IN_MSCD IN_GJCD IN_DESC "
     "IN_DHCD IN_DHUL IN_AEBN IN_AETM IN_AESB IN_WJMT IN_WJVT IN_SUUL IN_SUMT IN_SUVT IN_DHMT "
     "IN_DHVT IN_CGDT IN_WJDT IN_INDT IN_WJST IN_CGST IN_JIGB IN_CHNG IN_BLKU IN_SEQN IN_BKNM "
     "IN_BKNO IN_BKLM IN_INSB IN_MOSB"},
    {"ME630T", "online", "IN_YYMM IN_ILNO",
     "IN_YYMM IN_ILNO IN_IJKU IN_KUBN IN_CLCD IN_MSCD IN_GJCD IN_DESC IN_AEBN IN_AETM IN_AESB "
     "IN_INMT IN_JIMT IN_EXDT IN_BKNM IN_BKNO IN_BKLM IN_INSB IN_MOSB"},
    {"ME651T", "online", "IN_YYMM IN_ILNO",
     "IN_YYMM IN_ILNO IN_KUBN IN_YGYK IN_CLCD IN_BRCD IN_CGCD IN_AMNT IN_VAMT IN_AMTT IN_AESB "
     "IN_AETM IN_AEBN IN_SLSB IN_SLTM IN_SLBN IN_SLDT IN_STDT IN_JSDT IN_DESC IN_BIGO IN_INDT "
     "IN_INSB IN_MOSB"},
    {"BS110T", "bus", "BS_YEAR BS_MNTH BS_ILNO",
     "BS_YEAR BS_MNTH BS_ILNO BS_CLCD BS_BRCD BS_DESC BS_UJKU BS_UJCD BS_CTNO BS_CTDT BS_STDT "
     "BS_ENDT BS_MNSU BS_AMNT BS_AMVT BS_HISU BS_SABN BS_BNCD BS_TMCD BS_DHCD BS_DHMT BS_CTOK "
     "BS_CGOK BS_BSOK BS_ADOK"},
    {"BS302T", "bus", "BS_MSCD BS_NSNO BS_SBNO BS_BS01",
     "BS_MSCD BS_NSNO BS_SBNO BS_BS01 BS_BS02 BS_NSNM BS_BSKU BS_STAT BS_ENDD BS_ENDT"},
    {"FACARDT", "expense", "CA_YYMM CA_ILNO",
     "CA_YYMM CA_ILNO CA_CDNO CA_CDNM CA_RESB CA_SLSB CA_SLBN CA_SLTM CA_NEYG CA_WJCD CA_JIDT "
     "CA_STDT CA_BNDT CA_GOBN CA_GOTM CA_ALLL"},
    {"KB010T", "expense", "KB_ACCD",
     "KB_ACCD KB_ACNM KB_STAT KB_TERM KB_HCCD KB_INTE"},
    {"KB210T", "expense", "KB_YYMM KB_SABN KB_ILNO KB_LINO",
     "KB_YYMM KB_SABN KB_ILNO KB_LINO KB_BNCD KB_TMCD KB_KUBN KB_ACCD KB_BLDT KB_STDT KB_SGDT "
     "KB_YSBC KB_YSTC KB_YSSA KB_TITL KB_JUBN KB_AMNT KB_VAMT KB_VAST KB_WJST KB_WJCD KB_GRCD "
     "KB_CDNO KB_DNIN KB_TAIN KB_JNSO KB_SUDN KB_STTI KB_ENTI KB_STJS KB_ENJS KB_JUHG KB_KRNO "
     "KB_INSA KB_MOSA KB_ADNO"},
    {"TR180T", "production", "GA_KRNO GA_STDT",
     "GA_KRNO GA_STDT GA_STSB GA_MDDT GA_MDSB GA_DEDT GA_DESB GA_NENO"},
    {"TR131T", "production", "GS_KRNO GS_REVN",
     "GS_KRNO GS_REVN GS_KITA"},
    {"TR190T", "production", "GC_KRNO GC_ILNO",
     "GC_KRNO GC_ILNO GC_DATE GC_CLNM GC_DESC GC_AMNT GC_JIGB GC_CDNO GC_CDCD GC_BIGO GC_INSA "
     "GC_MOSA GC_OKCD"},
    {"TR1401T", "production", "CT_KRNO CT_WJCD CT_ILNO CT_LINO",
     "CT_KRNO CT_WJCD CT_ILNO CT_LINO CT_DESC CT_AMT1 CT_AMT2 CT_SAUU CT_JSDT"},
    {"TR1101T", "production", "GA_KRNO GA_HMCD GA_HMNO",
     "GA_KRNO GA_HMCD GA_HMNO GA_WJCD GA_AMNT GA_NAME GA_DESC"},
    {"TR1103T", "production", "GA_TPCD GA_HMKU GA_ILNO",
     "GA_TPCD GA_HMKU GA_ILNO GA_DESC"},
    {"ME180T", "media", "BM_YYMM BM_ILNO",
     "BM_YYMM BM_ILNO BM_KUBN BM_MEKB BM_CLCD BM_BRCD BM_GUCD BM_BNCD BM_TMCD BM_SABN BM_AMNT "
     "BM_DSMT BM_YOUL BM_SUSU BM_SUVT BM_NEYG BM_SGDT BM_NOTX BM_ADNO BM_SDNO BM_SJNM BM_AMVT "
     "BM_MECD"},
    {"ME504T", "online", "IN_MSCD IN_ILNO",
     "IN_MSCD IN_ILNO IN_CLCD IN_MECD IN_SBCD IN_MSKU IN_YOUL IN_MDDT IN_BIGO"},
    {"ME652T", "online", "IN_YYMM IN_ILNO IN_LINO",
     "IN_YYMM IN_ILNO IN_LINO IN_WORD IN_DESC IN_AMNT IN_AMVT IN_AMTT IN_JINH IN_WJCD IN_DYYK "
     "IN_DHMT IN_DHVT IN_DHTT IN_SUSU IN_STDT IN_DSDT IN_JIKU IN_SGKU IN_JIST IN_JIDT IN_INDT "
     "IN_INSB IN_MOSB"},
    {"ME638T", "online", "IN_YYMM IN_ILNO IN_LINO",
     "IN_YYMM IN_ILNO IN_LINO IN_CLCD IN_CGCD IN_BNCD IN_TMCD IN_SABN IN_DATE IN_REDT IN_JUBN "
     "IN_WJKB IN_WJCD IN_DESC IN_AMNT IN_VAMT IN_HAMT IN_VTKB IN_TXYL IN_WJST IN_BKNM IN_BKNO "
     "IN_BKLM IN_INSB IN_MOSB"},
    {"ME653T", "online", "IN_YYMM IN_ILNO IN_LINO",
     "IN_YYMM IN_ILNO IN_LINO IN_DESC IN_CGDT IN_CGMT IN_CGVT IN_CGTT IN_YJDT IN_IPDT IN_IPST "
     "IN_SBNO IN_INDT IN_INSB IN_MOSB"},
    {"BS120T", "bus", "BS_YEAR BS_MNTH BS_ILNO BS_CGNO",
     "BS_YEAR BS_MNTH BS_ILNO BS_CGNO BS_DESC BS_AMNT BS_AMVT BS_CGDT BS_CGST"},
    {"BS130T", "bus", "BS_YEAR BS_MNTH BS_ILNO BS_SGNO BS_SGIL",
     "BS_YEAR BS_MNTH BS_ILNO BS_SGNO BS_SGIL BS_AMNT BS_AMVT BS_SGSA BS_DESC BS_SGDT BS_INSA "
     "BS_MOSA BS_SGST"},
    {"BS210T", "bus", "BS_MSCD BS_CTNO BS_ILNO",
     "BS_MSCD BS_CTNO BS_ILNO BS_NSNO BS_SBNO BS_BS01 BS_STDT BS_ENDT BS_AREA BS_WORK BS_POSI "
     "BS_ADVE BS_BSKU BS_AMNT"},
    {"BS304T", "bus", "BS_KUBN BS_CODE",
     "BS_KUBN BS_CODE BS_NAME"},
    {"BS305T", "bus", "BS_KUBN BS_CODE",
     "BS_KUBN BS_CODE BS_NAME"},
    {"BS307T", "bus", "BS_KUBN BS_CODE",
     "BS_KUBN BS_CODE BS_NAME"},
    {"KB011T", "expense", "KB_ACCD KB_INCD",
     "KB_ACCD KB_INCD KB_INNM KB_STAT"},
    {"KB020T", "expense", "KB_YEAR KB_BNCD KB_TMCD KB_ACCD",
     "KB_YEAR KB_BNCD KB_TMCD KB_ACCD"},
    {"KB021T", "expense", "KB_YEAR KB_BNCD KB_TMCD KB_ACCD",
     "KB_YEAR KB_BNCD KB_TMCD KB_ACCD"},
    {"KB110T", "expense", "KB_YEAR KB_MNTH KB_BNCD KB_TMCD KB_ACCD",
     "KB_YEAR KB_MNTH KB_BNCD KB_TMCD KB_ACCD KB_AMNT"},
    {"KB120T", "expense", "KB_YEAR KB_MNTH KB_BNCD KB_TMCD KB_ACCD KB_LINO",
     "KB_YEAR KB_MNTH KB_BNCD KB_TMCD KB_ACCD KB_LINO KB_AMNT KB_SAUU"},
    {"KB130T", "expense", "",
     "KB_BNCD KB_TMCD KB_KRNO KB_AMNT"},
    {"KB301T", "expense", "KB_SABN KB_EXSA",
     "KB_SABN KB_EXSA"},
    {"KB302T", "expense", "",
     "KB_KUBN KB_STKM KB_STAM KB_ENKM KB_ENAM"},
    {"KB303T", "expense", "KB_BNCD KB_TMCD KB_EXSA",
     "KB_BNCD KB_TMCD KB_EXSA"},
    {"AD104T", "system", "AD_CODE",
     "AD_CODE AD_CDNM"},
};

// Views, all kept with the administration module.
const TRelation kViews[] = {
    {"BANNER_AD2", "system", "",
     "PRNO ILNO DTNO KUBN YYMM CLCD CGCD MSCD MECD DHCD BNCD TMCD SABN JONG SRT NEYG CGMT CGVT CGTT "
     "JSMT JSVT JSTT SUSU SUMT SUTT DHMT DHVT DHTT NASU TDATE CGDT JIGB BRCD CHMT CHTT"},
    {"KEYWORD_GJMT2", "system", "",
     "YY MM CLCD MSCD GLCD GJCD BLMT BLTT INMT MSUGM WJMT WJTT SGCT SGTT CHMT CHJT DNMT HWMT SUMT "
     "DHMT NASU"},
    {"KEYWORD_PERMT2", "system", "",
     "SRT YY MM CLCD CGCD BRCD MSCD GJCD MECD DHCD DESS BNCD TMCD SABN KUBN BLKU JIGB CHNG CGST "
     "WJST CGMT CGVT CHMT CHVT WJMT WJVT SUSU SUVT DHMT DHVT NASU"},
    {"VIRAL_PERMT2", "system", "",
     "YY MM PRNO CLCD BRCD CGCD MSCD DHCD BNCD TMCD SABN KUBN DESS CGMT CGVT CGMT2 CGVT2 CHMT CHVT "
     "WJMT WJVT WJMT2 WJVT2 SUSU DHMT NASU"},
};

// Lists are compared as one string, so a failed check prints the column or table names themselves,
// and an empty list is simply an empty string.
std::string joined(const QStringList &l) { return l.join(QLatin1Char(' ')).toStdString(); }
std::string joined(const QSet<QString> &s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return joined(l);
}

// Skipping empty parts matters for relations without a key: an empty text gives an empty list, not
// a list holding one empty name, and the table test branches on key.isEmpty(). A doubled blank
// between two joined literals does no harm either.
QStringList words(const char *s) { return QString::fromLatin1(s).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Reads the columns from Firebird's own catalogue in their defined order, which the view test
// relies on. The catalogue pads names with blanks, hence the TRIM. The name is compared as stored,
// so it must be passed in upper case; an unknown relation gives an empty list rather than an
// error.
QStringList catalogColumns(const QString &relation)
{
    QStringList cols;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                          "WHERE RDB$RELATION_NAME = :p_name ORDER BY RDB$FIELD_POSITION"),
                           {{":p_name", relation}});
    while (q.next())
        cols << q.value(0).toString();
    return cols;
}

// The primary key is reached in two steps: the constraint names its index, and the index segments
// name the columns. Sorting by segment position keeps the order of the key, so a key declared as
// BR_BRCD BR_CLCD would not pass for BR_CLCD BR_BRCD. A table without a primary key yields an
// empty list, as ME501T is expected to.
QStringList catalogKey(const QString &table)
{
    QStringList cols;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
                                          "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                                          "WHERE c.RDB$RELATION_NAME = :p_name "
                                          "AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                          "ORDER BY s.RDB$FIELD_POSITION"),
                           {{":p_name", table}});
    while (q.next())
        cols << q.value(0).toString();
    return cols;
}

// RDB$VIEW_BLR holds a view's compiled definition and is NULL for a table. An unknown name also
// gives false, so the table test asserts tableExists first.
bool isView(const QString &relation)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :p_name "
                                     "AND RDB$VIEW_BLR IS NOT NULL"),
                      {{":p_name", relation}});
}

// INSERT of the given columns, every value bound.
void insertRow(const QString &table, const std::vector<std::pair<QString, QVariant>> &values)
{
    QStringList cols, params;
    TBinds binds;
    // Columns, placeholders and binds are built in step, so the n-th placeholder belongs to the
    // n-th column: the pair ad_clcd and A0001 adds ad_clcd to the column list, :p_ad_clcd to the
    // values and a bind of that name. Only values are bound; table and column names go into the
    // statement text as they are, so pass names written in the tests. The list must not be empty,
    // or the statement has no columns.
    for (const auto &[col, value] : values) {
        cols << col;
        params << QStringLiteral(":p_") + col;
        binds.emplace_back(QStringLiteral(":p_") + col, value);
    }
    Db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")),
                                                                    params.join(QStringLiteral(", "))),
             binds);
}

// Every row of a query as column name -> value.
std::vector<std::map<QString, QVariant>> rows(const QString &sql, const TBinds &binds = {})
{
    std::vector<std::map<QString, QVariant>> out;
    QSqlQuery q = Db::exec(sql, binds);
    while (q.next()) {
        std::map<QString, QVariant> r;
        const QSqlRecord rec = q.record();
        // Names are turned to upper case so that lookups do not depend on how the query spelled
        // them. Look values up in upper case too: operator[] of the map adds an invalid QVariant
        // for a name it does not hold, and that reads as null, 0 or empty text.
        for (int i = 0; i < rec.count(); ++i)
            r[rec.fieldName(i).toUpper()] = q.value(i);
        out.push_back(r);
    }
    return out;
}

// Runs the creation script and waits for it. The result is its exit code, or -1 when it could not
// be started, ran longer than 120 seconds or ended by a crash. output receives standard output and
// standard error together, and keeps its old value when the wait fails.
int runCreateScript(const QStringList &args, QString *output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TOVANEL_CREATE_DB_SCRIPT), args);
    if (!p.waitForFinished(120000))
        return -1;
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Each name becomes one run of the table test and part of that run's name, so it has to consist of
// letters, digits or underscores. A new module needs an entry here as well as its tables in
// kTables; the check on the tables counter fails for a name that owns none.
const char *kModules[] = {"core", "master", "production", "media", "online", "bus", "expense", "system"};

} // namespace

// ---- every table of a module: its columns, its key, and that the key refuses a second row

class SchemaModuleTest : public DbTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(SchemaModuleTest, TablesHaveTheirColumnsAndKeys)
{
    const QString module = QString::fromLatin1(GetParam());
    int tables = 0;
    for (const TRelation &t : kTables) {
        if (module != QLatin1String(t.module))
            continue;
        ++tables;
        const QString name = QString::fromLatin1(t.name);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(Db::tableExists(name));
        // tableExists also answers true for views, as the full-database test uses it, so a view
        // standing in for a table has to be ruled out separately.
        EXPECT_FALSE(isView(name));

        const QStringList have = catalogColumns(name);
        QStringList missing;
        // Only absent columns are collected. A column that the database has beyond the list does
        // not fail the test.
        for (const QString &c : words(t.columns))
            if (!have.contains(c))
                missing << c;
        EXPECT_EQ(joined(missing), std::string()) << "missing columns";
        EXPECT_EQ(joined(catalogKey(name)), joined(words(t.key)));

        // The same key twice: the second insert fails, the first row stays alone. A table
        // without a key takes the duplicate.
        const QStringList key = words(t.key);
        // A table without a key is tried with its first listed column alone, for ME501T that is
        // IN_KUBN. With a key, the insert fills the key columns and nothing else, which works
        // because no other column is required.
        const QStringList cols = key.isEmpty() ? QStringList{words(t.columns).first()} : key;
        std::vector<std::pair<QString, QVariant>> values;
        for (const QString &c : cols)
            values.emplace_back(c, QStringLiteral("1"));
        ASSERT_NO_THROW(insertRow(name, values));
        if (key.isEmpty()) {
            EXPECT_NO_THROW(insertRow(name, values));
            EXPECT_EQ(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)).toInt(), 2);
        } else {
            EXPECT_THROW(insertRow(name, values), TDbError);
            // The row of that whole key: a new company's seed rows may share its first column.
            QStringList where;
            TBinds binds;
            // The placeholder number is the size of binds before the new entry is added, so the
            // text must be built first. For the key of AD102T this gives AD_SABN = :p_k0 AND
            // AD_FMNM = :p_k1 AND AD_KUBN = :p_k2, with each of the three binds holding "1".
            for (const QString &c : key) {
                where << c + QStringLiteral(" = :p_k%1").arg(binds.size());
                binds.emplace_back(QStringLiteral(":p_k%1").arg(binds.size()), QStringLiteral("1"));
            }
            EXPECT_EQ(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(name, where.join(QStringLiteral(" AND "))), binds)
                          .toInt(),
                      1);
        }
    }
    // Guards against a loop that matched nothing, for instance after a module was renamed in one
    // place only; the test would otherwise pass without checking a table.
    EXPECT_GT(tables, 0);
}

INSTANTIATE_TEST_SUITE_P(Schema, SchemaModuleTest, ::testing::ValuesIn(kModules),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

// ---- the catalogue as a whole

class SchemaTest : public DbTest
{
};

TEST_F(SchemaTest, ViewsHaveTheirColumns)
{
    // The whole column list is compared as text, so an added, dropped or moved view column fails
    // and has to be entered in kViews at the same position.
    for (const TRelation &v : kViews) {
        const QString name = QString::fromLatin1(v.name);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(isView(name));
        EXPECT_EQ(joined(catalogColumns(name)), joined(words(v.columns)));
    }
}

TEST_F(SchemaTest, CatalogueHoldsExactlyTheseTablesAndViews)
{
    QSet<QString> expected;
    for (const TRelation &t : kTables)
        expected << QString::fromLatin1(t.name);
    for (const TRelation &v : kViews)
        expected << QString::fromLatin1(v.name);
    QSet<QString> have;
    // User relations carry 0 or NULL in RDB$SYSTEM_FLAG, which COALESCE folds into one test;
    // Firebird's own relations carry another value and stay out.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                          "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    while (q.next())
        have << q.value(0).toString();
    // subtract changes the set it is called on, so each direction works on a copy. The first
    // difference names relations the script makes beyond the lists, the second those it failed to
    // make. A new table therefore has to be added to kTables before this passes.
    EXPECT_EQ(joined(QSet<QString>(have).subtract(expected)), std::string()) << "unexpected";
    EXPECT_EQ(joined(QSet<QString>(expected).subtract(have)), std::string()) << "missing";
    // The accounting panel appears only with its table, which this system does not have.
    EXPECT_FALSE(Db::tableExists(QStringLiteral("FA110T")));
}

// Empty text and NULL mean different things to some readers, so only key columns are
// required and no column fills itself in.
TEST_F(SchemaTest, OnlyKeyColumnsAreRequiredAndNothingHasADefault)
{
    QStringList required, defaults;
    // One row per column of every user table: table, column, required flag, whether a default
    // exists, and whether the column is part of the primary key. A default can sit on the column
    // itself or on the domain behind it, so both places are read and either one counts. The count
    // over the key's index segments is 1 for a key column and 0 for others. Views are left out
    // through RDB$VIEW_BLR.
    QSqlQuery q = Db::exec(QStringLiteral(
        "SELECT TRIM(f.RDB$RELATION_NAME), TRIM(f.RDB$FIELD_NAME), COALESCE(f.RDB$NULL_FLAG, 0), "
        "CASE WHEN f.RDB$DEFAULT_SOURCE IS NULL AND d.RDB$DEFAULT_SOURCE IS NULL THEN 0 ELSE 1 END, "
        "(SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$INDEX_SEGMENTS s "
        "   ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
        "  WHERE c.RDB$RELATION_NAME = f.RDB$RELATION_NAME AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "    AND s.RDB$FIELD_NAME = f.RDB$FIELD_NAME) "
        "FROM RDB$RELATION_FIELDS f JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = f.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS d ON d.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE "
        "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL"));
    int fields = 0;
    while (q.next()) {
        ++fields;
        const QString name = q.value(0).toString() + QLatin1Char('.') + q.value(1).toString();
        const bool notNull = q.value(2).toInt() != 0;
        const bool inKey = q.value(4).toInt() != 0;
        // The comparison catches both directions: a required column outside the key, and a key
        // column that is not marked as required.
        if (notNull != inKey)
            required << name;
        if (q.value(3).toInt() != 0)
            defaults << name;
    }
    // Both lists are empty as well when the query returns nothing, so a minimum number of columns
    // is demanded to show that the catalogue was really read.
    EXPECT_GT(fields, 1000);
    EXPECT_EQ(joined(required), std::string()) << "required outside the key";
    EXPECT_EQ(joined(defaults), std::string()) << "with a default";
}

TEST_F(SchemaTest, NewCompanyStartsWithOptionsAndOwnCompanyRowsOnly)
{
    auto options = rows(QStringLiteral("SELECT * FROM trcont"));
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0]["TR_KUBN"].toString(), QStringLiteral("01"));
    EXPECT_EQ(options[0]["TR_DAT1"].toString(), QStringLiteral("1"));
    // QString treats null and empty text as equal, and a NULL field converts to empty text, so the
    // comparison alone could not tell them apart. isNull() is asked first to prove that the script
    // stores empty text in these options.
    for (const char *flag : {"TR_RET2", "TR_RET3", "TR_RET4", "TR_RET5", "TR_RET6", "TR_RET7", "TR_LOGO"}) {
        EXPECT_FALSE(options[0][QLatin1String(flag)].isNull()) << flag;
        EXPECT_EQ(options[0][QLatin1String(flag)].toString(), QString()) << flag;
    }
    auto own = rows(QStringLiteral("SELECT ad_clcd, ad_clnm FROM pe100t"));
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]["AD_CLCD"].toString(), QStringLiteral("00000"));
    EXPECT_FALSE(own[0]["AD_CLNM"].isNull());
    EXPECT_EQ(own[0]["AD_CLNM"].toString(), QString());
    // No login, password or rights row is built in.
    for (const char *t : {"BIMIL", "PE101T", "AD101T", "AD102T", "AD106T", "CLIENT", "DBLOCK"})
        EXPECT_EQ(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
}

// Widths count characters: a client name as long as its column, in Hangul syllables, fits;
// one more does not.
TEST_F(SchemaTest, WidthsCountCharactersNotBytes)
{
    // The catalogue is asked for the declared width, so the test follows the column when it is
    // widened. RDB$CHARACTER_LENGTH counts characters, whereas a byte length would be larger for a
    // multi-byte character set.
    const int width = Db::scalar(QStringLiteral("SELECT d.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS f "
                                                "JOIN RDB$FIELDS d ON d.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE "
                                                "WHERE f.RDB$RELATION_NAME = 'CLIENT' AND f.RDB$FIELD_NAME = 'AD_CLNM'"))
                          .toInt();
    ASSERT_GE(width, 40);
    // U+D55C is one QChar but three bytes in UTF-8, so this text fills the column by characters
    // and takes three times as many bytes. At the minimum of 40 that is 40 characters in 120
    // bytes, which a byte limit of 40 would refuse.
    const QString full(width, QChar(0xD55C));
    insertRow(QStringLiteral("client"), {{"ad_clcd", QStringLiteral("A0001")}, {"ad_clnm", full}});
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT ad_clnm FROM client WHERE ad_clcd = :p_ad_clcd"),
                         {{":p_ad_clcd", QStringLiteral("A0001")}})
                  .toString(),
              full);
    // The same text with one syllable more goes under a new key, so that the width and not the key
    // causes the failure.
    EXPECT_THROW(insertRow(QStringLiteral("client"),
                           {{"ad_clcd", QStringLiteral("A0002")}, {"ad_clnm", full + QChar(0xD55C)}}),
                 TDbError);
}

// ---- the online report views

class SchemaViewTest : public DbTest
{
};

TEST_F(SchemaViewTest, BannerRowsCarryKindAmountsAndTheProjectOwner)
{
    // The project row supplies client, brand and owner; the lines below carry none of these, so
    // the values checked in the loop can only come from here.
    insertRow("me510t", {{"in_prno", "201601001"}, {"in_clcd", "A0001"}, {"in_brcd", "001"},
                         {"in_aebn", "B1"}, {"in_aetm", "T1"}, {"in_aesb", "000001"}});
    insertRow("me530t", {{"in_prno", "201601001"}, {"in_ilno", "001"}, {"in_dtno", "00"}, {"in_yymm", "201601"},
                         {"in_cgmt", 1000.0}, {"in_cgvt", 100.0}, {"in_cgst", "*"}, {"in_cgdt", "2016-01-20"}});
    insertRow("me530t", {{"in_prno", "201601001"}, {"in_ilno", "001"}, {"in_dtno", "01"}, {"in_yymm", "201601"},
                         {"in_wjmt", 500.0}, {"in_wjvt", 50.0}, {"in_sumt", 30.0}, {"in_suvt", 3.0},
                         {"in_dhmt", 20.0}, {"in_dhvt", 2.0}, {"in_dhcd", "B0002"}, {"in_jist", ""}});
    insertRow("me530t", {{"in_prno", "201601001"}, {"in_ilno", "001"}, {"in_dtno", "02"}, {"in_yymm", "201601"},
                         {"in_wjmt", 100.0}, {"in_wjvt", 10.0}, {"in_sumt", 0.0}, {"in_suvt", 0.0},
                         {"in_dhmt", 0.0}, {"in_dhvt", 0.0}, {"in_jist", "x"}});
    // An advance payment of a project that is not in the project table.
    insertRow("me550t", {{"in_prno", "201602009"}, {"in_ilno", "001"}, {"in_yymm", "201602"},
                         {"in_wjmt", 70.0}, {"in_wjvt", 7.0}, {"in_jist", "*"}});

    // The sort puts the project of 201601 first and its rows in the order 00, 01, 02, then the
    // advance payment of 201602. The indices used below depend on this order.
    auto r = rows(QStringLiteral("SELECT * FROM banner_ad2 ORDER BY prno, srt, ilno, dtno"));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0]["JONG"].toString(), QStringLiteral("CG"));
    EXPECT_EQ(r[1]["JONG"].toString(), QStringLiteral("JS"));
    EXPECT_EQ(r[2]["JONG"].toString(), QStringLiteral("JS"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i]["SRT"].toString(), QStringLiteral("1"));
        EXPECT_EQ(r[i]["CLCD"].toString(), QStringLiteral("A0001"));
        EXPECT_EQ(r[i]["BRCD"].toString(), QStringLiteral("001"));
        EXPECT_EQ(r[i]["SABN"].toString(), QStringLiteral("000001"));
        EXPECT_EQ(r[i]["CHMT"].toDouble(), 0.0);
        // A purchase row's billing date is the latest of its line.
        EXPECT_EQ(r[i]["CGDT"].toString(), QStringLiteral("2016-01-20"));
    }
    // The billing row: 1000 plus VAT 100 gives CGTT 1100, its share of the margin NASU is the net
    // 1000, and the * in in_cgst reads as OK.
    EXPECT_EQ(r[0]["CGTT"].toDouble(), 1100.0);
    EXPECT_EQ(r[0]["NASU"].toDouble(), 1000.0);
    EXPECT_EQ(r[0]["JIGB"].toString(), QStringLiteral("OK"));
    EXPECT_EQ(r[1]["JSTT"].toDouble(), 550.0);
    EXPECT_EQ(r[1]["SUSU"].toDouble(), 30.0);
    EXPECT_EQ(r[1]["SUMT"].toDouble(), 3.0); // the commission's VAT
    EXPECT_EQ(r[1]["DHMT"].toDouble(), 20.0);
    EXPECT_EQ(r[1]["DHCD"].toString(), QStringLiteral("B0002"));
    // Purchases lower the margin: minus the purchase amount 500, plus the commission 30, minus the
    // re-agency amount 20 gives -490, all without VAT.
    EXPECT_EQ(r[1]["NASU"].toDouble(), -500.0 + 30.0 - 20.0);
    EXPECT_EQ(r[1]["JIGB"].toString(), QStringLiteral("NO"));
    // An in_jist of empty text gives NO, while x gives NULL and not NO, so the view must not treat
    // everything but * as unpaid.
    EXPECT_TRUE(r[2]["JIGB"].isNull());

    // The advance payment keeps its row although no project matches; the columns that would come
    // from the project, and the billing date, are null.
    EXPECT_EQ(r[3]["JONG"].toString(), QStringLiteral("SN"));
    EXPECT_EQ(r[3]["SRT"].toString(), QStringLiteral("4"));
    EXPECT_EQ(r[3]["JSMT"].toDouble(), 70.0);
    for (const char *c : {"CLCD", "BNCD", "TMCD", "SABN", "BRCD", "CGDT"})
        EXPECT_TRUE(r[3][QLatin1String(c)].isNull()) << c;
}

TEST_F(SchemaViewTest, KeywordBalancesCountBilledSettlementsAsSalesAndSkipDepositsWithoutAdvertiser)
{
    const std::pair<QString, QVariant> m1{"in_yymm", "201603"};
    // The pair B0001 and G1 is tied to A0009 here, which is where GLCD comes from; the charge rows
    // name A0001.
    insertRow("me502t", {{"in_mscd", "B0001"}, {"in_gjcd", "G1"}, {"in_clcd", "A0009"}});
    insertRow("me610t", {m1, {"in_ilno", "001"}, {"in_clcd", "A0001"}, {"in_mscd", "B0001"}, {"in_gjcd", "G1"},
                         {"in_cgmt", 100.0}, {"in_cgvt", 10.0}, {"in_wjmt", 80.0}, {"in_wjvt", 8.0}, {"in_hnmt", 0.0}});
    // The two settlements differ in in_cgst: 2 makes the amount count as sales as well as
    // purchase, 1 makes it a purchase only.
    insertRow("me620t", {m1, {"in_ilno", "001"}, {"in_clcd", "A0001"}, {"in_mscd", "B0001"}, {"in_gjcd", "G1"},
                         {"in_wjmt", 50.0}, {"in_wjvt", 5.0}, {"in_cgst", "2"}, {"in_sumt", 3.0}, {"in_dhmt", 1.0}});
    insertRow("me620t", {m1, {"in_ilno", "002"}, {"in_clcd", "A0001"}, {"in_mscd", "B0001"}, {"in_gjcd", "G1"},
                         {"in_wjmt", 20.0}, {"in_wjvt", 2.0}, {"in_cgst", "1"}, {"in_sumt", 0.0}, {"in_dhmt", 0.0}});
    insertRow("me630t", {m1, {"in_ilno", "001"}, {"in_clcd", "A0001"}, {"in_inmt", 40.0}});
    insertRow("me630t", {m1, {"in_ilno", "002"}, {"in_mscd", "B0001"}, {"in_inmt", 999.0}});
    // Another month with a charge and no settlement.
    insertRow("me610t", {{"in_yymm", "201604"}, {"in_ilno", "001"}, {"in_clcd", "A0001"}, {"in_mscd", "B0001"},
                         {"in_gjcd", "G1"}, {"in_cgmt", 0.0}, {"in_cgvt", 0.0}, {"in_wjmt", 60.0}, {"in_hnmt", 0.0}});

    // The deposit's group has no in_mscd, so NULLS FIRST puts it ahead of the B0001 group of the
    // same month. Row 0 is thus the deposit, row 1 March and row 2 April.
    auto r = rows(QStringLiteral("SELECT * FROM keyword_gjmt2 ORDER BY yy, mm, mscd NULLS FIRST"));
    ASSERT_EQ(r.size(), 3u);
    // The deposit with an advertiser stands on its own group; the one without is left out.
    EXPECT_EQ(r[0]["INMT"].toDouble(), 40.0);
    EXPECT_EQ(r[0]["GJCD"].toString(), QStringLiteral(" "));
    auto &m = r[1];
    EXPECT_EQ(m["GLCD"].toString(), QStringLiteral("A0009"));
    EXPECT_EQ(m["BLMT"].toDouble(), 150.0); // billed 100 + settlement billed onward 50
    // With VAT: 110 billed plus 55 from the settlement billed onward is 165.
    EXPECT_EQ(m["BLTT"].toDouble(), 165.0);
    EXPECT_EQ(m["WJMT"].toDouble(), 70.0);  // both settlements are purchases
    EXPECT_EQ(m["WJTT"].toDouble(), 77.0);
    EXPECT_EQ(m["SGCT"].toDouble(), 80.0);
    // The charge is taken without its VAT of 8, as SGCT shows, and the settlements with theirs of
    // 5 and 2: 80 - 77 = 3.
    EXPECT_EQ(m["CHJT"].toDouble(), 80.0 - 77.0);
    // The balance is billed less settled less the charge still open: 165 - 77 - 3 = 85. The 3 is
    // CHJT, not the equal commission in in_sumt; April shows it, where nothing is billed or
    // settled and 0 - 0 - 60 gives -60.
    EXPECT_EQ(m["DNMT"].toDouble(), 165.0 - 77.0 - 3.0);
    // Commission 3 less re-agency amount 1, over both settlements.
    EXPECT_EQ(m["NASU"].toDouble(), 2.0);
    auto &april = r[2];
    EXPECT_EQ(april["MM"].toString(), QStringLiteral("04"));
    EXPECT_EQ(april["CHJT"].toDouble(), 60.0);
    EXPECT_EQ(april["DNMT"].toDouble(), -60.0);
}

TEST_F(SchemaViewTest, KeywordRowsPerPersonLeaveOutAnEmptyMonth)
{
    insertRow("me610t", {{"in_yymm", "201603"}, {"in_ilno", "001"}, {"in_cgmt", 100.0}, {"in_cgvt", 10.0},
                         {"in_wjmt", 80.0}, {"in_wjvt", 8.0}, {"in_aesb", "000001"}});
    // in_yymm is part of the key and cannot be NULL, so a missing month is stored as empty text.
    // This row and the one in me620t below must both be absent from the view.
    insertRow("me610t", {{"in_yymm", ""}, {"in_ilno", "002"}, {"in_cgmt", 1.0}});
    insertRow("me620t", {{"in_yymm", "201603"}, {"in_ilno", "001"}, {"in_wjmt", 50.0}, {"in_wjvt", 5.0},
                         {"in_cgst", "2"}, {"in_sumt", 3.0}, {"in_suvt", 0.3}, {"in_dhmt", 1.0}, {"in_dhvt", 0.1},
                         {"in_dhcd", "B0003"}});
    insertRow("me620t", {{"in_yymm", ""}, {"in_ilno", "002"}, {"in_wjmt", 1.0}});

    auto r = rows(QStringLiteral("SELECT * FROM keyword_permt2 ORDER BY srt"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["SRT"].toString(), QStringLiteral("1"));
    EXPECT_EQ(r[0]["YY"].toString(), QStringLiteral("2016"));
    EXPECT_EQ(r[0]["MM"].toString(), QStringLiteral("03"));
    // A charge of 80 shows up in CHMT and adds nothing to purchases or margin, even though 100 was
    // billed with it.
    EXPECT_EQ(r[0]["CHMT"].toDouble(), 80.0);
    EXPECT_EQ(r[0]["WJMT"].toDouble(), 0.0);
    EXPECT_EQ(r[0]["NASU"].toDouble(), 0.0);
    // in_cgst 2 puts the settlement's 50 on the billing side as well as on the purchase side. The
    // two cancel out, so NASU is only commission 3 less re-agency 1, both without VAT.
    EXPECT_EQ(r[1]["CGMT"].toDouble(), 50.0);
    EXPECT_EQ(r[1]["WJMT"].toDouble(), 50.0);
    EXPECT_EQ(r[1]["DHCD"].toString(), QStringLiteral("B0003"));
    EXPECT_EQ(r[1]["NASU"].toDouble(), 2.0);
}

TEST_F(SchemaViewTest, ViralItemsCountCompletedAmountsOnlyWhenDepositedOrPaid)
{
    // The project row for the four items below, which share its month and number. The billing side
    // is in me653t, the payment side in me652t.
    insertRow("me651t", {{"in_yymm", "201605"}, {"in_ilno", "001"}, {"in_clcd", "A0001"}, {"in_brcd", "001"},
                         {"in_kubn", "1"}, {"in_aesb", "000001"}, {"in_cgcd", ""}});
    // Of the two billing items, 300 is marked * as deposited and 100 has empty text. Of the two
    // payment items, 200 is marked * as paid and 50 leaves in_jist NULL, so both ways of not being
    // marked are covered.
    insertRow("me653t", {{"in_yymm", "201605"}, {"in_ilno", "001"}, {"in_lino", "001"}, {"in_cgmt", 300.0},
                         {"in_cgvt", 30.0}, {"in_ipst", "*"}});
    insertRow("me653t", {{"in_yymm", "201605"}, {"in_ilno", "001"}, {"in_lino", "002"}, {"in_cgmt", 100.0},
                         {"in_cgvt", 10.0}, {"in_ipst", ""}});
    insertRow("me652t", {{"in_yymm", "201605"}, {"in_ilno", "001"}, {"in_lino", "001"}, {"in_dhmt", 200.0},
                         {"in_dhvt", 20.0}, {"in_wjcd", "B0009"}, {"in_jist", "*"}});
    insertRow("me652t", {{"in_yymm", "201605"}, {"in_ilno", "001"}, {"in_lino", "002"}, {"in_dhmt", 50.0},
                         {"in_dhvt", 5.0}, {"in_wjcd", "B0009"}});

    // The view returns one row per item, so the checks are made on sums over all rows. MIN picks a
    // value of the columns that describe the project. The short aliases come back in upper case
    // through rows().
    auto r = rows(QStringLiteral("SELECT SUM(cgmt) cg, SUM(cgmt2) cg2, SUM(cgvt2) cgv2, SUM(wjmt) wj, SUM(wjmt2) wj2, "
                                 "SUM(chmt) ch, SUM(susu) su, SUM(dhmt) dh, SUM(nasu) na, COUNT(*) n, "
                                 "MIN(prno) prno, MIN(yy) yy, MIN(mm) mm, MIN(clcd) clcd, MIN(brcd) brcd "
                                 "FROM viral_permt2"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["N"].toInt(), 4);
    EXPECT_EQ(r[0]["CG"].toDouble(), 400.0);
    // CG adds both items, 300 + 100, while CG2 takes the deposited 300 alone. WJ and WJ2 follow
    // the same pattern with 200 + 50 and 200.
    EXPECT_EQ(r[0]["CG2"].toDouble(), 300.0);
    EXPECT_EQ(r[0]["CGV2"].toDouble(), 30.0);
    EXPECT_EQ(r[0]["WJ"].toDouble(), 250.0);
    EXPECT_EQ(r[0]["WJ2"].toDouble(), 200.0);
    EXPECT_EQ(r[0]["CH"].toDouble(), 0.0);
    EXPECT_EQ(r[0]["SU"].toDouble(), 0.0);
    // The agency's payment is the settlement, counted once: no re-agency amount beside it,
    // so (billed - paid) + (fee - re-agency) is the margin 400 - 250.
    EXPECT_EQ(r[0]["DH"].toDouble(), 0.0);
    EXPECT_EQ(r[0]["NA"].toDouble(), 150.0);
    EXPECT_EQ((r[0]["CG"].toDouble() - r[0]["WJ"].toDouble()) + (r[0]["SU"].toDouble() - r[0]["DH"].toDouble()), 150.0);
    // The project number is month and running number put together, 201605 and 001; year and month
    // are cut from the same six digits.
    EXPECT_EQ(r[0]["PRNO"].toString(), QStringLiteral("201605001"));
    EXPECT_EQ(r[0]["YY"].toString(), QStringLiteral("2016"));
    EXPECT_EQ(r[0]["MM"].toString(), QStringLiteral("05"));
    EXPECT_EQ(r[0]["CLCD"].toString(), QStringLiteral("A0001"));
    EXPECT_EQ(r[0]["BRCD"].toString(), QStringLiteral("001"));
    // in_wjcd of the payment items reaches the DHCD column even though DHMT stays 0.
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT MAX(dhcd) FROM viral_permt2")).toString(), QStringLiteral("B0009"));
}

// ---- the creation script

class SchemaScriptTest : public ::testing::Test
{
protected:
    // Tests here connect to a database file they made themselves, so the connection is closed
    // after each one, also when an ASSERT ended the test early.
    void TearDown() override { TestSupport::disconnect(); }

    // Connects the shared data module to a file the script has just made. ASSERT_TRUE returns from
    // this function only, so on a failure the calling test is marked failed and still runs on; the
    // helper is void because ASSERT requires it.
    static void connectTo(const QString &file)
    {
        TDbTarget t;
        t.database = file;
        t.user = QStringLiteral("SYSDBA");
        QString err;
        ASSERT_TRUE(TDataMD::Connect(t, &err)) << err.toStdString();
    }
};

TEST_F(SchemaScriptTest, DatabaseOfSomeModulesLacksTheOthersAndTheirViews)
{
    const QString file = TestSupport::newTempFolder(QStringLiteral("some")) + QStringLiteral("/company.fdb");
    QString out;
    // The module list is one argument with blanks inside, and the target file comes last. The
    // script's output is added to the failure text, as the exit code alone says little.
    ASSERT_EQ(runCreateScript({QStringLiteral("--modules"), QStringLiteral("core master system"), file}, &out), 0)
        << out.toStdString();
    connectTo(file);
    for (const TRelation &t : kTables) {
        const QString m = QString::fromLatin1(t.module);
        // present is compared with the catalogue for every table, so a missing table of the three
        // modules fails just as much as an extra one of the others.
        const bool present = m == QLatin1String("core") || m == QLatin1String("master") || m == QLatin1String("system");
        EXPECT_EQ(Db::tableExists(QString::fromLatin1(t.name)), present) << t.name;
    }
    EXPECT_FALSE(Db::tableExists(QStringLiteral("TR110T")));
    // The views are listed under system, and system is part of this database, yet they must be
    // absent: they read tables of the online module, which was not asked for.
    for (const TRelation &v : kViews)
        EXPECT_FALSE(Db::tableExists(QString::fromLatin1(v.name))) << v.name;
    // The rows a new company needs come with the modules that hold them.
    EXPECT_TRUE(Db::exists(QStringLiteral("SELECT 1 FROM trcont WHERE tr_kubn = :p_tr_kubn"),
                           {{":p_tr_kubn", QStringLiteral("01")}}));
    EXPECT_TRUE(Db::exists(QStringLiteral("SELECT 1 FROM pe100t WHERE ad_clcd = :p_ad_clcd"),
                           {{":p_ad_clcd", QStringLiteral("00000")}}));
}

TEST_F(SchemaScriptTest, FullDatabaseIsCreatedQuickly)
{
    const QString file = TestSupport::newTempFolder(QStringLiteral("full")) + QStringLiteral("/company.fdb");
    QElapsedTimer timer;
    timer.start();
    QString out;
    ASSERT_EQ(runCreateScript({file}, &out), 0) << out.toStdString();
    // Read before the connection is made, so the figure covers the script run and not the checks.
    const qint64 ms = timer.elapsed();
    RecordProperty("create_ms", static_cast<int>(ms));
    // A loose bound; the real timing is the benchmark's.
    EXPECT_LT(ms, 20000);
    connectTo(file);
    for (const TRelation &v : kViews)
        EXPECT_TRUE(Db::tableExists(QString::fromLatin1(v.name))) << v.name;
    // The finished database writes synchronously again.
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).toInt(), 1);
}

TEST_F(SchemaScriptTest, RefusesAnExistingTargetAndAQuoteInTheName)
{
    const QString folder = TestSupport::newTempFolder(QStringLiteral("refuse"));
    const QString existing = folder + QStringLiteral("/existing.fdb");
    {
        // The inner block closes the file, which also flushes it, before the script looks at it.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    // Any non-zero result is accepted, so the content is read back to show that the existing file
    // was left as it was.
    EXPECT_NE(runCreateScript({existing}), 0);
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep"));

    const QString quoted = folder + QStringLiteral("/a'b.fdb");
    // Here the exact code 2 is required, which tells a deliberate refusal from the -1 of a script
    // that did not start or finish.
    EXPECT_EQ(runCreateScript({quoted}), 2);
    EXPECT_FALSE(QFile::exists(quoted));
}
