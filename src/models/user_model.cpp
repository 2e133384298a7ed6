#include "models/user_model.h"

#include "util/json_reader.h"

UserWorkLocation UserWorkLocation::fromJson(const QJsonObject &json) {
    const JsonRecordReader reader(json, JsonRecordReader::tr("work location"));
    return {reader.requiredText(u"id"), reader.requiredText(u"name")};
}

JsonObjectWriter UserWorkLocation::toJson() const {
    JsonObjectWriter writer;
    writer.add(u"id", id).add(u"name", name);
    return writer;
}

User User::fromJson(const QJsonObject &json) {
    const JsonRecordReader reader(json, JsonRecordReader::tr("user"));
    User user;
    user.id = reader.requiredText(u"id");
    user.email = reader.requiredText(u"email");
    user.name = reader.requiredText(u"name");
    user.phone = reader.optionalText(u"phone");
    user.role = reader.requiredText(u"role");
    user.roleId = reader.requiredText(u"roleId");
    user.workLocationId = reader.optionalText(u"workLocationId");
    if (const auto location = reader.optionalObject(u"workLocation"))
        user.workLocation = UserWorkLocation::fromJson(*location);
    user.isActive = reader.requiredBool(u"isActive");
    return user;
}

JsonObjectWriter User::toJson() const {
    JsonObjectWriter writer;
    writer.add(u"id", id).add(u"email", email).add(u"name", name).addTextOrNull(u"phone", phone);
    writer.add(u"role", role).add(u"roleId", roleId).addTextOrNull(u"workLocationId", workLocationId);
    if (workLocation)
        writer.addObject(u"workLocation", workLocation->toJson());
    else
        writer.addNull(u"workLocation");
    writer.addBool(u"isActive", isActive);
    return writer;
}

QString User::roleDisplayName() const {
    return QString(role).replace(u'_', u' ');
}
