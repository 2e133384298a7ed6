/*
 * Records what a telecaller did with a lead: a dated follow-up or loss, a conversion, or a
 * hand-over to a colleague. Each handler reads the body first, then opens a transaction in which
 * it checks the lead's ownership, changes the lead, adds a history event and commits. Refusals are
 * thrown as ApiError, which leaves the handler before the commit. Outcomes that differ only in
 * keys, texts and roles share one handler driven by a table, and the tables also supply the
 * routes.
 */
#include "api_error.h"
#include "backend.h"
#include "http_reply.h"
#include "lead_access.h"
#include "request_reading.h"
#include "route.h"
#include "sql.h"
#include "timestamp_text.h"

#include <QStringList>

namespace {

// What one recorded outcome leaves in the history of a lead.
struct LeadEvent {
    QString leadId;
    QString actorId;
    QString action;
    // The fields from here on are optional. Those left empty are stored as NULL in the event.
    QString reason = {};
    QString actionDate = {};
    QString assigneeId = {};
    QString workLocationId = {};
    QString loanTypeId = {};
};

// A default QVariant binds as SQL NULL. The COALESCE in setStatus relies on this, since an empty
// string would count as a value and replace the stored loan type.
QVariant nullIfEmpty(const QString &text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void recordEvent(const Backend &backend, const LeadEvent &event) {
    // Values are bound by position, so their order must follow the column list. The creation time
    // is taken here, not from the caller.
    runSql(backend.db, QStringLiteral(R"(INSERT INTO lead_events
               (lead_id, actor_id, action, reason, action_date, assignee_id, work_location_id, loan_type_id, created_at)
               VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))"),
           {event.leadId, event.actorId, event.action, nullIfEmpty(event.reason),
            nullIfEmpty(event.actionDate), nullIfEmpty(event.assigneeId), nullIfEmpty(event.workLocationId),
            nullIfEmpty(event.loanTypeId), isoUtcNow()});
}

// Only the lead's current owner records outcomes for it.
void requireOwnLead(const Backend &backend, const QString &leadId, const QString &userId) {
    // Returning is the permission: both other cases throw, so the statements after a call run only
    // for the owner. A former handler gets Forbidden, while a user without access gets NotFound.
    switch (leadAccess(backend.db, leadId, userId)) {
    case LeadAccess::Owner:
        return;
    case LeadAccess::FormerHandler:
        throw ApiError(Status::Forbidden, QStringLiteral("This lead is no longer assigned to you"));
    case LeadAccess::None:
        throw ApiError(Status::NotFound, QStringLiteral("Lead not found"));
    }
}

// Without a loan type the lead keeps the one it has, because COALESCE passes over the NULL and
// picks the column's own value.
void setStatus(const Backend &backend, const QString &leadId, const QString &status,
               const QString &loanTypeId = {}) {
    runSql(backend.db,
           QStringLiteral("UPDATE leads SET status = ?, loan_type_id = COALESCE(?, loan_type_id), updated_at "
                          "= ? WHERE id = ?"),
           {status, nullIfEmpty(loanTypeId), isoUtcNow(), leadId});
}

// An outcome given by a reason and a date: the follow-up and the postponement (lost for now).
struct DatedOutcome {
    QString path;
    // The body key that holds the date, which is also stored as the event's action date.
    QString dateKey;
    QString status;
    QString action;
};

// A further outcome of this shape needs only a row here: the route is made from its path, and the
// handler takes the rest from the row.
const DatedOutcome datedOutcomes[] = {
    {QStringLiteral("add-to-followup"), QStringLiteral("followUpDate"), QStringLiteral("FOLLOW_UP"),
     QStringLiteral("ADD_TO_FOLLOW_UP")},
    {QStringLiteral("mark-lost"), QStringLiteral("availableDate"), QStringLiteral("LOST"),
     QStringLiteral("MARK_LOST")},
};

QHttpServerResponse recordDatedOutcome(const Backend &backend, const DatedOutcome &outcome,
                                       const QHttpServerRequest &request, const QString &userId) {
    // The fields are read before the transaction opens, so a body refused here never starts one.
    const QJsonObject body = jsonBody(request);
    const QString leadId = requiredText(body, QStringLiteral("leadId"));
    const QString reason = requiredText(body, QStringLiteral("reason"));
    const QString date = requiredDateTime(body, outcome.dateKey);

    Transaction transaction(backend.db);
    // Must precede the writes, as setStatus itself updates the lead by id without looking at the
    // owner.
    requireOwnLead(backend, leadId, userId);
    setStatus(backend, leadId, outcome.status);
    recordEvent(backend, {.leadId = leadId,
                          .actorId = userId,
                          .action = outcome.action,
                          .reason = reason,
                          .actionDate = date});
    transaction.commit();
    return successReply();
}

void requireActiveLoanType(const Backend &backend, const QString &loanTypeId) {
    QSqlQuery row = runSql(
        backend.db, QStringLiteral("SELECT 1 FROM loan_types WHERE id = ? AND is_active = 1"), {loanTypeId});
    // An unknown id and an inactive type both give no row, and so the same refusal.
    if (!row.next())
        throw ApiError(Status::BadRequest, QStringLiteral("Unknown or inactive loan type"));
}

QHttpServerResponse markConverted(const Backend &backend, const QHttpServerRequest &request,
                                  const QString &userId) {
    const QJsonObject body = jsonBody(request);
    const QString leadId = requiredText(body, QStringLiteral("leadId"));
    const QString remark = requiredText(body, QStringLiteral("remark"));
    const QString loanTypeId = optionalText(body, QStringLiteral("loanTypeId"));

    Transaction transaction(backend.db);
    requireOwnLead(backend, leadId, userId);
    // The loan type is optional. When it is empty the check is skipped, the lead keeps its stored
    // type and the event records NULL.
    if (!loanTypeId.isEmpty())
        requireActiveLoanType(backend, loanTypeId);
    setStatus(backend, leadId, QStringLiteral("CONVERTED"), loanTypeId);
    recordEvent(backend, {.leadId = leadId,
                          .actorId = userId,
                          .action = QStringLiteral("MARK_CONVERTED"),
                          .reason = remark,
                          .loanTypeId = loanTypeId});
    transaction.commit();
    return successReply();
}

// A hand-over to a colleague with one of the given roles at the given work location.
struct Reassignment {
    QString path;
    // This key and the date key name body fields, which differ between hand-overs: a field visit
    // reads assignedToId and visitDate, the other two read assignmentDate and an id key of their
    // own.
    QString assigneeKey;
    QString dateKey;
    // The assignee needs one of these, compared as exact text with the role stored for the user.
    QStringList roles;
    QString action;
    QString wrongAssignee;
};

const Reassignment reassignments[] = {
    {QStringLiteral("reassign-to-supervisor"),
     QStringLiteral("supervisorId"),
     QStringLiteral("assignmentDate"),
     {QStringLiteral("SUPERVISOR")},
     QStringLiteral("REASSIGN_TO_SUPERVISOR"),
     QStringLiteral("Selected user is not a supervisor at this work location")},
    {QStringLiteral("reassign-to-senior"),
     QStringLiteral("seniorId"),
     QStringLiteral("assignmentDate"),
     {QStringLiteral("SENIOR")},
     QStringLiteral("REASSIGN_TO_SENIOR"),
     QStringLiteral("Selected user is not a senior at this work location")},
    {QStringLiteral("reassign-field-visit"),
     QStringLiteral("assignedToId"),
     QStringLiteral("visitDate"),
     {QStringLiteral("FIELD_AGENT"), QStringLiteral("SENIOR")},
     QStringLiteral("REASSIGN_FIELD_VISIT"),
     QStringLiteral("Selected user cannot take field visits at this work location")},
};

// The location is checked first, so an unknown one gets its own message instead of being blamed on
// the colleague.
void requireAssignee(const Backend &backend, const Reassignment &kind, const QString &assigneeId,
                     const QString &workLocationId) {
    QSqlQuery location =
        runSql(backend.db, QStringLiteral("SELECT 1 FROM work_locations WHERE id = ?"), {workLocationId});
    if (!location.next())
        throw ApiError(Status::BadRequest, QStringLiteral("Unknown work location"));
    QSqlQuery assignee = runSql(
        backend.db,
        QStringLiteral("SELECT role FROM users WHERE id = ? AND work_location_id = ? AND is_active = 1"),
        {assigneeId, workLocationId});
    // An unknown id, an inactive user, another location and a wrong role share one message. A
    // FIELD_AGENT may take a field visit but is refused as a senior. The role is read only after
    // next() has found a row, as the query has no current record before that.
    if (!assignee.next() || !kind.roles.contains(assignee.value(0).toString()))
        throw ApiError(Status::BadRequest, kind.wrongAssignee);
}

QHttpServerResponse reassign(const Backend &backend, const Reassignment &kind,
                             const QHttpServerRequest &request, const QString &userId) {
    const QJsonObject body = jsonBody(request);
    const QString leadId = requiredText(body, QStringLiteral("leadId"));
    const QString workLocationId = requiredText(body, QStringLiteral("workLocationId"));
    const QString assigneeId = requiredText(body, kind.assigneeKey);
    const QString reason = requiredText(body, QStringLiteral("reason"));
    const QString date = requiredDateTime(body, kind.dateKey);

    Transaction transaction(backend.db);
    // Ownership comes before the assignee, so a user who does not own the lead is told about that
    // and not about the colleague.
    requireOwnLead(backend, leadId, userId);
    requireAssignee(backend, kind, assigneeId, workLocationId);
    // One reading of the clock serves both columns, so reassigned_at and updated_at are equal.
    const QString now = isoUtcNow();
    // The assignee is bound twice, as the new owner and as the target of the reassignment. Unlike
    // the other outcomes, a hand-over leaves the lead's status as it was.
    runSql(backend.db, QStringLiteral(R"(UPDATE leads SET current_owner_id = ?, is_reassigned = 1,
                                          reassigned_to = ?, reassigned_at = ?, updated_at = ? WHERE id = ?)"),
           {assigneeId, assigneeId, now, now, leadId});
    recordEvent(backend, {.leadId = leadId,
                          .actorId = userId,
                          .action = kind.action,
                          .reason = reason,
                          .actionDate = date,
                          .assigneeId = assigneeId,
                          .workLocationId = workLocationId});
    transaction.commit();
    return successReply();
}

// Ends in a slash, so the table paths are bare last segments: mark-lost becomes
// /api/mobile/leads/actions/mark-lost.
const QString actionPathPrefix = QStringLiteral("/api/mobile/leads/actions/");

} // namespace

void addActionRoutes(QHttpServer &server, const Backend &backend) {
    // The lambda captures a reference to the table element, not to a loop copy. The table lives as
    // long as the program, so the route can use it long after the loop; iterating by value would
    // leave it dangling.
    for (const DatedOutcome &outcome : datedOutcomes)
        addUserRoute(server, backend, actionPathPrefix + outcome.path, Method::Post,
                     [&backend, &outcome](const QHttpServerRequest &request, const QString &userId) {
                         return recordDatedOutcome(backend, outcome, request, userId);
                     });
    // Registered by itself because it takes a remark and an optional loan type instead of a reason
    // and a date.
    addUserRoute(server, backend, actionPathPrefix + u"mark-converted", Method::Post,
                 [&backend](const QHttpServerRequest &request, const QString &userId) {
                     return markConverted(backend, request, userId);
                 });
    // Here too the captured reference points into a table that outlives the loop.
    for (const Reassignment &kind : reassignments)
        addUserRoute(server, backend, actionPathPrefix + kind.path, Method::Post,
                     [&backend, &kind](const QHttpServerRequest &request, const QString &userId) {
                         return reassign(backend, kind, request, userId);
                     });
}
