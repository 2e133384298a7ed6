#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The choices the lead-action dialogs offer, as the reference queries send them.
// Only their ids go back to the backend. They are read once and never written,
// and have no equality: a selection refers to one entry of the list loaded.
namespace lead_actions {

// A place a lead can be handed to. A type of its own, apart from the
// UserWorkLocation a user record carries.
struct WorkLocation {
    QString id;
    QString name;
    std::optional<QString> address;

    static WorkLocation fromJson(const QJsonObject &json);
};

// Someone working at one location, to whom a lead can be reassigned.
struct LocationUser {
    QString id;
    QString name;
    // The role code as the backend spells it ("SUPERVISOR", "FIELD_AGENT", ...).
    QString role;

    static LocationUser fromJson(const QJsonObject &json);
};

// A kind of loan a converted lead can be recorded with.
struct LoanType {
    QString id;
    QString name;
    std::optional<QString> description;
    // Missing or null in the JSON reads as active.
    bool isActive = true;

    static LoanType fromJson(const QJsonObject &json);
};

} // namespace lead_actions
