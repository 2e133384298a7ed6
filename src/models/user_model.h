#pragma once

#include "util/json_writer.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The work location a user belongs to, as the user record carries it.
struct UserWorkLocation {
    QString id;
    QString name;

    static UserWorkLocation fromJson(const QJsonObject &json);
    JsonObjectWriter toJson() const;
    bool operator==(const UserWorkLocation &) const = default;
};

// The signed-in user, as sign-in and the current-user query send it and as the
// session store keeps it.
struct User {
    QString id;
    QString email;
    QString name;
    std::optional<QString> phone;
    QString role;
    QString roleId;
    std::optional<QString> workLocationId;
    std::optional<UserWorkLocation> workLocation;
    bool isActive = false;

    static User fromJson(const QJsonObject &json);
    // All nine keys in their fixed order; absent values are written as null.
    JsonObjectWriter toJson() const;
    // The role with every "_" replaced by a blank.
    QString roleDisplayName() const;
    bool operator==(const User &) const = default;
};
