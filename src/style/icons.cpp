#include "style/icons.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

// Outside any namespace, as the resource initialiser requires. Referencing it also
// keeps the resources linked in when they come from a static library.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace {

QString resourceName(Icon which) {
    switch (which) {
    case Icon::Admin:
        return QStringLiteral("admin");
    case Icon::ArrowBack:
        return QStringLiteral("arrow_back");
    case Icon::Assignment:
        return QStringLiteral("assignment");
    case Icon::Badge:
        return QStringLiteral("badge");
    case Icon::Calendar:
        return QStringLiteral("calendar");
    case Icon::Cancel:
        return QStringLiteral("cancel");
    case Icon::CheckCircle:
        return QStringLiteral("check_circle");
    case Icon::ChevronRight:
        return QStringLiteral("chevron_right");
    case Icon::City:
        return QStringLiteral("city");
    case Icon::Copy:
        return QStringLiteral("copy");
    case Icon::Email:
        return QStringLiteral("email");
    case Icon::Error:
        return QStringLiteral("error");
    case Icon::EventBusy:
        return QStringLiteral("event_busy");
    case Icon::Home:
        return QStringLiteral("home");
    case Icon::Info:
        return QStringLiteral("info");
    case Icon::LocationPin:
        return QStringLiteral("location_pin");
    case Icon::Lock:
        return QStringLiteral("lock");
    case Icon::Logout:
        return QStringLiteral("logout");
    case Icon::Map:
        return QStringLiteral("map");
    case Icon::Person:
        return QStringLiteral("person");
    case Icon::Phone:
        return QStringLiteral("phone");
    case Icon::PhoneCallback:
        return QStringLiteral("phone_callback");
    case Icon::PinDrop:
        return QStringLiteral("pin_drop");
    case Icon::Refresh:
        return QStringLiteral("refresh");
    case Icon::Schedule:
        return QStringLiteral("schedule");
    case Icon::Search:
        return QStringLiteral("search");
    case Icon::Smartphone:
        return QStringLiteral("smartphone");
    case Icon::Supervisor:
        return QStringLiteral("supervisor");
    case Icon::Update:
        return QStringLiteral("update");
    case Icon::Visibility:
        return QStringLiteral("visibility");
    case Icon::VisibilityOff:
        return QStringLiteral("visibility_off");
    case Icon::Walking:
        return QStringLiteral("walking");
    case Icon::Wallet:
        return QStringLiteral("wallet");
    case Icon::Warning:
        return QStringLiteral("warning");
    }
    Q_UNREACHABLE();
}

QByteArray bundledFile(const QString &path) {
    initIconResources();
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    Q_ASSERT_X(opened, "bundledFile", "every icon is bundled");
    return opened ? file.readAll() : QByteArray();
}

// The outline of an icon, its strokes and fills in "currentColor".
const QByteArray &outline(Icon which) {
    static QHash<Icon, QByteArray> outlines;
    auto found = outlines.constFind(which);
    if (found != outlines.cend())
        return *found;
    return *outlines.insert(which, bundledFile(QStringLiteral(":/icons/%1.svg").arg(resourceName(which))));
}

// Draws an SVG at the exact size asked for. Built in here rather than through Qt's
// SVG icon plugin, whose lookup and loading would come before the first frame.
class SvgEngine final : public QIconEngine {
public:
    SvgEngine(const QByteArray &svg, qreal opacity)
        : m_renderer(std::make_shared<QSvgRenderer>(svg)), m_opacity(opacity) {
        m_renderer->setAspectRatioMode(Qt::KeepAspectRatio);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
        constexpr qreal disabledOpacity = 0.38;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setOpacity(painter->opacity() * m_opacity *
                            (mode == QIcon::Disabled ? disabledOpacity : 1.0));
        m_renderer->render(painter, QRectF(rect));
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(), pixmap.size()), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QIconEngine *clone() const override { return new SvgEngine(*this); }
    bool isNull() override { return !m_renderer->isValid(); }

private:
    SvgEngine(const SvgEngine &) = default;

    std::shared_ptr<QSvgRenderer> m_renderer; // read-only once built, so clones share it
    qreal m_opacity;
};

} // namespace

QIcon tintedIcon(Icon which, const QColor &color) {
    const QByteArray tinted =
        QByteArray(outline(which)).replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    return QIcon(new SvgEngine(tinted, color.alphaF()));
}

QIcon programIcon() {
    return QIcon(new SvgEngine(bundledFile(QStringLiteral(":/program_icon.svg")), 1));
}
