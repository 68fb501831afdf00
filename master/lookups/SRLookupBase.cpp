/*
 * Common base of the look-up pop-ups: typed text becomes a search or a grid filter, and the chosen
 * row becomes a message to the form that opened the pop-up. Typing starts a timer, and its pause,
 * Enter or a call of grid() runs the waiting search through the subclass's runSearch(). Name
 * searches can be served from lists kept for the whole process, which are read again when the
 * change stamp of their tables differs. answer() collects the parameters, sends them to the caller
 * and closes.
 */
#include "master/lookups/SRLookupBase.h"

#include "core/Help.h"
#include "core/Load.h"
#include "core/grid/Grid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringMatcher>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

// Translates a LIKE pattern: "%" becomes ".*", "_" becomes "." and other characters are escaped,
// so "a.b%" becomes "a\.b.*". The pattern must cover the whole value, line breaks included. There
// is no escape character, so a typed "%" or "_" acts as a wildcard.
QRegularExpression likeExpression(const QString &pattern, bool caseSensitive)
{
    QString rx;
    rx.reserve(pattern.size() * 2 + 4);
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%'))
            rx += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              caseSensitive ? QRegularExpression::DotMatchesEverythingOption
                                            : QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
}

// The rows of one look-up query without its name condition, as read at one change stamp.
// The compared names are laid end to end in one text, each closed by a character that no
// typed text holds, so that one pass of a string search finds every record that matches.
struct TNameRows {
    QString stamp;
    QSqlRecord fields;                       // the query's fields, the name left out
    std::vector<QList<QVariant>> records;
    QString names;                           // name + kNameEnd per record ("" for NULL)
    // For "Kim" and "Lee" the text is Kim, end mark, Lee, end mark, and starts is 0, 4, 8.
    std::vector<int> starts;                 // where each record's name begins, and the end
    std::vector<char> hasName;               // 0 where the name is NULL (LIKE never matches)
};

constexpr char16_t kNameEnd = 0xFFFF; // a non-character: never typed, never stored

// Every kept list of the process, by query and values; one database at a time.
struct TNameCache {
    QString database;
    // Shared, so a search still using a list keeps it alive when the cache drops or replaces it.
    std::unordered_map<QString, std::shared_ptr<TNameRows>> lists;
};

// There is no lock, so the cache must be used from one thread.
TNameCache &nameCache()
{
    static TNameCache cache;
    return cache;
}

std::shared_ptr<TNameRows> keptRows(const QString &sql, const TBinds &binds, const QString &stamp)
{
    TNameCache &cache = nameCache();
    const QString db = Db::conn().databaseName();
    // Another database may hold other rows under the same query, so the lists are dropped when its
    // name changes.
    if (cache.database != db) {
        cache.lists.clear();
        cache.database = db;
    }
    // The bound values belong to the key: the same query with another value is another list. The
    // typed text is no part of it, so one list serves each text typed.
    QString key = sql;
    for (const auto &[name, value] : binds)
        key += QLatin1Char('\x1f') + name + QLatin1Char('=') + value.toString();
    // A new key gives an empty slot. The slot is filled only after the reading below ends, so an
    // exception on the way leaves what it held before.
    auto &slot = cache.lists[key];
    if (slot && slot->stamp == stamp)
        return slot;

    auto rows = std::make_shared<TNameRows>();
    rows->stamp = stamp;
    QSqlQuery q = Db::exec(sql, binds);
    QSqlRecord rec = q.record();
    const int nf = rec.count() - 1; // the last field is the name compared
    rec.remove(nf);
    rows->fields = rec;
    while (Db::next(q)) {
        QList<QVariant> values(nf);
        for (int f = 0; f < nf; ++f)
            values[f] = q.value(f);
        rows->records.push_back(std::move(values));
        const QVariant name = q.value(nf);
        // NULL and an empty name both add only the end mark to the text, so this flag is what
        // tells them apart.
        rows->hasName.push_back(name.isNull() ? 0 : 1);
        rows->starts.push_back(int(rows->names.size()));
        rows->names += name.toString();
        rows->names += QChar(kNameEnd);
    }
    // The closing entry gives the last record an end too, so starts[i + 1] exists for every
    // record.
    rows->starts.push_back(int(rows->names.size()));
    slot = rows;
    return rows;
}

} // namespace

// Builds the expression anew on each call; to test many values against one pattern, keep a
// TLikeMatch.
bool lookupLikeMatch(const QString &value, const QString &pattern, bool caseSensitive)
{
    return TLikeMatch(pattern, caseSensitive)(value);
}

