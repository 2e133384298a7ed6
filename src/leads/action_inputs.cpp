#include "leads/action_inputs.h"

QString reassignmentCode(ReassignmentKind kind) {
    switch (kind) {
    case ReassignmentKind::Supervisor:
        return QStringLiteral("SUPERVISOR");
    case ReassignmentKind::Senior:
        return QStringLiteral("SENIOR");
    case ReassignmentKind::FieldVisit:
        return QStringLiteral("FIELD_VISIT");
    }
    Q_UNREACHABLE();
}

ReassigneeRoles reassigneeRoles(ReassignmentKind kind) {
    // A field visit goes to whoever visits; the others go up to the role that
    // bears the kind's own name.
    if (kind == ReassignmentKind::FieldVisit)
        return {std::nullopt, {QStringLiteral("FIELD_AGENT"), QStringLiteral("SENIOR")}};
    return {reassignmentCode(kind), {}};
}
