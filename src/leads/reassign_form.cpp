#include "leads/reassign_form.h"

#include "leads/form_toolkit.h"
#include "services/lead_actions_service.h"
#include "style/theme.h"
#include "util/date_format.h"
#include "util/error.h"

#include <QPointer>

#include <algorithm>

ReassignForm::ReassignForm(FormToolkit &toolkit, LeadActionsService &service, QString accessToken,
                           ReassignmentKind kind, QObject *parent)
    : QObject(parent), m_toolkit(toolkit), m_service(service), m_accessToken(std::move(accessToken)),
      m_kind(kind), m_isFieldVisit(kind == ReassignmentKind::FieldVisit) {}

QString ReassignForm::userSelectorLabel() const {
    return m_isFieldVisit ? tr("Assign to *") : tr("Select User *");
}

QString ReassignForm::userEntry(const lead_actions::LocationUser &user) {
    return user.name + QStringLiteral(" (") + user.role + u')';
}

QString ReassignForm::dateText() const {
    if (m_selectedDateTime)
        return formatDate(*m_selectedDateTime, DatePattern::dateTime);
    return m_isFieldVisit ? tr("Visit Date & Time *") : tr("Assignment Date & Time *");
}

void ReassignForm::restore(const ActionDraft &draft) {
    m_reason = draft.text;
    m_selectedDateTime = draft.date;
    m_locationToRestore = draft.workLocationId;
    m_userToRestore = draft.userId;
    Q_EMIT changed();
}

ActionDraft ReassignForm::draft() const {
    ActionDraft draft{m_reason, m_selectedDateTime, m_locationToRestore, m_userToRestore, {}};
    if (m_selectedWorkLocation)
        draft.workLocationId = m_workLocations.at(*m_selectedWorkLocation).id;
    if (m_selectedUser)
        draft.userId = m_users.at(*m_selectedUser).id;
    return draft;
}

void ReassignForm::restoreWorkLocation() {
    const std::optional<QString> locationId = std::exchange(m_locationToRestore, std::nullopt);
    const auto found =
        std::find_if(m_workLocations.cbegin(), m_workLocations.cend(),
                     [&](const lead_actions::WorkLocation &location) { return location.id == locationId; });
    if (found == m_workLocations.cend()) {
        m_userToRestore.reset();
        return;
    }
    selectWorkLocation(found - m_workLocations.cbegin());
}

void ReassignForm::restoreUser() {
    const std::optional<QString> userId = std::exchange(m_userToRestore, std::nullopt);
    const auto found =
        std::find_if(m_users.cbegin(), m_users.cend(),
                     [&](const lead_actions::LocationUser &user) { return user.id == userId; });
    if (found != m_users.cend())
        m_selectedUser = found - m_users.cbegin();
}

QCoro::Task<> ReassignForm::loadWorkLocations() {
    QPointer self(this);
    try {
        QList<lead_actions::WorkLocation> locations = co_await m_service.getWorkLocations(m_accessToken);
        if (!self)
            co_return;
        m_workLocations = std::move(locations);
        if (m_workLocations.isEmpty())
            m_errorMessage = tr("No active work locations found");
    } catch (const Error &error) {
        if (!self)
            co_return;
        m_errorMessage = userFacingText(error);
    }
    m_isLoading = false;
    Q_EMIT changed();
    if (showsForm())
        restoreWorkLocation();
}

QCoro::Task<> ReassignForm::chooseWorkLocation(qsizetype index) {
    m_userToRestore.reset();
    return selectWorkLocation(index);
}

QCoro::Task<> ReassignForm::selectWorkLocation(qsizetype index) {
    QPointer self(this);
    m_selectedWorkLocation = index;
    m_selectedUser.reset();
    m_users.clear();
    const quint64 choice = ++m_locationChoice;
    Q_EMIT changed();

    const QString locationId = m_workLocations.at(index).id;
    const ReassigneeRoles reassignees = reassigneeRoles(m_kind);
    try {
        QList<lead_actions::LocationUser> users = co_await m_service.getUsersByLocation(
            m_accessToken, locationId, reassignees.role, reassignees.roles);
        if (!self || choice != m_locationChoice)
            co_return;
        m_users = std::move(users);
        restoreUser();
        Q_EMIT changed();
    } catch (const Error &error) {
        if (!self || choice != m_locationChoice)
            co_return;
        // The full text form, "Exception: " and all.
        m_toolkit.notify({tr("Failed to load users: %1").arg(error.text())});
    }
}

void ReassignForm::chooseUser(qsizetype index) {
    m_selectedUser = index;
    m_userToRestore.reset();
    Q_EMIT changed();
}

QCoro::Task<> ReassignForm::pickDateTime() {
    QPointer self(this);
    const std::optional<QDateTime> picked =
        co_await form_steps::pickDayAndTime(m_toolkit, form_steps::oneDay);
    if (!self || !picked)
        co_return;
    m_selectedDateTime = picked;
    Q_EMIT changed();
}

bool ReassignForm::validateFields(const QString &reason) {
    const QString required = tr("Required");
    m_workLocationError = m_selectedWorkLocation ? QString() : required;
    m_userError = m_selectedUser ? QString() : required;
    m_reasonError = reason.isEmpty() ? tr("Reason is required") : QString();
    Q_EMIT changed();
    return m_workLocationError.isEmpty() && m_userError.isEmpty() && m_reasonError.isEmpty();
}

std::optional<ReassignInput> ReassignForm::submit() {
    // Blanks at either end go; line breaks inside the reason stay.
    const QString reason = m_reason.trimmed();
    // While loading or after a failed load there are no fields, only the missing date.
    const bool fieldsValid = showsForm() && validateFields(reason);
    if (!m_selectedDateTime) {
        m_toolkit.notify({m_isFieldVisit ? tr("Please select visit date & time")
                                         : tr("Please select assignment date & time"),
                          QColor::fromRgba(theme::failure)});
        return std::nullopt;
    }
    if (!fieldsValid)
        return std::nullopt;
    return ReassignInput{m_workLocations.at(*m_selectedWorkLocation).id, m_users.at(*m_selectedUser).id,
                         reason, *m_selectedDateTime};
}
