#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

class QPainter;

// The letter an avatar shows for a name: its first character (a whole surrogate
// pair where there is one) in upper case, or "?" for an empty name, so that an
// avatar never stands empty.
QString avatarInitial(const QString &name);

// What fills an avatar's circle: an icon when it has one, otherwise the initial.
struct AvatarLook {
    QString initial;
    QIcon icon;
    QColor foreground;
    QColor background;
};

// The look of a person's avatar: `initial` in the primary colour on its container tone.
AvatarLook personAvatar(const QString &initial);

// Paints the avatar into the circle inscribed in `square`.
void paintAvatar(QPainter &painter, const QRectF &square, const AvatarLook &look);

// A circular avatar of a fixed diameter. Its accessible name is what it shows.
class Avatar : public QWidget {
    Q_OBJECT
public:
    Avatar(AvatarLook look, int diameter, QWidget *parent = nullptr);

    const AvatarLook &look() const { return m_look; }
    void setLook(AvatarLook look);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AvatarLook m_look;
};
