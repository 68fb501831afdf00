/*
 * Puts a pivot grid in the place of a media screen's plain grid and builds the SQL for its rows.
 * The constructor sets up the pivot, its buttons and its menu; finishPivot(), called last by the
 * screen, loads the saved layout, and the destructor writes it back. A search passes through
 * readFilter(), which wants at least one medium ticked, and ends in showRows(), which gives the
 * rows to the pivot and folds it as ckExpand says. unionSql() writes one SELECT per medium taking
 * part, all with the same columns, and binds the values they share.
 */
#include "media/reports/MediaPivotForm.h"

#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/pivot/PivotExport.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace MediaPivot {

QList<TPivotField> fields(const QList<std::pair<QString, QString>> &rowFields, bool locked)
{
    QList<TPivotField> f;
    TPivotField media = TPivotField::column(QStringLiteral("MEDIA"), 0, QStringLiteral("매체"));
    // A field may only stay in its own area or go to the filter area, so a medium cannot become a
    // row, nor an amount a column.
    media.allowedAreas = {TPivotArea::Column, TPivotArea::Filter};
    media.alignment = Qt::AlignCenter;
    f << media;
    for (int i = 0; i < rowFields.size(); ++i) {
        // The position in rowFields becomes the field's position in the row area; the first one
        // also gets the "Active" totals style.
        TPivotField r = TPivotField::row(rowFields[i].first, i, rowFields[i].second);
        r.allowedAreas = {TPivotArea::Row, TPivotArea::Filter};
        r.allowMove = !locked;
        r.allowSize = !locked;
        if (i == 0)
            r.totalsStyle = QStringLiteral("Active");
        f << r;
    }
    for (const auto &[alias, caption, index] :
         {std::tuple{"AMNT", "      광고비", 0}, std::tuple{"SUSU", "      수수료", 1}}) {
        // The captions are char literals with Korean text and need fromUtf8(); the alias is plain
        // ASCII.
        TPivotField d = TPivotField::data(QLatin1String(alias), index, QString::fromUtf8(caption), QStringLiteral(",###"));
        d.allowedAreas = {TPivotArea::Data, TPivotArea::Filter};
        f << d;
    }
    return f;
}

void configure(TPivotModel &m)
{
    m.columnGrandTotalText = QStringLiteral("                    총합계");
    m.rowGrandTotalText = QStringLiteral("                      총      계");
    m.columnTotalsLocation = TPivotTotalsLocation::Near;
    m.showTotalsForSingleValues = true;
    // The options above are assigned directly, so the model is told once, after the last of them.
    m.optionsChanged();
}

