#include "services/lead_service.h"

#include "models/follow_up_rules.h"
#include "services/backend.h"
#include "services/backend_requests.h"
#include "services/backend_responses.h"
#include "services/url_encoding.h"
#include "util/json_bytes_reader.h"
#include "util/shared_texts.h"

LeadService::LeadService(Backend &backend, Clock now, QObject *parent)
    : QObject(parent), m_backend(backend), m_now(std::move(now)) {}

QList<Lead> LeadService::leadsFromAnswer(const HttpResponse &response) {
    throwIfUnauthorized(response);
    throwUnlessOk(response, tr("Failed to fetch leads"));
    SharedTexts shared;
    // A long list is read straight from the answer's bytes; what that reading
    // declines, the strict reader reads again, and words any refusal.
    if (auto leads = recordsFromJsonBytes(response.utf8(), u"leads", [&shared](const JsonBytesRecord &lead) {
            return Lead::fromJsonSharing(lead, shared);
        }))
        return *std::move(leads);
    return answerReader(response).requiredRecords(
        u"leads", [&shared](const QJsonObject &lead) { return Lead::fromJsonSharing(lead, shared); });
}

Lead LeadService::leadFromAnswer(const HttpResponse &response) {
    throwIfUnauthorized(response);
    throwUnlessOk(response, tr("Failed to fetch lead"));
    return Lead::fromJson(answerReader(response).requiredObject(u"lead"));
}

QCoro::Task<QList<Lead>> LeadService::getMyLeads(QString accessToken) {
    QList<Lead> leads =
        leadsFromAnswer(co_await m_backend.send(authorizedGet(accessToken, "/api/mobile/leads/my-leads")));
    Q_EMIT leadsLoaded(accessToken, leads);
    co_return leads;
}

QCoro::Task<QList<Lead>> LeadService::getAssignedLeads(QString accessToken) {
    QList<Lead> leads = co_await getMyLeads(std::move(accessToken));
    leads.removeIf([](const Lead &lead) { return !isAssignedStatus(lead.status); });
    co_return leads;
}

QCoro::Task<QList<Lead>> LeadService::getFollowUpLeads(QString accessToken) {
    QList<Lead> leads = co_await getMyLeads(std::move(accessToken));
    const QDate today = m_now().toLocalTime().date();
    leads.removeIf([today](const Lead &lead) { return !isDueFollowUp(lead, today); });
    co_return leads;
}

QCoro::Task<Lead> LeadService::getLeadById(QString accessToken, QString id) {
    co_return leadFromAnswer(co_await m_backend.send(
        authorizedGet(accessToken, "/api/mobile/leads/" + percentEncodedPathSegment(id))));
}
