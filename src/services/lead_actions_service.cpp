#include "services/lead_actions_service.h"

#include "services/backend.h"
#include "services/backend_requests.h"
#include "services/backend_responses.h"
#include "services/url_encoding.h"
#include "util/json_writer.h"
#include "util/timestamp.h"

using lead_actions::LoanType;
using lead_actions::LocationUser;
using lead_actions::WorkLocation;

namespace {

// One action: status 200 is done and its body is not read; anything else is
// refused with the backend's reason or the action's own fallback.
QCoro::Task<> sendAction(Backend &backend, HttpRequest request, QString fallbackMessage) {
    const HttpResponse response = co_await backend.send(std::move(request));
    throwUnlessOk(response, fallbackMessage);
}

// The three reassignments differ only in their path and in the names of the
// assignee and date keys.
JsonObjectWriter reassignmentBody(const QString &leadId, const QString &workLocationId, QStringView userKey,
                                  const QString &userId, const QString &reason, QStringView dateKey,
                                  const QDateTime &date) {
    JsonObjectWriter body;
    body.add(u"leadId", leadId)
        .add(u"workLocationId", workLocationId)
        .add(userKey, userId)
        .add(u"reason", reason)
        .add(dateKey, formatLocalIsoDateTime(date));
    return body;
}

QCoro::Task<QList<WorkLocation>> fetchWorkLocations(Backend &backend, QString accessToken) {
    const HttpResponse response =
        co_await backend.send(authorizedGet(accessToken, "/api/mobile/leads/work-locations"));
    if (response.status != 200) {
        const QString body = response.text();
        throw ServiceError(LeadActionsService::tr("Failed to load work locations: ") +
                               QString::number(response.status) + LeadActionsService::tr(" - ") + body,
                           sessionNamedBy(body), response.status);
    }
    const JsonRecordReader answer = answerReader(response);
    if (!answer.has(u"locations"))
        throw ServiceError(LeadActionsService::tr("No locations data in response"));
    co_return answer.requiredRecords(u"locations", &WorkLocation::fromJson);
}

} // namespace

QCoro::Task<QList<WorkLocation>> LeadActionsService::getWorkLocations(QString accessToken) {
    try {
        co_return co_await fetchWorkLocations(m_backend, std::move(accessToken));
    } catch (const Error &error) {
        throw ServiceError(tr("Error fetching work locations: "), error);
    }
}

QCoro::Task<QList<LocationUser>> LeadActionsService::getUsersByLocation(QString accessToken,
                                                                        QString workLocationId,
                                                                        std::optional<QString> role,
                                                                        QStringList roles) {
    QueryParameters query{{QStringLiteral("workLocationId"), workLocationId}};
    if (!roles.isEmpty())
        query.append({QStringLiteral("roles"), roles.join(u',')});
    else if (role)
        query.append({QStringLiteral("role"), *role});
    const HttpResponse response = co_await m_backend.send(
        authorizedGet(accessToken, "/api/mobile/leads/users-by-location", encodedQuery(query)));
    if (response.status != 200)
        throw ServiceError(tr("Failed to load users"), ServiceError::Session::Kept, response.status);
    co_return answerReader(response).requiredRecords(u"users", &LocationUser::fromJson);
}

QCoro::Task<> LeadActionsService::reassignToSupervisor(QString accessToken, QString leadId,
                                                       QString workLocationId, QString supervisorId,
                                                       QString reason, QDateTime assignmentDate) {
    return sendAction(
        m_backend,
        authorizedPostJson(accessToken, "/api/mobile/leads/actions/reassign-to-supervisor",
                           reassignmentBody(leadId, workLocationId, u"supervisorId", supervisorId, reason,
                                            u"assignmentDate", assignmentDate)),
        tr("Failed to reassign to supervisor"));
}

QCoro::Task<> LeadActionsService::reassignToSenior(QString accessToken, QString leadId,
                                                   QString workLocationId, QString seniorId, QString reason,
                                                   QDateTime assignmentDate) {
    return sendAction(m_backend,
                      authorizedPostJson(accessToken, "/api/mobile/leads/actions/reassign-to-senior",
                                         reassignmentBody(leadId, workLocationId, u"seniorId", seniorId,
                                                          reason, u"assignmentDate", assignmentDate)),
                      tr("Failed to reassign to senior"));
}

QCoro::Task<> LeadActionsService::reassignForFieldVisit(QString accessToken, QString leadId,
                                                        QString workLocationId, QString assignedToId,
                                                        QString reason, QDateTime visitDate) {
    return sendAction(m_backend,
                      authorizedPostJson(accessToken, "/api/mobile/leads/actions/reassign-field-visit",
                                         reassignmentBody(leadId, workLocationId, u"assignedToId",
                                                          assignedToId, reason, u"visitDate", visitDate)),
                      tr("Failed to reassign for field visit"));
}

QCoro::Task<> LeadActionsService::markAsLost(QString accessToken, QString leadId, QString reason,
                                             QDateTime availableDate) {
    JsonObjectWriter body;
    body.add(u"leadId", leadId)
        .add(u"reason", reason)
        .add(u"availableDate", formatLocalIsoDateTime(availableDate));
    return sendAction(m_backend, authorizedPostJson(accessToken, "/api/mobile/leads/actions/mark-lost", body),
                      tr("Failed to mark as lost"));
}

QCoro::Task<> LeadActionsService::markAsConverted(QString accessToken, QString leadId, QString remark,
                                                  std::optional<QString> loanTypeId) {
    JsonObjectWriter body;
    body.add(u"leadId", leadId).add(u"remark", remark);
    if (loanTypeId)
        body.add(u"loanTypeId", *loanTypeId);
    return sendAction(m_backend,
                      authorizedPostJson(accessToken, "/api/mobile/leads/actions/mark-converted", body),
                      tr("Failed to mark as converted"));
}

QCoro::Task<> LeadActionsService::addToFollowUp(QString accessToken, QString leadId, QString reason,
                                                QDateTime followUpDate) {
    JsonObjectWriter body;
    body.add(u"leadId", leadId)
        .add(u"reason", reason)
        .add(u"followUpDate", formatLocalIsoDateTime(followUpDate));
    return sendAction(m_backend,
                      authorizedPostJson(accessToken, "/api/mobile/leads/actions/add-to-followup", body),
                      tr("Failed to add to follow-up"));
}

QCoro::Task<QList<LoanType>> LoanTypesService::getLoanTypes(QString accessToken) {
    const HttpResponse response =
        co_await m_backend.send(authorizedGet(accessToken, "/api/mobile/loan-types"));
    if (response.status != 200)
        throw ServiceError(tr("Failed to load loan types"), ServiceError::Session::Kept, response.status);
    QList<LoanType> loanTypes = answerReader(response).requiredRecords(u"items", &LoanType::fromJson);
    loanTypes.removeIf([](const LoanType &loanType) { return !loanType.isActive; });
    co_return loanTypes;
}