QString unionSql(const MediaReport::TFilter &f, bool byCompany, TBinds *binds)
{
    // srt, srt2 and media are SQL expressions, not plain values: a constant carries its own
    // quotes, while bm_mekb and pm_ingu are columns that split one table into two media.
    struct TMember {
        MediaRecord::TMediaKind kind;
        const char *srt, *srt2, *media;
    };
    // The labels sort as text by their first character. That is why 'A' follows '9': a label
    // starting with 10 would land before the one starting with 2.
    static const TMember members[] = {
        {MediaRecord::TMediaKind::Broadcast, "'1'", "bm_mekb", "CASE bm_mekb WHEN '1' THEN '1 TV' WHEN '2' THEN '2 Radio' END"},
        {MediaRecord::TMediaKind::Print, "'2'", "pm_ingu", "CASE pm_ingu WHEN '1' THEN '3 신문' WHEN '2' THEN '4 잡지' END"},
        {MediaRecord::TMediaKind::Catv, "'3'", "'0'", "'5 CATV'"},
        {MediaRecord::TMediaKind::Internet, "'4'", "'0'", "'6 인터넷'"},
        {MediaRecord::TMediaKind::Outdoor, "'5'", "'0'", "'7 옥외'"},
        {MediaRecord::TMediaKind::Iptv, "'6'", "'0'", "'8 IPTV'"},
        {MediaRecord::TMediaKind::Digital, "'7'", "'0'", "'9 디지털'"},
        {MediaRecord::TMediaKind::Aor, "'8'", "'0'", "'A AOR'"},
    };
    // The members repeat the same marks, so each value is bound once for the whole union.
    binds->push_back({":p_from", f.from});
    binds->push_back({":p_to", f.to});
    QStringList sql;
    for (const TMember &m : members) {
        const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(m.kind);
        if (!MediaChoice::takesPart(f.kinds, t.kindIndex()))
            continue;
        // Aor is handled as having no medium code: its MECD is selected as '' and its member gets
        // no condition on :p_mecd.
        const bool aor = m.kind == MediaRecord::TMediaKind::Aor;
        const QString yymm = t.col(QStringLiteral("yymm"));
        // Months are text with the year first: 202405 is split into YY 2024 and MM 05, and the
        // comparison also holds for a period across the new year. The casts give the members
        // matching column types for the union. The two halves number their arg() markers
        // separately, each from %1.
        QString member =
            QStringLiteral("SELECT CAST(%1 AS VARCHAR(1)) AS SRT, CAST(%2 AS VARCHAR(1)) AS SRT2, CAST(%3 AS VARCHAR(20)) AS MEDIA, "
                           "CAST(SUBSTRING(%4 FROM 1 FOR 4) AS VARCHAR(4)) AS YY, CAST(SUBSTRING(%4 FROM 5 FOR 2) AS VARCHAR(2)) AS MM, "
                           "CAST(%5 AS VARCHAR(10)) AS MSCD, CAST(%6 AS VARCHAR(6)) AS MECD, CAST(%7 AS VARCHAR(100)) AS MENM, "
                           "%8 AS CLCD, %9 AS BRCD, ")
                .arg(QString::fromUtf8(m.srt), QString::fromUtf8(m.srt2), QString::fromUtf8(m.media), yymm,
                     t.role(QStringLiteral("mscd")), aor ? QStringLiteral("''") : t.col(QStringLiteral("mecd")),
                     m.kind == MediaRecord::TMediaKind::Outdoor ? QStringLiteral("oy_menm") : QStringLiteral("' '"),
                     t.col(QStringLiteral("clcd")), t.col(QStringLiteral("brcd"))) +
            QStringLiteral("CAST(%1 AS DOUBLE PRECISION) AS AMNT, CAST(%2 AS DOUBLE PRECISION) AS SUSU FROM %3 "
                           "WHERE %4 >= :p_from AND %4 <= :p_to")
                .arg(t.col(QStringLiteral("amnt")), t.role(QStringLiteral("susu")), t.table, yymm);
        // Adds only the condition, and none for an empty code. The value itself is bound after the
        // loop, not written into the text.
        auto code = [&](const QString &value, const QString &column, const char *mark) {
            if (!value.isEmpty())
                member += QStringLiteral(" AND %1 = %2").arg(column, QLatin1String(mark));
        };
        if (byCompany) {
            code(f.mscd, t.role(QStringLiteral("mscd")), ":p_mscd");
            if (!aor)
                code(f.mecd, t.col(QStringLiteral("mecd")), ":p_mecd");
        } else {
            code(f.clcd, t.col(QStringLiteral("clcd")), ":p_clcd");
            code(f.brcd, t.col(QStringLiteral("brcd")), ":p_brcd");
        }
        sql << member;
    }
    const std::pair<QString, const char *> used[] = {{byCompany ? f.mscd : f.clcd, byCompany ? ":p_mscd" : ":p_clcd"},
                                                     {byCompany ? f.mecd : f.brcd, byCompany ? ":p_mecd" : ":p_brcd"}};
    // If Aor is the only medium taken, no member contains :p_mecd, and binding it would supply a
    // value for a mark the statement does not have.
    const bool mecdUsed = std::any_of(std::begin(members), std::end(members), [&](const TMember &m) {
        return m.kind != MediaRecord::TMediaKind::Aor && MediaChoice::takesPart(f.kinds, MediaRecord::mediaTable(m.kind).kindIndex());
    });
    for (const auto &[value, mark] : used)
        if (!value.isEmpty() && (!byCompany || QLatin1String(mark) != QLatin1String(":p_mecd") || mecdUsed))
            binds->push_back({QLatin1String(mark), value});
    // If no medium takes part, the result is an empty string and not a statement.
    return sql.join(QStringLiteral(" UNION ALL "));
}

} // namespace MediaPivot

