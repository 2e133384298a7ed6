#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// What each lead-action dialog hands back when it is submitted. Texts come trimmed
// at either end; date-times are local. A dialog closed any other way hands back no
// input at all, never an empty one.

struct FollowUpInput {
    QString reason;
    QDateTime followUpDate;

    bool operator==(const FollowUpInput &) const = default;
};

// The postponement, which the backend records as a lost lead.
struct PostponeInput {
    QString reason;
    // Midnight of the day picked.
    QDateTime availableDate;

    bool operator==(const PostponeInput &) const = default;
};

struct ConversionInput {
    QString remark;
    // None for "Not Sure".
    std::optional<QString> loanTypeId;

    bool operator==(const ConversionInput &) const = default;
};

struct ReassignInput {
    QString workLocationId;
    // The user the lead is handed to.
    QString userId;
    QString reason;
    // When the assignment (or the field visit) is due.
    QDateTime date;

    bool operator==(const ReassignInput &) const = default;
};

enum class ReassignmentKind { Supervisor, Senior, FieldVisit };

// The kind's code, "SUPERVISOR", "SENIOR" or "FIELD_VISIT", by which its draft
// goes; the first two are also the roles of the users those kinds hand a lead to.
QString reassignmentCode(ReassignmentKind kind);

// The users a kind of reassignment may hand a lead to, as the users query asks for
// them: by one role, or by several at once.
struct ReassigneeRoles {
    std::optional<QString> role;
    QStringList roles;
};
ReassigneeRoles reassigneeRoles(ReassignmentKind kind);