TLikeMatch::TLikeMatch(const QString &pattern, bool caseSensitive) : m_rx(likeExpression(pattern, caseSensitive)) {}

TSRLookupF::TSRLookupF(QWidget *parent) : TMsgForm(parent)
{
    // The loader's values belong to this opening only: a nested look-up overwrites them.
    const TLoad &ld = TLoad::GetObj();
    m_caller = ld.ReturnForm.trimmed();
    m_slot = ld.INTP1;
    // The raw strings keep their blanks; m_str holds the trimmed ones.
    m_raw[0] = ld.STRP1;
    m_raw[1] = ld.STRP2;
    m_raw[2] = ld.STRP3;
    for (int i = 0; i < 3; ++i)
        m_str[i] = m_raw[i].trimmed();

    m_layout = new QVBoxLayout(this);
    m_searchRow = new QHBoxLayout;
    m_searchLabel = new QLabel(this);
    m_search = new QLineEdit(this);
    m_searchRow->addWidget(m_searchLabel);
    m_searchRow->addWidget(m_search, 1);
    m_layout->addLayout(m_searchRow);

    m_grid = new TGridView(this);
    QTableView *tv = m_grid->tableView();
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->horizontalHeader()->setSectionsClickable(false); // no sorting by the user
    tv->horizontalHeader()->setSectionsMovable(false);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    m_layout->addWidget(m_grid, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_close = new QPushButton(QStringLiteral("종료"), this);
    m_close->setAutoDefault(false);
    bottom->addWidget(m_close);
    m_layout->addLayout(bottom);

    m_search->installEventFilter(this);
    tv->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) { searchTextChanged(t); });
    connect(m_grid, &TGridView::cellDoubleClicked, this, [this](int record, int) {
        if (record >= 0)
            answer();
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    m_initialFocus = m_search;
    m_typing = new QTimer(this);
    // Each further change restarts the single shot, so a quickly typed word is searched once,
    // after the pause.
    m_typing->setSingleShot(true);
    m_typing->setInterval(kLookupTypingPause);
    connect(m_typing, &QTimer::timeout, this, [this] { flushSearch(); });
    resize(520, 440);
}

TSRLookupF::~TSRLookupF() = default;

void TSRLookupF::setSearchLabel(const QString &label) { m_searchLabel->setText(label); }

void TSRLookupF::setColumns(const QList<TGridColumn> &columns) { m_grid->setColumns(columns); }

void TSRLookupF::setAnswerKey(const QString &key, int maxSlot)
{
    m_key = key;
    m_maxSlot = maxSlot;
}

void TSRLookupF::setAnswerFields(const QList<TLookupAnswerField> &fields) { m_fields = fields; }

void TSRLookupF::hideCloseButton() { m_close->hide(); }

// At most one box stays ticked, and all may be off. Unticking the others fires their own toggled
// signal with false, which returns at once, so the handlers do not chase each other. The handlers
// keep pointers to all the boxes, which must therefore live equally long.
void TSRLookupF::makeExclusive(const QList<QCheckBox *> &boxes)
{
    for (QCheckBox *b : boxes)
        QObject::connect(b, &QCheckBox::toggled, b, [b, boxes](bool on) {
            if (!on)
                return;
            for (QCheckBox *o : boxes)
                if (o != b)
                    o->setChecked(false);
        });
}

TGridView *TSRLookupF::grid() const
{
    // A waiting search runs first, so callers get the list that belongs to the typed text. Methods
    // of this class that must not start a search use m_grid directly.
    const_cast<TSRLookupF *>(this)->flushSearch();
    return m_grid;
}

void TSRLookupF::scheduleSearch(const QString &text)
{
    m_pendingText = text;
    m_pending = true;
    m_typing->start();
}

void TSRLookupF::flushSearch()
{
    if (!m_pending)
        return;
    // The waiting mark is cleared before the search, because runSearch() may call grid(), which
    // comes back here and would otherwise search again.
    cancelSearch();
    runSearch(m_pendingText);
}

void TSRLookupF::cancelSearch()
{
    m_pending = false;
    if (m_typing)
        m_typing->stop();
}

void TSRLookupF::searchTextChanged(const QString &text)
{
    switch (m_mode) {
    case SearchMode::EveryChange:
        scheduleSearch(text);
        break;
    case SearchMode::NonEmpty:
        // An empty text keeps the list, and a search still waiting for the pause.
        if (!text.isEmpty())
            scheduleSearch(text);
        break;
    case SearchMode::GridFilter:
        // Filtering needs no query, so it follows each change without the pause.
        applyGridFilter(text);
        break;
    case SearchMode::OnRequest:
        break;
    }
}

void TSRLookupF::applyGridFilter(const QString &text)
{
    const int col = m_grid->columnIndex(m_filterField);
    // An empty text or an unknown filter field shows all rows.
    if (text.isEmpty() || col < 0) {
        m_grid->clearFilter();
    } else {
        const QRegularExpression re = likeExpression(containsPattern(text), false);
        // Column and expression are captured by value, since the grid keeps the filter after this
        // method returns.
        m_grid->setFilter([col, re](const TGridView &g, int record) {
            return re.match(g.value(record, col).toString()).hasMatch();
        });
    }
    // If the filter hid the focused record, the first visible one takes the focus, so an answer
    // does not come from a hidden row.
    if (m_grid->recordCount() > 0 && m_grid->positionOf(m_grid->focusedRecord()) < 0)
        m_grid->setFocusedRecord(m_grid->recordAt(0));
}

// Uses the kept list when the text is plain and a change stamp can be read, otherwise a LIKE
// query. Both routes must give the same rows in the same order. The condition in s.where is joined
// with AND, so an OR in it needs its own brackets.
void TSRLookupF::searchNames(const TNameSearch &s, const QString &text)
{
    cancelSearch();
    const QString where = s.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + s.where;
    // The kept list is searched for literal text, so wildcards go to the database. The end mark
    // goes there as well, since it would match the borders between names.
    const bool wildcards = text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_')) ||
                           text.contains(QChar(kNameEnd));
    QString stamp;
    if (!wildcards) {
        if (!m_stamp || m_stamp->tables() != s.tables)
            m_stamp = std::make_unique<TChangeStamp>(s.tables);
        stamp = m_stamp->read();
    }
    // An empty stamp gives nothing to judge a kept list by, so the database is asked each time.
    if (stamp.isEmpty()) {
        TBinds binds = s.binds;
        binds.push_back({s.nameParam, containsPattern(text)});
        loadList(QStringLiteral("SELECT ") + s.fields + QStringLiteral(" FROM ") + s.from +
                     (where.isEmpty() ? QStringLiteral(" WHERE ") : where + QStringLiteral(" AND ")) + s.nameExpr +
                     QStringLiteral(" LIKE ") + s.nameParam + s.order,
                 binds);
        return;
    }
    const std::shared_ptr<TNameRows> rows =
        keptRows(QStringLiteral("SELECT ") + s.fields + QStringLiteral(", ") + s.nameExpr +
                     QStringLiteral(" AS lk_name FROM ") + s.from + where + s.order,
                 s.binds, stamp);
    std::vector<int> pick;
    const int n = int(rows->records.size());
    if (text.isEmpty()) {
        // An empty text picks every record except those with a NULL name, as LIKE would.
        for (int i = 0; i < n; ++i)
            if (rows->hasName[size_t(i)])
                pick.push_back(i);
    } else {
        const QStringMatcher matcher(text, Qt::CaseSensitive);
        const auto &starts = rows->starts;
        for (qsizetype at = matcher.indexIn(rows->names, 0); at >= 0;) {
            // The last start not after the hit is its record: with starts 0, 4, 8, "ee" is found
            // at 5, upper_bound points to 8, and one step back gives record 1. The search goes on
            // at the next record's start, so a name holding the text twice is picked once and the
            // query's order is kept.
            const int i = int(std::upper_bound(starts.begin(), starts.end(), int(at)) - starts.begin()) - 1;
            pick.push_back(i);
            at = matcher.indexIn(rows->names, starts[size_t(i) + 1]);
        }
    }
    m_grid->beginUpdate();
    m_grid->loadRecords(rows->fields, rows->records, pick);
    m_grid->endUpdate();
    if (m_grid->recordCount() > 0)
        m_grid->setFocusedRecord(m_grid->recordAt(0));
}

void TSRLookupF::loadList(const QString &sql, const TBinds &binds)
{
    // A search still waiting would otherwise replace this list after the pause.
    cancelSearch();
    const bool read = TGridView::search({m_grid}, [&] {
        QSqlQuery q = Db::exec(sql, binds);
        const TGridUpdate held(m_grid);
        m_grid->loadQuery(q);
    });
    if (read && m_grid->recordCount() > 0)
        m_grid->setFocusedRecord(m_grid->recordAt(0));
}

void TSRLookupF::focusListAt(const QString &field)
{
    QTableView *tv = m_grid->tableView();
    tv->setFocus();
    const int col = m_grid->columnIndex(field);
    const QModelIndex cur = tv->currentIndex();
    // Only the column changes; the current row stays. An unknown field leaves the cell as it is.
    if (col >= 0 && cur.isValid())
        tv->setCurrentIndex(cur.siblingAtColumn(col));
}

void TSRLookupF::searchBoxEnter()
{
    // With no record focused, the cursor stays in the search box.
    if (m_grid->focusedRecord() >= 0)
        focusListAt(m_enterColumn);
}

// Call at most once, from the constructor of a look-up that needs it. Until then m_parentCode is
// null, which ReceiveMsg() and eventFilter() test. The code comes from the opener's first string,
// and its name is filled in only on Enter or by the pop-up's answer.
void TSRLookupF::addParentBox(const TParentBox &box)
{
    m_parent = box;
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(box.label, this));
    m_parentCode = new QLineEdit(this);
    m_parentCode->setMaxLength(5);
    m_parentCode->setFixedWidth(70);
    m_parentName = new QLineEdit(this);
    m_parentName->setReadOnly(true);
    row->addWidget(m_parentCode);
    row->addWidget(m_parentName, 1);
    m_layout->insertLayout(0, row);
    m_parentCode->setText(m_str[0]);
    m_parentCode->installEventFilter(this);
    setInitialFocus(m_parentCode);
}

