#include "screens/assigned_leads_screen.h"

#include "services/lead_service.h"
#include "style/theme.h"

AssignedLeadsScreen::AssignedLeadsScreen(AppContext &context, QWidget *parent)
    : LeadListScreen(context,
                     {QStringLiteral("Assigned Leads"),
                      &LeadService::getAssignedLeads,
                      Icon::Assignment,
                      QStringLiteral("No assigned leads"),
                      {{LeadListColumn::Content::NameAndMark, QStringLiteral("NAME & STATUS"), 3},
                       {LeadListColumn::Content::Phone, QStringLiteral("PHONE"), 2},
                       {LeadListColumn::Content::Location, QStringLiteral("LOCATION"), 2}}},
                     parent) {}

AssignedLeadRow AssignedLeadsScreen::buildLeadRow(const Lead &lead) {
    return {avatarInitial(lead.firstName), lead.fullName(), lead.statusDisplayName(),
            getStatusColor(lead.status),   lead.mobile,     locationOf(lead)};
}

QColor AssignedLeadsScreen::getStatusColor(const QString &status) {
    return QColor::fromRgba(theme::statusColor(status));
}

LeadListRow AssignedLeadsScreen::presentRow(const Lead &lead) const {
    const AssignedLeadRow row = buildLeadRow(lead);
    return {.avatar = personAvatar(row.initial),
            .name = row.name,
            .mark = row.statusLabel,
            .markColor = row.statusColor,
            .phone = row.phone,
            .location = row.location};
}
