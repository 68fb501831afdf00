#pragma once
// Job-number look-up: the jobs of an advertiser, production type, year and month, searched
// on request; answers "VJOBNO" with the dashed job number, the advertiser and the title.

#include "master/lookups/SRLookupBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TSRjobF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRjobF(QWidget *parent = nullptr);

    QLineEdit *edClcd = nullptr;
    QLineEdit *edClnm = nullptr;
    QComboBox *cbType = nullptr;
    QComboBox *cbYear = nullptr;
    QComboBox *cbMonth = nullptr;
    QPushButton *btnSearch = nullptr; // 조회

    void ReceiveMsg(const QString &code, TValueList &params) override;
    // The search of "조회"; false when it stopped on a missing year.
    bool search();

protected:
    void runSearch(const QString &text) override;
    QString answerCode() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clientEnter(QLineEdit *box);
    void fillOnEnter(QComboBox *box);
};
