#include "widgets/centered_body.h"

#include <QLayout>
#include <QScrollArea>

#include <utility>

namespace {

class CenteredLayout : public QLayout {
public:
    CenteredLayout(QWidget *parent, int maxWidth, Qt::Alignment vertical)
        : QLayout(parent), m_maxWidth(maxWidth), m_vertical(vertical) {
        setContentsMargins(0, 0, 0, 0);
    }
    ~CenteredLayout() override { delete m_item; }

    void addItem(QLayoutItem *item) override { delete std::exchange(m_item, item); }
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem *itemAt(int index) const override { return index == 0 ? m_item : nullptr; }
    QLayoutItem *takeAt(int index) override { return index == 0 ? std::exchange(m_item, nullptr) : nullptr; }

    Qt::Orientations expandingDirections() const override {
        return Qt::Horizontal | (m_item ? m_item->expandingDirections() : Qt::Orientations());
    }

    QSize sizeHint() const override { return withMargins(m_item ? m_item->sizeHint() : QSize()); }
    QSize minimumSize() const override { return withMargins(m_item ? m_item->minimumSize() : QSize()); }

    bool hasHeightForWidth() const override { return m_item && m_item->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        const QMargins margins = contentsMargins();
        const int inner = std::min(width - margins.left() - margins.right(), m_maxWidth);
        return m_item->heightForWidth(inner) + margins.top() + margins.bottom();
    }

    void setGeometry(const QRect &rect) override {
        QLayout::setGeometry(rect);
        if (!m_item)
            return;
        const QRect room = rect.marginsRemoved(contentsMargins());
        const int width = std::min(room.width(), m_maxWidth);
        int height = room.height();
        if (m_vertical & Qt::AlignVCenter) {
            const int natural =
                m_item->hasHeightForWidth() ? m_item->heightForWidth(width) : m_item->sizeHint().height();
            height = std::min(height, natural);
        }
        m_item->setGeometry(QRect(room.x() + (room.width() - width) / 2,
                                  room.y() + (room.height() - height) / 2, width, height));
    }

private:
    QSize withMargins(QSize size) const {
        const QMargins margins = contentsMargins();
        return QSize(std::min(size.width(), m_maxWidth) + margins.left() + margins.right(),
                     size.height() + margins.top() + margins.bottom());
    }

    QLayoutItem *m_item = nullptr;
    int m_maxWidth;
    Qt::Alignment m_vertical;
};

} // namespace

CenteredBody::CenteredBody(QWidget *content, int maxWidth, QWidget *parent, Qt::Alignment vertical)
    : QWidget(parent), m_content(content) {
    auto *layout = new CenteredLayout(this, maxWidth, vertical);
    layout->addWidget(content);
}

QScrollArea *scrollingBody(QWidget *body) {
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(body);
    return area;
}
