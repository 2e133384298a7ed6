#include "screens/lead_list_screen.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "app/paths.h"
#include "providers/auth_provider.h"
#include "services/lead_service.h"
#include "style/theme.h"
#include "widgets/centered_body.h"
#include "widgets/guarded_call.h"
#include "widgets/lead_list_model.h"
#include "widgets/lead_list_view.h"
#include "widgets/load_stack.h"
#include "widgets/notifier.h"
#include "widgets/pull_to_refresh.h"
#include "widgets/screen_frame.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int emptyIconSize = 64;
} // namespace

LeadListScreen::LeadListScreen(AppContext &context, Setup setup, QWidget *parent)
    : QWidget(parent), m_context(context), m_query(setup.query) {
    frameScreen(
        *this, setup.title, [this] { m_context.navigator.go(paths::home); }, buildBody(setup),
        bodyWidth::list);
    loadLeads();
}

QString LeadListScreen::locationOf(const Lead &lead) {
    return lead.city + QStringLiteral(", ") + lead.state;
}

QCoro::Task<> LeadListScreen::loadLeads() {
    return runGuarded<QList<Lead>>({
        .owner = this,
        .setBusy = [this](bool loading) { setLoading(loading); },
        .call = callWithToken<QList<Lead>>(m_context.auth.accessToken(),
                                           [&auth = m_context.auth, &service = m_context.leadService,
                                            query = m_query](const QString &token) {
                                               return auth.handleApiCall<QList<Lead>>(
                                                   [&service, query, token] {
                                                       return (service.*query)(token);
                                                   });
                                           }),
        .onSuccess =
            [this](QList<Lead> leads) {
                m_leads = std::move(leads);
                m_model->setLeads(m_leads);
            },
        .onFailure =
            [this](const Error &error) {
                m_context.notifier.notify(
                    Notification{userFacingText(error), QColor::fromRgba(theme::failure)});
            },
    });
}

void LeadListScreen::redrawRows() {
    m_list->viewport()->update();
}

QWidget *LeadListScreen::buildBody(const Setup &setup) {
    m_model = new LeadListModel(
        setup.columns, [this](const Lead &lead) { return buildLeadRow(lead); }, this);
    m_list = new LeadListView(m_model);
    m_list->setAccessibleName(setup.title);
    connect(m_list, &LeadListView::leadChosen, this, &LeadListScreen::openLead);
    new PullToRefresh(m_list, [this] { return loadLeads(); });
    m_body = new LoadStack(buildEmptyPage(setup.emptyIcon, setup.emptyText), m_list);
    return m_body;
}

void LeadListScreen::openLead(const QString &leadId) {
    if (leadId.isEmpty()) {
        m_context.notifier.notify(Notification{tr("This lead has no id, so its details cannot be opened."),
                                               QColor::fromRgba(theme::failure)});
        return;
    }
    m_context.navigator.go(paths::leadDetails(leadId));
}

// The empty state scrolls like the list, so that pulling it down loads again too.
QWidget *LeadListScreen::buildEmptyPage(Icon icon, const QString &text) {
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addStretch();
    auto *picture = new QLabel;
    picture->setPixmap(tintedIcon(icon, QColor::fromRgba(theme::neutral))
                           .pixmap(QSize(emptyIconSize, emptyIconSize), devicePixelRatioF()));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    auto *label = new QLabel(text);
    theme::applyTextRole(label, theme::TextRole::EmptyState);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addStretch();

    auto *page = new QScrollArea;
    page->setWidgetResizable(true);
    page->setWidget(content);
    new PullToRefresh(page, [this] { return loadLeads(); });
    return page;
}

void LeadListScreen::setLoading(bool loading) {
    m_isLoading = loading;
    m_body->showState(m_isLoading, !m_leads.isEmpty());
}
