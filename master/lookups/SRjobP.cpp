/*
 * Finds jobs by client, type, year and month, all read from the boxes when search runs. The combo
 * boxes are filled by fillOnEnter when they first get the focus, and eventFilter leads Enter from
 * box to box until the month box starts the search. The client row works through clientEnter,
 * which fetches a name or opens the client look-up, whose reply arrives in ReceiveMsg. The
 * conditions cut the job number into type, year and month by position.
 */
#include "master/lookups/SRjobP.h"

#include "core/ClassRegistry.h"
#include "core/entry/PeriodBoxes.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "master/lookups/SRclcdP.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TSRjobF);

namespace {
// Splits a list held as one text with carriage returns between entries; a trailing one adds no
// blank entry.
QStringList items(const QString &list) { return list.split(QLatin1Char('\r'), Qt::SkipEmptyParts); }
} // namespace

TSRjobF::TSRjobF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("Job No조회(SRjobF)"));
    // The search here is made from the boxes below, so the base class's box is hidden while its
    // row and label are reused.
    searchBox()->hide();
    setSearchLabel(QStringLiteral("Job No"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("광고주"), this));
    edClcd = new QLineEdit(this);
    edClcd->setMaxLength(5);
    edClcd->setFixedWidth(70);
    edClnm = new QLineEdit(this);
    row->addWidget(edClcd);
    row->addWidget(edClnm, 1);
    mainLayout()->insertLayout(0, row);
    cbType = new QComboBox(this);
    cbYear = new QComboBox(this);
    cbMonth = new QComboBox(this);
    for (QComboBox *b : {cbType, cbYear, cbMonth}) {
        // Editable, so a value can be typed while the list is still empty; fillOnEnter adds the
        // entries later.
        b->setEditable(true);
        b->installEventFilter(this);
        searchRow()->addWidget(b);
    }
    PeriodBoxes::limit(cbYear, cbMonth);
    btnSearch = new QPushButton(QStringLiteral("조회"), this);
    btnSearch->setAutoDefault(false);
    searchRow()->addWidget(btnSearch);
    searchRow()->addStretch(1);
    edClcd->setText(m_str[0]);
    edClnm->setText(m_str[1]);
    for (QLineEdit *e : {edClcd, edClnm})
        e->installEventFilter(this);

    TGridColumn clcd = TGridColumn::text(QStringLiteral("ga_clcd"), QStringLiteral("광고주코드"));
    // Hidden but needed: the CLCD answer is read from this column.
    clcd.visible = false;
    setColumns({TGridColumn::text(QStringLiteral("jobno"), QStringLiteral("JOBNO"), 110),
                TGridColumn::text(QStringLiteral("ad_clnm"), QStringLiteral("광고주"), 150),
                TGridColumn::text(QStringLiteral("ga_desc"), QStringLiteral("건명"), 220), clcd});
    setAnswerFields({{QStringLiteral("JOBNO"), QStringLiteral("jobno")},
                     {QStringLiteral("CLCD"), QStringLiteral("ga_clcd")},
                     {QStringLiteral("CLNM"), QStringLiteral("ad_clnm")},
                     {QStringLiteral("TDESC"), QStringLiteral("ga_desc")}});
    setSearchMode(SearchMode::OnRequest);
    connect(btnSearch, &QPushButton::clicked, this, [this] { search(); });
    setInitialFocus(m_str[0].isEmpty() ? static_cast<QWidget *>(edClcd) : cbType);
}

// Only slot 0 has an answer code; other slots give an empty one.
QString TSRjobF::answerCode() const { return m_slot == 0 ? QStringLiteral("VJOBNO") : QString(); }

void TSRjobF::runSearch(const QString &) { search(); }

