#pragma once
// Client-contact look-up. It sends no message: the chosen contact is left in the result
// slots TeamRet1..6 (department, name, telephone, mobile, fax, e-mail).

#include "master/lookups/SRLookupBase.h"

class QLineEdit;
class QPushButton;

class TSRchargeF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRchargeF(QWidget *parent = nullptr);

    QLineEdit *edClcd = nullptr;
    QLineEdit *edClnm = nullptr;
    QPushButton *btnSearch = nullptr; // 조회

    void ReceiveMsg(const QString &code, TValueList &params) override;

protected:
    void runSearch(const QString &text) override;
    void deliverAnswer() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void query(const QString &name, bool foldCase);
    void codeEnter();
};
