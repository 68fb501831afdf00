#pragma once
// Print placements (ME120T) on the media entry frame: newspaper or magazine, each with its
// tab of colour, kind, page and remark, the price by size, columns and pages, and the copy
// to another month on its own tab.

#include "media/entry/MediaEntryFrame.h"

class QTabWidget;
class QLabel;

class TME220F : public TMediaEntryFrame
{
    Q_OBJECT
public:
    explicit TME220F(QWidget *parent = nullptr);
    static TMediaScreen screenConfig();

    QComboBox *ac_ingu = nullptr, *ac_dnsu = nullptr;
    QLineEdit *ac_name = nullptr, *ac_saup = nullptr, *ac_juso = nullptr, *ac_siz1 = nullptr, *ac_siz2 = nullptr,
              *ac_dnga = nullptr;
    QLabel *lb_dnsu = nullptr;
    QTabWidget *SelectPanel = nullptr;
    // the newspaper tab (…1), the magazine tab (…2)
    QComboBox *ac_colr1 = nullptr, *ac_jong1 = nullptr, *ac_jgrr1 = nullptr, *ac_colr2 = nullptr,
              *ac_jong2 = nullptr, *ac_jgrr2 = nullptr;
    QLineEdit *ac_page1 = nullptr, *ac_kita1 = nullptr, *ac_kita2 = nullptr;
    // the copy tab
    QComboBox *ac_byear = nullptr, *ac_bmnth = nullptr;
    QPushButton *MoveBTN = nullptr; // "이동처리"
    // search
    QLineEdit *ac_mecd2 = nullptr, *ac_menm2 = nullptr;
    QComboBox *ac_kubn2 = nullptr;

    QString gridQuerySql(TBinds &binds) const override;
    // Leaving the kind: its tab, the columns-or-pages caption and the size fields.
    void ac_inguExit();
    // Enter in the unit price, the cost and the commission.
    void ac_dngaEnter();
    void ac_amntEnter();
    void MoveBTNClick();

protected:
    void buildEntry(QGridLayout *g) override;
    void buildFilters(QWidget *box, QHBoxLayout *l) override;
    QList<TGridColumn> gridColumns() const override;
    QList<QWidget *> entryChain() const override;
    void wireEntryKeys() override;
    void loadRecord(int record) override;
    void readFields(MediaRecord::TMediaEntry &e) const override;
    bool receiveAnswer(const QString &code, TValueList &params) override;

private:
    bool newspaper() const;
    // The media company's checking fields from client (its code), or from the medium's company.
    void showCompany(const QString &sql, const QString &code);
    void fillKinds(QComboBox *c, const QString &kubn);
};
