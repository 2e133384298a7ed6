#pragma once

#include "services/lead_actions_records.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Backend;

// What becomes of a lead, and the reference lists the reassign dialog offers.
// Holds no state beyond the backend it talks through, which must outlive its
// calls. Status 401 has no meaning of its own in any of these calls.
//
// The six actions succeed on status 200 only, without reading the body; any
// other status fails with the backend's "error" text or the action's fallback
// ("Failed to mark as lost", ...). Date-times go as local wall-clock text
// without zone, "2025-03-07T14:30:00.000".
class LeadActionsService {
    Q_DECLARE_TR_FUNCTIONS(LeadActionsService)

public:
    explicit LeadActionsService(Backend &backend) : m_backend(backend) {}

    // In the backend's order. Every failure, whatever its kind, becomes
    // ServiceError "Error fetching work locations: " + its text form.
    QCoro::Task<QList<lead_actions::WorkLocation>> getWorkLocations(QString accessToken);
    // The users at one location, narrowed to `roles` when that is not empty,
    // else to `role` when given. Any status but 200 fails with "Failed to load users".
    QCoro::Task<QList<lead_actions::LocationUser>> getUsersByLocation(QString accessToken,
                                                                      QString workLocationId,
                                                                      std::optional<QString> role = {},
                                                                      QStringList roles = {});

    QCoro::Task<> reassignToSupervisor(QString accessToken, QString leadId, QString workLocationId,
                                       QString supervisorId, QString reason, QDateTime assignmentDate);
    QCoro::Task<> reassignToSenior(QString accessToken, QString leadId, QString workLocationId,
                                   QString seniorId, QString reason, QDateTime assignmentDate);
    QCoro::Task<> reassignForFieldVisit(QString accessToken, QString leadId, QString workLocationId,
                                        QString assignedToId, QString reason, QDateTime visitDate);
    QCoro::Task<> markAsLost(QString accessToken, QString leadId, QString reason, QDateTime availableDate);
    // Without a loan type the body has no "loanTypeId" at all.
    QCoro::Task<> markAsConverted(QString accessToken, QString leadId, QString remark,
                                  std::optional<QString> loanTypeId = {});
    QCoro::Task<> addToFollowUp(QString accessToken, QString leadId, QString reason, QDateTime followUpDate);

private:
    Backend &m_backend;
};

// The loan types a converted lead can be recorded with.
class LoanTypesService {
    Q_DECLARE_TR_FUNCTIONS(LoanTypesService)

public:
    explicit LoanTypesService(Backend &backend) : m_backend(backend) {}

    // The active loan types, in the backend's order. Any status but 200 fails
    // with "Failed to load loan types".
    QCoro::Task<QList<lead_actions::LoanType>> getLoanTypes(QString accessToken);

private:
    Backend &m_backend;
};