void TSRLookupF::parentEnter()
{
    const QString code = m_parentCode->text().trimmed();
    if (!code.isEmpty())
        m_parentName->setText(m_parent.nameOf(code));
    else
        TLoad::GetObj().MDForm(m_parent.popup, className(), 0, m_parent.popupFilter);
    // Without a name the focus stays in the code box.
    if (!m_parentName->text().isEmpty())
        m_search->setFocus();
    if (m_parent.searchAfterEnter)
        runSearch(m_search->text());
}

void TSRLookupF::ReceiveMsg(const QString &code, TValueList &params)
{
    // Only the parent pop-up's answer is taken here; other messages go on to TMsgForm.
    if (m_parentCode && code == m_parent.answer) {
        m_parentCode->setText(params.Values(m_parent.codeParam));
        m_parentName->setText(params.Values(m_parent.nameParam));
        return;
    }
    TMsgForm::ReceiveMsg(code, params);
}

bool TSRLookupF::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && m_parentCode && watched == m_parentCode) {
            parentEnter();
            return true;
        }
        if (enter && watched == m_search) {
            // Enter may come before the typing pause ends, so the search runs now and the focus
            // moves into the list for the full text. Returning true keeps the key from being
            // handled a second time.
            flushSearch();
            searchBoxEnter();
            return true;
        }
        if (enter && watched == m_grid->tableView()) {
            answer();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == m_search && m_hangul) {
        THelp::HangulOnEnter(m_search);
    }
    return TMsgForm::eventFilter(watched, event);
}

