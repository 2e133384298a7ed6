#pragma once

#include "leads/action_inputs.h"

#include <QTest>

#include <concepts>
#include <optional>

// QDateTime's == compares instants only, while the requests send the dialogs'
// date-times as local wall-clock text: a result must be local as well as equal.
inline bool isLocal(const QDateTime &dateTime) {
    return dateTime.timeSpec() == Qt::LocalTime;
}

// A date-time as local ISO text, marked "local" or "not local".
inline QString describeDateTime(const QDateTime &dateTime) {
    return dateTime.toString(Qt::ISODateWithMs) +
           (isLocal(dateTime) ? QStringLiteral(" local") : QStringLiteral(" not local"));
}

// An input as "field=value; ...", with "(none)" for no value, for QCOMPARE to show.
inline QString describe(const FollowUpInput &input) {
    return QStringLiteral("reason=") + input.reason + QStringLiteral("; followUpDate=") +
           describeDateTime(input.followUpDate);
}

inline QString describe(const PostponeInput &input) {
    return QStringLiteral("reason=") + input.reason + QStringLiteral("; availableDate=") +
           describeDateTime(input.availableDate);
}

inline QString describe(const ConversionInput &input) {
    return QStringLiteral("remark=") + input.remark + QStringLiteral("; loanTypeId=") +
           input.loanTypeId.value_or(QStringLiteral("(none)"));
}

inline QString describe(const ReassignInput &input) {
    return QStringLiteral("workLocationId=") + input.workLocationId + QStringLiteral("; userId=") +
           input.userId + QStringLiteral("; reason=") + input.reason + QStringLiteral("; date=") +
           describeDateTime(input.date);
}

template <typename Input>
concept Described = requires(const Input &input) {
    { describe(input) } -> std::same_as<QString>;
};

template <Described Input> QString describe(const std::optional<Input> &input) {
    return input ? describe(*input) : QStringLiteral("no result");
}

// Found by QCOMPARE through the input's namespace.
template <Described Input> char *toString(const Input &input) {
    return QTest::toString(describe(input));
}

template <Described Input> char *toString(const std::optional<Input> &input) {
    return QTest::toString(describe(input));
}
