#include "services/lead_actions_records.h"

#include "util/json_reader.h"

namespace lead_actions {

WorkLocation WorkLocation::fromJson(const QJsonObject &json) {
    const JsonRecordReader reader(json, JsonRecordReader::tr("work location"));
    return {reader.requiredText(u"id"), reader.requiredText(u"name"), reader.optionalText(u"address")};
}

LocationUser LocationUser::fromJson(const QJsonObject &json) {
    const JsonRecordReader reader(json, JsonRecordReader::tr("location user"));
    return {reader.requiredText(u"id"), reader.requiredText(u"name"), reader.requiredText(u"role")};
}

LoanType LoanType::fromJson(const QJsonObject &json) {
    const JsonRecordReader reader(json, JsonRecordReader::tr("loan type"));
    return {reader.requiredText(u"id"), reader.requiredText(u"name"), reader.optionalText(u"description"),
            reader.optionalBool(u"isActive").value_or(true)};
}

} // namespace lead_actions
