#include "models/lead_model.h"

#include "util/json_reader.h"

#include <QStringList>

namespace {

// The first character (a whole surrogate pair where there is one) in upper
// case, the rest in lower case.
QString capitalised(const QString &word) {
    if (word.isEmpty())
        return word;
    const qsizetype initialLength = word.at(0).isHighSurrogate() ? 2 : 1;
    return word.left(initialLength).toUpper() + word.mid(initialLength).toLower();
}

} // namespace

QString statusCode(QStringView status) {
    return status.toString().toUpper();
}

bool isAssignedStatus(QStringView status) {
    const QString code = statusCode(status);
    return code == LeadStatus::New || code == LeadStatus::Contacted;
}

bool isFollowUpStatus(QStringView status) {
    return statusCode(status) == LeadStatus::FollowUp;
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