TMediaPivotForm::TMediaPivotForm(const MediaReport::TDesc &desc, const QList<TPivotField> &fields, const QString &note,
                                 QWidget *parent)
    : TMediaReportForm(desc, parent)
{
    // The pivot takes the grid's place.
    View1->hide();
    PivotView1 = new TPivotView(this);
    PivotView1->setObjectName(QStringLiteral("View1"));
    PivotView1->setFields(fields);
    MediaPivot::configure(PivotView1->model());
    PivotView1->setFilterAreaVisible(false);
    layout()->addWidget(PivotView1);
    layout()->addWidget(new QLabel(note, this));

    ckExpand = new QCheckBox(QStringLiteral("화면 모두펼침"), this);
    ckExpand->setObjectName(QStringLiteral("ckExpand"));
    cxButton1 = new QPushButton(QStringLiteral("Excel Down"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    ProBTN->parentWidget()->layout()->addWidget(ckExpand);
    ProBTN->parentWidget()->layout()->addWidget(cxButton1);
    // Qt sends clicked for the user's click but not for setChecked(), so ticking the box in code
    // does not fold the pivot.
    connect(ckExpand, &QCheckBox::clicked, this, [this] { CollaspExpand(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] {
        if (allowed(5))
            ExcelDown();
    });

    // "Grid초기화" resets the pivot's layout file and closes the screen.
    auto *init = new QAction(QStringLiteral("Grid초기화"), this);
    init->setObjectName(QStringLiteral("Pop_6"));
    connect(init, &QAction::triggered, this, [this] {
        if (!TfrmRs::Question(QStringLiteral("Grid의 설정값이 초기화 됩니다.\r\n현재 진행작업중인 화면은 종료됩니다.\r\n계속 진행하시겠습니까?"),
                              QStringLiteral("초기화 안내")))
            return;
        // Has to happen before the form is destroyed: otherwise the destructor would save the
        // current layout over the one just reset.
        m_layoutOwned = false;
        TPublicFUNC::InitIniPivotGRid(m_owner, PivotView1);
        Params.Clear();
        Params.setValues(QStringLiteral("Code"), QStringLiteral("INITGRID"));
        SendMsgTo(QStringLiteral("TfrmMain"));
        close();
    });
    // With this policy Qt builds the context menu from the actions added to the view.
    PivotView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    PivotView1->addAction(init);
    if (m_desc.mainButtonsItem)
        PivotView1->addAction(mainButtonsAction());
}

TMediaPivotForm::~TMediaPivotForm()
{
    // The flag is false until finishPivot() has loaded a layout and again after a reset; nothing
    // is saved in either case.
    if (m_layoutOwned)
        TPublicFUNC::SetIniPivotGRid(m_owner, PivotView1);
}

void TMediaPivotForm::finishPivot(const QList<QWidget *> &shownCodes)
{
    const QList<QWidget *> codes{ac_clcd, ac_clnm, ac_brcd, ac_brnm, ac_mscd, ac_msnm, ac_mecd, ac_menm};
    for (QWidget *w : codes)
        if (!shownCodes.contains(w))
            w->hide();
    // Called from the screen's own constructor, so the layout file carries its class name.
    m_owner = className();
    TPublicFUNC::GetIniPivotGRid(m_owner, PivotView1);
    // Set only once m_owner is known and the layout is loaded, so the destructor has a name to
    // save under.
    m_layoutOwned = true;
    Keys::firstFocus(this, ac_mekb);
}

void TMediaPivotForm::CollaspExpand()
{
    PivotView1->beginUpdate();
    if (ckExpand->isChecked())
        PivotView1->expandAll();
    else
        PivotView1->collapseAll();
    PivotView1->endUpdate();
}

bool TMediaPivotForm::readFilter(MediaReport::TFilter *f)
{
    f->kinds = MediaChoice::ticked(ac_mekb);
    // 100 is the answer when nothing is ticked; the search ends here with a message.
    if (MediaChoice::lowestKind(f->kinds) == 100) {
        TfrmRs::Info(QStringLiteral("매체구분을 선택 Check 해 주세요"));
        return false;
    }
    // The folding follows the tick even when readPeriod() then refuses the search.
    CollaspExpand();
    // The period's default and the codes, with no further check.
    if (!readPeriod(f))
        return false;
    readCodes(f);
    return true;
}

void TMediaPivotForm::showRows(const LevelReport::TTable &table)
{
    PivotView1->beginUpdate();
    // The rows go in first and the folding is applied to them afterwards, both within one update.
    PivotView1->setSource(TPivotSource{table.fields, table.rows});
    if (ckExpand->isChecked())
        PivotView1->expandAll();
    else
        PivotView1->collapseAll();
    PivotView1->endUpdate();
}

void TMediaPivotForm::ExcelDown() { TPublicFUNC::GridExportPivotExcel(PivotView1, true); }
