#pragma once
// A row of filter boxes that wraps: when the screen is narrower than the row, the boxes that
// do not fit go on to a further line instead of being squeezed over each other. Every box
// keeps its natural width; stretches only fill the rest of a line. It is a horizontal box
// layout to the screens that fill it (addWidget, insertWidget, addStretch), so a frame
// changes only the layout it creates.

#include <QHBoxLayout>

class TFlowRow : public QHBoxLayout
{
public:
    TFlowRow() = default;
    explicit TFlowRow(QWidget *parent) : QHBoxLayout(parent) {}

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    // Places the items in rect (only measures when place is false); the height used.
    int flow(const QRect &rect, bool place) const;
    int gap() const;
};
