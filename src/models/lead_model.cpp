#include "models/lead_model.h"

#include "util/json_reader.h"

#include <QStringList>

namespace {

// Statuses are compared as the backend's codes in upper case, the way the
// backend itself spells them.
QString upperCase(QStringView status) {
    return status.toString().toUpper();
}

// The first character (a whole surrogate pair where there is one) in upper
// case, the rest in lower case.
QString capitalised(const QString &word) {
    if (word.isEmpty())
        return word;
    const qsizetype initialLength = word.at(0).isHighSurrogate() ? 2 : 1;
    return word.left(initialLength).toUpper() + word.mid(initialLength).toLower();
}

} // namespace

bool isAssignedStatus(QStringView status) {
    const QString code = upperCase(status);
    return code == LeadStatus::New || code == LeadStatus::Contacted;
}

bool isFollowUpStatus(QStringView status) {
    return upperCase(status) == LeadStatus::FollowUp;
}

quint32 statusColor(QStringView status) {
    const QString code = upperCase(status);
    if (code == LeadStatus::New)
        return 0xFF2196F3;
    if (code == LeadStatus::Contacted)
        return 0xFF4CAF50;
    if (code == LeadStatus::FollowUp)
        return 0xFFFF9800;
    if (code == LeadStatus::Converted)
        return 0xFF9C27B0;
    if (code == LeadStatus::Lost)
        return 0xFFF44336;
    return 0xFF9E9E9E;
}

Lead Lead::fromJson(const QJsonObject &json) {
    const JsonRecordReader reader(json, JsonRecordReader::tr("lead"));
    const auto textOrEmpty = [&reader](QStringView key) {
        return reader.optionalText(key).value_or(QString());
    };
    Lead lead;
    lead.id = reader.requiredText(u"id");
    lead.firstName = reader.requiredText(u"firstName");
    lead.lastName = reader.requiredText(u"lastName");
    lead.email = reader.optionalText(u"email");
    lead.mobile = reader.requiredText(u"mobile", u"phone");
    lead.secondaryMobile = reader.optionalText(u"secondaryMobile", u"secondaryPhone");
    lead.address = textOrEmpty(u"address");
    lead.city = textOrEmpty(u"city");
    lead.state = textOrEmpty(u"state");
    lead.pincode = textOrEmpty(u"pincode");
    lead.sourceId = reader.optionalText(u"sourceId");
    lead.sourceName = reader.optionalText(u"sourceName");
    lead.sourceType = reader.optionalText(u"sourceType");
    lead.currentOwnerId = reader.optionalText(u"currentOwnerId");
    lead.currentOwnerName = reader.optionalText(u"currentOwnerName");
    lead.currentOwnerRole = reader.optionalText(u"currentOwnerRole");
    lead.isReassigned = reader.optionalBool(u"isReassigned");
    lead.reassignedTo = reader.optionalText(u"reassignedTo");
    lead.reassignedToName = reader.optionalText(u"reassignedToName");
    lead.reassignedToRole = reader.optionalText(u"reassignedToRole");
    lead.reassignedAt = reader.optionalTimestamp(u"reassignedAt");
    lead.status = reader.requiredText(u"status");
    lead.createdAt = reader.requiredTimestamp(u"createdAt");
    lead.updatedAt = reader.requiredTimestamp(u"updatedAt");
    return lead;
}

QString Lead::fullName() const {
    return firstName + u' ' + lastName;
}

QString Lead::statusDisplayName() const {
    QStringList words = QString(status).replace(u'_', u' ').split(u' ');
    for (QString &word : words)
        word = capitalised(word);
    return words.join(u' ');
}
