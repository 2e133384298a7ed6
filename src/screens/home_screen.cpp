#include "screens/home_screen.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "app/paths.h"
#include "providers/auth_provider.h"
#include "services/lead_service.h"
#include "style/theme.h"
#include "widgets/busy_indicator.h"
#include "widgets/centered_body.h"
#include "widgets/count_card.h"
#include "widgets/logout_confirmation.h"
#include "widgets/notifications.h"
#include "widgets/pull_to_refresh.h"
#include "widgets/responsive_grid.h"
#include "widgets/top_bar.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr QRgb assignedColor = 0xFF2196F3;
constexpr QRgb followUpColor = 0xFFFF9800;
constexpr QRgb logoutSquare = 0xFFFFEBEE;
constexpr QRgb logoutSquarePressed = 0xFFFFCDD2;
constexpr qreal cardAspectRatio = 1.5;
constexpr int logoutSquareSize = 40;

// The sign-out control of the title bar: a red icon on a light red square.
QToolButton *logoutControl() {
    QToolButton *button = TopBar::iconButton(Icon::Logout, QStringLiteral("Logout"));
    button->setIcon(tintedIcon(Icon::Logout, QColor::fromRgba(theme::failure)));
    button->setFixedSize(logoutSquareSize, logoutSquareSize);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 8px; background-color: %1; }"
                       "QToolButton:hover, QToolButton:pressed { background-color: %2; }")
            .arg(theme::css(QColor::fromRgba(logoutSquare)),
                 theme::css(QColor::fromRgba(logoutSquarePressed))));
    return button;
}

QLabel *heading(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    theme::applyTextRole(label, theme::TextRole::Heading);
    return label;
}

// How many leads one query yielded, or nothing when it failed; failures are kept
// in `failures` in the order they happen, except the end of the session, which
// the window announces.
QCoro::Task<std::optional<int>> countOf(QCoro::Task<QList<Lead>> query,
                                        std::shared_ptr<QStringList> failures) {
    try {
        co_return int((co_await std::move(query)).size());
    } catch (const SessionExpiredError &) {
    } catch (const Error &error) {
        failures->append(userFacingText(error));
    }
    co_return std::nullopt;
}

} // namespace

HomeScreen::HomeScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_busyIndicator(new BusyIndicator), m_cards(new QWidget),
      m_assignedCard(
          new CountCard(QStringLiteral("Assigned Leads"), Icon::Assignment, QColor::fromRgba(assignedColor))),
      m_followUpCard(new CountCard(QStringLiteral("Follow-up Leads"), Icon::PhoneCallback,
                                   QColor::fromRgba(followUpColor))) {
    auto *topBar = new TopBar(QStringLiteral("Telecaller Dashboard"));
    QToolButton *logout = logoutControl();
    topBar->setLeading(logout);
    QToolButton *profile = TopBar::iconButton(Icon::Person, QStringLiteral("Profile"));
    topBar->addTrailing(profile);
    connect(logout, &QToolButton::clicked, this, [this] { handleLogout(); });
    Navigator &navigator = context.navigator;
    connect(profile, &QToolButton::clicked, &navigator, [&navigator] { navigator.go(paths::profile); });
    connect(m_assignedCard, &CountCard::clicked, &navigator,
            [&navigator] { navigator.go(paths::assignedLeads); });
    connect(m_followUpCard, &CountCard::clicked, &navigator,
            [&navigator] { navigator.go(paths::followUpLeads); });

    auto *grid = new ResponsiveGridLayout(m_cards);
    grid->setCellAspectRatio(cardAspectRatio);
    grid->addWidget(m_assignedCard);
    grid->addWidget(m_followUpCard);

    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(16);
    columnLayout->addWidget(heading(QStringLiteral("Leads")));
    columnLayout->addWidget(m_busyIndicator, 0, Qt::AlignHCenter);
    columnLayout->addWidget(m_cards);
    columnLayout->addStretch();

    auto *body = new CenteredBody(column, bodyWidth::list);
    body->setContentsMargins(24, 24, 24, 24);
    QScrollArea *scrollArea = scrollingBody(body);
    new PullToRefresh(scrollArea, [this] { return refreshData(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar);
    layout->addWidget(scrollArea, 1);

    setTabOrder(logout, profile);
    setTabOrder(profile, m_assignedCard);
    setTabOrder(m_assignedCard, m_followUpCard);

    connect(&context.auth, &AuthProvider::changed, this, &HomeScreen::redraw);
    redraw();
    loadLeadsData();
}

QCoro::Task<> HomeScreen::loadLeadsData() {
    QPointer self(this);
    setLoading(true);
    AuthProvider &auth = m_context.auth;
    LeadService &leads = m_context.leadService;
    if (const std::optional<QString> token = auth.accessToken()) {
        // Both queries run at once; each is waited for whatever the other does.
        auto failures = std::make_shared<QStringList>();
        auto assigned = countOf(auth.handleApiCall<QList<Lead>>(
                                    [&leads, token = *token] { return leads.getAssignedLeads(token); }),
                                failures);
        auto followUp = countOf(auth.handleApiCall<QList<Lead>>(
                                    [&leads, token = *token] { return leads.getFollowUpLeads(token); }),
                                failures);
        const std::optional<int> assignedCount = co_await std::move(assigned);
        const std::optional<int> followUpCount = co_await std::move(followUp);
        if (!self)
            co_return;
        if (assignedCount && followUpCount) {
            m_assignedCount = *assignedCount;
            m_followUpCount = *followUpCount;
        } else if (!failures->isEmpty()) {
            m_context.notifier.notify({failures->first(), QColor::fromRgba(theme::caution)});
        }
    }
    setLoading(false);
}

QCoro::Task<> HomeScreen::refreshData() {
    QPointer self(this);
    AuthProvider &auth = m_context.auth;
    try {
        co_await auth.init();
    } catch (const Error &error) {
        if (self)
            m_context.notifier.notify(failureNotification(error));
        co_return;
    }
    if (self)
        co_await loadLeadsData();
}

QCoro::Task<> HomeScreen::handleLogout() {
    AuthProvider &auth = m_context.auth;
    return logoutAfterConfirmation(this, [&auth] { return auth.logout(); });
}

void HomeScreen::setLoading(bool loading) {
    m_isLoading = loading;
    redraw();
}

void HomeScreen::redraw() {
    m_busyIndicator->setVisible(m_isLoading);
    m_cards->setVisible(!m_isLoading);
    m_assignedCard->setCount(m_assignedCount);
    m_followUpCard->setCount(m_followUpCount);
}
