#pragma once
// The frame every look-up pop-up shares: the caller and the slot taken from the loader, a
// search box, a read-only list, the close button, the keys, and the answer sent back to
// the caller as "V" + key + slot digit with the chosen row's values. Each pop-up only says
// what it lists, how it searches and which values it answers.

#include "core/Db.h"
#include "core/Load.h"
#include "core/MsgForm.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TGridView;
struct TGridColumn;

// One answered value: the parameter name and the list field it is read from.
struct TLookupAnswerField {
    QString param;
    QString field;
};

class TSRLookupF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TSRLookupF(QWidget *parent = nullptr);
    ~TSRLookupF() override;

    QLineEdit *searchBox() const { return m_search; }
    // The list for the text typed so far: a search still waiting for the pause in typing
    // runs first.
    TGridView *grid() const;
    QPushButton *closeButton() const { return m_close; }
    QString caller() const { return m_caller; }
    int slot() const { return m_slot; }

    // Enter in the list or a double click: answers from the current row (nothing when
    // there is none), then closes in every case.
    void answer();

protected:
    enum class SearchMode {
        EveryChange, // every change of the text runs the query, an empty text too
        NonEmpty,    // a change to a non-empty text runs the query
        GridFilter,  // the list is loaded once; the text filters it
        OnRequest,   // the text does not search
    };

    // ---- configuration, called by the pop-up's constructor
    void setSearchLabel(const QString &label);
    void setColumns(const QList<TGridColumn> &columns);
    // Answer code "V" + key + slot digit for slots 0..maxSlot; other slots send no code.
    void setAnswerKey(const QString &key, int maxSlot);
    void setAnswerFields(const QList<TLookupAnswerField> &fields);
    void setEnterColumn(const QString &field) { m_enterColumn = field; }
    void setSearchMode(SearchMode mode) { m_mode = mode; }
    void setFilterField(const QString &field) { m_filterField = field; }
    void setHangulSearch(bool on) { m_hangul = on; }
    void setInitialFocus(QWidget *w) { m_initialFocus = w; }
    void hideCloseButton();
    // Rows above the list: the search row holds the label and the box; pop-ups add boxes.
    QHBoxLayout *searchRow() const { return m_searchRow; }
    QVBoxLayout *mainLayout() const { return m_layout; }
    // Check boxes of which at most one is ticked: ticking one unticks the others.
    static void makeExclusive(const QList<QCheckBox *> &boxes);

    // ---- behaviour
    // Builds and runs the query for text; GridFilter pop-ups load their list here once.
    virtual void runSearch(const QString &text) = 0;
    // What a change of the search text does; the default follows the search mode.
    virtual void searchTextChanged(const QString &text);
    // Enter in the search box: into the list at the Enter column when it has a row.
    virtual void searchBoxEnter();
    // The answer code of this opening; empty sends the answer without a code.
    virtual QString answerCode() const;
    // Fills Params (already cleared, Code set) from the record.
    virtual void fillAnswer(int record);
    // Sends the filled Params; the contact look-up answers in result slots instead.
    virtual void deliverAnswer();

    // Runs sql with binds and shows its rows; the first row becomes current.
    void loadList(const QString &sql, const TBinds &binds);

    // A search for a typed text anywhere in a name, answered from the names held in memory:
    //   SELECT <fields> FROM <from> WHERE <where> AND <nameExpr> LIKE '%' || text || '%' <order>
    // lists the same rows in the same order. The rows without the name condition are read
    // once and kept (for every pop-up of the process) while the change stamp of `tables`
    // stays; a text with the wildcards "%" or "_", or a database without stamps, runs the
    // query itself. `order` must order the rows completely (end with the key), so that
    // the rows kept and the rows of the query agree on ties.
    struct TNameSearch {
        QString fields;
        QString from;
        QString where;       // fixed conditions; may be empty
        TBinds binds;        // their values
        QString nameExpr;    // the expression compared, e.g. "UPPER(ad_clnm)"
        QString nameParam;   // its parameter in the query, e.g. ":p_ad_clnm"
        QString order;       // " ORDER BY ..."
        QStringList tables;  // the tables the rows come from
    };
    // text: as nameExpr compares it (upper-cased where nameExpr upper-cases).
    void searchNames(const TNameSearch &search, const QString &text);
    void focusListAt(const QString &field);
    // LIKE pattern of a typed text for a "contains" match: "%" + text + "%".
    static QString containsPattern(const QString &text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

    // A code box above the search row that limits the list to one parent (a media company,
    // a medium), with the parent's name beside it; it starts with the first text of the
    // call and has the first focus. Enter in it shows the name of a typed code, or opens
    // `popup` with `popupFilter` for an empty one, whose answer `answer` (its `codeParam`
    // and `nameParam`) fills both boxes; the search box takes the focus once a name shows.
    struct TParentBox {
        QString label;
        std::function<QString(const QString &)> nameOf;
        TFormClass popup;
        QString popupFilter;
        QString answer, codeParam, nameParam;
        bool searchAfterEnter = false; // the list follows the code at once
    };
    void addParentBox(const TParentBox &box);
    QLineEdit *parentCode() const { return m_parentCode; }
    QLineEdit *parentName() const { return m_parentName; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

public:
    // The parent box's look-up answers here.
    void ReceiveMsg(const QString &code, TValueList &params) override;

protected:

    // Values of the loader's call, copied before anything else happens.
    QString m_caller;
    int m_slot = 0;
    QString m_raw[3]; // STRP1..3 as passed
    QString m_str[3]; // the same, leading and trailing blanks removed

private:
    void applyGridFilter(const QString &text);
    // Typing is searched after a short pause, so that a fast typist's keys cost one search.
    void scheduleSearch(const QString &text);
    void flushSearch();
    void cancelSearch();

    QVBoxLayout *m_layout = nullptr;
    QHBoxLayout *m_searchRow = nullptr;
    QLabel *m_searchLabel = nullptr;
    QLineEdit *m_search = nullptr;
    TGridView *m_grid = nullptr;
    QPushButton *m_close = nullptr;
    QWidget *m_initialFocus = nullptr;
    void parentEnter();
    TParentBox m_parent;
    QLineEdit *m_parentCode = nullptr;
    QLineEdit *m_parentName = nullptr;
    QString m_key;
    int m_maxSlot = 0;
    QList<TLookupAnswerField> m_fields;
    QString m_enterColumn;
    QString m_filterField;
    SearchMode m_mode = SearchMode::NonEmpty;
    bool m_hangul = true;
    bool m_answered = false;
    class QTimer *m_typing = nullptr;
    std::unique_ptr<TChangeStamp> m_stamp; // read on every search, prepared once
    QString m_pendingText;
    bool m_pending = false;
};

// How long typing must pause before the list follows, in milliseconds.
constexpr int kLookupTypingPause = 120;

// The in-memory form of a LIKE pattern ("%" any run, "_" one character) for list filters.
bool lookupLikeMatch(const QString &value, const QString &pattern, bool caseSensitive = false);
// The same pattern compiled once, for a filter that tests many values against it.
class TLikeMatch
{
public:
    explicit TLikeMatch(const QString &pattern, bool caseSensitive = false);
    bool operator()(const QString &value) const { return m_rx.match(value).hasMatch(); }

private:
    QRegularExpression m_rx;
};