// Returns false when the year cannot be read or a typed month cannot be read. A search that finds
// no job shows a message and still returns true.
bool TSRjobF::search()
{
    const QString clcd = edClcd->text().trimmed();
    const QString type = cbType->currentText().trimmed();
    // The year and month read as numbers ("3" is "03"), as the job number holds them.
    const std::optional<int> yearRead = TypedPeriod::readYear(cbYear->currentText());
    // A refused search is a search: no job of the one before stays to be picked.
    if (!yearRead)
        return TGridView::refuse({grid()}, {QStringLiteral("년도가 없습니다.")});
    // A blank month is allowed and means the whole year, so it is told apart from a month that was
    // typed but cannot be read.
    const bool monthGiven = !cbMonth->currentText().trimmed().isEmpty();
    const std::optional<int> monthRead = TypedPeriod::readMonth(cbMonth->currentText());
    if (monthGiven && !monthRead)
        return TGridView::refuse({grid()}, {TypedPeriod::refusal()});
    const QString year = QString::number(*yearRead);
    // Padded to two digits because it is compared with two characters of the job number: 3 becomes
    // "03".
    const QString month = monthGiven ? QStringLiteral("%1").arg(*monthRead, 2, 10, QLatin1Char('0')) : QString();
    // Character 1 of ga_krno is the type, 2 to 5 the year and 6 to 7 the month. Type G, year 2024
    // and month 3 thus find numbers starting with "G202403".
    QString sql = QStringLiteral("SELECT t.ga_krno, t.ga_clcd, c.ad_clnm, t.ga_desc FROM tr110t t "
                                 "LEFT JOIN client c ON c.ad_clcd = t.ga_clcd "
                                 "WHERE SUBSTRING(t.ga_krno FROM 2 FOR 4) = :p_ga_krno_year");
    TBinds binds{{QStringLiteral(":p_ga_krno_year"), year}};
    if (!clcd.isEmpty()) {
        sql += QStringLiteral(" AND t.ga_clcd = :p_ga_clcd");
        binds.push_back({QStringLiteral(":p_ga_clcd"), clcd});
    }
    // "T" stands for every production type.
    if (!type.isEmpty() && type != u"T") {
        sql += QStringLiteral(" AND SUBSTRING(t.ga_krno FROM 1 FOR 1) = :p_ga_krno_type");
        binds.push_back({QStringLiteral(":p_ga_krno_type"), type});
    }
    if (!month.isEmpty()) {
        sql += QStringLiteral(" AND SUBSTRING(t.ga_krno FROM 6 FOR 2) = :p_ga_krno_month");
        binds.push_back({QStringLiteral(":p_ga_krno_month"), month});
    }
    QSqlQuery q = Db::exec(sql + QStringLiteral(" ORDER BY t.ga_krno"), binds);
    std::vector<TGridRow> rows;
    // The cells follow the order of the grid columns, not of the SELECT: number, client name,
    // title, then the hidden client code, which is field 1 of the query.
    while (Db::next(q))
        rows.push_back({TTraffic::Get_Job_Hyphen_add(q.value(0).toString()), q.value(2), q.value(3), q.value(1)});
    // Noted before the move, since the content of a moved-from vector must not be relied on.
    const bool none = rows.empty();
    grid()->setRows(std::move(rows));
    if (none) {
        TfrmRs::DevMsg(QStringLiteral("해당 년월의 데이터가 없습니다."), QStringLiteral("안내메시지"));
    } else {
        grid()->setFocusedRecord(grid()->recordAt(0));
    }
    return true;
}

// The box is the one where Enter was pressed, and the focus moves on from there. It moves only if
// a client code is present; after a blank code opened the look-up, that depends on whether edClcd
// has been filled by then.
void TSRjobF::clientEnter(QLineEdit *box)
{
    const QString code = edClcd->text().trimmed();
    if (!code.isEmpty())
        edClnm->setText(TPublicFUNC::Get_clnm(code));
    else
        TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), 0, QStringLiteral("A"));
    if (!edClcd->text().trimmed().isEmpty())
        THelp::focusNext(box);
}

void TSRjobF::fillOnEnter(QComboBox *box)
{
    // The entries are added once, at the first visit. Adding to an empty combo box selects the
    // first entry, so the typed text is kept aside and put back.
    if (box->count() == 0) {
        const QString typed = box->currentText();
        if (box == cbType)
            box->addItems(items(TTraffic::Get_TPCD(0)));
        else if (box == cbYear)
            box->addItems(items(TPublicFUNC::Get_First_year(5)));
        else
            for (int m = 1; m <= 12; ++m)
                box->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        box->setEditText(typed); // the list does not choose for the user
    }
    // Checked at each visit, not just the first, so a box that was cleared gets its default again
    // when it regains the focus. To search a whole year the month must be cleared and the search
    // started without entering that box anew.
    if (box->currentText().trimmed().isEmpty()) {
        const QDate today = QDate::currentDate();
        if (box == cbType)
            box->setEditText(QStringLiteral("G"));
        else if (box == cbYear)
            box->setEditText(QString::number(today.year()));
        else
            box->setEditText(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
    }
}

// "VCLCD0" is the reply to the look-up opened by clientEnter with slot 0; other codes are ignored.
void TSRjobF::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == u"VCLCD0") {
        edClcd->setText(params.Values(QStringLiteral("CLCD")));
        edClnm->setText(params.Values(QStringLiteral("CLNM")));
    }
}

bool TSRjobF::eventFilter(QObject *watched, QEvent *event)
{
    // Null for the two line edits, so a non-null box means one of the three combo boxes.
    auto *box = qobject_cast<QComboBox *>(watched);
    if (event->type() == QEvent::FocusIn) {
        // The focus event is not consumed; it goes on to the base class after the box is filled.
        if (box)
            fillOnEnter(box);
        else if (watched == edClcd || watched == edClnm)
            THelp::HangulOnEnter(static_cast<QWidget *>(watched));
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && (watched == edClcd || watched == edClnm)) {
            clientEnter(static_cast<QLineEdit *>(watched));
            return true;
        }
        // The month is the last box, so Enter there searches; in type and year it moves on.
        if (box && enter) {
            if (box == cbMonth)
                search();
            else
                THelp::focusNext(box);
            return true;
        }
        // Opens the list for type and year instead of passing the key on. In the month box these
        // keys keep their normal effect.
        if (box && box != cbMonth && (key == Qt::Key_PageDown || key == Qt::Key_Down)) {
            box->showPopup();
            return true;
        }
    }
    return TSRLookupF::eventFilter(watched, event);
}
