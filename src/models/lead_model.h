#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringView>

#include <optional>

class JsonBytesRecord;
class SharedTexts;

// The status codes the program acts on. The backend may send others; every
// comparison is made on statusCode(), the status in upper case.
namespace LeadStatus {
inline constexpr QStringView New = u"NEW";
inline constexpr QStringView Contacted = u"CONTACTED";
inline constexpr QStringView FollowUp = u"FOLLOW_UP";
inline constexpr QStringView Converted = u"CONVERTED";
inline constexpr QStringView Lost = u"LOST";
} // namespace LeadStatus

// `status` as the backend's code: in upper case, the way the backend itself spells them.
QString statusCode(QStringView status);
// A lead still to be called: "NEW" or "CONTACTED", in any case.
bool isAssignedStatus(QStringView status);
// A lead waiting for its follow-up: "FOLLOW_UP", in any case.
bool isFollowUpStatus(QStringView status);

// One loan lead as the backend sends it. Nothing changes a lead once it is
// read: after an action the lead is fetched again and the whole value replaced.
//
// Timestamps keep the zone their text gave: a text with a zone designator is
// read as UTC (Qt::UTC) and keeps its UTC fields, one without as local time.
// Screens show and compare them by their own date() and time().
struct Lead {
    QString id;
    QString firstName;
    QString lastName;
    std::optional<QString> email;
    QString mobile;
    std::optional<QString> secondaryMobile;
    QString address;
    QString city;
    QString state;
    QString pincode;
    std::optional<QString> sourceId;
    std::optional<QString> sourceName;
    std::optional<QString> sourceType;
    std::optional<QString> currentOwnerId;
    std::optional<QString> currentOwnerName;
    std::optional<QString> currentOwnerRole;
    std::optional<bool> isReassigned;
    std::optional<QString> reassignedTo;
    std::optional<QString> reassignedToName;
    std::optional<QString> reassignedToRole;
    std::optional<QDateTime> reassignedAt;
    QString status;
    QDateTime createdAt;
    QDateTime updatedAt;

    // Throws JsonTypeError for a missing required key, a value of the wrong JSON
    // type (under optional keys too) or an unreadable timestamp.
    static Lead fromJson(const QJsonObject &json);
    // The same, its texts that many leads of a list have in common (names,
    // places, the status, the source, owners and their roles) held once in
    // `shared`: read from a JSON object, or straight from an answer's bytes,
    // where whatever the above would refuse is declined instead.
    static Lead fromJsonSharing(const QJsonObject &json, SharedTexts &shared);
    static Lead fromJsonSharing(const JsonBytesRecord &json, SharedTexts &shared);

    // Two leads are the same when every field is.
    bool operator==(const Lead &) const = default;

    // First name, one blank, last name; nothing is trimmed.
    QString fullName() const;
    // The status as words with capital initials: "FOLLOW_UP" gives "Follow Up".
    // "_" and blanks both separate words; an empty word (from a doubled,
    // leading or trailing separator) stays empty, so "FOLLOW__UP" gives
    // "Follow  Up" and the number of separators is kept.
    QString statusDisplayName() const;

private:
    // Reads the keys of a lead from either kind of reader, the same way.
    template <typename Reader> static Lead read(const Reader &reader, SharedTexts &shared);
};
