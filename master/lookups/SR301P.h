#pragma once
// Blank-code finder: the four-digit numbers of a range that no client (kind letter A-D) or
// no medium (kind digit 1-9) uses yet; a double click answers "MSGMEMO" with the new code.

#include "master/lookups/SRLookupBase.h"

class QComboBox;
class QLabel;
class QPushButton;

class TSR301F : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSR301F(QWidget *parent = nullptr);

    QComboBox *cbKind = nullptr;  // 구분
    QComboBox *cbRange = nullptr; // 기준번호
    QPushButton *btnFind = nullptr; // 찾기
    QPushButton *btnHelp = nullptr;
    QLabel *lbNotice = nullptr;

    // "찾기": false when a check refused the input (the message was shown).
    bool find();

protected:
    void runSearch(const QString &) override {}
    QString answerCode() const override { return QStringLiteral("MSGMEMO"); }
    void fillAnswer(int record) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_kind; // kind character of the last search
};
