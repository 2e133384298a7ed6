#pragma once

#include "models/lead_model.h"
#include "util/clock.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QList>
#include <QString>

class Backend;

// The read-only lead queries. The backend has one list, the signed-in user's
// leads; the assigned and follow-up lists are cut from it here, each with a
// request of its own. Holds no state beyond the backend it talks through,
// which must outlive its calls.
//
// Every call fails with ServiceError "UNAUTHORIZED" on status 401, with the
// backend's "error" text (or the call's fallback) on any other status but 200,
// and with a JsonTypeError when a 200 answer has the wrong shape or holds one
// lead that cannot be read: no partial list is ever returned.
class LeadService {
    Q_DECLARE_TR_FUNCTIONS(LeadService)

public:
    explicit LeadService(Backend &backend, Clock now = systemNow);

    // All of the user's leads, in the backend's order. Fallback "Failed to fetch leads".
    QCoro::Task<QList<Lead>> getMyLeads(QString accessToken);
    // The leads still to be called: status "NEW" or "CONTACTED", in any case.
    QCoro::Task<QList<Lead>> getAssignedLeads(QString accessToken);
    // The follow-ups that are due: status "FOLLOW_UP" (any case) and an
    // updatedAt whose own calendar day is today or earlier, today being the
    // local date when the answer arrived. The time of day plays no part.
    QCoro::Task<QList<Lead>> getFollowUpLeads(QString accessToken);
    // One lead; the id travels as one path segment whatever it holds.
    // Fallback "Failed to fetch lead".
    QCoro::Task<Lead> getLeadById(QString accessToken, QString id);

private:
    Backend &m_backend;
    Clock m_now;
};
