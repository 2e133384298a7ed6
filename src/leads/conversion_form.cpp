#include "leads/conversion_form.h"

#include "leads/form_toolkit.h"
#include "services/lead_actions_service.h"
#include "util/error.h"

#include <QPointer>

#include <algorithm>

ConversionForm::ConversionForm(FormToolkit &toolkit, LoanTypesService &service, QString accessToken,
                               QObject *parent)
    : QObject(parent), m_toolkit(toolkit), m_service(service), m_accessToken(std::move(accessToken)) {}

QList<ConversionForm::Entry> ConversionForm::entries() const {
    QList<Entry> entries{{tr("Not Sure"), notSure}};
    for (const lead_actions::LoanType &loanType : m_loanTypes)
        entries.append({loanType.name, loanType.id});
    return entries;
}

bool ConversionForm::offers(const QString &value) const {
    const QList<Entry> offered = entries();
    return std::any_of(offered.cbegin(), offered.cend(),
                       [&value](const Entry &entry) { return entry.value == value; });
}

void ConversionForm::restore(const ActionDraft &draft) {
    m_remark = draft.text;
    m_choiceToRestore = draft.loanType;
    restoreChoice();
    Q_EMIT changed();
}

void ConversionForm::restoreChoice() {
    if (m_choiceToRestore && offers(*m_choiceToRestore))
        m_selected = std::exchange(m_choiceToRestore, std::nullopt);
}

ActionDraft ConversionForm::draft() const {
    return {m_remark, {}, {}, {}, m_selected ? m_selected : m_choiceToRestore};
}

QCoro::Task<> ConversionForm::loadLoanTypes() {
    QPointer self(this);
    try {
        QList<lead_actions::LoanType> loanTypes = co_await m_service.getLoanTypes(m_accessToken);
        if (!self)
            co_return;
        m_loanTypes = std::move(loanTypes);
        m_loaded = true;
        restoreChoice();
        // A loan type no longer offered is not chosen again.
        m_choiceToRestore.reset();
        Q_EMIT changed();
    } catch (const Error &error) {
        if (!self)
            co_return;
        // The full text form, "Exception: " and all.
        m_toolkit.notify({tr("Failed to load loan types: %1").arg(error.text())});
    }
}

void ConversionForm::choose(const QString &value) {
    m_selected = value;
    m_choiceToRestore.reset();
    Q_EMIT changed();
    if (!m_loaded)
        loadLoanTypes();
}

std::optional<ConversionInput> ConversionForm::submit() {
    // Blanks at either end go; line breaks inside the remark stay.
    const QString remark = m_remark.trimmed();
    m_loanTypeError = m_selected ? QString() : tr("Loan type is required");
    m_remarkError = remark.isEmpty() ? tr("Remark is required") : QString();
    Q_EMIT changed();
    if (!m_loanTypeError.isEmpty() || !m_remarkError.isEmpty())
        return std::nullopt;
    return ConversionInput{remark, *m_selected == notSure ? std::nullopt : m_selected};
}
