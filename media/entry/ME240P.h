#pragma once
// Internet placements (ME140T) on the media entry frame: site and rep-company captions, the
// medium as the third filter, the billing party's and the filter's look-up slots swapped,
// and the panel that sets or clears the collection and payment dates of ticked rows.

#include "media/entry/MediaEntryFrame.h"

class TME240F : public TMediaEntryFrame
{
    Q_OBJECT
public:
    explicit TME240F(QWidget *parent = nullptr);
    static TMediaScreen screenConfig();

    QLineEdit *ac_mecd2 = nullptr, *ac_menm2 = nullptr;
    QAction *Pop_date = nullptr;
    // the date panel
    QFrame *D_ipjiPanel = nullptr;
    QComboBox *ac_kubn = nullptr;
    QLineEdit *ac_ipdt = nullptr;
    QPushButton *dateBTN = nullptr, *CloseBTN = nullptr;

    QString gridQuerySql(TBinds &binds) const override;
    void Pop_dateClick();
    void dateBTNClick();

    // The collection ("입금", it_ipdt) or payment ("지급", it_jidt) date of the records, in
    // one transaction; an empty date clears it. True when committed.
    static bool writeDates(const QString &kind, const QString &date, const QList<MediaRecord::TRecordKey> &rows);

protected:
    void buildFilters(QWidget *box, QHBoxLayout *l) override;
    QList<TGridColumn> gridColumns() const override;
    QList<QWidget *> entryChain() const override;
    void wireEntryKeys() override;
    bool receiveAnswer(const QString &code, TValueList &params) override;
};
