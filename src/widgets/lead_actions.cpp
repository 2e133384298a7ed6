#include "widgets/lead_actions.h"

#include "app/app_context.h"
#include "providers/auth_provider.h"
#include "services/lead_actions_service.h"
#include "style/icons.h"
#include "style/theme.h"
#include "widgets/busy_indicator.h"
#include "widgets/filled_button.h"
#include "widgets/flow_layout.h"
#include "widgets/guarded_call.h"
#include "widgets/lead_action_dialogs.h"
#include "widgets/notifications.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int buttonGap = 8;
constexpr int iconSize = 18;

FilledButton *actionButton(Icon icon, const QString &label, QRgb color) {
    auto *button = new FilledButton(label);
    button->setColor(QColor::fromRgba(color));
    button->setIcon(tintedIcon(icon, Qt::white));
    button->setIconSize({iconSize, iconSize});
    return button;
}

std::optional<QString> optionalText(const QVariant &value) {
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

LeadActions::LeadActions(AppContext &context, Lead lead, std::function<void()> onActionComplete,
                         QWidget *parent)
    : QWidget(parent), m_context(context), m_lead(std::move(lead)),
      m_onActionComplete(std::move(onActionComplete)), m_pages(new QStackedWidget),
      m_buttonsPage(buildButtons()), m_loadingPage(new QWidget) {
    setAccessibleName(tr("Actions"));
    auto *loading = new QVBoxLayout(m_loadingPage);
    loading->addWidget(new BusyIndicator, 0, Qt::AlignCenter);
    m_pages->addWidget(m_buttonsPage);
    m_pages->addWidget(m_loadingPage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(m_pages);
}

QWidget *LeadActions::buildButtons() {
    auto *page = new QWidget;
    auto *heading = new QLabel(tr("Actions"));
    theme::applyTextRole(heading, theme::TextRole::SectionHeading);

    struct Action {
        Icon icon;
        QString label;
        QRgb color;
        QCoro::Task<> (LeadActions::*handler)();
    };
    const Action actions[] = {
        {Icon::PhoneCallback, tr("Add to Follow-up"), theme::actions::followUp,
         &LeadActions::handleAddToFollowUp},
        {Icon::CheckCircle, tr("Mark as Converted"), theme::actions::converted,
         &LeadActions::handleMarkAsConverted},
        {Icon::EventBusy, tr("Mark as Postponed"), theme::actions::postponed, &LeadActions::handleMarkAsLost},
        {Icon::Walking, tr("Reassign for Field Visit"), theme::actions::fieldVisit,
         &LeadActions::handleReassignFieldVisit},
        {Icon::Supervisor, tr("Reassign to Senior"), theme::actions::senior,
         &LeadActions::handleReassignToSenior},
        {Icon::Admin, tr("Reassign to Supervisor"), theme::actions::supervisor,
         &LeadActions::handleReassignToSupervisor},
    };
    auto *buttons = new FlowLayout(buttonGap);
    int number = 0;
    for (const Action &action : actions) {
        FilledButton *button = actionButton(action.icon, action.label, action.color);
        // Alt+1 for the first action, and so on, in the order the buttons stand.
        button->setShortcut(QKeySequence(Qt::ALT | (Qt::Key_1 + number++)));
        //: A button's tooltip: %1 is its label, %2 the key that presses it.
        button->setToolTip(
            tr("%1 (%2)").arg(action.label, button->shortcut().toString(QKeySequence::NativeText)));
        connect(button, &FilledButton::clicked, this,
                [this, handler = action.handler] { (this->*handler)(); });
        buttons->addWidget(button);
    }

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addLayout(buttons);
    return page;
}

QCoro::Task<> LeadActions::handleAddToFollowUp() {
    QPointer self(this);
    const std::optional<DialogResult> result = co_await m_context.leadActionDialogs.showFollowUpModal(this);
    if (!self || !result)
        co_return;
    const QString reason = result->text(u"reason");
    const QDateTime followUpDate = result->dateTime(u"followUpDate");
    Call call = [reason, followUpDate](LeadActionsService &service, QString token, QString leadId) {
        return service.addToFollowUp(token, leadId, reason, followUpDate);
    };
    co_await send(std::move(call), tr("Lead added to follow-up successfully"));
}

QCoro::Task<> LeadActions::handleMarkAsConverted() {
    QPointer self(this);
    const std::optional<QString> token = m_context.auth.accessToken();
    if (!token)
        co_return;
    const std::optional<DialogResult> result =
        co_await m_context.leadActionDialogs.showConvertedModal(this, *token);
    if (!self || !result)
        co_return;
    const QString remark = result->text(u"remark");
    const std::optional<QString> loanTypeId = optionalText(result->value(u"loanTypeId"));
    Call call = [remark, loanTypeId](LeadActionsService &service, QString token, QString leadId) {
        return service.markAsConverted(token, leadId, remark, loanTypeId);
    };
    co_await send(std::move(call), tr("Lead marked as converted successfully"));
}

QCoro::Task<> LeadActions::handleMarkAsLost() {
    QPointer self(this);
    const std::optional<DialogResult> result = co_await m_context.leadActionDialogs.showLostModal(this);
    if (!self || !result)
        co_return;
    const QString reason = result->text(u"reason");
    const QDateTime availableDate = result->dateTime(u"availableDate");
    Call call = [reason, availableDate](LeadActionsService &service, QString token, QString leadId) {
        return service.markAsLost(token, leadId, reason, availableDate);
    };
    co_await send(std::move(call), tr("Lead marked as postponed successfully"));
}

QCoro::Task<> LeadActions::handleReassignFieldVisit() {
    return reassign(tr("Reassign for Field Visit"), QStringLiteral("FIELD_VISIT"),
                    tr("Lead reassigned for field visit successfully"));
}

QCoro::Task<> LeadActions::handleReassignToSenior() {
    return reassign(tr("Reassign to Senior"), QStringLiteral("SENIOR"),
                    tr("Lead reassigned to senior successfully"));
}

QCoro::Task<> LeadActions::handleReassignToSupervisor() {
    return reassign(tr("Reassign to Supervisor"), QStringLiteral("SUPERVISOR"),
                    tr("Lead reassigned to supervisor successfully"));
}

QCoro::Task<> LeadActions::reassign(QString title, QString reassignType, QString successText) {
    QPointer self(this);
    const std::optional<QString> token = m_context.auth.accessToken();
    if (!token)
        co_return;
    const std::optional<DialogResult> result =
        co_await m_context.leadActionDialogs.showReassignModal(this, *token, title, reassignType);
    if (!self || !result)
        co_return;
    const QString workLocationId = result->text(u"workLocationId");
    const QString userId = result->text(u"userId");
    const QString reason = result->text(u"reason");
    const QDateTime date = result->dateTime(u"date");
    Call call = [reassignType, workLocationId, userId, reason, date](LeadActionsService &service,
                                                                     QString token, QString leadId) {
        if (reassignType == u"FIELD_VISIT")
            return service.reassignForFieldVisit(token, leadId, workLocationId, userId, reason, date);
        if (reassignType == u"SENIOR")
            return service.reassignToSenior(token, leadId, workLocationId, userId, reason, date);
        return service.reassignToSupervisor(token, leadId, workLocationId, userId, reason, date);
    };
    co_await send(std::move(call), successText);
}

QCoro::Task<> LeadActions::send(Call call, QString successText) {
    const std::optional<QString> token = m_context.auth.accessToken();
    if (!token)
        co_return;
    GuardedCall<void> sending{
        .owner = this,
        .setBusy = [this](bool loading) { setLoading(loading); },
        .call =
            [&auth = m_context.auth, &service = m_context.leadActionsService, call = std::move(call),
             token = *token, leadId = m_lead.id] {
                return auth.handleApiCall<void>(
                    [call, &service, token, leadId] { return call(service, token, leadId); });
            },
        .onSuccess =
            [this, successText] {
                m_context.notifier.notify(successNotification(successText));
                m_onActionComplete();
            },
        .onFailure = [this](const Error &error) { m_context.notifier.notify(failureNotification(error)); },
    };
    co_await runGuarded(std::move(sending));
}

void LeadActions::setLoading(bool loading) {
    m_isLoading = loading;
    m_pages->setCurrentWidget(m_isLoading ? m_loadingPage : m_buttonsPage);
}
