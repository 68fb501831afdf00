// The register's stamp tables live in core, where the tax-invoice functions stamp media
// records without the media module; the media module describes the same tables for its
// entries and reports. The two must name the same table, prefix and stamp columns.

#include "core/tax/TaxRegister.h"
#include "media/MediaRecord.h"
#include "media/tax/TaxInvoiceIssue.h"

#include <gtest/gtest.h>

using namespace MediaRecord;

TEST(MediaTablesAgree, TheRegisterStampsTheColumnsTheMediaTablesName)
{
    const QList<QPair<TMediaKind, QString>> keys = {
        {TMediaKind::Broadcast, "JP"}, {TMediaKind::Print, "NM"},   {TMediaKind::Catv, "CA"},
        {TMediaKind::Internet, "IT"},  {TMediaKind::Outdoor, "OY"}, {TMediaKind::Iptv, "IP"},
        {TMediaKind::Digital, "DT"},   {TMediaKind::Aor, "AOR"},
    };
    ASSERT_EQ(keys.size(), allKinds().size());
    for (const auto &[kind, key] : keys) {
        SCOPED_TRACE(key.toStdString());
        const TMediaTable &m = mediaTable(kind);
        const TaxRegister::TStampTable *t = TaxRegister::stampTableOf(key);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->table, m.table);
        // The upload forms name a whole table by its source code; AOR rows are never uploaded.
        EXPECT_EQ(TaxRegister::sourceCode(m.table), kind == TMediaKind::Aor ? QString() : key);
        EXPECT_EQ(t->prefix, m.prefix + QLatin1Char('_'));
        ASSERT_GE(m.stamps.size(), 2);
        EXPECT_EQ(t->trustCol, m.col(m.stamps.at(0)));
        EXPECT_EQ(t->ordinaryCol, m.col(m.stamps.at(1)));
        if (!t->kindCol.isEmpty())
            EXPECT_TRUE(m.has(t->kindCol.mid(t->prefix.size())) || m.dataColumns().contains(t->kindCol.mid(t->prefix.size())));
    }
    // Every medium the issue screen and the upload form offer is one of those tables.
    for (const QString &name : TaxInvoiceIssue::mediaNames()) {
        SCOPED_TRACE(name.toStdString());
        const TaxInvoiceIssue::TMediumSelection *s = TaxInvoiceIssue::selectionOf(name);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->stamps, nullptr);
        ASSERT_NE(s->media, nullptr);
        EXPECT_EQ(s->media->table, s->stamps->table);
    }
}
