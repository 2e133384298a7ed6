#include "models/lead_model.h"

#include "util/json_bytes_reader.h"
#include "util/json_reader.h"
#include "util/shared_texts.h"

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
    SharedTexts unshared;
    return fromJsonSharing(json, unshared);
}

Lead Lead::fromJsonSharing(const QJsonObject &json, SharedTexts &shared) {
    return read(JsonRecordReader(json, JsonRecordReader::tr("lead")), shared);
}

Lead Lead::fromJsonSharing(const JsonBytesRecord &json, SharedTexts &shared) {
    return read(json, shared);
}

template <typename Reader> Lead Lead::read(const Reader &reader, SharedTexts &shared) {
    Lead lead;
    lead.id = reader.requiredText(u"id");
    lead.firstName = reader.requiredText(u"firstName", shared);
    lead.lastName = reader.requiredText(u"lastName", shared);
    lead.email = reader.optionalText(u"email");
    lead.mobile = reader.requiredText(u"mobile", u"phone");
    lead.secondaryMobile = reader.optionalText(u"secondaryMobile", u"secondaryPhone");
    lead.address = reader.optionalText(u"address").value_or(QString());
    lead.city = reader.optionalText(u"city", shared).value_or(QString());
    lead.state = reader.optionalText(u"state", shared).value_or(QString());
    lead.pincode = reader.optionalText(u"pincode", shared).value_or(QString());
    lead.sourceId = reader.optionalText(u"sourceId", shared);
    lead.sourceName = reader.optionalText(u"sourceName", shared);
    lead.sourceType = reader.optionalText(u"sourceType", shared);
    lead.currentOwnerId = reader.optionalText(u"currentOwnerId", shared);
    lead.currentOwnerName = reader.optionalText(u"currentOwnerName", shared);
    lead.currentOwnerRole = reader.optionalText(u"currentOwnerRole", shared);
    lead.isReassigned = reader.optionalBool(u"isReassigned");
    lead.reassignedTo = reader.optionalText(u"reassignedTo", shared);
    lead.reassignedToName = reader.optionalText(u"reassignedToName", shared);
    lead.reassignedToRole = reader.optionalText(u"reassignedToRole", shared);
    lead.reassignedAt = reader.optionalTimestamp(u"reassignedAt");
    lead.status = reader.requiredText(u"status", shared);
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
