#pragma once

#include <QTableView>

class LeadListModel;

// A lead list as a table: the column titles on a light grey band, rows of one fixed
// height (so that even a hundred thousand leads open and scroll at once), columns
// that share the width by their shares, and every row one target: a click on it, or
// Enter on the chosen row, asks to open that lead.
class LeadListView : public QTableView {
    Q_OBJECT
public:
    // Shows `model`, which must outlive this view.
    explicit LeadListView(LeadListModel *model, QWidget *parent = nullptr);

    // The row under the pointer, or -1.
    int hoveredRow() const { return m_hoveredRow; }

Q_SIGNALS:
    void leadChosen(const QString &leadId);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void choose(const QModelIndex &index);
    void fitColumns();
    void hoverRowUnderPointer();
    void setHoveredRow(int row);
    void updateRow(int row);

    LeadListModel *m_model;
    int m_hoveredRow = -1;
};
