#pragma once

#include "models/lead_model.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// What a lead shows once the backend has recorded an action on it: a status (the
// follow-up, the conversion, the postponement) or an owner (a reassignment). When an
// action's answer is lost, the lead fetched afterwards tells by this whether the
// action was recorded.
class ActionEffect {
    Q_DECLARE_TR_FUNCTIONS(ActionEffect)

public:
    static ActionEffect status(QString statusCode);
    static ActionEffect owner(QString userId);

    enum class Verdict {
        Recorded,
        NotRecorded,
        // The lead showed the effect already before the action was sent, and nothing
        // of it changed since: the lead cannot tell.
        Undetermined,
    };
    // `before` as it was shown when the action was sent, `after` as fetched since.
    Verdict verdict(const Lead &before, const Lead &after) const;
    // The effect as `lead` shows it, for a notice: "the lead is now Converted".
    QString shownIn(const Lead &lead) const;

private:
    bool isShownBy(const Lead &lead) const;

    std::optional<QString> m_statusCode;
    std::optional<QString> m_ownerId;
};
