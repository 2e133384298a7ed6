#pragma once

#include <QList>
#include <QWidget>

#include "style/icons.h"

class QLabel;
class QToolButton;

// The title bar at the top of every screen: the title centred over the whole bar in
// white on the primary colour, an optional leading control (a back arrow) at the
// left and trailing actions at the right.
class TopBar : public QWidget {
    Q_OBJECT
public:
    explicit TopBar(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);

    // The bar takes `control` over; a former leading control is deleted.
    void setLeading(QWidget *control);
    // Appends `action` to the right-hand group; the bar takes it over.
    void addTrailing(QWidget *action);

    // An icon-only button drawn for the bar (white icon, round hover); its tooltip is
    // also its accessible name, so screen readers can tell what it does.
    static QToolButton *iconButton(Icon icon, const QString &toolTip, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();
    int sideWidth() const;

    QLabel *m_title;
    QWidget *m_leading = nullptr;
    QList<QWidget *> m_trailing;
};