void TSRLookupF::showEvent(QShowEvent *event)
{
    // The base goes first, so the focus set here is the one that remains.
    TMsgForm::showEvent(event);
    if (m_initialFocus)
        m_initialFocus->setFocus();
}

void TSRLookupF::fillAnswer(int record)
{
    for (const TLookupAnswerField &f : m_fields)
        Params.setValues(f.param, m_grid->value(record, f.field).toString());
}

// With key "SANM" and slot 0 the code is "VSANM0". No key, or a slot outside 0 to m_maxSlot, gives
// an empty code.
QString TSRLookupF::answerCode() const
{
    if (m_key.isEmpty() || m_slot < 0 || m_slot > m_maxSlot)
        return {};
    return QStringLiteral("V") + m_key + QString::number(m_slot);
}

void TSRLookupF::deliverAnswer() { SendMsgTo(m_caller); }

// Sends the focused record at most once. With no record focused, it closes without sending
// anything.
void TSRLookupF::answer()
{
    if (m_answered)
        return;
    // The search may change the list and its focus, so it must run before the focused record is
    // read.
    flushSearch();
    const int record = m_grid->focusedRecord();
    if (record >= 0) {
        // Set before sending, so a second Enter or double click arriving meanwhile does not send
        // the answer again.
        m_answered = true;
        // Parameters are cleared before the code and the fields go in, so fillAnswer() may only
        // add to them.
        Params.Clear();
        Params.setValues(QStringLiteral("Code"), answerCode());
        fillAnswer(record);
        deliverAnswer();
    }
    close();
}
