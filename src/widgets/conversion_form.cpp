#include "widgets/conversion_form.h"

#include "services/lead_actions_service.h"
#include "util/error.h"
#include "widgets/form_toolkit.h"

#include <QPointer>

ConversionForm::ConversionForm(FormToolkit &toolkit, LoanTypesService &service, QString accessToken,
                               QObject *parent)
    : QObject(parent), m_toolkit(toolkit), m_service(service), m_accessToken(std::move(accessToken)) {}

QList<ConversionForm::Entry> ConversionForm::entries() const {
    QList<Entry> entries{{tr("Not Sure"), notSure}};
    for (const lead_actions::LoanType &loanType : m_loanTypes)
        entries.append({loanType.name, loanType.id});
    return entries;
}

QCoro::Task<> ConversionForm::loadLoanTypes() {
    QPointer self(this);
    try {
        QList<lead_actions::LoanType> loanTypes = co_await m_service.getLoanTypes(m_accessToken);
        if (!self)
            co_return;
        m_loanTypes = std::move(loanTypes);
        m_loaded = true;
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
    Q_EMIT changed();
    if (!m_loaded)
        loadLoanTypes();
}

std::optional<DialogResult> ConversionForm::submit() {
    // Blanks at either end go; line breaks inside the remark stay.
    const QString remark = m_remark.trimmed();
    m_loanTypeError = m_selected ? QString() : tr("Loan type is required");
    m_remarkError = remark.isEmpty() ? tr("Remark is required") : QString();
    Q_EMIT changed();
    if (!m_loanTypeError.isEmpty() || !m_remarkError.isEmpty())
        return std::nullopt;
    const QVariant loanTypeId = *m_selected == notSure ? QVariant() : QVariant(*m_selected);
    return DialogResult{{QStringLiteral("remark"), remark}, {QStringLiteral("loanTypeId"), loanTypeId}};
}
