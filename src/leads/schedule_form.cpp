#include "leads/schedule_form.h"

#include "leads/form_toolkit.h"
#include "leads/lead_colours.h"
#include "style/theme.h"
#include "util/date_format.h"

#include <QPointer>

const ScheduleForm::Kind ScheduleForm::followUp{
    QStringLiteral("followUpDialog"),
    QT_TRANSLATE_NOOP("ScheduleForm", "Add to Follow-up"),
    QT_TRANSLATE_NOOP("ScheduleForm", "Reason for Follow-up *"),
    QT_TRANSLATE_NOOP("ScheduleForm", "Enter follow-up reason"),
    leadColours::actions::followUp,
    QT_TRANSLATE_NOOP("ScheduleForm", "Select Follow-up Date & Time *"),
    QT_TRANSLATE_NOOP("ScheduleForm", "Follow-up: %1"),
    DatePattern::dateTime,
    QT_TRANSLATE_NOOP("ScheduleForm", "Please select follow-up date"),
    true,
    form_steps::oneDay,
};

const ScheduleForm::Kind ScheduleForm::postpone{
    QStringLiteral("postponeDialog"),
    QT_TRANSLATE_NOOP("ScheduleForm", "Mark as Postponed"),
    QT_TRANSLATE_NOOP("ScheduleForm", "Reason for Postponing *"),
    QT_TRANSLATE_NOOP("ScheduleForm", "e.g., Client busy, Need more time"),
    leadColours::actions::postponed,
    QT_TRANSLATE_NOOP("ScheduleForm", "Next Available Date *"),
    QT_TRANSLATE_NOOP("ScheduleForm", "Available: %1"),
    DatePattern::date,
    QT_TRANSLATE_NOOP("ScheduleForm", "Please select available date"),
    false,
    form_steps::thirtyDays,
};

ScheduleForm::ScheduleForm(const Kind &kind, FormToolkit &toolkit, QObject *parent)
    : QObject(parent), m_kind(kind), m_toolkit(toolkit) {}

void ScheduleForm::restore(const ActionDraft &draft) {
    m_reason = draft.text;
    m_date = draft.date;
    Q_EMIT changed();
}

QString ScheduleForm::dateText() const {
    return m_date ? tr(m_kind.chosenDate).arg(formatDate(*m_date, m_kind.datePattern))
                  : tr(m_kind.datePrompt);
}

QCoro::Task<> ScheduleForm::pickDate() {
    QPointer self(this);
    const std::optional<QDateTime> picked =
        m_kind.withTimeOfDay ? co_await form_steps::pickDayAndTime(m_toolkit, m_kind.secondsAhead)
                             : co_await form_steps::pickDay(m_toolkit, m_kind.secondsAhead);
    if (!self || !picked)
        co_return;
    m_date = picked;
    Q_EMIT changed();
}

std::optional<ScheduleForm::Submission> ScheduleForm::submit() {
    // Blanks at either end go; line breaks inside the reason stay.
    const QString reason = m_reason.trimmed();
    m_reasonError = reason.isEmpty() ? tr("Reason is required") : QString();
    Q_EMIT changed();
    if (!m_date) {
        m_toolkit.notify({tr(m_kind.missingDateNotice)});
        return std::nullopt;
    }
    if (!m_reasonError.isEmpty())
        return std::nullopt;
    return Submission{reason, *m_date};
}
